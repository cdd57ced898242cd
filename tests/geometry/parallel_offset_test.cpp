#include "geometry/parallel_offset.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/transforms.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

// The loop removal as plainly stated, pairing each edge with every later
// one; the indexed version must give exactly its results.
void NaiveRemoveLoopsClosed(CPointList& list) {
    if (list.size() <= 3) return;
    std::size_t scan = 0;
    while (scan + 1 < list.size() && list.size() > 3) {
        const std::size_t i = scan++;
        const CPoint a = list[i], b = list[i + 1];
        if (a == b) continue;
        const std::size_t n = list.size();
        const std::size_t jEnd = i == 0 ? n - 2 : n - 1;
        for (std::size_t j = i + 2; j <= jEnd; ++j) {
            const CPoint c = list[j], d = list[(j + 1) % n];
            if (c == d) continue;
            CPoint x;
            const int code = IntersectSegments(a, b, c, d, x);
            if (code != kSegCross && code != kSegTouchEnds && code != kSegShareEnd) continue;
            if (code != kSegCross) x = d;
            if (d == a && x == a) continue;
            CPointList loop{x};
            loop.insert(loop.end(), list.begin() + long(i) + 1, list.begin() + long(j) + 1);
            list.erase(list.begin() + long(i) + 1, list.begin() + long(j) + 1);
            std::size_t dIndex = (i + 1) % list.size();
            if (x != a && x != d) {
                list.insert(list.begin() + long(i) + 1, x);
                dIndex = (i + 2) % list.size();
            } else if (a == d && list.size() > 1) {
                list.erase(list.begin() + long(i));
                dIndex = i < list.size() ? i : 0;
            }
            if (PolygonArea(list) < PolygonArea(loop)) {
                RemoveDuplicatePointsClosed(loop);
                list = loop;
                scan = 0;
            } else {
                scan = dIndex >= 2 ? dIndex - 2 : 0;
            }
            break;
        }
    }
}

TEST(ParallelOffsetLoops, IndexedRemovalAgreesWithThePlainOne) {
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round) {
        const int n = 4 + static_cast<int>(random() % 40);
        const int span = round % 2 ? 1000 : 30;   // small spans give touching and collinear edges
        CPointList list;
        for (int k = 0; k < n; ++k)
            list.push_back({static_cast<int>(random() % span), static_cast<int>(random() % span)});
        if (round % 3 == 0) list.push_back(list.front());
        CPointList plain = list, indexed = list;
        NaiveRemoveLoopsClosed(plain);
        CParallelOffset::RemoveLoopsClosed(indexed);
        ASSERT_EQ(indexed, plain) << "round " << round;
    }
}

struct OffsetPolylineCase {
    std::string name;
    CPointList in;
    int side;
    double distance;
    CPointList expected;
};

TEST(ParallelOffsetPolyline, TableOfShapes) {
    const std::vector<OffsetPolylineCase> cases = {
        {"straight left", {{0, 0}, {1000, 0}}, 0, 100, {{0, 100}, {1000, 100}}},
        {"straight right", {{0, 0}, {1000, 0}}, 1, 100, {{0, -100}, {1000, -100}}},
        {"negative distance is its absolute value", {{0, 0}, {1000, 0}}, 0, -100, {{0, 100}, {1000, 100}}},
        // The inside of an L cuts both edges back to their crossing ...
        {"L inside", {{0, 0}, {1000, 0}, {1000, 1000}}, 0, 100, {{0, 100}, {900, 100}, {900, 1000}}},
        // ... the outside extends them to meet (a mitre).
        {"L outside", {{0, 0}, {1000, 0}, {1000, 1000}}, 1, 100, {{0, -100}, {1100, -100}, {1100, 1000}}},
        // Collinear edges meet at the midpoint of their touching ends.
        {"collinear", {{0, 0}, {500, 0}, {1000, 0}}, 0, 100, {{0, 100}, {500, 100}, {1000, 100}}},
        {"duplicates dropped", {{0, 0}, {0, 0}, {1000, 0}, {1000, 0}}, 0, 100, {{0, 100}, {1000, 100}}},
        {"zero distance", {{0, 0}, {1000, 0}}, 0, 0, {}},
        {"one point", {{5, 5}}, 0, 100, {}},
        {"one point repeated", {{5, 5}, {5, 5}, {5, 5}}, 0, 100, {}},
        {"empty", {}, 0, 100, {}},
    };
    for (const auto& c : cases) {
        CPointList out{{1, 1}};
        CParallelOffset::OffsetPolyline(kUpm, c.in, c.side, c.distance, out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(ParallelOffsetPolyline, SharpCornerMitreHasNoLimit) {
    // An edge folding back at a narrow angle: the outer mitre lies far out.
    CPointList out;
    CParallelOffset::OffsetPolyline(kUpm, {{0, 0}, {10000, 0}, {0, 500}}, 1, 100, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_GT(out[1].x, 12000);
}

TEST(ParallelOffsetPolyline, OpenOffsetKeepsItsLoop) {
    // A tight zigzag inside offset crosses itself; an open line keeps it.
    const CPointList zig{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}};
    CPointList out;
    CParallelOffset::OffsetPolyline(kUpm, zig, 0, 300, out);
    EXPECT_EQ(out.size(), 4u);
}

TEST(ParallelOffsetLoops, ClosedLineKeepsTheLargerPart) {
    // A crossed quadrilateral: the edge (0,0)-(2000,2000) crosses the edge
    // (2000,0)-(0,1000) at (667,667); the triangle towards (2000,2000) is the larger.
    CPointList list{{0, 0}, {2000, 2000}, {2000, 0}, {0, 1000}};
    CParallelOffset::RemoveLoopsClosed(list);
    const CPointList expected{{667, 667}, {2000, 2000}, {2000, 0}};
    EXPECT_EQ(list, expected);
}

TEST(ParallelOffsetLoops, SimpleAndTinyLinesStay) {
    CPointList square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    const CPointList before = square;
    CParallelOffset::RemoveLoopsClosed(square);
    EXPECT_EQ(square, before);
    CPointList triangle{{0, 0}, {10, 0}, {0, 10}};
    CParallelOffset::RemoveLoopsClosed(triangle);
    EXPECT_EQ(triangle.size(), 3u);
    // Every point the same: no division, no endless scan.
    CPointList same(6, CPoint{7, 7});
    CParallelOffset::RemoveLoopsClosed(same);
    EXPECT_LE(same.size(), 6u);
}

struct OffsetSegmentsCase {
    std::string name;
    std::vector<CPointList> segments;
    int side;
    std::vector<CPointList> expected;
};

TEST(ParallelOffsetSegments, JoinsAndSplitsBack) {
    const std::vector<OffsetSegmentsCase> cases = {
        {"inside corner cut at the crossing",
         {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}},
         0,
         {{{0, 100}, {900, 100}}, {{900, 100}, {900, 1000}}}},
        {"outside corner extended",
         {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}},
         1,
         {{{0, -100}, {1100, -100}}, {{1100, -100}, {1100, 1000}}}},
        {"closed square of four segments shrinks, last joined to first",
         {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}, {{1000, 1000}, {0, 1000}}, {{0, 1000}, {0, 0}}},
         0,
         {{{100, 100}, {900, 100}},
          {{900, 100}, {900, 900}},
          {{900, 900}, {100, 900}},
          {{100, 900}, {100, 100}}}},
        {"a vanished segment leaves an empty list",
         {{{0, 0}, {1000, 0}}, {{1000, 0}}, {{1000, 0}, {1000, 1000}}},
         0,
         {{{0, 100}, {900, 100}}, {}, {{900, 100}, {900, 1000}}}},
    };
    for (const auto& c : cases) {
        std::vector<CPointList> result;
        CParallelOffset::OffsetSegments(kUpm, c.side, 100, c.segments, result);
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST(ParallelOffsetSegments, DegenerateSourcesGiveNothing) {
    std::vector<CPointList> result{{{1, 1}}};
    CParallelOffset::OffsetSegments(kUpm, 0, 100, {}, result);
    EXPECT_TRUE(result.empty());
    CParallelOffset::OffsetSegments(kUpm, 0, 0, {{{0, 0}, {10, 0}}}, result);
    EXPECT_TRUE(result.empty());
    CParallelOffset::OffsetSegments(kUpm, 0, 100, {{}, {{3, 3}, {3, 3}}}, result);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_TRUE(result[0].empty());
    EXPECT_TRUE(result[1].empty());
}

TEST(ParallelOffsetSegments, ClosedOffsetHasNoSelfCrossing) {
    // A square with a thin tab on top, offset inside farther than half the
    // tab's width: the tab's offset turns inside out and must go.
    const std::vector<CPointList> segments = {
        {{0, 0}, {4000, 0}, {4000, 4000}, {2100, 4000}, {2100, 6000}, {1900, 6000}, {1900, 4000}, {0, 4000}},
        {{0, 4000}, {0, 0}}};
    std::vector<CPointList> result;
    CParallelOffset::OffsetSegments(kUpm, 0, 300, segments, result);
    CPointList joined;
    for (const auto& r : result) {
        EXPECT_GE(r.size(), 2u);
        joined.insert(joined.end(), r.begin(), r.end());
    }
    RemoveDuplicatePoints(joined);
    ASSERT_GE(joined.size(), 4u);
    EXPECT_EQ(joined.front(), joined.back());
    for (CPoint p : joined) EXPECT_LE(p.y, 3700) << p.x << "," << p.y;
    const std::size_t n = joined.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 2; j + 1 < n && !(i == 0 && j + 2 == n); ++j) {
            CPoint x;
            EXPECT_NE(IntersectSegments(joined[i], joined[i + 1], joined[j], joined[j + 1], x), kSegCross)
                << "edges " << i << " and " << j;
        }
}

TEST(ParallelOffsetSegments, TakeSegmentPartExtendsByANearPoint) {
    // The next joined point lies within 3 units of the segment's own offset,
    // so the part takes it too.
    const CPointList s{{0, 0}, {500, 0}, {1000, 1}};
    CPointList w{{0, 0}, {500, 0}, {1000, 2}, {2000, 500}};
    CPointList out;
    CParallelOffset::TakeSegmentPart(s, w, out);
    const CPointList expected{{0, 0}, {500, 0}, {1000, 2}};
    EXPECT_EQ(out, expected);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w.front(), (CPoint{1000, 2}));
}

TEST(ParallelOffsetDistance, MeasuresToTheLineOfTheNearestEdge) {
    const std::vector<CPointList> source = {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}};
    EXPECT_EQ(CParallelOffset::DistanceToSource({500, 300}, source), 300);
    // Beyond the open end the distance is square to the end edge's line.
    EXPECT_EQ(CParallelOffset::DistanceToSource({-400, 50}, source), 50);
    EXPECT_EQ(CParallelOffset::DistanceToSource({1200, 600}, source), 200);
    EXPECT_EQ(CParallelOffset::DistanceToSource({5, 5}, {{{3, 3}}}), 0);
    EXPECT_EQ(CParallelOffset::DistanceToSource({5, 5}, {}), 0);
}

}  // namespace
