// The frame of a component group: scale factors against the start frame
// (1 on an axis of no length, never a division by zero) and the working
// frame rebuilt from a new size, turn and centre.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/adjust/group_ware_frame.h"

namespace {

struct GroupScaleCase {
    const char* name;
    CRect start;
    double w, h;            // new width and height
    double sx, sy;
};

class GroupWareScaleCases : public ::testing::TestWithParam<GroupScaleCase> {};

TEST_P(GroupWareScaleCases, ScaleIsTheRatioOrOneOnAFlatAxis) {
    const GroupScaleCase& c = GetParam();
    const CGroupWareFrame start = GroupWareFrameOf(c.start);
    const CGroupWareFrame work = RebuildGroupWareFrame(start, start.centre, 0.0, c.w, c.h);
    double sx = 0, sy = 0;
    GroupWareScale(start, work, sx, sy);
    EXPECT_TRUE(std::isfinite(sx) && std::isfinite(sy));
    EXPECT_NEAR(sx, c.sx, 1e-9);
    EXPECT_NEAR(sy, c.sy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupWareScaleCases,
    ::testing::Values(GroupScaleCase{"Doubled", {0, 0, 1000, 500}, 2000, 1000, 2.0, 2.0},
                      GroupScaleCase{"ZeroHeight", {0, 0, 1000, 0}, 1500, 300, 1.5, 1.0},
                      GroupScaleCase{"ZeroWidth", {0, 0, 0, 800}, 300, 400, 1.0, 0.5},
                      GroupScaleCase{"Point", {10, 10, 10, 10}, 300, 400, 1.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GroupWareFrameRebuild, TurnsAboutTheStartCentreAndMovesToTheNewCentre) {
    const CGroupWareFrame start = GroupWareFrameOf(CRect(0, 0, 1000, 500));
    const double quarter = std::acos(0.0);
    const CGroupWareFrame f = RebuildGroupWareFrame(start, CPoint(2500, 250), quarter, 1000, 500);
    // A quarter turn: the top edge now runs down, the frame centred at (2500, 250).
    EXPECT_EQ(f.lt, CPoint(2750, -250));
    EXPECT_EQ(f.rt, CPoint(2750, 750));
    EXPECT_EQ(f.rb, CPoint(2250, 750));
    EXPECT_EQ(f.lb, CPoint(2250, -250));
    EXPECT_NEAR(f.Width(), 1000, 1e-9);
    EXPECT_NEAR(f.Height(), 500, 1e-9);
}

}  // namespace
