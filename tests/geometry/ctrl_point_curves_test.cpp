#include "geometry/ctrl_point_curves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/polylines.h"
#include "geometry/splines.h"
#include "tests/geometry/geometry_test_support.h"

namespace {

constexpr double kTol = 10.0;

CCtrlPointList DenseRecords(bool closed) {
    CCtrlPointList records;
    const int count = closed ? 200 : 201;
    for (int k = 0; k < count; ++k) {
        const double a = closed ? k * M_PI / 100 : k * M_PI / 400;
        records.push_back({{int(std::lround(5000 * std::cos(a))), int(std::lround(5000 * std::sin(a)))}, 0, 0});
    }
    return records;
}

CPointList Positions(const CCtrlPointList& records) {
    CPointList points;
    for (const CCtrlPointRec& r : records) points.push_back(r.point);
    return points;
}

// Independent check: the natural spline through the output records follows
// every input point within the tolerance (plus the sampling error).
void ExpectFollows(const CCtrlPointList& input, const CCtrlPointList& out, bool closed) {
    CPointList keys = Positions(out), curve;
    if (closed) keys.push_back(keys.front());
    SplineThroughPointsPlain(keys, closed, 0.5, curve, true);
    if (closed) curve.push_back(curve.front());
    for (const CCtrlPointRec& r : input) EXPECT_LE(DistancePointPolyline(r.point, curve), kTol + 1.0);
}

TEST(CurveFromCtrlPoints, ShortInputIsCopiedWithPlainEnds) {
    const CCtrlPointList input{{{0, 0}, 1, 4}, {{100, 0}, 3, 5}};
    CCtrlPointList out{{{9, 9}, 9, 9}};
    EXPECT_EQ(CurveFromCtrlPoints(kUpm, input, kTol, out), 1);
    EXPECT_EQ(out, (CCtrlPointList{{{0, 0}, 0, 4}, {{100, 0}, 0, 5}}));
}

TEST(CurveFromCtrlPoints, OpenArcGetsPlainEndsFixedPointsAndFittedKeys) {
    CCtrlPointList input = DenseRecords(false);
    input[50].type = 3;  // a fixed point stays
    CCtrlPointList out;
    ASSERT_EQ(CurveFromCtrlPoints(kUpm, input, kTol, out), 1);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out.front().point, input.front().point);
    EXPECT_EQ(out.front().type, 0);
    EXPECT_EQ(out.back().point, input.back().point);
    EXPECT_EQ(out.back().type, 0);
    EXPECT_NE(std::find(out.begin(), out.end(), input[50]), out.end());
    for (std::size_t k = 1; k + 1 < out.size(); ++k) EXPECT_TRUE(out[k].type == 1 || out[k].type == 3);
    EXPECT_LT(out.size(), input.size() / 4);
    ExpectFollows(input, out, false);
}

TEST(CurveFromCtrlPointsEx, ClosedCircleIsFittedWithoutRepeatingItsStart) {
    const CCtrlPointList input = DenseRecords(true);
    CCtrlPointList out;
    ASSERT_EQ(CurveFromCtrlPointsEx(kUpm, input, kTol, out), 1);
    ASSERT_GE(out.size(), 3u);
    EXPECT_NE(out.front().point, out.back().point);
    EXPECT_LT(out.size(), input.size() / 4);
    ExpectFollows(input, out, true);
}

TEST(FitSplineKeysOpen, StraightLineKeepsItsEndsAndShortInputFails) {
    CPointList dense, keys;
    for (int x = 0; x <= 1000; x += 100) dense.push_back({x, 0});
    EXPECT_EQ(FitSplineKeysOpen(kUpm, dense, kTol, keys), 1);
    EXPECT_EQ(keys, (CPointList{{0, 0}, {1000, 0}}));

    CPointList two{{0, 0}, {10, 0}}, unchanged{{5, 5}};
    EXPECT_EQ(FitSplineKeysOpen(kUpm, two, kTol, unchanged), 0);
    EXPECT_EQ(FitSplineKeysClosed(kUpm, two, kTol, unchanged), 0);
    EXPECT_EQ(unchanged, (CPointList{{5, 5}}));
}

TEST(MaxDeviationAlongNormals, MeasuresAcrossToTheOtherLine) {
    const CPointList line{{0, 0}, {500, 0}, {1000, 0}};
    double d = -1;
    MaxDeviationAlongNormals(kUpm, line, line, d);
    EXPECT_EQ(d, 0.0);
    const CPointList bump{{0, 0}, {500, 80}, {1000, 0}};
    EXPECT_EQ(MaxDeviationAlongNormals(kUpm, bump, line, d), CPoint(500, 80));
    EXPECT_NEAR(d, 80.0, 0.5);
    EXPECT_EQ(MaxDeviationAlongNormals(kUpm, {}, line, d), CPoint());
    EXPECT_EQ(d, 0.0);
}

}  // namespace
