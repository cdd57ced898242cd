// The adjust tool on a fixture style: what a click hands to which sub-tool,
// points of structure lines and outline points dragged in the base size and
// in a graded size, segments divided, and each change one undo step that a
// cancel takes back without a trace.
#include <gtest/gtest.h>

#include <cmath>

#include "adjust_harness.h"
#include "tools/adjust/modify_border.h"
#include "tools/adjust/modify_point_curve.h"

namespace {

// ---- Structure points ----

// The structure drawing is picked in the base size: a move there moves the
// point in every size by the same offset.
TEST(AdjustStructurePoint, ClickMoveClickMovesALonePointInOneUndoStep) {
    CAdjustHarness h;
    CGDPoint* p = h.base.AddPoint(CPoint(1000, 1000), CPoint(1000, 2000), 1);
    h.ClickV(h.View(CPoint(1000, 1000)));
    ASSERT_NE(h.modify->GetSubTool(), nullptr);
    EXPECT_STREQ(h.modify->GetSubTool()->GetClassName(), "CTModifyPointCurve");
    h.MoveV(h.View(CPoint(1300, 1200)));
    h.ClickV(h.View(CPoint(1300, 1200)));
    EXPECT_EQ(p->GetPosition(0), CPoint(1300, 1200));
    EXPECT_EQ(p->GetPosition(1), CPoint(1300, 2200));
    EXPECT_EQ(h.UndoSteps(), 1);
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);   // the drop ends the operation
}

// A point of a line: the first click chooses the line, the second picks
// the control point up, the third drops it; the line stays chosen.
TEST(AdjustStructurePoint, PointOfALineIsPickedUpAndDropped) {
    CAdjustHarness h;
    CGDPoint* a = h.base.AddPoint(CPoint(0, 0), CPoint(0, 0));
    CGDPoint* b = h.base.AddPoint(CPoint(3000, 0), CPoint(3000, 500));
    CGDCurve* line = h.base.AddLine({a, b});
    h.ClickV(h.View(CPoint(2000, 0)));
    auto* sub = dynamic_cast<CTModifyPointCurve*>(h.modify->GetSubTool());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetLine(), line);
    h.MoveV(h.View(CPoint(3000, 0)));
    EXPECT_EQ(sub->GetState(), 2);
    h.ClickV(h.View(CPoint(3000, 0)));
    EXPECT_EQ(sub->GetState(), 4);
    h.MoveV(h.View(CPoint(3000, 800)));
    h.ClickV(h.View(CPoint(3000, 800)));
    EXPECT_EQ(sub->GetState(), 2);   // dropped; the cursor is over the point again
    EXPECT_EQ(b->GetPosition(0), CPoint(3000, 800));
    EXPECT_EQ(b->GetPosition(1), CPoint(3000, 1300));
    EXPECT_EQ(h.UndoSteps(), 1);
}

TEST(AdjustStructurePointCancel, EscDuringTheMoveLeavesNoTrace) {
    CAdjustHarness h;
    h.base.AddPoint(CPoint(1000, 1000), CPoint(1000, 2000), 1);
    h.ClickV(h.View(CPoint(1000, 1000)));
    h.MoveV(h.View(CPoint(1500, 1500)));
    h.modify->Cancel();
    auto* p = static_cast<CGDPoint*>(h.Style()->GetDesignElementAt(0));
    EXPECT_EQ(p->GetPosition(0), CPoint(1000, 1000));
    EXPECT_EQ(p->GetPosition(1), CPoint(1000, 2000));
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_EQ(h.host.rollbacks, 1);
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
}

// Ctrl over a corner next to a curve point gives it a tangent point that
// follows the mouse until the next click; Ctrl again takes it away.
TEST(AdjustStructurePoint, CtrlAddsATangentPointAndTakesItAway) {
    CAdjustHarness h;
    CGDPoint* a = h.base.AddPoint(CPoint(0, 0));
    CGDPoint* b = h.base.AddPoint(CPoint(1500, 500));
    CGDPoint* c = h.base.AddPoint(CPoint(3000, 0));
    CGDCurve* line = h.base.AddLine({a, b, c});
    line->GetCtrlPointAt(1)->kind = 2;
    line->NormalizeCtrlPointKinds();
    CPointList polyline;
    line->CalcPoints(0, polyline);
    ASSERT_GT(polyline.size(), 4u);
    h.ClickV(h.View(polyline[polyline.size() / 4]));   // chooses the line
    auto* sub = dynamic_cast<CTModifyPointCurve*>(h.modify->GetSubTool());
    ASSERT_NE(sub, nullptr);
    h.MoveV(h.View(CPoint(0, 0)));
    ASSERT_EQ(sub->GetState(), 2);
    h.Key(&CKRVTool::OnCtrlDown, &CKRVTool::OnCtrlUp);
    EXPECT_EQ(sub->GetState(), 5);
    CGDPoint* tangent = line->GetCtrlPointAt(0)->startTangentPoint;
    ASSERT_NE(tangent, nullptr);
    h.MoveV(h.View(CPoint(400, -300)));
    h.ClickV(h.View(CPoint(400, -300)));
    EXPECT_EQ(tangent->GetPosition(0), CPoint(400, -300));
    EXPECT_EQ(h.UndoSteps(), 1);
    h.MoveV(h.View(CPoint(0, 0)));
    h.Key(&CKRVTool::OnCtrlDown, &CKRVTool::OnCtrlUp);
    EXPECT_EQ(line->GetCtrlPointAt(0)->startTangentPoint, nullptr);
    EXPECT_EQ(h.UndoSteps(), 2);
}

// A right click on a corner between a curve point and a straight segment
// makes the curve arrive along the straight segment, as one undo step.
TEST(AdjustStructurePoint, RightClickOnACornerSetsTheTangentJoin) {
    CAdjustHarness h;
    CGDPoint* a = h.base.AddPoint(CPoint(0, 0));
    CGDPoint* b = h.base.AddPoint(CPoint(1500, 500));
    CGDPoint* c = h.base.AddPoint(CPoint(3000, 0));
    CGDPoint* d = h.base.AddPoint(CPoint(4500, 0));
    CGDCurve* line = h.base.AddLine({a, b, c, d});
    line->GetCtrlPointAt(1)->kind = 2;
    line->NormalizeCtrlPointKinds();
    h.ClickV(h.View(CPoint(3750, 0)));   // chooses the line on its straight part
    h.RightClickV(h.View(CPoint(3000, 0)));
    EXPECT_EQ(line->GetCtrlPointAt(2)->endTangentPoint, d);
    EXPECT_EQ(h.UndoSteps(), 1);
}

// ---- Outline points ----

struct OutlineDragCase {
    const char* name;
    CPoint grab;                                // piece coordinates of the grabbed corner, in its size
    int size;                                   // the size the corner is grabbed in
    std::vector<CPoint> expectM, expectL;       // corners after a drag by (+100, +50)
    int graded;                                 // the control point's grade flag afterwards
};

class AdjustOutlinePoint : public ::testing::TestWithParam<OutlineDragCase> {};

TEST_P(AdjustOutlinePoint, TwoClicksPickUpAndDropTheCornerInOneUndoStep) {
    const OutlineDragCase& c = GetParam();
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(400, 200));
    const CPoint grab = h.OnPiece(piece, c.grab);
    h.ClickV(grab);   // chooses the span
    ASSERT_NE(h.modify->GetSubTool(), nullptr);
    auto* border = dynamic_cast<CTModifyBorder*>(h.modify->GetSubTool());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetState(), 2);   // the corner is under the cursor
    h.ClickV(grab);   // picks it up
    EXPECT_EQ(border->GetState(), 4);
    const CPoint to = h.OnPiece(piece, c.grab + CPoint(100, 50));
    h.MoveV(to, MK_CONTROL);
    h.ClickV(to, MK_CONTROL);   // drops it (Ctrl: no snapping)
    EXPECT_EQ(CAdjustHarness::Corners(piece, 0), c.expectM);
    EXPECT_EQ(CAdjustHarness::Corners(piece, 1), c.expectL);
    CCtrlPointPtrs points;
    CAdjustHarness::OutlineOf(piece)->GetCtrlPoints(points);
    EXPECT_EQ(points[2]->m_bGraded, c.graded);
    EXPECT_EQ(h.UndoSteps(), 1);
    // The outline polyline follows the moved corner in the size.
    CPointList outline;
    CAdjustHarness::OutlineOf(piece)->GetPoints(c.size, outline);
    EXPECT_NE(std::find(outline.begin(), outline.end(), c.grab + CPoint(100, 50)), outline.end());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, AdjustOutlinePoint,
    ::testing::Values(
        OutlineDragCase{"BaseSize", {2000, 1000}, 0,
                        {{0, 0}, {2000, 0}, {2100, 1050}, {0, 1000}},
                        {{0, 0}, {2400, 0}, {2500, 1250}, {0, 1200}}, 0},
        OutlineDragCase{"GradedSize", {2400, 1200}, 1,
                        {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}},
                        {{0, 0}, {2400, 0}, {2500, 1250}, {0, 1200}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdjustOutlinePointCancel, EscWhileDraggingRestoresTheOutline) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(400, 200));
    const CPoint grab = h.OnPiece(piece, CPoint(2000, 1000));
    h.ClickV(grab);
    h.ClickV(grab);
    h.MoveV(h.OnPiece(piece, CPoint(2600, 1600)), MK_CONTROL);
    h.modify->Cancel();
    CGPattern* after = h.Style()->GetPatternAt(0);
    EXPECT_EQ(CAdjustHarness::Corners(after, 0), (std::vector<CPoint>{{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}));
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
}

TEST(AdjustOutlinePointEdit, InsertThenDeleteEachOneUndoStep) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(0, 0));
    CGPCurve* outline = CAdjustHarness::OutlineOf(piece);
    const CPoint mid = h.OnPiece(piece, CPoint(1000, 0));
    h.ClickV(mid);   // chooses the top span; the cursor is over its line
    auto* border = dynamic_cast<CTModifyBorder*>(h.modify->GetSubTool());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetState(), 3);
    h.Key(&CKRVTool::OnInsertDown, &CKRVTool::OnInsertUp);
    EXPECT_EQ(outline->GetCtrlPointCount(), 5);
    EXPECT_EQ(h.UndoSteps(), 1);
    h.MoveV(mid);
    EXPECT_EQ(border->GetState(), 2);
    h.Key(&CKRVTool::OnDeleteDown, &CKRVTool::OnDeleteUp);
    EXPECT_EQ(outline->GetCtrlPointCount(), 4);
    EXPECT_EQ(h.UndoSteps(), 2);
}

// Ctrl over a corner between straight edges makes it a span boundary and
// back, each one undo step.
TEST(AdjustOutlinePointEdit, CtrlTogglesASpanBoundary) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(0, 0));
    const CPoint corner = h.OnPiece(piece, CPoint(2000, 1000));
    CCtrlPointPtrs points;
    CAdjustHarness::OutlineOf(piece)->GetCtrlPoints(points);
    for (int expect : {16, 1}) {
        h.ClickV(corner);
        h.Key(&CKRVTool::OnCtrlDown, &CKRVTool::OnCtrlUp);
        EXPECT_EQ(points[2]->m_nKind, expect);
    }
    EXPECT_EQ(h.UndoSteps(), 2);
}

// A right click on a straight point next to one curve point makes the
// curve arrive along the straight segment, and a second one undoes that.
TEST(AdjustOutlinePointEdit, RightClickTogglesTheTangentJoin) {
    CAdjustHarness h;
    const auto made = h.AddOutlinePiece({{{0, 0}, 1}, {{1000, -300}, 2}, {{2000, 0}, 1}, {{2000, 1000}, 1}, {{0, 1000}, 1}},
                                        {-1000, -1000}, {1000, 500});
    CCtrlPointPtrs points;
    made.outline->GetCtrlPoints(points);
    const CPoint corner = h.OnPiece(made.pattern, CPoint(2000, 0));
    h.ClickV(corner);
    h.RightClickV(corner);
    EXPECT_EQ(points[2]->m_pTangentIn, made.points[3]);
    h.RightClickV(corner);   // the span stays chosen
    EXPECT_EQ(points[2]->m_pTangentIn, nullptr);
    EXPECT_EQ(h.UndoSteps(), 2);
}

// A refused deletion (three control points are the least an outline keeps)
// changes nothing: the point keeps its stitch record and no step is kept.
TEST(AdjustOutlinePointEdit, RefusedDeletionKeepsTheStitchRecord) {
    CAdjustHarness h;
    const auto made = h.AddOutlinePiece({{{0, 0}, 1}, {{2000, 0}, 1}, {{0, 1000}, 1}}, {-1000, -1000}, {1000, 500});
    CGPattern* piece = made.pattern;
    CGPOutline* curve = made.outline;
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    points[1]->SetStitchRec(std::make_unique<CGPStitchRec>());
    const CPoint corner = h.OnPiece(piece, CPoint(2000, 0));
    h.ClickV(corner);
    h.MoveV(corner);
    h.Key(&CKRVTool::OnDeleteDown, &CKRVTool::OnDeleteUp);
    EXPECT_EQ(curve->GetCtrlPointCount(), 3);
    EXPECT_NE(points[1]->m_pStitchRec, nullptr);
    EXPECT_EQ(h.UndoSteps(), 0);
}

// ---- Dispatch ----

TEST(AdjustDispatch, ClickOnAStructureLineGoesToThePointAndLineSubTool) {
    CAdjustHarness h;
    h.base.AddLine(CPoint(0, 0), CPoint(4000, 0));
    h.ClickV(h.View(CPoint(2000, 0)));
    ASSERT_NE(h.modify->GetSubTool(), nullptr);
    EXPECT_STREQ(h.modify->GetSubTool()->GetClassName(), "CTModifyPointCurve");
    EXPECT_EQ(h.modify->GetSubTool()->GetOwnerTool(), h.modify);
}

// The smart pen hands a click over: it resets the adjust tool, links it,
// replays the press and the release, and reads whether a sub-tool took it.
TEST(AdjustDispatch, HandedOverClickOnAnOutlineLeavesTheOutlineSubToolAttached) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(0, 0));
    CKRVTool pen(&h.host);
    h.modify->Reset();
    h.modify->SetOwnerTool(&pen);
    pen.SetSubTool(h.modify);
    const CPoint at = h.OnPiece(piece, CPoint(1000, 0));
    h.modify->OnLButtonDown(MK_LBUTTON, at);
    h.modify->OnLButtonUp(0, at);
    ASSERT_NE(h.modify->GetSubTool(), nullptr);
    EXPECT_STREQ(h.modify->GetSubTool()->GetClassName(), "CTModifyBorder");
    // Esc ends both: the adjust tool resets its owner through the link.
    h.modify->Cancel();
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
    EXPECT_EQ(h.modify->GetOwnerTool(), nullptr);
}

TEST(AdjustDispatch, ClickOnNothingStartsAPointSelectionAndNoSubTool) {
    CAdjustHarness h;
    h.base.AddLine(CPoint(0, 0), CPoint(4000, 0));
    h.modify->OnMouseMove(0, h.View(CPoint(2000, 3000)));
    h.modify->OnLButtonDown(MK_LBUTTON, h.View(CPoint(2000, 3000)));
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
    EXPECT_TRUE(h.modify->HasPointSelection());
    EXPECT_TRUE(h.modify->IsRubberBand());
}

// ---- Segments ----

TEST(AdjustSegment, PressOnOnePointReleaseOnAnotherChoosesTheSegmentAndDigitsDivideIt) {
    CAdjustHarness h;
    CGDPoint* a = h.base.AddPoint(CPoint(0, 0), CPoint(0, 0));
    CGDPoint* b = h.base.AddPoint(CPoint(3000, 0), CPoint(6000, 0));
    CGDCurve* line = h.base.AddLine({a, b});
    h.DragV(h.View(CPoint(0, 0)), h.View(CPoint(3000, 0)));
    EXPECT_EQ(h.modify->GetSegmentMode(), 1);   // parallel until Shift is pressed
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
    h.Type("3");
    ASSERT_EQ(line->GetCtrlPointCount(), 4);
    EXPECT_EQ(CToolHarness::CtrlPositions(line, 0),
              (std::vector<CPoint>{{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}));
    EXPECT_EQ(CToolHarness::CtrlPositions(line, 1),
              (std::vector<CPoint>{{0, 0}, {2000, 0}, {4000, 0}, {6000, 0}}));
    // 1 then 2: twelve parts, still one undo step; 1 alone does nothing.
    h.Type("12");
    EXPECT_EQ(line->GetCtrlPointCount(), 13);
    h.Type("1");
    EXPECT_EQ(line->GetCtrlPointCount(), 13);
    h.Type("5");
    EXPECT_EQ(line->GetCtrlPointCount(), 16);
    h.Type("0");
    EXPECT_EQ(line->GetCtrlPointCount(), 2);
    EXPECT_EQ(h.UndoSteps(), 1);
    EXPECT_EQ(h.host.undoSteps[0]->GetDesignElementCount(), 3);   // two points and the line, undivided
}

TEST(AdjustSegment, ShiftSwitchesTheModeAndTheChoiceIsKept) {
    CAdjustHarness h;
    CGDPoint* a = h.base.AddPoint(CPoint(0, 0));
    CGDPoint* b = h.base.AddPoint(CPoint(3000, 0));
    h.base.AddLine({a, b});
    h.DragV(h.View(CPoint(0, 0)), h.View(CPoint(3000, 0)));
    h.Key(&CKRVTool::OnShiftDown, &CKRVTool::OnShiftUp);
    EXPECT_EQ(h.modify->GetSegmentMode(), 2);
    h.modify->Cancel();
    h.DragV(h.View(CPoint(3000, 0)), h.View(CPoint(0, 0)));
    EXPECT_EQ(h.modify->GetSegmentMode(), 2);
}

}  // namespace

namespace {

// While a corner is dragged the view keeps its picture of the style (only
// the feedback is repainted); the feedback shows the seam line next to the
// corner 1 cm outside its two edges. The drop repaints the whole view.
TEST(AdjustOutlineSeamPreview, DragRepaintsFeedbackOnlyAndShowsTheSeamOutside) {
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(0, 0));
    CGPCurve* outline = CAdjustHarness::OutlineOf(piece);
    CCtrlPointPtrs points;
    outline->GetCtrlPoints(points);
    for (CGPCtrlPoint* cp : points) cp->SetSeamRec(std::make_unique<CGPSeamRec>(cp, 100, 100, 1, 0, 0, 0, nullptr));
    outline->SetModified(-1);
    const CPoint grab = h.OnPiece(piece, CPoint(2000, 1000));
    h.ClickV(grab);
    h.ClickV(grab);
    auto* border = dynamic_cast<CTModifyBorder*>(h.modify->GetSubTool());
    ASSERT_NE(border, nullptr);
    const int before = h.host.invalidations;
    h.MoveV(h.OnPiece(piece, CPoint(2500, 1000)), MK_CONTROL);
    EXPECT_EQ(h.host.invalidations, before);
    // Edges (2000,0)-(2500,1000) and (2500,1000)-(0,1000), each 100 outside.
    const CPointList seam = border->SeamPreview();
    ASSERT_EQ(seam.size(), 3u);
    EXPECT_NEAR(seam[2].y, 1100, 1);                       // below the bottom edge
    EXPECT_NEAR(seam[0].x - 2000, 100 * 2 / std::sqrt(5.0), 1);   // right of the slanted edge
    EXPECT_GT(seam[1].x, 2500);
    EXPECT_GT(seam[1].y, 1000);
    h.ClickV(h.OnPiece(piece, CPoint(2500, 1000)), MK_CONTROL);
    EXPECT_GT(h.host.invalidations, before);
    EXPECT_TRUE(border->SeamPreview().empty());
}

}  // namespace
