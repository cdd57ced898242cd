// Geometry on points at the ends of the int range: results are held at the
// range's ends instead of wrapping (the sanitizer build fails on a wrap).
#include <gtest/gtest.h>

#include <climits>

#include "geometry/arcs.h"
#include "geometry/bounds.h"
#include "geometry/lines.h"
#include "geometry/point_transforms.h"

TEST(IntLimits, MirrorAndRotateHoldAtTheEnds) {
    struct Case { CPoint p; double a, b, c; CPoint mirrored; } mirrors[] = {
        {{INT_MAX, 0}, 1, 0, 10, {INT_MIN, 0}},            // about x = -10
        {{INT_MIN, 5}, 1, 0, -10, {INT_MAX, 5}},           // about x = 10
        {{0, INT_MAX}, 0, 1, 0, {0, -INT_MAX}},            // about y = 0
        {{7, 3}, 1, 0, -10, {13, 3}},
    };
    for (const Case& c : mirrors) {
        CPoint out;
        MirrorPointXY(c.p.x, c.p.y, c.a, c.b, c.c, out.x, out.y);
        EXPECT_EQ(out, c.mirrored) << c.p.x << "," << c.p.y;
    }
    struct Turn { CPoint p, centre; double s, co; CPoint turned; } turns[] = {
        {{INT_MAX, 0}, {0, 0}, 0.0, -1.0, {-INT_MAX, 0}},
        {{INT_MIN, 0}, {INT_MAX, 0}, 1.0, 0.0, {INT_MAX, INT_MIN}},
        {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, 0.0, 1.0, {INT_MAX, INT_MAX}},
        {{10, 0}, {0, 0}, 1.0, 0.0, {0, 10}},
    };
    for (const Turn& t : turns) {
        CPoint out;
        RotatePointXY(t.p.x, t.p.y, t.centre.x, t.centre.y, t.s, t.co, out.x, out.y);
        EXPECT_EQ(out, t.turned) << t.p.x << "," << t.p.y;
    }
}

TEST(IntLimits, BoundsAndArcsOfFarPoints) {
    EXPECT_EQ(GetPointListRect({{INT_MAX, INT_MAX}, {INT_MIN, 0}}), CRect(INT_MIN, 0, INT_MAX, INT_MAX));
    // Arcs of radius 1000 whose far side lies beyond the int range.
    struct Arc { CPoint centre, start; } arcs[] = {
        {{INT_MAX - 10, 0}, {INT_MAX - 10, 1000}},
        {{INT_MIN + 10, INT_MAX - 10}, {INT_MIN + 10, INT_MAX - 1010}},
    };
    for (const Arc& a : arcs)
        for (double sweep : {-3.14159265359, 3.14159265359}) {
            CPointList arc;
            ArcToPolyline(a.centre, a.start, sweep, arc, 1.0);
            EXPECT_FALSE(arc.empty());
            CPointList circle;
            CircleToPolyline(a.centre, a.start, circle, 1.0);
            EXPECT_FALSE(circle.empty());
        }
}
