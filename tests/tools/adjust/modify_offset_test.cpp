// Typed offsets of the adjust tool: Enter over a point, or with a rubber
// band selection, opens the offset dialog; its edits move the points live,
// OK keeps the move as one undo step, Cancel leaves no trace. A dropped
// grade point is confirmed through the move-amount dialog.
#include <gtest/gtest.h>

#include "adjust_harness.h"
#include "tools/adjust/adjust_dialog_requests.h"
#include "tools/adjust/modify_border.h"
#include "tools/base/dialog_switches.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/tool_settings.h"

namespace {

// The dialog shows y up: dY 50 moves the point 50 units up (model y - 50).
TEST(AdjustOffsetSinglePoint, EnterOverAPointMovesItByTheTypedOffset) {
    CAdjustHarness h;
    CGDPoint* p = h.base.AddPoint(CPoint(1000, 1000), CPoint(1000, 2000), 1);
    std::vector<CPoint> live;
    h.host.dialogAnswers[kOffsetDialog] = [&](CToolDialogRequest& r) {
        auto& offset = static_cast<COffsetRequest&>(r);
        offset.onEdit(30, 0);
        live.push_back(p->GetPosition(0));
        offset.dx = 100;
        offset.dy = 50;
        return true;
    };
    h.MoveV(h.View(CPoint(1000, 1000)));
    h.Key(&CKRVTool::OnEnterDown, &CKRVTool::OnEnterUp);
    EXPECT_EQ(live, (std::vector<CPoint>{{1030, 1000}}));   // the preview moved it
    EXPECT_EQ(p->GetPosition(0), CPoint(1100, 950));
    EXPECT_EQ(p->GetPosition(1), CPoint(1100, 1950));
    EXPECT_EQ(h.UndoSteps(), 1);
}

TEST(AdjustOffsetSinglePoint, CancelledDialogLeavesNoTrace) {
    CAdjustHarness h;
    h.base.AddPoint(CPoint(1000, 1000), CPoint(1000, 2000), 1);
    h.host.dialogAnswers[kOffsetDialog] = [&](CToolDialogRequest& r) {
        static_cast<COffsetRequest&>(r).onEdit(500, 500);
        return false;
    };
    h.MoveV(h.View(CPoint(1000, 1000)));
    h.Key(&CKRVTool::OnEnterDown, &CKRVTool::OnEnterUp);
    auto* p = static_cast<CGDPoint*>(h.Style()->GetDesignElementAt(0));
    EXPECT_EQ(p->GetPosition(0), CPoint(1000, 1000));
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_FALSE(h.modify->CanUndoStep());
}

// A left band toggles the points inside it; Enter moves them all.
TEST(AdjustOffsetSelection, BandSelectsPointsAndEnterMovesThemTogether) {
    CAdjustHarness h;
    CGDPoint* a = h.base.AddPoint(CPoint(1000, 1000), CPoint(1000, 1000), 1);
    CGDPoint* b = h.base.AddPoint(CPoint(1500, 1200), CPoint(1500, 1200), 1);
    CGDPoint* outside = h.base.AddPoint(CPoint(2500, 1000), CPoint(2500, 1000), 1);
    h.DragV(h.View(CPoint(800, 800)), h.View(CPoint(1700, 1400)));
    EXPECT_TRUE(h.modify->HasPointSelection());
    EXPECT_EQ(h.modify->GetMovingPoints(), (std::vector<CGDPoint*>{a, b}));
    EXPECT_TRUE(h.modify->CanUndoStep());
    h.host.dialogAnswers[kOffsetDialog] = [&](CToolDialogRequest& r) {
        auto& offset = static_cast<COffsetRequest&>(r);
        offset.dx = 200;
        offset.dy = 0;
        return true;
    };
    h.Key(&CKRVTool::OnEnterDown, &CKRVTool::OnEnterUp);
    EXPECT_EQ(a->GetPosition(0), CPoint(1200, 1000));
    EXPECT_EQ(b->GetPosition(0), CPoint(1700, 1200));
    EXPECT_EQ(outside->GetPosition(0), CPoint(2500, 1000));
    EXPECT_EQ(h.UndoSteps(), 1);
    EXPECT_FALSE(h.modify->HasPointSelection());
}

TEST(AdjustOffsetSelection, SecondBandOverASelectedPointDeselectsIt) {
    CAdjustHarness h;
    CGDPoint* a = h.base.AddPoint(CPoint(1000, 1000), CPoint(1000, 1000), 1);
    CGDPoint* b = h.base.AddPoint(CPoint(1500, 1200), CPoint(1500, 1200), 1);
    h.DragV(h.View(CPoint(800, 800)), h.View(CPoint(1700, 1400)));
    h.DragV(h.View(CPoint(1400, 1100)), h.View(CPoint(1600, 1300)));
    EXPECT_EQ(h.modify->GetMovingPoints(), (std::vector<CGDPoint*>{a}));
    (void)b;
    h.modify->Cancel();
    EXPECT_FALSE(h.modify->HasPointSelection());
    EXPECT_EQ(h.UndoSteps(), 0);
}

// Dropping a grade point opens the move-amount dialog with the drag's
// offset; its Cancel takes the whole drag back.
struct GradeDropCase {
    const char* name;
    bool dialogOn;   // "启用点偏移对话框"
    bool accept;
    CPoint expectL;
    int undoSteps;
    int dialogs;
};

class AdjustGradePointDrop : public ::testing::TestWithParam<GradeDropCase> {};

TEST_P(AdjustGradePointDrop, DialogConfirmsOrTakesBackTheDrag) {
    const GradeDropCase& c = GetParam();
    CAdjustHarness h;
    PointOffsetDialogsEnabled() = c.dialogOn;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(400, 200));
    CMoveAmountRequest shown;
    shown.dx = 100;
    shown.dy = -100;
    h.host.dialogAnswers[kMoveAmountDialog] = [&](CToolDialogRequest& r) {
        shown = static_cast<CMoveAmountRequest&>(r);
        return c.accept;
    };
    const CPoint grab = h.OnPiece(piece, CPoint(2400, 0));   // a grade point in L
    h.ClickV(grab);
    h.ClickV(grab);
    const CPoint to = h.OnPiece(piece, CPoint(2500, 100));
    h.MoveV(to, MK_CONTROL);
    h.ClickV(to, MK_CONTROL);
    EXPECT_EQ(shown.dx, 100);
    EXPECT_EQ(shown.dy, -100);   // shown y up
    CGPattern* after = h.Style()->GetPatternAt(0);
    EXPECT_EQ(CAdjustHarness::Corners(after, 1)[1], c.expectL);
    EXPECT_EQ(h.UndoSteps(), c.undoSteps);
    EXPECT_EQ(static_cast<int>(h.host.dialogsShown.size()), c.dialogs);
    PointOffsetDialogsEnabled() = true;
}

INSTANTIATE_TEST_SUITE_P(Answers, AdjustGradePointDrop,
                         ::testing::Values(GradeDropCase{"Accepted", true, true, {2500, 100}, 1, 1},
                                           GradeDropCase{"Cancelled", true, false, {2400, 0}, 0, 1},
                                           GradeDropCase{"OptionOff", false, false, {2500, 100}, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
