// The set square driven through the harness.
#include <gtest/gtest.h>

#include "tools/draw/draw_dialog_requests.h"
#include "tools/draw/set_square_tool.h"
#include "../tool_harness.h"

namespace {

struct SetSquareFixture : CToolHarness {
    CTSetsqure* square = Use<CTSetsqure>();
    SetSquareFixture() { ToolSettings().lengthUnit = 3; }   // mm
};

}  // namespace

TEST(SetSquareTool, AClickedStraightLineIsTheBaseAndTheLineIsDrawnPerpendicular) {
    SetSquareFixture f;
    f.AddLine({0, 0}, {2000, 0});
    f.Click({700, 10});   // the whole straight line (away from its middle)
    EXPECT_EQ(f.square->GetStep(), 2);
    f.Click({600, 600}, MK_CONTROL);   // a free start away from the line
    EXPECT_EQ(f.square->GetStep(), 3);
    f.Move({650, 1500});   // nearer the perpendicular than the parallel
    EXPECT_TRUE(f.square->IsPerpendicular());
    f.Type("50");
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{600, 600}, {600, 1100}}));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SetSquareTool, TheEndSnapsToTheFootOnTheBaseLineAndTheParallelIsTakenWhenNearer) {
    SetSquareFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.Click({0, 0});
    f.Click({2000, 1000}, MK_CONTROL);   // a base line by a point and a free position
    ASSERT_EQ(f.square->GetStep(), 2);
    f.Click({0, 1000}, MK_CONTROL);
    f.Move({400, 200});   // near the foot of (0, 1000) on the base line: (400, 200)
    EXPECT_EQ(f.square->GetEndSnap(), 1);
    f.Move({1000, 1500});   // along the base line's direction: the parallel
    EXPECT_FALSE(f.square->IsPerpendicular());
    f.Move({400, 200});
    f.Click({400, 200});
    ASSERT_EQ(f.Curves().size(), 1u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0), (std::vector<CPoint>{{0, 1000}, {400, 200}}));
}

TEST(SetSquareTool, DegenerateBaseLinesAndLegsMakeNothing) {
    SetSquareFixture f;
    f.AddPoint({0, 0}, {0, 0}, 1);
    f.Click({0, 0});
    f.Click({0, 0}, MK_CONTROL);   // B on A: no base line
    EXPECT_EQ(f.square->GetStep(), 1);
    f.Esc();
    EXPECT_EQ(f.square->GetStep(), 0);
    f.Click({0, 0});
    f.Click({2000, 0}, MK_CONTROL);
    f.Click({500, 500}, MK_CONTROL);
    f.Type("0");   // a zero-length leg
    f.Enter();
    EXPECT_TRUE(f.Curves().empty());
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_EQ(f.style->GetDesignElementCount(), 1);   // the fixture's point only
}

TEST(SetSquareTool, AStartOnTheBaseLineTakesATypedDistanceFromItsNearerEnd) {
    SetSquareFixture f;
    f.AddLine({0, 0}, {2000, 0});
    f.Click({700, 10});
    f.Move({300, 5});   // on the base line, nothing else under the cursor
    f.Type("40");
    f.Enter();           // 40 mm from the nearer end (0, 0)
    ASSERT_EQ(f.square->GetStep(), 3);
    f.Move({400, -800});
    f.Type("20");
    f.Enter();
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0), (std::vector<CPoint>{{400, 0}, {400, -200}}));
}

TEST(SetSquareTool, OnAGradedPieceThePerpendicularStaysPerpendicularInEverySize) {
    SetSquareFixture f;
    CGPattern* piece = f.AddPiece(4000, 2000, CPoint(0, 0), 0.0);
    // The base line is the piece's top edge; in size 1 its right end moves down.
    CGDPoint* right = nullptr;
    for (int i = 0; i < piece->GetDesignElementCount(); ++i) {
        auto* p = static_cast<CGDPoint*>(piece->GetDesignElementAt(i));
        if (p->GetPosition(0) == CPoint(4000, 0)) right = p;
    }
    ASSERT_NE(right, nullptr);
    right->SetPosition(1, CPoint(4000, 400));
    f.ClickView(f.ViewOnPiece(piece, {0, 0}));   // A: the corner point
    f.ClickView(f.ViewOnPiece(piece, {4000, 0}));   // B
    ASSERT_EQ(f.square->GetStep(), 2);
    f.ClickView(f.ViewOnPiece(piece, {2000, 1000}));   // F inside the piece
    f.tool->OnMouseMove(0, f.ViewOnPiece(piece, {2000, 1800}));
    f.Type("50");
    f.Enter();
    CGDPPrimitive* last = piece->GetDesignElementAt(piece->GetDesignElementCount() - 1);
    ASSERT_EQ(last->GetType(), kDesignCurve);
    const auto base = CToolHarness::CtrlPositions(static_cast<CGDCurve*>(last), 0);
    const auto large = CToolHarness::CtrlPositions(static_cast<CGDCurve*>(last), 1);
    EXPECT_EQ(base, (std::vector<CPoint>{{2000, 1000}, {2000, 1500}}));
    // In size 1 the base line slopes 400 in 4000: the leg keeps 500 at a right angle.
    const CPoint leg = large[1] - large[0];
    EXPECT_NEAR(std::hypot(leg.x, leg.y), 500, 1.5);
    EXPECT_NEAR(leg.x * 4000 + leg.y * 400, 0, 4000);
}
