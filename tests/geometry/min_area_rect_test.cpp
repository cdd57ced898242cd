#include "geometry/min_area_rect.h"

#include <gtest/gtest.h>

namespace {

TEST(GetMinAreaRotation, FindsTheTightestOfTheTurnedRectangles) {
    CPointList upright{{0, 0}, {400, 0}, {400, 100}, {0, 100}, {0, 0}};
    CRect rect;
    GetMinAreaRotation(rect, upright);
    EXPECT_EQ(rect, CRect(0, 0, 401, 101));
    EXPECT_EQ(upright.size(), 4u);  // the closing point is removed

    // The same rectangle turned by 45 degrees: its own box is far larger.
    CPointList diamond{{0, 0}, {283, 283}, {212, 354}, {-71, 71}};
    GetMinAreaRotation(rect, diamond);
    EXPECT_LT(double(rect.Width()) * rect.Height(), 401.0 * 101 * 1.05);

    CPointList point{{5, 5}, {5, 5}};
    GetMinAreaRotation(rect, point);
    EXPECT_EQ(rect, CRect());
}

}  // namespace
