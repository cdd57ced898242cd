#include "geometry/polyline_distances.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/segment_primitives.h"

namespace {

TEST(PointPolylineDistance, NearestOfFootAndEnds) {
    const CPointList ell{{0, 0}, {100, 0}, {100, 100}};
    struct Case {
        CPoint p;
        double expected;
    };
    const Case cases[] = {
        {{50, 5}, 5.0},     // foot inside the first segment
        {{100, 50}, 0.0},   // on the second segment
        {{50, 30}, 30.0},
        {{-30, -40}, 50.0}, // beyond the first end
        {{130, 140}, 50.0}, // beyond the last end
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(PointPolylineDistance(c.p, ell), c.expected) << c.p.x << "," << c.p.y;
        EXPECT_DOUBLE_EQ(PointPolylineDistanceArray(c.p, ell.data(), 3), c.expected);
    }
    EXPECT_DOUBLE_EQ(PointPolylineDistance({1, 1}, {{0, 0}}), DBL_MAX);
    EXPECT_DOUBLE_EQ(PointPolylineDistanceArray({1, 1}, nullptr, 3), DBL_MAX);
    const CPoint one(3, 4);
    EXPECT_DOUBLE_EQ(PointPolylineDistanceArray({0, 0}, &one, 1), 5.0);
}

TEST(HausdorffDistance, TakesTheLargerDirection) {
    const CPointList a{{0, 0}, {100, 0}};
    const CPointList b{{0, 5}, {100, 5}, {100, 30}};
    EXPECT_DOUBLE_EQ(DirectedDistance(a, b), 5.0);
    EXPECT_DOUBLE_EQ(DirectedDistance(b, a), 30.0);
    EXPECT_DOUBLE_EQ(HausdorffDistance(a, b), 30.0);
    EXPECT_DOUBLE_EQ(HausdorffDistance(a, {}), DBL_MAX);
    EXPECT_DOUBLE_EQ(DirectedDistance({}, a), DBL_MAX);
}

TEST(DirectedDistance, IndexedSearchAgreesWithThePlainLoop) {
    // Long lists go through an index of the second list's segments.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> step(-400, 400);
    CPointList wiggle{{0, 0}};
    for (int i = 0; i < 3000; ++i) wiggle.push_back(wiggle.back() + CPoint(step(rng), step(rng)));
    CPointList probes;
    std::uniform_int_distribution<int> coord(-20000, 20000);
    for (int i = 0; i < 400; ++i) probes.emplace_back(coord(rng), coord(rng));
    double plain = 0.0;
    for (const CPoint& p : probes) plain = std::max(plain, PointPolylineDistance(p, wiggle));
    EXPECT_DOUBLE_EQ(DirectedDistance(probes, wiggle), plain);
    geometry_detail::PolylineDistanceIndex index(wiggle);
    for (const CPoint& p : probes) {
        const double d = PointPolylineDistance(p, wiggle);
        EXPECT_DOUBLE_EQ(index.From(p), d);
        EXPECT_TRUE(index.Within(p, d));
        if (d > 1.0) {
            EXPECT_FALSE(index.Within(p, d - 1.0));
        }
    }
}

TEST(NearestPointOnPolyline, FootInsideOrNearerEnd) {
    const CPointList line{{0, 0}, {100, 0}};
    CPoint nearest(-1, -1);
    double d = -1;
    ASSERT_TRUE(NearestPointOnPolyline(line, {40, -7}, nearest, d));
    EXPECT_EQ(nearest, CPoint(40, 0));
    EXPECT_DOUBLE_EQ(d, 7.0);
    ASSERT_TRUE(NearestPointOnPolyline(line, {130, -40}, nearest, d));
    EXPECT_EQ(nearest, CPoint(100, 0));
    EXPECT_DOUBLE_EQ(d, 50.0);
    nearest = CPoint(-1, -1);
    EXPECT_FALSE(NearestPointOnPolyline({}, {0, 0}, nearest, d));
    EXPECT_EQ(nearest, CPoint(-1, -1));
}

TEST(SegmentPrimitives, ParallelTurnAndRotation) {
    // Coordinates near the int range: the cross product needs more than 64 bits.
    EXPECT_TRUE(AreSegmentsParallel({-2000000000, -2000000000}, {2000000000, 2000000000}, {0, 1}, {1, 2}));
    EXPECT_FALSE(AreSegmentsParallel({-2000000000, -2000000000}, {2000000000, 2000000001}, {0, 0}, {1, 1}));
    EXPECT_TRUE(AreSegmentsParallel({0, 0}, {0, 0}, {0, 0}, {1, 5}));
    EXPECT_EQ(TurnDirection({0, 0}, {10, 0}, {10, 10}), 1);
    EXPECT_EQ(TurnDirection({0, 0}, {10, 0}, {10, -10}), -1);
    EXPECT_EQ(TurnDirection({0, 0}, {10, 0}, {20, 0}), 0);

    struct Case {
        CPoint a2, b2;
        double cos, sin;
    };
    const Case cases[] = {
        {{10, 0}, {0, 10}, 0.0, 1.0},
        {{10, 0}, {0, -3}, 0.0, -1.0},
        {{10, 0}, {-7, 0}, -1.0, 0.0},
        {{5, 5}, {9, 9}, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        double cs = 9, sn = 9;
        ASSERT_TRUE(GetRotationBetween({0, 0}, c.a2, {0, 0}, c.b2, cs, sn));
        EXPECT_NEAR(c.cos, cs, 1e-12);
        EXPECT_NEAR(c.sin, sn, 1e-12);
    }
    double cs = 9, sn = 9;
    EXPECT_FALSE(GetRotationBetween({1, 1}, {1, 1}, {0, 0}, {1, 0}, cs, sn));
    EXPECT_EQ(cs, 9);
}

TEST(SegmentPrimitives, ConstructedPointsLieWhereTheyShould) {
    CPoint x;
    ASSERT_TRUE(IntersectLinesPP({0, 0}, {100, 100}, {0, 100}, {100, 0}, x));
    EXPECT_EQ(x, CPoint(50, 50));
    EXPECT_FALSE(IntersectLinesPP({0, 0}, {100, 0}, {0, 5}, {100, 5}, x));
    CPoint foot;
    ProjectPointOnLine({0, 0}, {10, 0}, {7, 3}, foot);
    EXPECT_EQ(foot, CPoint(7, 0));
    ProjectPointOnLine({0, 0}, {0, 0}, {7, 3}, foot);  // no line: the point itself
    EXPECT_EQ(foot, CPoint(7, 3));
    PointAtDistanceToward({0, 0}, {30, 40}, 5, x);
    EXPECT_EQ(x, CPoint(3, 4));
    PointAtDistanceToward({0, 0}, {30, 40}, -10, x);
    EXPECT_EQ(x, CPoint(-6, -8));
    MidPoint({0, 0}, {11, -11}, x);
    EXPECT_EQ(x, CPoint(6, -6));  // halves round away from zero
    double sx = 0;
    SegmentXAtY({0, 0}, {102, 100}, 50, sx);
    EXPECT_DOUBLE_EQ(sx, 51.0);

    CPointList list{{0, 0}, {50, 0}, {100, 0}, {100, 50}};
    RemoveCollinearPoints(list);
    EXPECT_EQ(list, (CPointList{{0, 0}, {100, 0}, {100, 50}}));

    std::unique_ptr<CPoint[]> array;
    int count = -1;
    EXPECT_FALSE(PointListToArray({}, array, count));
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(PointListToArray({{1, 2}, {3, 4}}, array, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(array[1], CPoint(3, 4));
}

}  // namespace
