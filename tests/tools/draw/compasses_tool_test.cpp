// The compasses driven through the harness.
#include <gtest/gtest.h>

#include "tools/draw/compasses_tool.h"
#include "tools/draw/draw_dialog_requests.h"
#include "../tool_harness.h"

namespace {

struct CompassesFixture : CToolHarness {
    CTCompasses* compasses = Use<CTCompasses>();
    CompassesFixture() { ToolSettings().lengthUnit = 3; }   // mm
};

}  // namespace

TEST(CompassesTool, TwoCentresAndTwoTypedRadiiMeetAtTheSolutionNearerTheCursor) {
    CompassesFixture f;
    CGDPoint* a = f.AddPoint({0, 0}, {0, 0}, 1);
    CGDPoint* b = f.AddPoint({800, 0}, {800, 0}, 1);
    f.Click({0, 0});
    f.Click({800, 0});
    ASSERT_EQ(f.compasses->GetStep(), 2);
    f.Move({400, 400});   // below the centres (y down): the lower solution
    f.Type("50");
    f.Enter();
    ASSERT_FALSE(f.compasses->PickContext().m_tipTexts.empty());
    EXPECT_EQ(f.compasses->PickContext().m_tipTexts.back().m_strText, "L2=?");
    f.Type("50");
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 2u);
    const auto first = CToolHarness::CtrlPositions(f.Curves()[0], 0);
    const auto second = CToolHarness::CtrlPositions(f.Curves()[1], 0);
    EXPECT_EQ(first, (std::vector<CPoint>{{0, 0}, {400, 300}}));
    EXPECT_EQ(second, (std::vector<CPoint>{{400, 300}, {800, 0}}));
    EXPECT_EQ(f.Curves()[0]->GetCtrlPointAt(0)->designPoint, a);
    EXPECT_EQ(f.Curves()[1]->GetCtrlPointAt(1)->designPoint, b);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(CompassesTool, TheSingleCompassesEndTheLegWhereTheRadiusMeetsTheLine) {
    CompassesFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.AddLine({-1000, 600}, {1000, 600});
    f.Click({0, 0});
    f.host.dialogAnswers[kCompassesDialog] = [](CToolDialogRequest& r) {
        static_cast<CLengthRequest&>(r).length = 1000;
        return true;
    };
    f.Click({700, 610});   // on the line, right of the centre: the right crossing
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{0, 0}, {800, 600}}));
}

TEST(CompassesTool, TheCircleMeetsTheExtensionOfALineThatEndsShort) {
    CompassesFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.AddLine({-200, 600}, {200, 600});
    f.Click({0, 0});
    f.Move({100, 610});
    f.Type("100");   // 100 mm: beyond the line's right end
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{0, 0}, {800, 600}}));
}

TEST(CompassesTool, CirclesThatDoNotMeetAndTheSameCentreTwiceMakeNothing) {
    CompassesFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.AddPoint({800, 0}, {800, 0}, 1);
    f.Click({0, 0});
    f.Click({0, 0});   // the first centre again: ignored
    EXPECT_EQ(f.compasses->GetStep(), 1);
    f.Click({800, 0});
    f.Move({400, 400});
    f.Type("10");
    f.Enter();
    f.Type("10");   // 10 + 10 mm cannot span 80 mm
    f.Enter();
    EXPECT_TRUE(f.Curves().empty());
    EXPECT_EQ(f.UndoSteps(), 0);
    f.Esc();
    EXPECT_EQ(f.compasses->GetStep(), 0);
    EXPECT_EQ(f.style->GetDesignElementCount(), 2);
}

TEST(CompassesTool, OnAPieceTheLegsAreInternalLinesInEverySize) {
    CompassesFixture f;
    CGPattern* piece = f.AddPiece(4000, 2000, CPoint(-1000, -1000), 0.3);
    f.ClickView(f.ViewOnPiece(piece, {0, 0}));
    f.ClickView(f.ViewOnPiece(piece, {4000, 0}));
    ASSERT_EQ(f.compasses->GetStep(), 2);
    f.host.dialogAnswers[kDoubleCompassesDialog] = [](CToolDialogRequest& r) {
        auto& radii = static_cast<CTwoLengthsRequest&>(r);
        radii.first = 2500;
        radii.second = 2500;
        return true;
    };
    f.ClickView(f.ViewOnPiece(piece, {2000, 1500}));   // inside the piece: the dialog asks
    int lines = 0;
    for (CGPPrimitive* e : piece->GetSizeElements(1)) lines += e->GetType() == kAssistantLine;
    EXPECT_EQ(lines, 2);
    CGDPPrimitive* last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    EXPECT_EQ(CToolHarness::CtrlPositions(static_cast<CGDCurve*>(last), 0),
              (std::vector<CPoint>{{2000, 1500}, {4000, 0}}));
}
