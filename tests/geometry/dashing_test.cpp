#include "geometry/dashing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/locate.h"
#include "geometry/polylines.h"

namespace {

constexpr int kUpm = 100;

TEST(DashPolyline, DashesAndGapsAlongAStraightLine) {
    struct Case {
        int dash, gap;
        std::vector<CPointList> expected;
    };
    const CPointList line{{0, 0}, {100, 0}};
    const Case cases[] = {
        {30, 25, {{{0, 0}, {30, 0}}, {{55, 0}, {85, 0}}}},  // the last 15 stay empty
        {30, 10, {{{0, 0}, {30, 0}}, {{40, 0}, {70, 0}}, {{80, 0}, {100, 0}}}},
        {-30, -10, {{{0, 0}, {30, 0}}, {{40, 0}, {70, 0}}, {{80, 0}, {100, 0}}}},
        {30, 0, {line}},
        {0, 10, {}},
        {200, 10, {line}},  // shorter than a dash: one piece
    };
    for (const Case& c : cases) {
        std::vector<CPointList> out{{{1, 1}}};
        DashPolyline(kUpm, line, c.dash, c.gap, out);
        EXPECT_EQ(out, c.expected) << c.dash << "/" << c.gap;
    }
}

TEST(DashPolyline, ClosedLineKeepsAGapBeforeItsEnd) {
    const CPointList square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    std::vector<CPointList> out;
    DashPolyline(kUpm, square, 50, 20, out);
    ASSERT_FALSE(out.empty());
    // The last dash stops at least one gap before the start point.
    const CPoint end = out.back().back();
    EXPECT_GE(std::hypot(end.x, end.y), 20.0 - 0.5);
    for (const CPointList& dash : out) EXPECT_LE(PolylineLength(dash), 50 + 1);
}

TEST(DashPolyline, DegenerateLinesGiveNothing) {
    std::vector<CPointList> out;
    DashPolyline(kUpm, {{5, 5}, {5, 5}}, 10, 5, out);
    EXPECT_TRUE(out.empty());
    DashPolyline(kUpm, {}, 10, 5, out);
    EXPECT_TRUE(out.empty());
}

TEST(CircleChainAlongPolyline, CirclesEverySpacingFromTheStart) {
    const CPointList line{{0, 0}, {100, 0}};
    struct Case {
        int radius, spacing;
        double tol;
        std::size_t count;
    };
    const Case cases[] = {{10, 25, 1.0, 5}, {10, 500, 1.0, 1}, {0, 25, 1.0, 0}, {10, 0, 1.0, 0}, {10, 25, 0.0, 0}};
    for (const Case& c : cases) {
        std::vector<CPointList> out;
        CircleChainAlongPolyline(line, c.radius, c.spacing, c.tol, out);
        ASSERT_EQ(out.size(), c.count) << c.radius << " " << c.spacing;
        for (std::size_t k = 0; k < out.size(); ++k)
            for (CPoint p : out[k]) EXPECT_NEAR(std::hypot(p.x - double(k) * c.spacing, p.y), c.radius, 1.0);
    }
}

}  // namespace

namespace {

// The chain walks on from circle to circle; its centres must be exactly the
// points PointAtDistanceFromPos gives from the start.
TEST(CircleChainAlongPolyline, CentresAreThoseOfWalksFromTheStart) {
    CPointList wave;
    for (int x = 0; x <= 5000; x += 37) wave.push_back({x, int(std::lround(800 * std::sin(x / 300.0)))});
    wave.push_back(wave.back());  // a repeated point walks as a step of no length
    std::vector<CPointList> out;
    CircleChainAlongPolyline(wave, 20, 93, 0.5, out);
    ASSERT_GT(out.size(), 50u);
    for (std::size_t k = 0; k < out.size(); ++k) {
        CPoint centre;
        ASSERT_TRUE(PointAtDistanceFromPos(wave, 0, double(k) * 93, &centre));
        EXPECT_EQ(out[k].front(), CPoint(centre.x + 20, centre.y)) << k;
    }
    CPoint beyond;
    EXPECT_FALSE(PointAtDistanceFromPos(wave, 0, double(out.size()) * 93, &beyond));
}

}  // namespace
