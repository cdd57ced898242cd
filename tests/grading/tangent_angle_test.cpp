#include <gtest/gtest.h>

#include "grading/tangent_angle.h"

TEST(GradeTangentAngle, FrontAndBackTangentsOfClosedAndOpenLines) {
    // A square traversed clockwise on screen (y down), 100 units per mm.
    const CPointList square = {{0, 0}, {10000, 0}, {10000, 20000}, {0, 20000}};
    struct Case {
        const char* name;
        CPointList line;
        bool closed;
        CPoint p;
        bool back;
        double placement;
        double expected;
    };
    const Case cases[] = {
        // Arriving along the top edge from the left: n lies left of p.
        {"front at a corner", square, true, {10000, 0}, false, 0, 0.0},
        // Leaving down the right edge: n below p.
        {"back at a corner", square, true, {10000, 0}, true, 0, 90.0},
        {"front wraps to the last edge", square, true, {0, 0}, false, 0, 90.0},
        {"turned piece", square, true, {10000, 0}, true, 30, 60.0},
        // An open line: at its last point the back tangent comes from inside.
        {"open, inside", {{0, 0}, {0, 10000}}, false, {0, 5000}, true, 0, 90.0},
        {"open, last point", {{0, 0}, {0, 10000}}, false, {0, 10000}, true, 0, 90.0},
        {"open, first point", {{0, 0}, {0, 10000}}, false, {0, 0}, false, 0, -90.0},
        {"not on the line", square, true, {5000, 5000}, true, 0, 0.0},
        {"one point", {{0, 0}}, false, {0, 0}, true, 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GradeTangentAngle(c.line, c.closed, c.p, c.back, 100, c.placement), c.expected, 1e-9) << c.name;
}
