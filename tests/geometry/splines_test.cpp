#include "geometry/splines.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geometry/bounds.h"
#include "geometry/polylines.h"

namespace {

bool Contains(const CPointList& list, CPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

// Index of each key point in the sampled list, in order; -1 when one is missing.
std::vector<int> KeyIndices(const CPointList& sampled, const CPointList& keys) {
    std::vector<int> found;
    std::size_t from = 0;
    for (const CPoint& k : keys) {
        auto it = std::find(sampled.begin() + static_cast<std::ptrdiff_t>(from), sampled.end(), k);
        if (it == sampled.end()) return {-1};
        found.push_back(static_cast<int>(it - sampled.begin()));
        from = static_cast<std::size_t>(it - sampled.begin()) + 1;
    }
    return found;
}

const CPointList kWave{{0, 0}, {3000, 2500}, {6000, -1000}, {9000, 4000}, {12000, 0}};

TEST(SplineThroughPoints, PassesThroughItsKeyPointsInOrder) {
    for (bool natural : {false, true}) {
        CPointList out;
        ASSERT_TRUE(SplinePoints(kWave, false, 5.0, out, natural));
        const std::vector<int> idx = KeyIndices(out, kWave);
        ASSERT_EQ(idx.size(), kWave.size()) << "natural " << natural;
        EXPECT_EQ(idx.front(), 0);
        EXPECT_EQ(idx.back(), static_cast<int>(out.size()) - 1);
        EXPECT_GT(out.size(), kWave.size() * 3);  // the bends were refined
    }
}

TEST(SplineThroughPoints, CoarseSamplingStaysWithinToleranceOfFineSampling) {
    // The fine sampling lies within half a unit (plus rounding) of the curve,
    // so the coarse chords may stray from it by the tolerance and a little.
    for (double tol : {2.0, 5.0, 20.0}) {
        CPointList fine, coarse;
        ASSERT_TRUE(SplinePoints(kWave, false, 0.5, fine, false));
        ASSERT_TRUE(SplinePoints(kWave, false, tol, coarse, false));
        EXPECT_LT(coarse.size(), fine.size());
        double worst = 0.0;
        for (const CPoint& p : fine) worst = std::max(worst, DistancePointPolyline(p, coarse));
        EXPECT_LE(worst, tol + 2.0) << "tolerance " << tol;
    }
}

TEST(SplineThroughPoints, ClosedCurveThroughCirclePointsStaysNearTheCircle) {
    const double r = 10000.0;
    CPointList ring;
    for (int i = 0; i < 8; ++i)
        ring.emplace_back(static_cast<int>(std::lround(r * std::cos(i * M_PI / 4))),
                          static_cast<int>(std::lround(r * std::sin(i * M_PI / 4))));
    ring.push_back(ring.front());
    CPointList out;
    ASSERT_TRUE(SplinePoints(ring, true, 1.0, out, false));
    EXPECT_EQ(out.front(), ring.front());
    EXPECT_NE(out.back(), out.front());  // the closing point is not repeated
    for (const CPoint& p : ring) EXPECT_TRUE(Contains(out, p));
    for (const CPoint& p : out) EXPECT_NEAR(std::hypot(p.x, p.y), r, 0.005 * r);
}

TEST(SplineThroughPoints, ClosedSquareDoesNotRepeatItsFirstPoint) {
    const CPointList square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    CPointList out;
    ASSERT_TRUE(SplinePoints(square, true, 1.0, out, false));
    EXPECT_EQ(out.front(), CPoint(0, 0));
    EXPECT_NE(out.back(), CPoint(0, 0));
    EXPECT_EQ(KeyIndices(out, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}).size(), 4u);
    // Symmetric input, symmetric curve: as wide as it is tall.
    const CRect box = GetPointListRect(out);
    EXPECT_NEAR(box.Width(), box.Height(), 2);
    EXPECT_LT(box.left, 0);  // the curve bulges beyond its corners

    // Without its closing point the list is closed first: the same curve.
    CPointList open;
    ASSERT_TRUE(SplinePoints({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true, 1.0, open, false));
    EXPECT_EQ(open, out);
}

TEST(SplineThroughPoints, NotBuiltGivesTheInputBack) {
    struct Case {
        CPointList in;
        bool closed;
    };
    const Case cases[] = {
        {{{0, 0}, {100, 0}}, false},                      // two points, open
        {{{0, 0}, {100, 0}, {0, 0}}, true},               // two distinct points and the closing one
        {{{0, 0}, {0, 0}, {100, 0}, {100, 0}}, false},    // two after dropping repeats
        {{}, false},
        {{{5, 5}}, true},
    };
    for (const Case& c : cases) {
        CPointList out{{-1, -1}};
        EXPECT_FALSE(SplinePoints(c.in, c.closed, 1.0, out, false));
        EXPECT_EQ(out, c.in);  // repeats included
    }
}

TEST(SplineThroughPoints, CollinearPointsGiveTheInput) {
    const CPointList line{{0, 0}, {100, 100}, {250, 250}, {1000, 1000}};
    CPointList out;
    ASSERT_TRUE(SplinePoints(line, false, 0.5, out, false));
    EXPECT_EQ(out, line);
    CPointList withRepeat{{0, 0}, {100, 100}, {100, 100}, {250, 250}, {1000, 1000}};
    ASSERT_TRUE(SplinePoints(withRepeat, false, 0.5, withRepeat, false));  // output may be the input
    EXPECT_EQ(withRepeat, line);
}

TEST(SplineThroughPoints, TangentPointsSetTheEndDirections) {
    const CPointList keys{{0, 0}, {5000, 3000}, {10000, 0}};
    CPointList out;
    // Start heading straight down (-y), end heading straight down as well.
    ASSERT_TRUE(SplinePointsEx(keys, false, 0.5, out, true, CPoint(0, 100), true, CPoint(10000, -100), false));
    const CPoint first = out[1] - out[0];
    const CPoint last = out[out.size() - 1] - out[out.size() - 2];
    EXPECT_LT(std::fabs(std::atan2(first.x, -first.y)), 0.1) << first.x << "," << first.y;
    EXPECT_LT(std::fabs(std::atan2(last.x, -last.y)), 0.1) << last.x << "," << last.y;

    // A tangent point on its own end point is no tangent.
    CPointList plain, same;
    ASSERT_TRUE(SplinePoints(keys, false, 1.0, plain, false));
    ASSERT_TRUE(SplinePointsEx(keys, false, 1.0, same, true, keys.front(), true, keys.back(), false));
    EXPECT_EQ(same, plain);
}

TEST(SplineThroughPoints, ToleranceBelowHalfAUnitSamplesAsHalf) {
    CPointList half, zero, negative, nan;
    ASSERT_TRUE(SplinePoints(kWave, false, 0.5, half, false));
    ASSERT_TRUE(SplinePoints(kWave, false, 0.0, zero, false));
    ASSERT_TRUE(SplinePoints(kWave, false, -3.0, negative, false));
    ASSERT_TRUE(SplinePoints(kWave, false, std::nan(""), nan, false));
    EXPECT_EQ(zero, half);
    EXPECT_EQ(negative, half);
    EXPECT_EQ(nan, half);
}

TEST(SplineThroughPoints, NaturalAndParabolicEndsDiffer) {
    CPointList natural, parabolic;
    ASSERT_TRUE(SplinePoints(kWave, false, 1.0, natural, true));
    ASSERT_TRUE(SplinePoints(kWave, false, 1.0, parabolic, false));
    EXPECT_NE(natural, parabolic);
}

// Multiplies the system back: rows {lower, diag, upper}, cyclic when wrap.
std::vector<double> Multiply(const std::vector<TridiagonalRow>& rows, const std::vector<double>& x, bool wrap) {
    const int n = static_cast<int>(rows.size());
    std::vector<double> b(n, 0.0);
    for (int k = 0; k < n; ++k) {
        b[k] += rows[k][1] * x[k];
        if (k > 0) b[k] += rows[k][0] * x[k - 1];
        else if (wrap) b[k] += rows[k][0] * x[n - 1];
        if (k + 1 < n) b[k] += rows[k][2] * x[k + 1];
        else if (wrap) b[k] += rows[k][2] * x[0];
    }
    return b;
}

TEST(Tridiagonal, SolutionsSatisfyTheirSystems) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> off(-1.0, 1.0), diag(2.5, 4.0);
    for (int n : {1, 2, 3, 4, 7, 50}) {
        for (bool wrap : {false, true}) {
            if (wrap && n < 3) continue;
            std::vector<TridiagonalRow> rows(n);
            std::vector<double> x(n);
            for (int k = 0; k < n; ++k) {
                rows[k] = {off(rng), diag(rng), off(rng)};
                x[k] = off(rng) * 100;
            }
            if (!wrap) {
                rows[0][0] = 0;
                rows[n - 1][2] = 0;
            }
            std::vector<double> rhs = Multiply(rows, x, wrap);
            ASSERT_TRUE(wrap ? SolveCyclicTridiagonal(rows, rhs) : SolveTridiagonal(rows, rhs));
            for (int k = 0; k < n; ++k) EXPECT_NEAR(rhs[k], x[k], 1e-9) << "n " << n << " wrap " << wrap;
        }
    }
}

TEST(Tridiagonal, NegligiblePivotFails) {
    std::vector<double> rhs{1, 2, 3};
    EXPECT_FALSE(SolveTridiagonal({{0, 0, 1}, {1, 2, 1}, {1, 2, 0}}, rhs));
    rhs = {1, 2, 3};
    EXPECT_FALSE(SolveTridiagonal({{0, 1, 1}, {1, 1, 1}, {1, 2, 0}}, rhs));  // second pivot 0
    rhs = {1, 2, 3};
    EXPECT_FALSE(SolveCyclicTridiagonal({{1, 0, 1}, {1, 2, 1}, {1, 2, 1}}, rhs));
    rhs = {1, 2};
    EXPECT_FALSE(SolveCyclicTridiagonal({{1, 2, 1}, {1, 2, 1}}, rhs));  // too small to wrap
}

TEST(FlattenQuadraticCurve, PointsLieOnTheParabolaThroughTheThree) {
    const CPoint p0(0, 0), m(5000, 4000), p2(10000, 0);
    const double cx = 2.0 * m.x - (p0.x + p2.x) / 2.0, cy = 2.0 * m.y - (p0.y + p2.y) / 2.0;
    CPointList out;
    ASSERT_TRUE(FlattenQuadraticCurve({p0, m, p2}, 2.0, out));
    EXPECT_EQ(KeyIndices(out, {p0, m, p2}).size(), 3u);
    EXPECT_GT(out.size(), 10u);
    CPointList dense;
    for (int i = 0; i <= 20000; ++i) {
        const double t = i / 20000.0;
        dense.emplace_back(static_cast<int>(std::lround((1 - t) * (1 - t) * p0.x + 2 * t * (1 - t) * cx + t * t * p2.x)),
                           static_cast<int>(std::lround((1 - t) * (1 - t) * p0.y + 2 * t * (1 - t) * cy + t * t * p2.y)));
    }
    for (const CPoint& p : out) EXPECT_LE(DistancePointPolyline(p, dense), 1.0);
    // Chords stay within the tolerance of the curve (plus rounding).
    for (const CPoint& q : dense) EXPECT_LE(DistancePointPolyline(q, out), 2.0 + 1.5);
}

TEST(FlattenQuadraticCurve, FlatCurveIsTheInput) {
    CPointList out;
    const CPointList flat{{0, 0}, {50, 1}, {100, 0}};
    ASSERT_TRUE(FlattenQuadraticCurve(flat, 5.0, out));
    EXPECT_EQ(out, flat);
    EXPECT_EQ(QuadBezierParamParallel(0, 0, 5, 5, 10, 10, CPoint(0, 0), CPoint(1, 1)), -1.0);  // no bend
    EXPECT_EQ(QuadBezierPoint(0, 0, 50, 100, 100, 0, 0.5), CPoint(50, 50));
}

}  // namespace
