// The lookups the seam builders of versions 101 to 103 use for speed answer
// as the plain searches they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "geometry/polylines.h"
#include "model/seam/section_steps.h"

namespace {

using namespace seam_steps;

// Random points from a small grid (many repeats) or spread over the whole
// coordinate range (keys that differ in the high bits only).
CPointList RandomStepPoints(std::mt19937& rng, int n, bool crowded) {
    std::uniform_int_distribution<int> small(-3, 3), wide(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    CPointList list;
    for (int i = 0; i < n; ++i) list.push_back(crowded ? CPoint(small(rng), small(rng)) : CPoint(wide(rng), wide(rng)));
    return list;
}

TEST(SeamSectionSteps, VertexIndexAnswersAsTheFirstMatchInTheList) {
    std::mt19937 rng(7);
    for (const auto& [n, crowded] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {3, true}, {40, true},
                                                                      {2000, true}, {2000, false}, {5000, false}}) {
        const CPointList list = RandomStepPoints(rng, n, crowded);
        const VertexIndex index(list);
        CPointList probes = RandomStepPoints(rng, 200, crowded);
        probes.insert(probes.end(), list.begin(), list.end());
        for (CPoint p : probes) {
            const auto it = std::find(list.begin(), list.end(), p);
            ASSERT_EQ(index.Find(p), it == list.end() ? -1 : static_cast<int>(it - list.begin())) << n;
            CPoint prev, next, plainPrev, plainNext;
            const bool found = index.Neighbours(p, prev, next);
            ASSERT_EQ(found, ClosedNeighbours(list, p, plainPrev, plainNext)) << n;
            if (found) {
                EXPECT_EQ(prev, plainPrev);
                EXPECT_EQ(next, plainNext);
            }
        }
    }
}

TEST(SeamSectionSteps, FirstHitIsTheNearestRayCrossing) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-50, 50);
    // A zigzag through shared vertices, a closed square, a line along the ray, one point.
    std::vector<CPointList> lists = {{{-40, -10}, {-20, 10}, {0, -10}, {20, 10}, {40, -10}},
                                     {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}, {-30, -30}},
                                     {{-50, 0}, {50, 0}},
                                     {{5, 5}}};
    for (int i = 0; i < 40; ++i) {
        CPointList l;
        for (int k = 0; k < 2 + i % 9; ++k) l.push_back({coord(rng), coord(rng)});
        lists.push_back(l);
    }
    int hits = 0;
    for (const CPointList& list : lists)
        for (int r = 0; r < 60; ++r) {
            const CPoint p(coord(rng), coord(rng)), q = r % 7 == 0 ? p : CPoint(coord(rng), coord(rng));
            const CPointList all = RayHits(p, q, list);
            CPoint expected, got;
            int best = std::numeric_limits<int>::max();
            for (CPoint h : all)
                if (Distance(h, p) < best) best = Distance(h, p), expected = h;
            const bool found = FirstHit(p, q, list, got);
            ASSERT_EQ(found, !all.empty());
            if (found) {
                ++hits;
                EXPECT_EQ(got, expected);
            }
        }
    EXPECT_GT(hits, 100);
}

TEST(SeamSectionSteps, SectionEndsAnswerAsTheScanOfTheSections) {
    // Ends shared by several sections (the first one counts) and sections too short to count.
    const SectionList sections = {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}},      {{10, 0}, {20, 0}},
                                  {{20, 0}, {10, 0}}, {},                 {{10, 10}, {0, 0}}};
    const CPointList probes = {{0, 0}, {10, 0}, {10, 10}, {20, 0}, {5, 5}};
    std::vector<std::pair<int, int>> plain;
    for (CPoint q : probes) {
        int in = -2, out = -2;
        FindInOut(sections, q, in, out);
        plain.push_back({in, out});
    }
    const SectionEndsScope scope(sections);
    for (size_t i = 0; i < probes.size(); ++i) {
        int in = -2, out = -2;
        const bool both = FindInOut(sections, probes[i], in, out);
        EXPECT_EQ(std::make_pair(in, out), plain[i]) << i;
        EXPECT_EQ(both, in >= 0 && out >= 0);
    }
    // Another list is still scanned.
    const SectionList other = {{{0, 0}, {1, 1}}, {{1, 1}, {0, 0}}};
    int in = -1, out = -1;
    EXPECT_TRUE(FindInOut(other, {1, 1}, in, out));
    EXPECT_EQ(std::make_pair(in, out), std::make_pair(0, 1));
}

}  // namespace
