// The loop removal of offset sections: on long sections the partners come
// from a grid; the cuts must be those of the plain pairing of every segment
// with every later one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "model/curves/pattern_curve.h"

namespace {

void PlainSectionLoops(CPointList& list) {
    auto meet = [](CPoint a, CPoint b, CPoint c, CPoint d) {
        return std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
               std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
    };
    for (bool cut = true; cut;) {
        cut = false;
        RemoveDuplicatePoints(list);
        const int n = static_cast<int>(list.size());
        if (n < 4) return;
        const CPointList a = list;
        for (int i = 0; i + 1 < n && !cut; ++i) {
            if (a[i] == a[i + 1]) continue;
            for (int j = n - 1; i + 1 < j - 1; --j) {
                if (a[j - 1] == a[j] || !meet(a[i], a[i + 1], a[j - 1], a[j])) continue;
                CPoint x;
                bool found = false;
                if (a[i + 1] == a[j - 1]) {
                    x = a[i + 1];
                    found = true;
                } else {
                    const int r = IntersectSegments(a[i], a[i + 1], a[j - 1], a[j], x);
                    found = r == kSegCross || r == kSegTouchEnds || r == kSegShareEnd || r == kSegOverlap;
                    if (r == kSegOverlap) x = a[i + 1];
                }
                if (!found) continue;
                CPointList next(a.begin(), a.begin() + i + 1);
                next.push_back(x);
                next.insert(next.end(), a.begin() + j, a.end());
                list = next;
                cut = true;
                break;
            }
        }
    }
}

TEST(SeamSectionLoops, GridCutsAsThePlainPairing) {
    std::mt19937 random(15);
    for (int trial = 0; trial < 60; ++trial) {
        const int n = 20 + trial * 7;
        // A wandering line on a coarse lattice: many crossings, touches and collinear overlaps.
        std::uniform_int_distribution<int> step(-3, 3);
        CPointList line;
        CPoint p(0, 0);
        for (int k = 0; k < n; ++k) {
            p = CPoint(p.x + step(random) * 100 + 40, p.y + step(random) * 100);
            line.push_back(p);
        }
        CPointList plain = line, fast = line;
        PlainSectionLoops(plain);
        CGPCurve::RemoveLoopsV101(fast);
        EXPECT_EQ(fast, plain) << trial;
    }
}

// Lines over a handful of positions cut again and again, often where an
// earlier segment meets the segments a cut leaves behind.
TEST(SeamSectionLoops, FewPositionsCutAsThePlainPairing) {
    std::mt19937 random(151);
    const std::vector<std::vector<CPoint>> lattices = {
        {{0, 0}, {1000, 0}, {500, 800}},                                  // three corners of a triangle
        {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}},                        // four points on one line
        {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {500, 500}, {500, 0}},
    };
    for (size_t l = 0; l < lattices.size(); ++l)
        for (int trial = 0; trial < 20; ++trial) {
            std::uniform_int_distribution<size_t> pick(0, lattices[l].size() - 1);
            CPointList line;
            for (int k = 0; k < 10 + trial * 9; ++k) line.push_back(lattices[l][pick(random)]);
            CPointList plain = line, fast = line;
            PlainSectionLoops(plain);
            CGPCurve::RemoveLoopsV101(fast);
            EXPECT_EQ(fast, plain) << l << " " << trial;
        }
}

// No segment of the result meets a later, not adjacent one.
bool SectionLoopFree(const CPointList& a) {
    CPointList copy = a;
    PlainSectionLoops(copy);
    return copy == a;
}

// Long damaged sections (thousands of points over a few positions, or back
// and forth on one line) are cut at once, not pass by pass.
TEST(SeamSectionLoops, LongDamagedSectionsComeOutLoopFree) {
    CPointList cycle, line;
    const CPoint corners[3] = {{0, 0}, {10000, 0}, {5000, 8000}};
    for (int k = 0; k < 4096; ++k) cycle.push_back(corners[k % 3]);
    for (int k = 0; k < 4096; ++k) line.push_back(CPoint(k % 2 ? 10000 + k : k, 0));
    for (CPointList list : {cycle, line}) {
        CGPCurve::RemoveLoopsV101(list);
        EXPECT_FALSE(list.empty());
        EXPECT_LT(list.size(), 16u);
        EXPECT_TRUE(SectionLoopFree(list));
    }
}

// Lines on a fine lattice: a cut's crossing is rounded to the lattice,
// so the segments it leaves may meet an earlier segment that the cut
// segments did not; the scan must go back to it.
TEST(SeamSectionLoops, RoundedCutsMeetEarlierSegmentsAsInThePlainPairing) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        std::uniform_int_distribution<int> coordinate(0, 6 + trial % 30);
        CPointList line;
        for (int k = 0; k < 48 + trial % 40; ++k) line.push_back(CPoint(coordinate(random), coordinate(random)));
        CPointList plain = line, fast = line;
        PlainSectionLoops(plain);
        CGPCurve::RemoveLoopsV101(fast);
        ASSERT_EQ(fast, plain) << trial;
    }
}

}  // namespace
