// The block index over an offset answers its searches of a stretch as the
// plain scans of that stretch, also after points were inserted.
#include <gtest/gtest.h>

#include <algorithm>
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
    // Tags of a few values in runs, as the lines own stretches of an offset.
    std::vector<int> tags;
    std::uniform_int_distribution<int> tagValue(-1, 12);
    for (int i = 0; i < c.size; ++i) tags.push_back(i % 7 == 0 ? tagValue(rng) : (tags.empty() ? -1 : tags.back()));
    OffsetSpanIndex index(list, &tags);
    int hits = 0, inserted = 0, onStretch = 0;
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
        const int inStretch = FindVertex(span, sought);
        EXPECT_EQ(index.Find(sought, s0, s1), inStretch < 0 ? -1 : s0 + inStretch) << round;

        // Near the stretch: on a vertex, on a segment, or a little off it.
        const int k = std::uniform_int_distribution<int>(s0, std::max(s0, s1 - 1))(rng);
        const CPoint near = round % 5 == 0 ? list[k] : Lerp(list[k], list[std::min(k + 1, s1)], 0.37);
        const CPoint located = CPoint(near.x + (round % 3) - 1, near.y + (round % 2) * 3);
        const double tol = 2.5;
        CPoint plainAt, at;
        int plainSeg = -1, plainVertex = -1, plainEnd = -1, atSeg = -1, vertex = -1;
        const bool plainLocated = FindPointOnPolyline(span, tol, located, &plainAt, nullptr, &plainSeg, &plainVertex, &plainEnd);
        ASSERT_EQ(index.Locate(tol, located, s0, s1, at, vertex, atSeg), plainLocated) << round;
        if (plainLocated) {
            ++onStretch;
            EXPECT_EQ(at, plainAt);
            EXPECT_EQ(vertex, plainVertex == kNoPos ? -1 : s0 + plainVertex);
            EXPECT_EQ(atSeg, s0 + plainSeg);
        }

        for (int v = -1; v <= 13; ++v) {
            const auto last = std::find(tags.rbegin(), tags.rend(), v);
            const auto first = std::find(tags.begin(), tags.end(), v);
            EXPECT_EQ(index.LastTagged(v), v < 0 || last == tags.rend() ? -1 : static_cast<int>(tags.rend() - last) - 1);
            EXPECT_EQ(index.FirstTagged(v), v < 0 || first == tags.end() ? -1 : static_cast<int>(first - tags.begin()));
        }

        // Insert a point with a tag: next to its neighbours, or anywhere;
        // then set another tag.
        const int after = c.clustered ? std::min(n - 1, n / 2) : pos(rng);
        const CPoint added = round % 4 == 0 ? randomPoint() : list[after];
        list.insert(list.begin() + after + 1, added);
        tags.insert(tags.begin() + after + 1, tagValue(rng));
        index.Inserted(after + 1);
        const int retagged = pos(rng);
        tags[retagged] = tagValue(rng);
        index.Tagged(retagged);
        ++inserted;
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(onStretch, 20);
    EXPECT_EQ(inserted, 300);
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetSpanIndexAgainstScans,
                         testing::Values(SpanIndexCase{2, 40, false}, SpanIndexCase{17, 40, false},
                                         SpanIndexCase{200, 8, false}, SpanIndexCase{300, 100000, false},
                                         SpanIndexCase{300, 100000, true}, SpanIndexCase{1000, 2000, true}));

}  // namespace
