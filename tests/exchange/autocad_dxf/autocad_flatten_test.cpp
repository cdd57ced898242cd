#include <gtest/gtest.h>

#include <cmath>

#include "exchange/autocad_dxf/autocad_flatten.h"

TEST(AcadFlatten, ArcGivesStartMiddleEndWithYTurnedOver) {
    struct Case {
        double a1, a2;
        CPointList expected;
    };
    const Case cases[] = {
        {0, 90, {CPoint(100, 0), CPoint(71, -71), CPoint(0, -100)}},
        // Passing 0 degrees: the middle lies at angle 0.
        {270, 90, {CPoint(0, 100), CPoint(100, 0), CPoint(0, -100)}},
    };
    for (const Case& c : cases) {
        CPointList out;
        AcadArcToPoints(CPoint(0, 0), 100, c.a1, c.a2, out);
        EXPECT_EQ(out, c.expected) << c.a1 << " " << c.a2;
    }
}

TEST(AcadFlatten, CircleGivesDiameterEndsAndSidePoint) {
    CPointList out;
    AcadCircleToPoints(CPoint(10, 20), 5, out);
    EXPECT_EQ(out, (CPointList{CPoint(10, 25), CPoint(15, 20), CPoint(10, 15)}));
}

TEST(AcadFlatten, EllipseFullHas28PointsAndTinyRatioNone) {
    CPointList out;
    AcadEllipseToPoints(CPoint(0, 0), CPoint(1000, 0), 0.5, 0, 6.283185307, out);
    EXPECT_EQ(out.size(), 28u);
    EXPECT_EQ(out[0], CPoint(1000, 0));
    AcadEllipseToPoints(CPoint(0, 0), CPoint(1000, 0), 0.0005, 0, 6.283185307, out);
    EXPECT_TRUE(out.empty());
    // An arc from 5.5 to 0.5 runs through 0 and ends at 0.5.
    AcadEllipseToPoints(CPoint(0, 0), CPoint(1000, 0), 1.0, 5.5, 0.5, out);
    ASSERT_GE(out.size(), 3u);
    EXPECT_NEAR(out.back().x, 1000 * std::cos(0.5), 2);
    EXPECT_NEAR(out.back().y, -1000 * std::sin(0.5), 2);
}

TEST(AcadFlatten, BulgeMidPointsLieOnTheArcOnTheSideOfTheSign) {
    CPoint mid;
    // A half circle between (0,0) and (200,0): distance 100 from the chord's middle.
    ASSERT_TRUE(AcadBulgeCentreMid(CPoint(0, 0), CPoint(200, 0), 1.0, mid));
    EXPECT_EQ(mid, CPoint(100, 100));
    ASSERT_TRUE(AcadBulgeCentreMid(CPoint(0, 0), CPoint(200, 0), -1.0, mid));
    EXPECT_EQ(mid, CPoint(100, -100));
    // A smaller arc: the sagitta |b| * chord / 2 from the middle, both methods alike.
    ASSERT_TRUE(AcadBulgeSagittaMid(CPoint(0, 0), CPoint(200, 0), 0.5, mid));
    EXPECT_EQ(mid, CPoint(100, 50));
    ASSERT_TRUE(AcadBulgeCentreMid(CPoint(0, 0), CPoint(200, 0), 0.5, mid));
    EXPECT_NEAR(mid.x, 100, 1);
    EXPECT_NEAR(mid.y, 50, 1);
    EXPECT_FALSE(AcadBulgeSagittaMid(CPoint(0, 0), CPoint(200, 0), 0.0, mid));
}
