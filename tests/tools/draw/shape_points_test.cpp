// The points of the drawn shapes: ellipses, parallelograms, trapezoids.
#include <gtest/gtest.h>

#include "tools/draw/shape_points.h"

TEST(ShapePoints, EllipsePointsTruncateAfterTheSum) {
    const CPointList e = MakeEllipsePoints({1000, 1000}, 50, 30, 0.0);
    ASSERT_EQ(e.size(), 28u);
    EXPECT_EQ(e[0], CPoint(1050, 1000));
    EXPECT_EQ(e[7], CPoint(999, 1030));
    EXPECT_EQ(e[14], CPoint(950, 999));
    EXPECT_EQ(e[21], CPoint(1000, 970));
    // Turned by 45 degrees along an axis from (0, 0) to (1000, 1000).
    const CPointList t = MakeEllipsePoints({500, 500}, 707, 200, 0.7853981633974483);
    EXPECT_NEAR(t[0].x, 1000, 2);
    EXPECT_NEAR(t[0].y, 1000, 2);
    EXPECT_NEAR(t[14].x, 0, 2);
    EXPECT_NEAR(t[14].y, 0, 2);
}

TEST(ShapePoints, ParallelogramTable) {
    struct {
        const char* name;
        int s, a;
        double angle;
        CPointList corners;
    } cases[] = {
        {"the 45-degree default", 140, 56, 45.0, {{0, 0}, {140, 0}, {100, 40}, {-40, 40}}},
        {"a right angle is a rectangle", 100, 50, 90.0, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
        {"a negative slant lies above", 140, -56, 45.0, {{0, 0}, {140, 0}, {180, -40}, {40, -40}}},
        {"an angle of 180 makes none", 100, 50, 180.0, {}},
        {"a zero slant makes none", 100, 0, 45.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParallelogramCorners({0, 0}, c.s, c.a, c.angle), c.corners);
    }
    int s = 0, a = 0;
    double angle = 0;
    ParallelogramDefaults(100, 40, s, a, angle);
    EXPECT_EQ(s, 140);
    EXPECT_EQ(a, 56);
    EXPECT_EQ(angle, 45.0);
}

TEST(ShapePoints, TrapezoidTable) {
    struct {
        const char* name;
        int top, bottom, height, shape;
        CPointList corners;
    } cases[] = {
        {"isosceles default", 70, 130, 30, 0, {{0, 0}, {70, 0}, {100, 30}, {-30, 30}}},
        {"triangle", 0, 20, 50, 0, {{0, 0}, {0, 0}, {10, 50}, {-10, 50}}},
        {"right angle on the left", 50, 100, 40, 1, {{0, 0}, {50, 0}, {100, 40}, {0, 40}}},
        {"right angle on the right", 50, 100, 40, 2, {{0, 0}, {50, 0}, {50, 40}, {-50, 40}}},
        {"upwards: the first corner on the bottom", 50, 100, -40, 0, {{0, 0}, {100, 0}, {75, -40}, {25, -40}}},
        {"a zero height makes none", 50, 100, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrapezoidCorners({0, 0}, c.top, c.bottom, c.height, c.shape), c.corners);
    }
    int top = 0, bottom = 0, height = 0;
    TrapezoidDefaults(100, 30, top, bottom, height);
    EXPECT_EQ(top, 70);
    EXPECT_EQ(bottom, 130);
    EXPECT_EQ(height, 30);
    TrapezoidDefaults(20, 50, top, bottom, height);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 20);
}
