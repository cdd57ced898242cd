#include "geometry/curve_fitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/polylines.h"
#include "geometry/splines.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

constexpr double kStep = 5.0;  // 0.05 mm
constexpr double kFitTol = 10.0;  // 0.1 mm

// A smooth open curve of many short segments.
CPointList DenseWave() {
    CPointList dense;
    for (int x = 0; x <= 20000; x += 50) dense.push_back({x, int(std::lround(3000 * std::sin(x / 4000.0)))});
    return dense;
}

CPointList DenseCircle() {
    CPointList dense;
    for (int k = 0; k < 400; ++k)
        dense.push_back({int(std::lround(5000 * std::cos(k * M_PI / 200))), int(std::lround(5000 * std::sin(k * M_PI / 200)))});
    dense.push_back(dense.front());
    return dense;
}

// Independent check: every dense point lies within tol of the spline through the keys.
void ExpectSplineFollows(const CPointList& dense, const CPointList& keys, bool closed) {
    CPointList curve;
    SplinePointsEx(keys, closed, kStep, curve, false, {}, false, {}, false);
    if (closed) curve.push_back(curve.front());
    double worst = 0.0;
    for (CPoint p : dense) worst = std::max(worst, DistancePointPolyline(p, curve));
    EXPECT_LE(worst, kFitTol);
}

TEST(FitCurveToPoints, TooFewDensePointsFailWithTheDenseListAsKeys) {
    CPointList dense{{0, 0}, {10, 5}, {20, 0}}, keys{{3, 3}};
    EXPECT_FALSE(FitCurveToPoints(kUpm, dense, keys, kStep, kFitTol, false, {}, false, {}, false, true));
    EXPECT_EQ(keys, dense);
}

TEST(FitCurveToPoints, OpenCurveIsReducedToFewKeysThatReproduceIt) {
    CPointList dense = DenseWave(), keys;
    ASSERT_TRUE(FitCurveToPoints(kUpm, dense, keys, kStep, kFitTol, false, {}, false, {}, false, true));
    EXPECT_EQ(keys.front(), dense.front());
    EXPECT_EQ(keys.back(), dense.back());
    EXPECT_LT(keys.size(), dense.size() / 4);
    ExpectSplineFollows(dense, keys, false);
}

TEST(FitCurveToPoints, ClosedCurveStartsFromThreeDivisions) {
    CPointList dense = DenseCircle(), keys;
    ASSERT_TRUE(FitCurveToPoints(kUpm, dense, keys, kStep, kFitTol, false, {}, false, {}, false, true));
    EXPECT_EQ(keys.front(), dense.front());
    EXPECT_EQ(keys.back(), dense.front());
    EXPECT_GE(keys.size(), 4u);
    EXPECT_LT(keys.size(), dense.size() / 4);
    ExpectSplineFollows(dense, keys, true);
}

TEST(FitCurveToPoints, WishedKeysOffTheDenseListAreDropped) {
    CPointList dense = DenseWave(), keys{{1, 1}, dense[100], {7, 7}};
    ASSERT_TRUE(FitCurveToPoints(kUpm, dense, keys, kStep, kFitTol, false, {}, false, {}, false, true));
    EXPECT_EQ(std::find(keys.begin(), keys.end(), CPoint(1, 1)), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), dense[100]), keys.end());
}

TEST(SplitPolylineAtPoints, CutsAtInnerPointsOnly) {
    struct Case {
        CPointList line, splits;
        std::vector<CPointList> parts;
    };
    const CPoint a{0, 0}, b{10, 0}, c{20, 0}, d{30, 0};
    const Case cases[] = {
        {{}, {a}, {}},
        {{a, b, c}, {}, {{a, b, c}}},
        {{a, b, c, d}, {a, c, d}, {{a, b, c}, {c, d}}},
        {{a, b, c, b, d}, {b}, {{a, b}, {b, c, b}, {b, d}}},
    };
    for (const Case& k : cases) {
        std::vector<CPointList> parts{{a}};
        SplitPolylineAtPoints(k.line, k.splits, parts);
        EXPECT_EQ(parts, k.parts);
    }
}

TEST(FarthestFromChord, MeasuresFromTheChordLine) {
    CPoint far;
    EXPECT_EQ(FarthestFromChord({{0, 0}, {10, 0}}, far), -1.0);
    EXPECT_EQ(far, CPoint(0, 0));
    EXPECT_DOUBLE_EQ(FarthestFromChord({{0, 0}, {5, 3}, {10, 7}, {20, 0}}, far), 7.0);
    EXPECT_EQ(far, CPoint(10, 7));
    // Coinciding ends: distance from the first point.
    EXPECT_DOUBLE_EQ(FarthestFromChord({{0, 0}, {3, 4}, {0, 0}}, far), 5.0);
}

TEST(InsertFarthestPoint, InsertsIntoThePartThatStraysMost) {
    const CPointList dense{{0, 0}, {10, 2}, {20, 0}, {30, 9}, {40, 0}};
    CPointList keys{{0, 0}, {20, 0}, {40, 0}};
    ASSERT_TRUE(InsertFarthestPoint(dense, keys));
    EXPECT_EQ(keys, (CPointList{{0, 0}, {20, 0}, {30, 9}, {40, 0}}));
    CPointList all = dense;
    EXPECT_FALSE(InsertFarthestPoint(dense, all));
}

}  // namespace
