// The horizontal and vertical line tool driven through the harness.
#include <gtest/gtest.h>

#include "tools/draw/draw_dialog_requests.h"
#include "tools/draw/hv_line_tool.h"
#include "../tool_harness.h"

namespace {

struct HVLineFixture : CToolHarness {
    CTHVLine* hv = Use<CTHVLine>();
    HVLineFixture() { ToolSettings().lengthUnit = 3; }   // mm
};

}  // namespace

TEST(HVLineTool, TwoPointsGiveAnLAndTheRightButtonTurnsIt) {
    HVLineFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.AddPoint({3000, 2000}, {3000, 2000}, 1);
    f.Click({0, 0});
    f.Click({3000, 2000});
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0), (std::vector<CPoint>{{0, 0}, {3000, 0}}));
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{3000, 0}, {3000, 2000}}));
    EXPECT_EQ(f.UndoSteps(), 1);
    f.Click({0, 0});
    f.RightClick({1000, 1000});   // vertical first, kept for later lines
    f.Click({3000, 2000});
    ASSERT_EQ(f.Curves().size(), 4u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[2], 0), (std::vector<CPoint>{{0, 0}, {0, 2000}}));
    EXPECT_FALSE(f.hv->IsHorizontalFirst());
}

TEST(HVLineTool, TypedExtentsFollowTheSideOfTheCursor) {
    HVLineFixture f;
    f.Click({1000, 1000}, MK_CONTROL);
    f.Move({500, 500});   // left of and above the first point
    f.Type("10");
    f.Enter();
    f.Type("5");
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{900, 1000}, {900, 950}}));
}

TEST(HVLineTool, AFreeSecondPointAsksTheExtentsAndCancelLeavesNothing) {
    HVLineFixture f;
    f.Click({0, 0}, MK_CONTROL);
    f.Click({1000, 500});
    EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kHVLineDialog});
    EXPECT_TRUE(f.Curves().empty());
    EXPECT_EQ(f.style->GetDesignElementCount(), 0);
    EXPECT_EQ(f.hv->GetStep(), 0);
}

TEST(HVLineTool, PointsOnOneHorizontalMakeOneLineAndTheSamePointNone) {
    HVLineFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.AddPoint({2000, 0}, {2000, 0}, 1);
    f.Click({0, 0});
    f.Click({2000, 0});
    ASSERT_EQ(f.Curves().size(), 1u);   // no line of length 0
    f.Click({0, 0});
    f.Click({0, 0});
    EXPECT_EQ(f.Curves().size(), 1u);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(HVLineTool, OnATurnedPieceTheLinesAreHorizontalAndVerticalOnTheScreen) {
    HVLineFixture f;
    CGPattern* piece = f.AddPiece(4000, 4000, CPoint(0, 0), 1.5707963267948966);
    f.host.dialogAnswers[kHVLineDialog] = [](CToolDialogRequest&) { return true; };
    const CPoint a = f.ViewOnPiece(piece, {1000, 1000});
    f.ClickView(a);
    f.ClickView(a + CPoint(100, 60));
    CGDPPrimitive* last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    const auto second = CToolHarness::CtrlPositions(static_cast<CGDCurve*>(last), 0);
    const CPoint v0 = piece->PatternToView(second[0]), v1 = piece->PatternToView(second[1]);
    EXPECT_NEAR(v0.x, v1.x, 1);   // the second line is vertical on the screen
}
