#include "geometry/polyline_arrays.h"

#include <gtest/gtest.h>

#include "geometry/point_helpers.h"
#include "geometry/parallel_radii.h"
#include "tests/geometry/geometry_test_support.h"

#include <cfloat>
#include <cmath>

namespace {


TEST(AppendPolylineArray, AppendsCopiesEvenOntoItself) {
    std::vector<CPointList> a{{{1, 1}}, {{2, 2}, {3, 3}}};
    AppendPolylineArray(a, a);
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(a[3], (CPointList{{2, 2}, {3, 3}}));
}

TEST(FindNearestPolylineInArray, MeasuresFromTheMiddleOfThePolyline) {
    const CPointList line{{0, 0}, {1000, 0}};  // middle (500, 0)
    const std::vector<CPointList> far{{{0, 10}, {10, 10}}, {{400, 50}, {600, 50}}, {{400, 50}, {600, 50}}};
    EXPECT_EQ(FindNearestPolylineInArray(line, {}), -1);
    EXPECT_EQ(FindNearestPolylineInArray(line, {{{9, 9}}}), 0);
    EXPECT_EQ(FindNearestPolylineInArray(line, far), 1);  // the first of equals
}

TEST(MapPointsByLengthRatio, CarriesPointsAtTheSameShareOfLength) {
    const CPointList reference{{0, 0}, {1000, 0}};
    const CPointList points{{0, 0}, {250, 0}, {500, 0}, {1000, 0}};
    CPointList target{{0, 0}, {0, 0}, {0, 2000}}, out;
    MapPointsByLengthRatio(100, reference, points, target, out);
    EXPECT_EQ(target, (CPointList{{0, 0}, {0, 2000}}));
    EXPECT_EQ(out, (CPointList{{0, 0}, {0, 500}, {0, 1000}, {0, 2000}}));

    // A point list too short gives the target.
    MapPointsByLengthRatio(100, reference, {{5, 0}}, target, out);
    EXPECT_EQ(out, target);
}

TEST(PointConstructions, ProjectParamAndPointAtDistance) {
    EXPECT_EQ(ProjectParam({0, 0}, {0, 0}, {5, 5}), DBL_MAX);
    EXPECT_DOUBLE_EQ(ProjectParam({0, 0}, {100, 0}, {25, 40}), 0.25);
    CPoint p;
    PointAtDistance(p, {0, 0}, {30, 40}, 10);
    EXPECT_EQ(p, CPoint(6, 8));
    EXPECT_DOUBLE_EQ(MillisToSeconds(1000, 3500), 2.5);
}

TEST(PointsOnParallelRadii, RadiiAreParallelAndOfTheirLengths) {
    struct Case {
        CPoint a, b;
        int r1, r2;
        bool other;
    };
    const Case cases[] = {
        {{0, 0}, {1000, 0}, 100, 100, false}, {{0, 0}, {1000, 0}, 100, 100, true},
        {{0, 0}, {1000, 0}, 300, 100, false}, {{0, 0}, {1000, 0}, 300, 100, true},
        {{0, 0}, {1000, 300}, 100, 400, false}, {{0, 0}, {1000, 0}, -200, 0, false},
    };
    for (const Case& c : cases) {
        CPoint onA, onB;
        PointsOnParallelRadii(c.a, c.b, c.r1, c.r2, c.other, onA, onB);
        EXPECT_NEAR(Dist(c.a, onA), std::abs(c.r1), 1.0);
        EXPECT_NEAR(Dist(c.b, onB), std::abs(c.r2), 1.0);
        const CPoint u = onA - c.a, v = onB - c.b;
        if (c.r2 != 0) {
            EXPECT_NEAR((double(u.x) * v.y - double(u.y) * v.x) / (Dist({}, u) * Dist({}, v)), 0.0, 0.01);
        }
        if (c.r1 == c.r2) {
            EXPECT_EQ(double(u.x) * (c.b.x - c.a.x) + double(u.y) * (c.b.y - c.a.y), 0.0);
        }
    }
    CPoint onA, onB;
    PointsOnParallelRadii({0, 0}, {1000, 0}, 100, 0, false, onA, onB);
    EXPECT_EQ(onB, CPoint(1000, 0));
    PointsOnParallelRadii({5, 5}, {5, 5}, 100, 50, false, onA, onB);
    EXPECT_EQ(onA, CPoint(5, 5));
    // Radii too different for any tangent: along the line of the centres.
    PointsOnParallelRadii({0, 0}, {100, 0}, 1000, 10, false, onA, onB);
    EXPECT_EQ(onA, CPoint(1000, 0));
}

}  // namespace
