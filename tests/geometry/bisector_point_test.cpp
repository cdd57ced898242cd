#include <gtest/gtest.h>

#include "geometry/normals.h"

namespace {

// Counterclockwise 100 x 100 square.
const CPointList kBisectorSquare = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};

}  // namespace

TEST(BisectorPointOnClosedPolyline, PointsInsideTheOutlineAtCornersAndSpans) {
    struct Case {
        CPoint at;
        CPoint expected;
    };
    const Case cases[] = {
        {{5000, 0}, {5000, 1000}},         // on a span: along the normal
        {{10000, 0}, {9293, 707}},         // at a corner: halfway between the sides
        {{0, 5000}, {1000, 5000}},         // on the closing span
    };
    for (const Case& c : cases) {
        CPoint out;
        ASSERT_TRUE(BisectorPointOnClosedPolyline(kBisectorSquare, c.at, 50, 10, 1000, out)) << c.at.x;
        EXPECT_NEAR(out.x, c.expected.x, 1) << c.at.x;
        EXPECT_NEAR(out.y, c.expected.y, 1) << c.at.x;
    }
    // Walked the other way round the same outline points outside.
    const CPointList clockwise = {{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}};
    CPoint out;
    ASSERT_TRUE(BisectorPointOnClosedPolyline(clockwise, {5000, 0}, 50, 10, 1000, out));
    EXPECT_EQ(out, CPoint(5000, -1000));
}

TEST(BisectorPointOnClosedPolyline, FailsOffTheOutlineAndOnDegenerateOnes) {
    CPoint out(7, 7);
    EXPECT_FALSE(BisectorPointOnClosedPolyline(kBisectorSquare, {5000, 500}, 50, 10, 1000, out));
    EXPECT_FALSE(BisectorPointOnClosedPolyline({{0, 0}, {100, 0}}, {50, 0}, 50, 10, 1000, out));
    // Every vertex on one spot: no direction to turn.
    EXPECT_FALSE(BisectorPointOnClosedPolyline({{5, 5}, {5, 5}, {5, 5}}, {5, 5}, 50, 10, 1000, out));
    EXPECT_EQ(out, CPoint(7, 7));
}
