#include "geometry/point_transforms.h"

#include <cmath>

#include <gtest/gtest.h>

#include "geometry/circles.h"

namespace {

TEST(RotatePoint, QuarterTurnsAboutCentre) {
    CPoint p(15, 10);
    RotatePoint(p, 10, 10, 1.0, 0.0);
    EXPECT_EQ(p, CPoint(10, 15));
    int x, y;
    RotatePointXY(15, 10, 10, 10, std::sin(kAnglePi), std::cos(kAnglePi), x, y);
    EXPECT_EQ(CPoint(x, y), CPoint(5, 10));
    double dx, dy;
    RotatePointD(1.5, 0, 0, 0, 1.0, 0.0, dx, dy);
    EXPECT_DOUBLE_EQ(dx, 0.0);
    EXPECT_DOUBLE_EQ(dy, 1.5);
    CPointList list{CPoint(1, 0), CPoint(2, 0)};
    RotatePointList(list, 0, 0, 1.0, 0.0, list);
    EXPECT_EQ(list, (CPointList{CPoint(0, 1), CPoint(0, 2)}));
    OffsetPointList(list, 3, -1, list);
    EXPECT_EQ(list, (CPointList{CPoint(3, 0), CPoint(3, 1)}));
}

TEST(PointHelpers, ScaleLerpVector) {
    EXPECT_EQ(ScalePoint(3, -5, 1.5), CPoint(5, -8));
    EXPECT_EQ(LerpPoint(CPoint(10, 10), CPoint(0, 0), 0.0), CPoint(0, 0));
    EXPECT_EQ(LerpPoint(CPoint(10, 10), CPoint(0, 0), 1.0), CPoint(10, 10));
    EXPECT_EQ(LerpPoint(CPoint(10, 10), CPoint(0, 0), 0.25), CPoint(3, 3));
    EXPECT_EQ(ScaleVector(CPoint(1, 2), 3, 4, 2.0), CPoint(8, 12));
    EXPECT_EQ(VectorOfLength(CPoint(0, 0), 5.0, CPoint(30, 40)), CPoint(3, 4));
    EXPECT_EQ(VectorOfLength(CPoint(7, 7), 5.0, CPoint(7, 7)), CPoint(0, 0));  // no direction
}

TEST(StretchPointAlongLine, OnlyTheComponentAlongTheLineScales) {
    // Along the 45-degree line from (10, 10): (20, 20) is sqrt(200) along it.
    const CPoint q = StretchPointAlongLine(CPoint(20, 20), CPoint(10, 10), CPoint(30, 30), 2.0);
    EXPECT_NEAR(q.x, 30, 1);
    EXPECT_NEAR(q.y, 30, 1);
    // A point square to the line stays where it is.
    EXPECT_EQ(StretchPointAlongLine(CPoint(0, 10), CPoint(0, 0), CPoint(10, 0), 3.0), CPoint(0, 10));
    EXPECT_EQ(StretchPointAlongLine(CPoint(4, 7), CPoint(0, 0), CPoint(10, 0), 3.0), CPoint(12, 7));
}

TEST(MovePointBySegments, RigidMotionCarriesSegmentOntoSegment) {
    const CPoint a(0, 0), b(10, 0), c(100, 100), d(100, 200);
    EXPECT_EQ(MovePointBySegments(a, a, c, b, d), c);
    EXPECT_EQ(MovePointBySegments(b, a, c, b, d), CPoint(100, 110));
    EXPECT_EQ(MovePointBySegments(CPoint(0, 5), a, c, b, d), CPoint(95, 100));
    CPointList out;
    MovePointListBySegments({a, b}, a, c, b, d, out);
    EXPECT_EQ(out, (CPointList{c, CPoint(100, 110)}));
}

}  // namespace
