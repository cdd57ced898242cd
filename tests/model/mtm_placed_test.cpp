// Where an axis lies in the placed pattern: what hits it and its bounds.
#include <gtest/gtest.h>

#include <limits>

#include "model/mtm_axis.h"
#include "test_kinds.h"

namespace {

TEST(MTMPlaced, AnAxisIsHitOnItsLineAndBoundedByIt) {
    auto style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDPoint* ref = AddPoint(pattern, CPoint(10, 10));
    std::vector<CGDPoint*> on{AddPoint(pattern, CPoint(50, 100)), AddPoint(pattern, CPoint(70, 300))};
    auto* axis = static_cast<CGMTMAxis*>(pattern->AddMTM(std::make_unique<CGMTMAxis>(1, pattern)));
    axis->Set(ref, 1, on, {nullptr, nullptr});
    const std::vector<CPoint> line = axis->GetLine(1);
    ASSERT_EQ(line.size(), 2u);
    const CPoint middle((line[0].x + line[1].x) / 2, (line[0].y + line[1].y) / 2);

    CPoint nearest;
    double distance = 0.0;
    EXPECT_TRUE(axis->HitTest(1, middle + CPoint(3, 0), 5.0, nearest, distance));
    EXPECT_EQ(nearest, middle);
    EXPECT_NEAR(distance, 3.0, 1e-9);
    EXPECT_FALSE(axis->HitTest(1, middle + CPoint(30, 0), 5.0, nearest, distance));
    EXPECT_EQ(nearest, CPoint());
    EXPECT_EQ(distance, std::numeric_limits<double>::max());

    // Unturned and moved back by the offset; a half turn about the first
    // end puts the line above it.
    const CRect moved = axis->GetPlacedRect(1, CPoint(), 0.0, 1.0, CPoint(10, 20));
    EXPECT_EQ(moved.left, line[0].x - 10);
    EXPECT_EQ(moved.top, std::min(line[0].y, line[1].y) - 20);
    const CRect turned = axis->GetPlacedRect(1, line[0], 0.0, -1.0, CPoint());
    EXPECT_EQ(turned.bottom - turned.top, moved.bottom - moved.top);
    EXPECT_EQ(turned.top, line[0].y - std::abs(line[1].y - line[0].y));

    // Without anything to run through there is nothing to hit or bound.
    auto* empty = static_cast<CGMTMAxis*>(pattern->AddMTM(std::make_unique<CGMTMAxis>(1, pattern)));
    EXPECT_FALSE(empty->HitTest(1, middle, 5.0, nearest, distance));
    EXPECT_TRUE(empty->GetPlacedRect(1, CPoint(), 0.0, 1.0, CPoint()).IsRectEmpty());
}

}  // namespace
