#include "geometry/arcs.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "geometry/circles.h"
#include "tests/geometry/geometry_test_support.h"

namespace {


// Every point within rounding of the circle, and every chord's middle within
// the tolerance (plus rounding) of it; no arc is cut finer than 3 degrees, so
// the sagitta of a 3-degree chord is the least that can be asked.
void ExpectOnCircle(const CPointList& pts, CPoint c, double r, double tol, bool closed) {
    for (const CPoint& p : pts) EXPECT_NEAR(Dist(p, c), r, 0.75) << p.x << "," << p.y;
    const std::size_t n = pts.size();
    tol = std::max(tol, r * (1 - std::cos(1.5 * M_PI / 180)));
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const CPoint a = pts[i], b = pts[(i + 1) % n];
        const double mx = (a.x + b.x) / 2.0 - c.x, my = (a.y + b.y) / 2.0 - c.y;
        EXPECT_LE(r - std::hypot(mx, my), tol + 1.0) << "chord " << i;
    }
}

// Angle steps between consecutive points, in radians (signed, in (-pi, pi]).
std::vector<double> Turns(const CPointList& pts, CPoint c) {
    std::vector<double> t;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        double d = std::atan2(pts[i].y - c.y, pts[i].x - c.x) - std::atan2(pts[i - 1].y - c.y, pts[i - 1].x - c.x);
        while (d > M_PI) d -= 2 * M_PI;
        while (d <= -M_PI) d += 2 * M_PI;
        t.push_back(d);
    }
    return t;
}

TEST(CircleToPolyline, PointCountFollowsTheChordTolerance) {
    struct Case {
        int r;
        double tol;
        std::size_t points;
    };
    // A tolerance tiny against the radius falls back to 3-degree steps.
    const Case cases[] = {{1000, 5.0, 32}, {1000, 0.5, 100}, {100000, 5.0, 121}, {100000, 0.0, 121}};
    for (const Case& k : cases) {
        CPointList out{{7, 7}};
        const CPoint c(200, -300), q(c.x + k.r, c.y);
        ASSERT_TRUE(CircleToPolyline(c, q, out, k.tol));
        EXPECT_EQ(out.size(), k.points) << "r " << k.r << " tol " << k.tol;
        EXPECT_EQ(out.front(), q);
        ExpectOnCircle(out, c, k.r, k.tol, true);
        for (double t : Turns(out, c)) EXPECT_GT(t, 0.0);  // growing angle
    }
}

TEST(CircleToPolyline, SmallCircleDropsRepeatedPointsAndZeroRadiusIsThePoint) {
    CPointList out;
    ASSERT_TRUE(CircleToPolyline(CPoint(0, 0), CPoint(10, 0), out, 0.001));
    EXPECT_LT(out.size(), 121u);  // 121 steps, but only distinct whole-unit points
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NE(out[i], out[(i + 1) % out.size()]);
    ASSERT_TRUE(CircleToPolyline(CPoint(4, 4), CPoint(4, 4), out, 0.5));
    EXPECT_EQ(out, (CPointList{CPoint(4, 4)}));
}

TEST(ArcThrough3Points, WholeCirclePassesThePointsInOrder) {
    const CPoint c(0, 0);
    const CPoint p1(1000, 0), p2(0, 1000), p3(-1000, 0);
    for (bool reversed : {false, true}) {
        const CPoint a = p1, b = reversed ? p3 : p2, e = reversed ? p2 : p3;
        CPointList out;
        ASSERT_TRUE(ArcThrough3PointsToPolyline(a, b, e, out, 5.0));
        EXPECT_EQ(out.front(), a);
        EXPECT_NE(out.back(), a);
        const auto ib = std::find(out.begin(), out.end(), b), ie = std::find(out.begin(), out.end(), e);
        ASSERT_NE(ib, out.end());
        ASSERT_NE(ie, out.end());
        EXPECT_LT(ib, ie);
        ExpectOnCircle(out, c, 1000, 5.0, true);
        // One direction of travel all round, one full turn.
        const std::vector<double> t = Turns(out, c);
        double total = 0;
        for (double d : t) {
            EXPECT_EQ(d > 0, t.front() > 0);
            total += d;
        }
        EXPECT_NEAR(std::fabs(total + Turns({out.back(), out.front()}, c)[0]), 2 * M_PI, 1e-3);
    }
}

TEST(ArcThrough3Points, EachOfTheThreeArcsHasAnEvenNumberOfParts) {
    CPointList out;
    const CPoint p1(1000, 0), p2(0, 1000), p3(-1000, 0);
    ASSERT_TRUE(ArcThrough3PointsToPolyline(p1, p2, p3, out, 5.0));
    const auto i2 = std::find(out.begin(), out.end(), p2) - out.begin();
    const auto i3 = std::find(out.begin(), out.end(), p3) - out.begin();
    EXPECT_EQ(i2 % 2, 0);
    EXPECT_EQ((i3 - i2) % 2, 0);
    EXPECT_EQ((static_cast<long>(out.size()) - i3) % 2, 0);
}

TEST(ArcThrough3Points, CollinearOrEqualPointsGiveThePoints) {
    const CPoint a(0, 0), b(50, 50), c(100, 100);
    CPointList out;
    EXPECT_FALSE(ArcThrough3PointsToPolyline(a, b, c, out, 1.0));
    EXPECT_EQ(out, (CPointList{a, b, c}));
    out.clear();
    EXPECT_FALSE(ArcThrough3PointsToPolylineEx(a, a, c, out, 1.0));
    EXPECT_EQ(out, (CPointList{a, a, c}));
}

TEST(ArcThrough3PointsEx, OpenArcRunsFromFirstThroughMiddleToLast) {
    const CPoint c(500, 500);
    const CPoint p1(1500, 500), p2(500, 1500), p3(-500, 500);
    for (bool reversed : {false, true}) {
        const CPoint a = reversed ? p3 : p1, e = reversed ? p1 : p3;
        CPointList out;
        ASSERT_TRUE(ArcThrough3PointsToPolylineEx(a, p2, e, out, 2.0));
        EXPECT_EQ(out.front(), a);
        EXPECT_EQ(out.back(), e);
        EXPECT_NE(std::find(out.begin(), out.end(), p2), out.end());
        ExpectOnCircle(out, c, 1000, 2.0, false);
        double total = 0;
        for (double d : Turns(out, c)) total += d;
        EXPECT_NEAR(std::fabs(total), M_PI, 1e-3);  // the half circle, not the other half
    }
}

TEST(ArcToPolyline, SweepTurnsTowardDecreasingAngles) {
    const CPoint c(0, 0), s(1000, 0);
    CPointList out;
    ASSERT_TRUE(ArcToPolyline(c, s, M_PI / 2, out, 1.0));
    EXPECT_EQ(out.front(), s);
    EXPECT_EQ(out.back(), CPoint(0, -1000));
    ExpectOnCircle(out, c, 1000, 1.0, false);
    for (double t : Turns(out, c)) EXPECT_LT(t, 0.0);

    ASSERT_TRUE(ArcToPolyline(c, s, -M_PI / 2, out, 1.0));
    EXPECT_EQ(out.back(), CPoint(0, 1000));
    for (double t : Turns(out, c)) EXPECT_GT(t, 0.0);
}

TEST(ArcToPolyline, SweepBeyondAFullTurnIsReduced) {
    const CPoint c(10, 10), s(510, 10);
    CPointList more, less;
    ASSERT_TRUE(ArcToPolyline(c, s, 7.0, more, 0.5));
    ASSERT_TRUE(ArcToPolyline(c, s, 7.0 - 6.28318530718, less, 0.5));
    EXPECT_EQ(more, less);
    ASSERT_TRUE(ArcToPolyline(c, s, 1e300, more, 0.5));  // huge sweeps end, too
    EXPECT_FALSE(more.empty());
    ASSERT_TRUE(ArcToPolyline(c, s, std::nan(""), more, 0.5));
    EXPECT_EQ(more, (CPointList{s}));
}

}  // namespace
