#include "geometry/lines.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/point_lists.h"

namespace {

double Residual(double a, double b, double c, double x, double y) { return a * x + b * y + c; }

TEST(LineCoef, PassesThroughBothPoints) {
    const CPoint p1(3, -7), p2(-12, 40);
    double a, b, c;
    CalcLineCoef(p1, p2, a, b, c);
    EXPECT_DOUBLE_EQ(Residual(a, b, c, p1.x, p1.y), 0.0);
    EXPECT_DOUBLE_EQ(Residual(a, b, c, p2.x, p2.y), 0.0);
    CalcLineCoef(p1, p1, a, b, c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(c, 0.0);
}

TEST(DistancePointLine, NullLineGivesZero) {
    EXPECT_DOUBLE_EQ(DistancePointLineThrough(CPoint(5, 3), CPoint(0, 0), CPoint(10, 0)), 3.0);
    EXPECT_DOUBLE_EQ(DistancePointLineThrough(CPoint(5, 3), CPoint(2, 2), CPoint(2, 2)), 0.0);
    EXPECT_DOUBLE_EQ(DistancePointLine(CPoint(5, 3), 0, 0, 7), 0.0);
}

TEST(FootOnLine, FootIsOnLineAndSquare) {
    const CPoint p1(0, 0), p2(100, 30), p(20, 80);
    double a, b, c;
    GetLineCoef(p1, p2, a, b, c);
    double fx, fy;
    FootOnLineD(p.x, p.y, a, b, c, fx, fy);
    EXPECT_NEAR(Residual(a, b, c, fx, fy), 0.0, 1e-9);
    // p - foot is parallel to the normal (a, b).
    EXPECT_NEAR((p.x - fx) * b - (p.y - fy) * a, 0.0, 1e-9);
    CPoint foot;
    FootOnLineThrough(p.x, p.y, p1, p2, foot);
    EXPECT_EQ(foot, CPoint(std::lround(fx), std::lround(fy)));
    FootOnLineThrough(p.x, p.y, p1, p1, foot);
    EXPECT_EQ(foot, p);  // no line: the point itself
}

TEST(Mirror, TwiceIsIdentityAndAxisKeepsDistance) {
    const CPoint p1(0, 0), p2(0, 10);
    EXPECT_EQ(MirrorPointAboutLine(7, 3, p1, p2), CPoint(-7, 3));
    EXPECT_EQ(MirrorPointAboutLine(7, 3, p1, p1), CPoint(7, 3));
    int x = 99, y = 99;
    MirrorPointAboutLineXY(7, 3, p1, p1, x, y);
    EXPECT_EQ(x, 99);  // nothing written without a line

    double a, b, c;
    GetLineCoef(CPoint(0, 0), CPoint(10, 10), a, b, c);
    CRectRec m;
    MirrorDPoint(CRectRec(3.5, 1.0), a, b, c, m);
    EXPECT_NEAR(m.x, 1.0, 1e-12);
    EXPECT_NEAR(m.y, 3.5, 1e-12);

    CPointList list{CPoint(2, 0), CPoint(5, 1)};
    MirrorPointListAboutLine(list, CPoint(0, 0), CPoint(10, 10), list);  // output may be the input
    EXPECT_EQ(list, (CPointList{CPoint(0, 2), CPoint(1, 5)}));
    // The foot is rounded first: (1, 0) has its foot at (0.5, 0.5) -> (1, 1).
    EXPECT_EQ(MirrorPointAboutLine(1, 0, CPoint(0, 0), CPoint(10, 10)), CPoint(1, 2));
}

TEST(IntersectLinesD, Codes) {
    double x = 0, y = 0;
    // x = 2 and y = 3
    EXPECT_EQ(IntersectLinesD(1, 0, -2, 0, 1, -3, x, y), 1);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 3.0);
    EXPECT_EQ(IntersectLinesD(1, 0, -2, 1, 0, -5, x, y), 0);   // distinct vertical lines
    EXPECT_EQ(IntersectLinesD(1, 0, -2, 3, 0, -6, x, y), 2);   // same vertical line, other scale
    EXPECT_EQ(IntersectLinesD(0, 1, -2, 0, 2, -4, x, y), 2);   // same horizontal line
    EXPECT_EQ(IntersectLinesD(0, 1, -2, 0, 1, -4, x, y), 0);
}

TEST(IntersectLinesByPoints, CrossingLiesOnBothLines) {
    const CPoint p1(0, 0), p2(100, 37), p3(10, 90), p4(60, -40);
    CPoint x;
    ASSERT_EQ(IntersectLinesByPoints(p1, p2, p3, p4, x), 1);
    EXPECT_LT(DistancePointLineThrough(x, p1, p2), 1.0);
    EXPECT_LT(DistancePointLineThrough(x, p3, p4), 1.0);
}

TEST(IntersectLinesByPointsCheck, RaysMustPointAtTheCrossing) {
    CPoint x(-1, -1);
    EXPECT_EQ(IntersectLinesByPointsCheck(CPoint(0, 0), CPoint(10, 0), CPoint(5, 10), CPoint(5, 5), x), 1);
    EXPECT_EQ(x, CPoint(5, 0));
    EXPECT_EQ(IntersectLinesByPointsCheck(CPoint(0, 0), CPoint(10, 0), CPoint(5, 10), CPoint(5, 20), x), 0);
    EXPECT_EQ(x, CPoint(5, 0));  // the crossing is still written
    x = CPoint(-1, -1);
    EXPECT_EQ(IntersectLinesByPointsCheck(CPoint(0, 0), CPoint(10, 0), CPoint(20, 0), CPoint(30, 0), x), 2);
    EXPECT_EQ(x, CPoint(-1, -1));
    EXPECT_EQ(IntersectLinesByPointsCheck(CPoint(0, 0), CPoint(10, 0), CPoint(0, 5), CPoint(10, 5), x), 0);
}

struct SegCase {
    CPoint p1, p2, p3, p4;
    int code;
    CPoint out;  // checked for codes 1, 2, 4 and 5
};

TEST(IntersectSegments, EveryCrossingCode) {
    const CPoint o(0, 0), e(10, 0);
    const SegCase cases[] = {
        {o, e, {5, -5}, {5, 5}, 1, {5, 0}},
        {o, e, {5, 1}, {5, 5}, 1, {5, 0}},    // one unit outside: inside the widened box
        {o, e, {5, 2}, {5, 5}, 2, {5, 0}},
        {o, e, {10, 0}, {20, 0}, 4, {10, 0}},
        {{10, 0}, {20, 0}, o, e, 4, {10, 0}},
        {o, e, {0, 0}, {5, 0}, 5, {5, 0}},
        {o, e, {5, 0}, {10, 0}, 5, {5, 0}},
        {o, e, {10, 0}, {0, 0}, 5, {0, 0}},   // the same segment reversed
        {o, e, {5, 0}, {15, 0}, 3, {}},
        {o, e, {2, 0}, {8, 0}, 3, {}},
        {o, e, {11, 0}, {20, 0}, 0, {}},
        {o, e, {20, 0}, {30, 0}, 0, {}},
        {o, e, {0, 5}, {10, 5}, 0, {}},       // parallel
        {{0, 0}, {0, 10}, {0, 10}, {0, 20}, 4, {0, 10}},  // vertical: compared by y
        {{0, 0}, {0, 10}, {0, 5}, {0, 20}, 3, {}},
        {{5, 1}, {5, 1}, o, e, 1, {5, 1}},    // point segments
        {{5, 2}, {5, 2}, o, e, 0, {}},
        {{11, 1}, {11, 1}, o, e, 1, {11, 1}},
        {{12, 1}, {12, 1}, o, e, 2, {12, 1}},
        {o, e, {12, 1}, {12, 1}, 2, {12, 1}},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}, 1, {3, 3}},
        {{3, 3}, {3, 3}, {4, 3}, {4, 3}, 0, {}},
    };
    for (const SegCase& c : cases) {
        CPoint out(-999, -999);
        const int code = IntersectSegments(c.p1, c.p2, c.p3, c.p4, out);
        EXPECT_EQ(code, c.code) << c.p1.x << "," << c.p1.y << " " << c.p3.x << "," << c.p3.y << "-" << c.p4.x
                                << "," << c.p4.y;
        if (c.code == 1 || c.code == 2 || c.code == 4 || c.code == 5)
            EXPECT_EQ(out, c.out);
        else
            EXPECT_EQ(out, CPoint(-999, -999));
    }
}

TEST(IntersectSegments, CrossingLiesOnBothSegments) {
    const CPoint p1(-300, 120), p2(450, -80), p3(20, -200), p4(100, 310);
    CPoint x;
    ASSERT_EQ(IntersectSegments(p1, p2, p3, p4, x), 1);
    EXPECT_LT(DistancePointLineThrough(x, p1, p2), 1.0);
    EXPECT_LT(DistancePointLineThrough(x, p3, p4), 1.0);
}

TEST(IntersectLineSegment, Codes) {
    double a, b, c;
    GetLineCoef(CPoint(0, 0), CPoint(0, 10), a, b, c);  // x = 0
    CPoint x(-9, -9);
    EXPECT_EQ(IntersectLineSegment(a, b, c, CPoint(-5, 3), CPoint(5, 3), x), 1);
    EXPECT_EQ(x, CPoint(0, 3));
    EXPECT_EQ(IntersectLineSegment(a, b, c, CPoint(1, 3), CPoint(5, 3), x), 1);  // widened box
    EXPECT_EQ(IntersectLineSegment(a, b, c, CPoint(2, 3), CPoint(5, 3), x), 2);
    EXPECT_EQ(x, CPoint(0, 3));
    EXPECT_EQ(IntersectLineSegment(a, b, c, CPoint(4, 0), CPoint(4, 9), x), 0);  // vertical, apart
    EXPECT_EQ(IntersectLineSegment(0, 1, -3, CPoint(4, 0), CPoint(9, 0), x), 0);  // horizontal, apart
    EXPECT_EQ(IntersectLineSegment(a, b, c, CPoint(0, 20), CPoint(0, 30), x), 3);
    EXPECT_EQ(IntersectLineSegmentPt(CPoint(0, 0), CPoint(0, 10), CPoint(-5, 3), CPoint(5, 3), x), 1);
    // A unit-normal line that is vertical up to rounding (b about 1e-13):
    // a vertical segment 10 units off is apart, one on it lies on it.
    const double theta = 1.570796326795;  // the kernel's quarter turn
    const double ua = std::sin(theta), ub = -std::cos(theta), uc = -ua * 50;
    ASSERT_NE(ub, 0.0);
    EXPECT_EQ(IntersectLineSegment(ua, ub, uc, CPoint(60, 0), CPoint(60, 40), x), 0);
    EXPECT_EQ(IntersectLineSegment(ua, ub, uc, CPoint(50, 0), CPoint(50, 40), x), 3);
    EXPECT_EQ(IntersectLineSegment(ua, ub, uc, CPoint(0, 7), CPoint(100, 7), x), 1);
    EXPECT_EQ(x, CPoint(50, 7));
}

}  // namespace
