// The loop removal of offset sections: on long sections the partners come
// from a grid; the cuts must be those of the plain pairing of every segment
// with every later one.
#include <gtest/gtest.h>

#include <random>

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

}  // namespace
