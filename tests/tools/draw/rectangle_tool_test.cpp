// The rectangle tool driven through the harness.
#include <gtest/gtest.h>

#include "tools/draw/draw_dialog_requests.h"
#include "tools/draw/rectangle_tool.h"
#include "../tool_harness.h"

namespace {

struct RectangleFixture : CToolHarness {
    CTRectangle* rect = Use<CTRectangle>();
    RectangleFixture() { ToolSettings().lengthUnit = 3; }   // mm
};

}  // namespace

TEST(RectangleTool, TypedWidthAndHeightMakeFourLinesOnTheStyleInOneUndoStep) {
    RectangleFixture f;
    f.Click({1000, 1000});
    f.Move({500, 600});   // above and to the left of the first corner
    f.Type("50");
    f.Enter();
    EXPECT_EQ(f.rect->GetStep(), 1);
    f.Type("30");
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 4u);
    std::vector<std::vector<CPoint>> sides;
    for (CGDCurve* c : f.Curves()) sides.push_back(CToolHarness::CtrlPositions(c, 0));
    const std::vector<std::vector<CPoint>> expected = {{{1000, 1000}, {500, 1000}},
                                                       {{500, 1000}, {500, 700}},
                                                       {{1000, 1000}, {1000, 700}},
                                                       {{1000, 700}, {500, 700}}};
    EXPECT_EQ(sides, expected);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.rect->GetStep(), 0);
}

TEST(RectangleTool, OnARotatedPieceItIsOneClosedLineWithSidesParallelToTheScreen) {
    RectangleFixture f;
    CGPattern* piece = f.AddPiece(6000, 4000, CPoint(-8000, -3000), 0.6);
    const CPoint start = f.ViewOnPiece(piece, {2000, 2000});
    f.ClickView(start);
    f.tool->OnMouseMove(0, start + CPoint(40, 30));
    f.Type("50");
    f.Enter();
    f.Type("40");
    f.Enter();
    EXPECT_TRUE(f.Curves().empty());
    CGDPPrimitive* last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    auto* curve = static_cast<CGDCurve*>(last);
    EXPECT_EQ(curve->IsClosed(), 1);
    const auto corners = CToolHarness::CtrlPositions(curve, 0);
    ASSERT_EQ(corners.size(), 4u);
    // In the view the sides run along the axes: 500 by 400 model units.
    const CPoint v1 = piece->PatternToView(corners[0]), v3 = piece->PatternToView(corners[1]),
                 v2 = piece->PatternToView(corners[2]);
    EXPECT_NEAR(v1.y, v3.y, 1);
    EXPECT_NEAR(v3.x, v2.x, 1);
    EXPECT_NEAR((v3.x - v1.x) * kHarnessScale, 500, 6);
    EXPECT_NEAR((v2.y - v3.y) * kHarnessScale, 400, 6);
    CGPPrimitive* line = nullptr;
    EXPECT_TRUE(piece->FindSizeElementByType(1, kAssistantLine, line));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(RectangleTool, ASecondCornerOnAPointCompletesWithoutTheDialogAndReusesThePoint) {
    RectangleFixture f;
    CGDPoint* p = f.AddPoint({2000, 1500}, {2100, 1500}, 1);
    f.Click({0, 0});
    f.Click({2010, 1490});
    EXPECT_TRUE(f.host.dialogsShown.empty());
    ASSERT_EQ(f.Curves().size(), 4u);
    EXPECT_EQ(f.Curves()[1]->GetCtrlPointAt(1)->designPoint, p);
}

TEST(RectangleTool, AFreeSecondCornerAsksTheSizeAndCancelLeavesNothing) {
    RectangleFixture f;
    f.Click({0, 0});
    f.Click({1000, 500});   // nothing answers: cancelled
    EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kRectangleDialog});
    EXPECT_TRUE(f.Curves().empty());
    EXPECT_EQ(f.style->GetDesignElementCount(), 0);
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_EQ(f.rect->GetStep(), 0);
    f.host.dialogAnswers[kRectangleDialog] = [](CToolDialogRequest& r) {
        auto& size = static_cast<CTwoLengthsRequest&>(r);
        EXPECT_EQ(size.first, 1000);
        EXPECT_EQ(size.second, 500);
        size.first = 800;
        size.second = 200;
        return true;
    };
    f.Click({0, 0});
    f.Click({1000, -500});   // above: the height keeps its direction
    ASSERT_EQ(f.Curves().size(), 4u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[3], 0), (std::vector<CPoint>{{0, -200}, {800, -200}}));
}

TEST(RectangleTool, ADragCompletesFrom30PixelsOnAndEscOrUndoDropsTheCorner) {
    RectangleFixture f;
    f.AddPoint({1150, 0}, {1150, 0}, 1);
    f.Move({0, 500});
    f.tool->OnLButtonDown(MK_LBUTTON, f.View({0, 500}));
    f.tool->OnMouseMove(MK_LBUTTON, f.View({0, 500}) + CPoint(29, 0));
    f.tool->OnLButtonUp(0, f.View({0, 500}) + CPoint(29, 0));
    EXPECT_EQ(f.rect->GetStep(), 1);   // 29 pixels: still waiting
    EXPECT_EQ(f.rect->CanUndoStep(), 1);
    f.rect->UndoStep();
    EXPECT_EQ(f.rect->GetStep(), 0);
    f.Click({0, 500});
    f.Esc();
    EXPECT_EQ(f.rect->GetStep(), 0);
    EXPECT_TRUE(f.Curves().empty());
    // A drag of 30 pixels onto a point completes.
    f.Move({0, 500});
    f.tool->OnLButtonDown(MK_LBUTTON, f.View({0, 500}));
    f.tool->OnMouseMove(MK_LBUTTON, f.View({1150, 0}));
    f.tool->OnLButtonUp(0, f.View({1150, 0}));
    EXPECT_EQ(f.Curves().size(), 4u);
}

TEST(RectangleTool, AZeroWidthMakesNoRectangle) {
    RectangleFixture f;
    f.Click({1000, 1000});
    f.Move({1500, 1500});
    f.Type("0");
    f.Enter();
    f.Type("30");
    f.Enter();
    EXPECT_TRUE(f.Curves().empty());
    EXPECT_EQ(f.style->GetDesignElementCount(), 0);
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_EQ(f.rect->GetPrompt(), 39014);
}

TEST(RectangleTool, TheRubberBandAndTheSizeTipsFollowTheCursor) {
    RectangleFixture f;
    f.Click({0, 0});
    f.Move({1000, 500});
    const auto& tips = f.rect->PickContext().m_tipTexts;
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].m_strText, "X=100mm");
    EXPECT_EQ(tips[1].m_strText, "Y=50mm");
    bool band = false;
    for (const CDrawRecord& r : f.Render())
        if (r.call == DrawCall::Polyline && r.points.size() >= 5 && r.points[1] == CDPoint(200, 0)) band = true;
    EXPECT_TRUE(band);
}
