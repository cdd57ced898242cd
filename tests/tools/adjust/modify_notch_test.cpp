// Turning a notch: grabbed with a click, its direction follows the mouse
// (snapping to the outline's tangent unless Ctrl is held), and the second
// click stores the new angle in one undo step; Esc stores nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "adjust_harness.h"
#include "geometry/circles.h"
#include "model/marks/notch.h"
#include "model/marks/shape_point_records.h"
#include "tools/adjust/modify_notch.h"

namespace {

struct NotchTurnFixture {
    CAdjustHarness h;
    CGPattern* piece = nullptr;
    CGPNotch* notch = nullptr;
    CTModifyNotch* tool = nullptr;

    NotchTurnFixture() {
        piece = h.AddGradedPiece(4000, 3000, CPoint(-500, -500), CPoint(0, 0));
        CCtrlPointPtrs corners;
        CAdjustHarness::OutlineOf(piece)->GetCtrlPoints(corners);
        notch = static_cast<CGPNotch*>(piece->AddElement(
            std::make_unique<CGPNotch>(piece, CAdjustHarness::OutlineOf(piece), corners[0]->m_pPoint, 1500, 1, 0)));
        piece->AddSizeElement(-1, notch);
        notch->SetShapeParams({kNotchT, 500, 300, 30.0, 0, 0, 0, 0});
        tool = static_cast<CTModifyNotch*>(h.host.FindTool(13));
        tool->Activate();
    }
    CShapePointsList Marks() {
        CShapePointsList out;
        notch->GetOutline2(0, out);
        return out;
    }
    void Click(CPoint onPiece, unsigned flags = 0) {
        const CPoint v = h.OnPiece(piece, onPiece);
        tool->OnMouseMove(flags, v);
        tool->OnLButtonDown(flags | MK_LBUTTON, v);
        tool->OnLButtonUp(flags, v);
    }
};

// The direction turned 45 degrees further (counter-clockwise in model
// terms) adds 45 to the angle.
TEST(AdjustNotchTurn, CtrlTurnAddsTheTurnToTheAngle) {
    NotchTurnFixture f;
    const CShapePointsList marks = f.Marks();
    ASSERT_EQ(marks.size(), 1u);
    const CPoint base = marks[0].m_ptBase, tip = marks[0].m_ptTip;
    f.Click(base + CPoint(0, 20));   // on the notch
    ASSERT_TRUE(f.tool->CanUndoStep());
    const double a = GetAngle(base, tip) + std::acos(-1.0) / 4;
    const CPoint target = base + CPoint(static_cast<int>(std::lround(2000 * std::cos(a))),
                                        static_cast<int>(std::lround(2000 * std::sin(a))));
    f.Click(target, MK_CONTROL);
    EXPECT_NEAR(f.notch->GetShapeParams().angle, 75.0, 0.3);
    EXPECT_EQ(f.h.UndoSteps(), 1);
    EXPECT_FALSE(f.tool->CanUndoStep());
}

TEST(AdjustNotchTurn, NearTheTangentTheDirectionSnapsOntoIt) {
    NotchTurnFixture f;
    const CPoint base = f.Marks()[0].m_ptBase;
    f.Click(base + CPoint(0, 20));
    f.tool->OnMouseMove(0, f.h.OnPiece(f.piece, base + CPoint(1500, 20)));
    EXPECT_EQ(f.tool->GetTarget().y, base.y);   // on the top edge's line
    f.tool->OnMouseMove(MK_CONTROL, f.h.OnPiece(f.piece, base + CPoint(1500, 20)));
    EXPECT_EQ(f.tool->GetTarget().y, base.y + 20);
}

TEST(AdjustNotchTurn, EscWhileGrabbedStoresNothing) {
    NotchTurnFixture f;
    const CPoint base = f.Marks()[0].m_ptBase;
    f.Click(base + CPoint(0, 20));
    f.tool->OnMouseMove(MK_CONTROL, f.h.OnPiece(f.piece, base + CPoint(1500, 700)));
    f.tool->Cancel();
    EXPECT_DOUBLE_EQ(f.notch->GetShapeParams().angle, 30.0);
    EXPECT_EQ(f.h.UndoSteps(), 0);
}

}  // namespace

namespace {

// Digits over a curve span put n - 1 evenly spaced curve points in place of
// its inner points; a notch placed from a removed point keeps its place,
// now measured from an end of the span.
TEST(AdjustRespaceSpan, ThreeGivesTwoPointsAndTheNotchKeepsItsPlace) {
    CAdjustHarness h;
    const auto made = h.AddOutlinePiece(
        {{{0, 0}, 1}, {{1000, -200}, 2}, {{2000, 0}, 1}, {{2000, 1000}, 1}, {{0, 1000}, 1}}, {-1000, -1000},
        {1000, 500});
    CGPattern* piece = made.pattern;
    CGPOutline* curve = made.outline;
    const std::vector<CGDPoint*>& points = made.points;
    auto* notch = static_cast<CGPNotch*>(
        piece->AddElement(std::make_unique<CGPNotch>(piece, curve, points[1], 300, 1, 0)));
    piece->AddSizeElement(-1, notch);
    notch->SetShapeParams({kNotchT, 500, 300, 0.0, 0, 0, 0, 0});
    const CPoint notchAt = notch->CalcPosition(0);

    h.ClickV(h.OnPiece(piece, CPoint(1000, -200)));   // chooses the curve span
    h.Type("3");
    EXPECT_EQ(curve->GetCtrlPointCount(), 6);
    CCtrlPointPtrs after;
    curve->GetCtrlPoints(after);
    EXPECT_EQ(after[1]->m_nKind, 2);
    EXPECT_EQ(after[2]->m_nKind, 2);
    EXPECT_NE(notch->GetPlacement().point1, points[1]);
    const CPoint moved = notch->CalcPosition(0);
    EXPECT_NEAR(moved.x, notchAt.x, 30);
    EXPECT_NEAR(moved.y, notchAt.y, 30);
    EXPECT_EQ(h.UndoSteps(), 1);
}

}  // namespace
