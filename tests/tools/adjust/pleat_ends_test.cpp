// The edge points of a pleat end placed for a new width: the point on the
// reference point's side first, and never both points on one place.
#include <gtest/gtest.h>

#include "tools/adjust/pleat_ends.h"

namespace {

struct PleatEndCase {
    const char* name;
    CPoint m, towards, q;
    double width;
    CPoint first, second;
};

class PleatEnds : public ::testing::TestWithParam<PleatEndCase> {};

TEST_P(PleatEnds, FirstPointLiesOnTheReferenceSide) {
    const PleatEndCase& c = GetParam();
    const CPleatEndPoints got = PlacePleatEnd(c.m, c.towards, c.q, c.width);
    EXPECT_EQ(got.first, c.first);
    EXPECT_EQ(got.second, c.second);
}

// The axis runs down from (0, 0) to (0, 1000); +90 degrees turns it to -x.
INSTANTIATE_TEST_SUITE_P(
    Cases, PleatEnds,
    ::testing::Values(PleatEndCase{"ReferenceLeft", {0, 0}, {0, 1000}, {-500, 0}, 200, {-100, 0}, {100, 0}},
                      PleatEndCase{"ReferenceRight", {0, 0}, {0, 1000}, {500, 0}, 200, {100, 0}, {-100, 0}},
                      // Q on the axis: no side can be told; the two points still differ.
                      PleatEndCase{"ReferenceOnTheAxis", {0, 0}, {0, 1000}, {0, -300}, 200, {-100, 0}, {100, 0}},
                      PleatEndCase{"ClosedEnd", {50, 50}, {0, 1000}, {500, 0}, 0, {50, 50}, {50, 50}},
                      PleatEndCase{"AxisWithoutLength", {50, 50}, {50, 50}, {500, 0}, 200, {50, 50}, {50, 50}},
                      PleatEndCase{"SlantedAxis", {0, 0}, {1000, 1000}, {1000, 0}, 2000, {707, -707}, {-707, 707}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PleatEnds, SideOfTellsCrossingSameSideAndOnTheLine) {
    EXPECT_EQ(PleatSideOf({-1, 5}, {-3, 7}, {0, 0}, {0, 10}), 1);
    EXPECT_EQ(PleatSideOf({-1, 5}, {3, 7}, {0, 0}, {0, 10}), 0);
    EXPECT_EQ(PleatSideOf({-1, 5}, {0, 7}, {0, 0}, {0, 10}), -1);
    EXPECT_EQ(PleatSideOf({-1, 5}, {3, 7}, {0, 0}, {0, 0}), -1);
}

}  // namespace
