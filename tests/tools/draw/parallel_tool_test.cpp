// The parallel line tool driven through the harness: both modes, the
// three ways to confirm the distance, counts with spacing, pieces with
// grading, and cancel without trace.
#include <gtest/gtest.h>

#include "model/marks/assistant_line.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/parallel_tool.h"
#include "../tool_harness.h"

namespace {

struct ParallelFixture : CToolHarness {
    CTParallel* tool14 = Use<CTParallel>();
    CGDCurve* source = nullptr;
    ParallelFixture() {
        ToolSettings().lengthUnit = 3;   // mm
        LastParallelValues() = CParallelMemory();
        source = AddLine({0, 0}, {2000, 0});
    }
    void SetMode(int mode) {
        if (tool14->GetMode() != mode) {
            tool14->OnShiftDown();
            tool14->OnShiftUp();
        }
        ASSERT_EQ(tool14->GetMode(), mode);
    }
    // The new curves (all but the source), each by the y of its first point.
    std::vector<int> NewLineHeights() const {
        std::vector<int> out;
        for (CGDCurve* c : Curves())
            if (c != source) out.push_back(c->GetCtrlPointAt(0)->designPoint->GetPosition(0).y);
        return out;
    }
};

// A line on the piece through the points (size 0) shown by an internal
// line in every size; in size 1 every point lies dy lower.
CGDCurve* ParallelToolPieceLine(CGPattern* piece, std::vector<CPoint> at, int dy) {
    auto curve = std::make_unique<CGDCurve>(piece, RGB(0, 0, 0), 0);
    CtrlPointOwnedList list;
    for (CPoint p : at) {
        auto point = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 0);
        point->SetPosition(0, p);
        point->SetPosition(1, p + CPoint(0, dy));
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = 1;
        cp->isGradePoint = 1;
        cp->designPoint = point.get();
        piece->AddDesignElement(std::move(point));
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    piece->AddDesignElement(std::move(curve));
    raw->Recalc();
    CGPPrimitive* line = piece->AddElement(std::make_unique<CGPAssistantLine>(piece, raw));
    piece->AddSizeElement(-1, line);
    piece->NotifyElementChanged(line, 1);
    return raw;
}

}  // namespace

TEST(ParallelTool, TypedDistanceWithEnterMakesCountLinesByTheSpacingInBothModes) {
    // Count 3, spacing -10 mm, distance 15 mm: 15 and 5 mm on the cursor's
    // side, then 5 mm on the other side.
    for (int mode : {CTParallel::kRefitMode, CTParallel::kCopyMode}) {
        SCOPED_TRACE(mode);
        ParallelFixture f;
        LastParallelValues().count = 3;
        LastParallelValues().spacing = -100000;
        f.SetMode(mode);
        f.Click({1000, 0});
        ASSERT_EQ(f.tool14->GetStep(), 1);
        f.Move({1000, 400});
        f.Type("15");
        f.Enter();
        EXPECT_EQ(f.NewLineHeights(), (std::vector<int>{150, 50, -50}));
        EXPECT_EQ(f.UndoSteps(), 1);
        EXPECT_EQ(f.tool14->GetStep(), 0);
        EXPECT_EQ(LastParallelValues().count, 3);
        for (CGDCurve* c : f.Curves()) {
            EXPECT_EQ(c->IsVisible(), 1);
            EXPECT_EQ(CToolHarness::CtrlPositions(c, 1), CToolHarness::CtrlPositions(c, 0));
        }
        // The undo step holds the style as it was: the source alone.
        EXPECT_EQ(f.host.undoSteps[0]->GetDesignElementCount(), 3);
    }
}

TEST(ParallelTool, AClickOnAPointOrATypedValueWithAClickMakesOneLine) {
    ParallelFixture f;
    LastParallelValues().count = 4;
    CGDPoint* through = f.AddPoint({700, -330}, {700, -330}, 1);
    f.Click({1000, 0});
    f.Click({700, -330});
    EXPECT_TRUE(f.host.dialogsShown.empty());
    EXPECT_EQ(f.NewLineHeights(), std::vector<int>{-330});
    (void)through;
    f.Click({1000, 0});
    f.Move({1000, 500});
    f.Type("12");
    f.Click({1000, 500});
    EXPECT_EQ(f.NewLineHeights(), (std::vector<int>{-330, 120}));
    EXPECT_EQ(f.UndoSteps(), 2);
}

TEST(ParallelTool, TheDialogSetsDistanceCountAndSpacingAndItsCancelLeavesNothing) {
    for (int mode : {CTParallel::kRefitMode, CTParallel::kCopyMode}) {
        SCOPED_TRACE(mode);
        ParallelFixture f;
        f.SetMode(mode);
        const int before = f.style->GetDesignElementCount();
        f.Click({1000, 0});
        f.Click({1000, 300});   // nothing answers the dialog: cancelled
        EXPECT_EQ(f.host.dialogsShown, std::vector<int>{kParallelLineDialog});
        EXPECT_EQ(f.style->GetDesignElementCount(), before);
        EXPECT_EQ(f.UndoSteps(), 0);
        EXPECT_EQ(f.tool14->GetStep(), 0);
        f.host.dialogAnswers[kParallelLineDialog] = [](CToolDialogRequest& r) {
            auto& p = static_cast<CParallelLineRequest&>(r);
            EXPECT_EQ(p.distance, 300);
            EXPECT_EQ(p.spacing, 20);   // 2 mm from the start values
            p.distance = 100;
            p.count = 2;
            p.spacing = 50;
            p.onEdit(p.distance, p.count, p.spacing);
            return true;
        };
        f.Click({1000, 0});
        f.Click({1000, 300});
        EXPECT_EQ(f.NewLineHeights(), (std::vector<int>{100, 150}));
        EXPECT_EQ(f.UndoSteps(), 1);
        EXPECT_EQ(LastParallelValues().spacing, 50000);
    }
}

TEST(ParallelTool, ShiftHeldSwitchesOnceAndTheModeSurvivesReset) {
    ParallelFixture f;
    EXPECT_EQ(f.tool14->GetMode(), CTParallel::kCopyMode);
    EXPECT_EQ(f.tool14->OnShiftDown(), 1);
    EXPECT_EQ(f.tool14->OnShiftDown(), 0);   // auto-repeat while held
    EXPECT_EQ(f.tool14->GetMode(), CTParallel::kRefitMode);
    EXPECT_EQ(f.tool14->OnShiftUp(), 1);
    f.tool14->Reset();
    f.tool14->Deactivate();
    f.tool14->Activate();
    EXPECT_EQ(f.tool14->GetMode(), CTParallel::kRefitMode);
    f.tool14->OnShiftDown();
    EXPECT_EQ(f.tool14->GetMode(), CTParallel::kCopyMode);
}

TEST(ParallelTool, CopyModeCopiesFollowTheCursorAndEscOrUndoRemovesThem) {
    ParallelFixture f;
    f.source->GetCtrlPointAt(1)->kind = 2;
    const int before = f.style->GetDesignElementCount();
    f.Click({1000, 0});
    f.Move({1000, -250});
    ASSERT_EQ(f.tool14->GetCopies().size(), 1u);
    EXPECT_EQ(f.tool14->GetDistance(), 250);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.tool14->GetCopies()[0], 0),
              (std::vector<CPoint>{{0, -250}, {2000, -250}}));
    EXPECT_FALSE(f.Render().empty());
    EXPECT_EQ(f.tool14->CanUndoStep(), 1);
    f.tool14->UndoStep();
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    f.Click({1000, 0});
    f.Move({1000, -250});
    f.Esc();
    EXPECT_EQ(f.style->GetDesignElementCount(), before);
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(ParallelTool, OnAPieceTheParallelIsAGradedInternalLineInBothModes) {
    for (int mode : {CTParallel::kRefitMode, CTParallel::kCopyMode}) {
        SCOPED_TRACE(mode);
        ParallelFixture f;
        f.SetMode(mode);
        CGPattern* piece = f.AddPiece(4000, 3000, CPoint(5000, 0), 0.0);
        ParallelToolPieceLine(piece, {{500, 1000}, {3500, 1000}}, 200);
        const int lines = piece->GetElementCount();
        f.ClickView(f.ViewOnPiece(piece, {2000, 1000}));
        ASSERT_EQ(f.tool14->GetStep(), 1);
        EXPECT_EQ(f.tool14->GetOwnerPattern(), piece);
        f.tool14->OnMouseMove(0, f.ViewOnPiece(piece, {2000, 1400}));
        f.Type("30");
        f.Enter();
        ASSERT_EQ(piece->GetElementCount(), lines + 1);
        CGPPrimitive* made = piece->GetElementAt(lines);
        ASSERT_EQ(made->GetType(), kAssistantLine);
        EXPECT_TRUE(piece->IsSizeElement(0, made));
        EXPECT_TRUE(piece->IsSizeElement(1, made));
        auto* curve = static_cast<CGDCurve*>(made->GetDesignElement());
        EXPECT_EQ(CToolHarness::CtrlPositions(curve, 0), (std::vector<CPoint>{{500, 1300}, {3500, 1300}}));
        EXPECT_EQ(CToolHarness::CtrlPositions(curve, 1), (std::vector<CPoint>{{500, 1500}, {3500, 1500}}));
        EXPECT_EQ(f.UndoSteps(), 1);
    }
}

TEST(ParallelTool, ATypedDistanceBelowOneUnitAbandonsTheOperation) {
    ParallelFixture f;
    f.Click({1000, 0});
    f.Move({1000, 300});
    f.Type("0");
    f.Enter();
    EXPECT_EQ(f.tool14->GetStep(), 0);
    EXPECT_EQ(f.NewLineHeights(), std::vector<int>{});
    EXPECT_EQ(f.UndoSteps(), 0);
}

namespace {

// The parallel tool as the smart pen leaves it when it hands a drag over:
// reset, the pen's typed text copied in, then the press replayed.
struct ParallelHandedOver : CTParallel {
    using CTParallel::CTParallel;
    void TakeTyped(const std::string& typed) { m_strTyped = typed; }
};

}  // namespace

TEST(ParallelTool, APressReplayedFromADragTakesTheLineAndTheTypedDistanceFinishes) {
    ParallelFixture f;
    auto* handed = f.Use<ParallelHandedOver>();
    CKRVTool owner(&f.host);
    handed->Reset();
    handed->SetOwnerTool(&owner);
    owner.SetSubTool(handed);
    handed->TakeTyped("25");
    EXPECT_EQ(handed->OnLButtonDown(MK_LBUTTON, f.View({800, 0})), 1);
    ASSERT_EQ(handed->GetStep(), 1);
    EXPECT_EQ(handed->GetSourceCurve(), f.source);
    // The rest of the drag and its release go to the parallel tool.
    handed->OnMouseMove(MK_LBUTTON, f.View({800, -300}));
    EXPECT_EQ(handed->OnLButtonUp(0, f.View({800, -300})), 1);
    EXPECT_EQ(handed->GetTypedText(), "25");
    f.Enter();
    EXPECT_EQ(f.NewLineHeights(), std::vector<int>{-250});
    EXPECT_EQ(f.UndoSteps(), 1);
    // A press on nothing is refused, so that the pen resets.
    handed->Reset();
    EXPECT_EQ(handed->OnLButtonDown(MK_LBUTTON, f.View({800, 3000})), 0);
    EXPECT_EQ(handed->GetStep(), 0);
}
