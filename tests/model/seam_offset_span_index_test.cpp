// The block index over an offset answers its searches of a stretch as the
// plain scans of that stretch, also after points were inserted.
#include <gtest/gtest.h>

#include <random>

#include "geometry/locate.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "model/seam/offset_span_index.h"
#include "model/seam/section_steps.h"

namespace {

using namespace seam_steps;

struct SpanIndexCase {
    int size;
    int spread;      // coordinates in [-spread, spread]: small gives repeats and ties
    bool clustered;  // insertions pile into one place (blocks grow and split)
};

class OffsetSpanIndexAgainstScans : public testing::TestWithParam<SpanIndexCase> {};

TEST_P(OffsetSpanIndexAgainstScans, AnswerAsThePlainScans) {
    const SpanIndexCase c = GetParam();
    std::mt19937 rng(c.size * 31 + c.spread);
    std::uniform_int_distribution<int> coord(-c.spread, c.spread);
    auto randomPoint = [&] { return CPoint(coord(rng), coord(rng)); };
    CPointList list;
    // A walk, so that boxes of neighbouring points are small, as in an offset.
    CPoint at(0, 0);
    std::uniform_int_distribution<int> step(-c.spread / 20 - 1, c.spread / 20 + 1);
    for (int i = 0; i < c.size; ++i) {
        at = CPoint(std::clamp(at.x + step(rng), -c.spread, c.spread), std::clamp(at.y + step(rng), -c.spread, c.spread));
        list.push_back(at);
    }
    OffsetSpanIndex index(list);
    int hits = 0, inserted = 0;
    for (int round = 0; round < 300; ++round) {
        const int n = static_cast<int>(list.size());
        std::uniform_int_distribution<int> pos(0, n - 1);
        int s0 = pos(rng), s1 = pos(rng);
        if (s0 > s1) std::swap(s0, s1);
        const CPointList span(list.begin() + s0, list.begin() + s1 + 1);
        const CPoint p = round % 3 == 0 ? list[pos(rng)] : randomPoint(), r = randomPoint();

        CPoint plainHit, hit;
        int seg = -1;
        const bool plainFound = FirstHit(p, r, span, plainHit);
        ASSERT_EQ(index.FirstHit(p, r, s0, s1, hit, seg), plainFound) << round;
        if (plainFound) {
            ++hits;
            EXPECT_EQ(hit, plainHit) << round;
            ASSERT_TRUE(seg >= 0 && seg < s1 - s0);
            double a, b, cc;
            GetLineCoef(p, r, a, b, cc);
            CPoint x;
            EXPECT_TRUE(RayCrossesSegment(a, b, cc, p, r, span[seg], span[seg + 1], x));
        }

        const CPoint probe = plainFound ? plainHit : randomPoint();
        int plainDist = 0, dist = 0, where = -1;
        const CPoint plainNear = NearestListPoint(probe, span, plainDist);
        std::uniform_int_distribution<int> inSpan(s0, s1);
        EXPECT_EQ(index.Nearest(probe, s0, s1, inSpan(rng), dist, where), plainNear) << round;
        EXPECT_EQ(dist, plainDist);
        ASSERT_TRUE(where >= s0 && where <= s1);
        for (int i = s0; i < where; ++i) ASSERT_GT(Distance(probe, list[i]), dist) << "not the first of equals";

        const CPoint sought = round % 2 ? list[pos(rng)] : randomPoint();
        EXPECT_EQ(index.Find(sought), FindVertex(list, sought)) << round;

        // Insert a point: next to its neighbours, or anywhere.
        const int after = c.clustered ? std::min(n - 1, n / 2) : pos(rng);
        const CPoint added = round % 4 == 0 ? randomPoint() : list[after];
        list.insert(list.begin() + after + 1, added);
        index.Inserted(after + 1);
        ++inserted;
    }
    EXPECT_GT(hits, 20);
    EXPECT_EQ(inserted, 300);
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetSpanIndexAgainstScans,
                         testing::Values(SpanIndexCase{2, 40, false}, SpanIndexCase{17, 40, false},
                                         SpanIndexCase{200, 8, false}, SpanIndexCase{300, 100000, false},
                                         SpanIndexCase{300, 100000, true}, SpanIndexCase{1000, 2000, true}));

}  // namespace
