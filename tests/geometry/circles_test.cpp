#include "geometry/circles.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/lines.h"
#include "tests/geometry/geometry_test_support.h"

namespace {


TEST(SolveQuadratic, Codes) {
    double t1 = 0, t2 = 0;
    EXPECT_EQ(SolveQuadratic(0, 0, 0, t1, t2), 3);
    EXPECT_EQ(SolveQuadratic(0, 0, 5, t1, t2), 0);
    EXPECT_EQ(SolveQuadratic(0, 2, -4, t1, t2), 1);
    EXPECT_DOUBLE_EQ(t1, 2.0);
    EXPECT_EQ(SolveQuadratic(1, 0, 1, t1, t2), 3);  // no real root
    EXPECT_EQ(SolveQuadratic(1, -2, 1, t1, t2), 1);
    EXPECT_DOUBLE_EQ(t1, 1.0);
    EXPECT_EQ(SolveQuadratic(1, -5, 6, t1, t2), 2);
    EXPECT_DOUBLE_EQ(t1, 3.0);
    EXPECT_DOUBLE_EQ(t2, 2.0);
}

TEST(IntersectLineCircle, TangentMissAndCrossing) {
    double a, b, c;
    GetLineCoef(CPoint(0, 0), CPoint(10, 0), a, b, c);
    int x1, y1, x2, y2;
    EXPECT_EQ(IntersectLineCircleD(a, b, c, 0, 10, 10, x1, y1, x2, y2), 1);
    EXPECT_EQ(CPoint(x1, y1), CPoint(0, 0));
    EXPECT_EQ(IntersectLineCircleD(a, b, c, 0, 10, 5, x1, y1, x2, y2), 0);
    EXPECT_EQ(IntersectLineCircleD(0, 0, 7, 0, 10, 5, x1, y1, x2, y2), 0);  // null line

    // Oblique, steep line: both crossings on the circle and on the line.
    const CPoint centre(30, -20);
    const CPoint p1(-100, -400), p2(120, 500);
    CPoint o1, o2;
    ASSERT_EQ(IntersectLineCircle(p1, p2, centre, 250, o1, o2), 2);
    for (CPoint o : {o1, o2}) {
        EXPECT_NEAR(Dist(o, centre), 250.0, 1.0);
        EXPECT_LT(DistancePointLineThrough(o, p1, p2), 1.0);
    }
    EXPECT_EQ(IntersectLineCircle(p1, p1, centre, 250, o1, o2), 0);
    EXPECT_EQ(IntersectLineCircle(p1, p2, centre, 0, o1, o2), 0);
}

TEST(IntersectSegmentCircle, KeepsOnlyPointsInTheBox) {
    CPoint o1(-1, -1), o2(-1, -1);
    EXPECT_EQ(IntersectSegmentCirclePt(CPoint(0, 0), CPoint(20, 0), CPoint(0, 0), 10, o1, o2), 1);
    EXPECT_EQ(o1, CPoint(10, 0));
    EXPECT_EQ(IntersectSegmentCirclePt(CPoint(-20, 0), CPoint(20, 0), CPoint(0, 0), 10, o1, o2), 2);
    EXPECT_EQ(IntersectSegmentCirclePt(CPoint(-5, 0), CPoint(5, 0), CPoint(0, 0), 10, o1, o2), 0);
}

TEST(IntersectCircles, CrossingsLieOnBothCircles) {
    const CPoint c1(0, 0), c2(70, 30);
    CPoint o1, o2;
    ASSERT_EQ(IntersectCircles(c1, 50, c2, 60, o1, o2), 2);
    for (CPoint o : {o1, o2}) {
        EXPECT_NEAR(Dist(o, c1), 50, 1.0);
        EXPECT_NEAR(Dist(o, c2), 60, 1.0);
    }
    EXPECT_EQ(IntersectCircles(CPoint(0, 0), 10, CPoint(20, 0), 10, o1, o2), 1);
    EXPECT_EQ(o1, CPoint(10, 0));
    CPoint u1(5, 5), u2(6, 6);
    EXPECT_EQ(IntersectCircles(CPoint(0, 0), 10, CPoint(0, 0), 20, u1, u2), 0);  // concentric
    EXPECT_EQ(IntersectCircles(CPoint(0, 0), 10, CPoint(100, 0), 10, u1, u2), 0);
    EXPECT_EQ(u1, CPoint(5, 5));  // untouched without a crossing
}

TEST(CircleFrom3Points, CentreSignAndFailures) {
    int cx = 0, cy = 0, r = 0;
    ASSERT_EQ(CircleFrom3Points(CPoint(0, 0), CPoint(10, 0), CPoint(0, 10), cx, cy, r), 1);
    EXPECT_EQ(CPoint(cx, cy), CPoint(5, 5));
    EXPECT_EQ(r, -7);
    ASSERT_EQ(CircleFrom3Points(CPoint(0, 0), CPoint(0, 10), CPoint(10, 0), cx, cy, r), 1);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(CircleFrom3Points(CPoint(0, 0), CPoint(5, 5), CPoint(10, 10), cx, cy, r), 0);
    EXPECT_EQ(CircleFrom3Points(CPoint(0, 0), CPoint(0, 0), CPoint(10, 10), cx, cy, r), 0);
    EXPECT_EQ(CircleFrom3Points(CPoint(0, 0), CPoint(1, 0), CPoint(0, 1), cx, cy, r), 0);  // radius < 1
}

TEST(CalcAngle, QuadrantsAndAxes) {
    EXPECT_DOUBLE_EQ(CalcAngle(CPoint(0, 0), CPoint(0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(CalcAngle(CPoint(0, 0), CPoint(5, 0)), 0.0);
    EXPECT_DOUBLE_EQ(CalcAngle(CPoint(0, 0), CPoint(0, 5)), kAnglePi / 2);
    EXPECT_DOUBLE_EQ(CalcAngle(CPoint(0, 0), CPoint(-5, 0)), kAnglePi);
    EXPECT_DOUBLE_EQ(CalcAngle(CPoint(0, 0), CPoint(0, -5)), 3 * kAnglePi / 2);
    EXPECT_NEAR(CalcAngle(CPoint(0, 0), CPoint(-5, 5)), 3 * kAnglePi / 4, 1e-9);
    EXPECT_NEAR(CalcAngle(CPoint(0, 0), CPoint(5, -5)), 7 * kAnglePi / 4, 1e-9);
    EXPECT_DOUBLE_EQ(GetAngle(CPoint(1, 1), CPoint(2, 2)), CalcAngle(CPoint(1, 1), CPoint(2, 2)));
}

TEST(AngleBetweenLines, AlwaysInOneTurn) {
    const CPoint o(0, 0), x(10, 0), y(0, 10);
    EXPECT_NEAR(AngleBetweenLines(o, x, o, y), kAnglePi / 2, 1e-12);
    EXPECT_NEAR(AngleBetweenLines(o, y, o, x), 3 * kAnglePi / 2, 1e-12);
}

TEST(IsAngleWithinSweep, OrderOfDirections) {
    const CPoint c(0, 0);
    EXPECT_TRUE(IsAngleWithinSweep(CPoint(10, 0), CPoint(-10, 0), CPoint(0, 10), c));
    EXPECT_FALSE(IsAngleWithinSweep(CPoint(10, 0), CPoint(0, 10), CPoint(-10, 0), c));
}

}  // namespace
