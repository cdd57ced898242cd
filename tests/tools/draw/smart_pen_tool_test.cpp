// The smart pen's gestures and hand-overs, driven through the harness with
// the view's tool table behind it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "tools/draw/compasses_tool.h"
#include "tools/draw/offset_point_tool.h"
#include "smart_pen_fixture.h"

TEST(SmartPen, AClickThenClicksMakeACurveInOneUndoStepAndThePenIsIdleAgain) {
    SmartPenFixture f;
    f.Click({1000, 1000});
    EXPECT_STREQ(f.pen->GetSubTool()->GetClassName(), "CTCurve");
    f.Click({2000, 1500});
    f.Click({3000, 1000});
    f.RightClick({3000, 1000});
    ASSERT_EQ(f.Curves().size(), 1u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[0], 0),
              (std::vector<CPoint>{{1000, 1000}, {2000, 1500}, {3000, 1000}}));
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(f.Table(kPenCurve)->GetOwnerTool(), nullptr);
    EXPECT_EQ(f.host.palettes, 0);   // the right click that ended the line shows no palette
}

TEST(SmartPen, ADragFromAPointEndsInTheCurveToolOrTheCompassesByDistanceAndTarget) {
    struct Case {
        CPoint release;   // view pixels; the press is on P at (200, 200)
        const char* tool;
    };
    // Q lies 30 pixels right of P; two lines cross at (400, 400).
    const Case cases[] = {
        {{229, 200}, "CTCurve"},      // snaps to Q, but 29 pixels from the press
        {{230, 200}, "CTCompasses"},  // Q, 30 pixels away
        {{200, 300}, "CTCurve"},      // far, on a free position
        {{400, 400}, "CTCurve"},      // far, on a crossing
    };
    for (const Case& c : cases) {
        SmartPenFixture f;
        CGDPoint* p = f.AddPoint({1000, 1000}, {1000, 1000}, 1);
        f.AddPoint({1150, 1000}, {1150, 1000}, 1);
        f.AddLine({1500, 2000}, {2500, 2000});
        f.AddLine({2000, 1500}, {2000, 2500});
        f.LeftDrag({200, 200}, c.release);
        CKRVTool* sub = f.pen->GetSubTool();
        ASSERT_NE(sub, nullptr) << c.release.x << "," << c.release.y;
        EXPECT_STREQ(sub->GetClassName(), c.tool) << c.release.x << "," << c.release.y;
        if (std::string(c.tool) == "CTCompasses") {
            EXPECT_EQ(sub->GetStep(), 2);   // centre 1 is P, the release gave centre 2
        } else {
            // The curve starts at the press pick: P itself.
            f.Click({1150, 1000});
            f.RightClick({1150, 1000});
            ASSERT_EQ(f.Curves().size(), 3u);
            EXPECT_EQ(f.Curves()[2]->GetCtrlPointAt(0)->designPoint, p);
        }
    }
}

TEST(SmartPen, EachGestureReachesItsTool) {
    struct Case {
        const char* gesture;
        std::function<void(SmartPenFixture&)> run;
        int toolNo;
    };
    // A point P at view (200, 200), a line along view y = 600 from x 200 to
    // 600 (its middle at x 400 is a division point).
    const CPoint p(200, 200), onLine(320, 600);
    const Case cases[] = {
        {"click on free space", [](SmartPenFixture& f) { f.ClickView({100, 400}); }, kPenCurve},
        {"drag from a line", [&](SmartPenFixture& f) { f.LeftDrag(onLine, onLine + CPoint(0, 40)); }, kPenParallel},
        {"Shift drag from a line",
         [&](SmartPenFixture& f) { f.LeftDrag(onLine, onLine + CPoint(0, 40), MK_SHIFT); }, kPenIntParallel},
        {"Shift drag from a point", [&](SmartPenFixture& f) { f.LeftDrag(p, p + CPoint(50, 50), MK_SHIFT); },
         kPenSetSquare},
        {"right drag from a point", [&](SmartPenFixture& f) { f.RightDrag(p, p + CPoint(50, 50)); }, kPenHVLine},
        {"Shift right drag from a point",
         [&](SmartPenFixture& f) { f.RightDrag(p, p + CPoint(50, 50), MK_SHIFT); }, kPenOffsetPoint},
        {"Shift click", [](SmartPenFixture& f) { f.ClickView({100, 400}, MK_SHIFT); }, kPenRectangle},
        {"drag from a point to a point", [&](SmartPenFixture& f) { f.LeftDrag(p, {230, 200}); }, kPenCompasses},
        {"right click on a line", [&](SmartPenFixture& f) { f.RightClickView(onLine); }, kPenAdjust},
        {"Shift right click on a line", [&](SmartPenFixture& f) { f.RightClickView(onLine, MK_SHIFT); },
         kPenStretchCurve},
        {"typed distance and Enter on a line",
         [&](SmartPenFixture& f) {
             f.tool->OnMouseMove(0, onLine);
             f.Type("50");
             f.Enter();
         },
         kPenCurve},
    };
    for (const Case& c : cases) {
        SmartPenFixture f;
        f.AddPoint({1000, 1000}, {1000, 1000}, 1);
        f.AddPoint({1150, 1000}, {1150, 1000}, 1);   // 30 pixels right of P
        f.AddLine({1000, 3000}, {3000, 3000});
        std::map<int, CRecordingReceiver*> fakes;
        for (int no : {kPenRectangle, kPenHVLine, kPenSetSquare, kPenCurve, kPenAdjust, kPenOffsetPoint,
                       kPenStretchCurve, kPenParallel, kPenIntParallel})
            fakes[no] = f.Fake(no);
        c.run(f);
        for (auto [no, fake] : fakes) {
            const bool reached = !fake->calls.empty();
            EXPECT_EQ(reached, no == c.toolNo) << c.gesture << ": tool " << no;
        }
        // The compasses are the real tool: the pen fills in their first centre.
        const bool compasses = f.pen->GetSubTool() == f.Table(kPenCompasses);
        EXPECT_EQ(compasses, c.toolNo == kPenCompasses) << c.gesture;
    }
}

TEST(SmartPen, ADragFromALineHandsOverToTheParallelsAtThirtyPixelsBeforeTheRelease) {
    for (unsigned shift : {0u, unsigned(MK_SHIFT)}) {
        SmartPenFixture f;
        f.AddLine({1000, 3000}, {3000, 3000});
        CRecordingReceiver* parallel = f.Fake(shift ? kPenIntParallel : kPenParallel);
        f.Press({320, 600}, shift);
        f.Type("12");
        f.DragTo({320, 629}, shift);
        EXPECT_TRUE(parallel->calls.empty());
        f.DragTo({320, 630}, shift);
        ASSERT_EQ(f.pen->GetSubTool(), parallel);
        EXPECT_EQ(parallel->leftPresses, std::vector<CPoint>{CPoint(320, 600)});
        EXPECT_EQ(parallel->GetTypedText(), "12");
        EXPECT_TRUE(f.pen->GetTypedText().empty());
        // The rest of the drag and its release belong to the parallel tool.
        f.Release({320, 700}, shift);
        EXPECT_EQ(parallel->calls.back(), "LUp");
    }
}

TEST(SmartPen, ShiftClickMakesARectangleOnlyWhenTheReleaseSnapsAsThePress) {
    SmartPenFixture f;
    f.AddPoint({1000, 1000}, {1000, 1000}, 1);
    f.Press({200, 200}, MK_SHIFT);
    f.Release({225, 200}, MK_SHIFT);   // free space, not the pressed point, and no drag yet
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    f.ClickView({200, 200}, MK_SHIFT);
    ASSERT_NE(f.pen->GetSubTool(), nullptr);
    EXPECT_STREQ(f.pen->GetSubTool()->GetClassName(), "CTRectangle");
    EXPECT_EQ(f.pen->GetSubTool()->GetStep(), 1);
}

TEST(SmartPen, ARightClickOnALineAdjustsItAndElsewhereShowsThePalette) {
    struct Case {
        CPoint at;
        int adjusted;
        int palettes;
    };
    const Case cases[] = {{{320, 600}, 1, 0}, {{200, 200}, 0, 1}, {{100, 400}, 0, 1}};
    for (const Case& c : cases) {
        SmartPenFixture f;
        f.AddPoint({1000, 1000}, {1000, 1000}, 1);
        f.AddLine({1000, 3000}, {3000, 3000});
        CRecordingReceiver* adjust = f.Fake(kPenAdjust);
        f.RightClickView(c.at);
        EXPECT_EQ(adjust->calls, c.adjusted ? (std::vector<std::string>{"LDown", "LUp"}) : std::vector<std::string>{})
            << c.at.x;
        EXPECT_EQ(f.host.palettes, c.palettes) << c.at.x;
        // The adjust tool attached nothing of its own: the pen is idle again.
        EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    }
}

TEST(SmartPen, ARefusedHandOverResetsThePen) {
    SmartPenFixture f;
    f.AddLine({1000, 3000}, {3000, 3000});
    // The placeholder of a tool not built yet refuses every press.
    f.host.toolTable[kPenParallel] = nullptr;
    f.Press({320, 600});
    f.DragTo({320, 650});
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(f.pen->CanUndoStep(), 0);
    CRecordingReceiver* parallel = f.Fake(kPenParallel);
    parallel->acceptLeft = 0;
    f.Press({320, 600});
    f.DragTo({320, 650});
    EXPECT_EQ(parallel->calls, std::vector<std::string>{"LDown"});
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(parallel->GetOwnerTool(), nullptr);
}

TEST(SmartPen, EnterHandsTypedDistancesAndOffsetsToTheCurveTool) {
    SmartPenFixture f;
    f.AddLine({1000, 3000}, {3000, 3000});
    CGDPoint* p = f.AddPoint({1000, 1000}, {1000, 1000}, 1);
    f.AddPoint({1500, 500}, {1500, 500}, 1);   // second points, so that no length dialog opens
    f.AddPoint({3000, 500}, {3000, 500}, 1);
    // 50 mm along the line from its nearer end.
    f.Move({1900, 3000});
    f.Type("50");
    f.Enter();
    ASSERT_NE(f.pen->GetSubTool(), nullptr);
    f.Click({1500, 500});
    f.RightClick({1500, 500});
    ASSERT_EQ(f.Curves().size(), 2u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[1], 0).front(), CPoint(1500, 3000));
    // On a point: X, Enter (the pen waits for Y), Y, Enter.
    f.Move({1000, 1000});
    f.Type("10");
    f.Enter();
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(f.pen->GetTypedX(), "10");
    f.Type("20");
    f.Enter();
    ASSERT_NE(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(f.pen->IsTypingFirst(), 1);
    f.Click({3000, 500});
    f.RightClick({3000, 500});
    ASSERT_EQ(f.Curves().size(), 3u);
    EXPECT_EQ(CToolHarness::CtrlPositions(f.Curves()[2], 0).front(), p->GetPosition(0) + CPoint(100, 200));
}

TEST(SmartPen, KeysReachTheAttachedSubToolNotThePen) {
    SmartPenFixture f;
    f.AddLine({1000, 3000}, {3000, 3000});
    CRecordingReceiver* parallel = f.Fake(kPenParallel);
    f.LeftDrag({320, 600}, {320, 650});
    parallel->calls.clear();
    f.tool->OnTabDown();
    f.tool->OnShiftDown();
    f.tool->OnCtrlDown();
    f.tool->OnSpaceDown();
    f.tool->OnDigitDown('7');
    f.tool->OnBackspaceDown();
    f.tool->OnDeleteDown();
    f.tool->OnEndDown();
    f.tool->OnEnterDown();
    EXPECT_EQ(parallel->calls, (std::vector<std::string>{"Tab", "Shift", "Ctrl", "Space", "Digit7", "Backspace",
                                                         "Delete", "End", "Enter"}));
    EXPECT_TRUE(f.pen->GetTypedText().empty());
}

TEST(SmartPen, UndoAndCancelWhileTheCurveToolIsAttachedLeaveNothing) {
    SmartPenFixture f;
    f.Click({1000, 1000});
    f.Click({2000, 1000});
    CKRVTool* curve = f.pen->GetSubTool();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetStep(), 2);
    EXPECT_EQ(f.pen->CanUndoStep(), 1);
    EXPECT_EQ(f.tool->UndoStep(), 1);   // the curve tool's own step
    EXPECT_EQ(curve->GetStep(), 1);
    EXPECT_EQ(f.pen->GetSubTool(), curve);
    f.Esc();
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(curve->GetStep(), 0);
    EXPECT_EQ(curve->GetOwnerTool(), nullptr);
    EXPECT_EQ(f.style->GetDesignElementCount(), 0);
    EXPECT_EQ(f.UndoSteps(), 0);
    // Idle, the pen has nothing of its own to undo: the document's undo runs.
    EXPECT_EQ(f.pen->CanUndoStep(), 0);
}

TEST(SmartPen, ARightPressThatEndsTheSubToolShowsNoPaletteAndIgnoresTheHeldDrag) {
    SmartPenFixture f;
    f.AddPoint({1000, 1000}, {1000, 1000}, 1);
    f.AddLine({1000, 3000}, {3000, 3000});
    CRecordingReceiver* parallel = f.Fake(kPenParallel);
    CRecordingReceiver* hv = f.Fake(kPenHVLine);
    parallel->acceptRight = 0;
    f.LeftDrag({320, 600}, {320, 650});
    ASSERT_EQ(f.pen->GetSubTool(), parallel);
    f.RightPress({200, 200});
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    f.tool->OnMouseMove(MK_RBUTTON, {300, 300});   // would be a right drag from the point
    f.tool->OnRButtonUp(0, {300, 300});
    EXPECT_TRUE(hv->calls.empty());
    EXPECT_EQ(f.host.palettes, 0);
    f.RightClickView({100, 400});
    EXPECT_EQ(f.host.palettes, 1);
}

TEST(SmartPen, ASubToolThatLetGoOfThePenIsNoLongerFedItsInput) {
    SmartPenFixture f;
    f.AddLine({1000, 3000}, {3000, 3000});
    CRecordingReceiver* parallel = f.Fake(kPenParallel);
    f.LeftDrag({320, 600}, {320, 650});
    ASSERT_EQ(f.pen->GetSubTool(), parallel);
    // It ended without a word to the pen: the next click is the pen's own.
    parallel->SetOwnerTool(nullptr);
    parallel->calls.clear();
    f.ClickView({100, 400});
    EXPECT_TRUE(parallel->calls.empty());
    ASSERT_NE(f.pen->GetSubTool(), nullptr);
    EXPECT_STREQ(f.pen->GetSubTool()->GetClassName(), "CTCurve");
}

namespace {

// A polyline drawn in the operation-mark colour through both view points.
bool MarkedThrough(const std::vector<CDrawRecord>& records, CDPoint a, CDPoint b) {
    for (const CDrawRecord& r : records) {
        if (r.call != DrawCall::Polyline || r.state.pen.color != ToolSettings().operationMarkColor1) continue;
        const bool hasA = std::find(r.points.begin(), r.points.end(), a) != r.points.end();
        const bool hasB = std::find(r.points.begin(), r.points.end(), b) != r.points.end();
        if (hasA && hasB) return true;
    }
    return false;
}

}  // namespace

TEST(SmartPen, TheFeedbackShowsTheSelectionTheCompassesLegAndTheDistanceTip) {
    SmartPenFixture f;
    f.AddPoint({1000, 1000}, {1000, 1000}, 1);
    f.AddLine({1000, 3000}, {3000, 3000});
    // On the line: the distance from its nearer end.
    f.tool->OnMouseMove(0, {320, 600});
    ASSERT_EQ(f.pen->PickContext().m_tipTexts.size(), 1u);
    EXPECT_EQ(f.pen->PickContext().m_tipTexts[0].m_strText, " D=60mm");
    // Pressed on the point, the cursor away: the leg the compasses would take.
    f.Press({200, 200});
    f.DragTo({200, 240});
    EXPECT_TRUE(MarkedThrough(f.Render(), {200, 200}, {200, 240}));
    f.Release({200, 240});
    f.Esc();
    // A selected line is drawn in the mark colour.
    f.LeftDrag({150, 580}, {450, 620});
    ASSERT_TRUE(f.pen->HasSelection());
    EXPECT_TRUE(MarkedThrough(f.Render(), {200, 600}, {600, 600}));
}

TEST(SmartPen, ClicksOnAPieceMakeAnInternalLineThere) {
    SmartPenFixture f;
    CGPattern* piece = f.AddPiece(6000, 4000, CPoint(0, 0), 0.5);
    for (CPoint p : {CPoint(1000, 1000), CPoint(3000, 2500), CPoint(5000, 1000)}) f.ClickView(piece->PatternToView(p));
    f.RightClickView(piece->PatternToView({5000, 1000}));
    EXPECT_TRUE(f.Curves().empty());
    CGPPrimitive* line = nullptr;
    EXPECT_TRUE(piece->FindSizeElementByType(0, kAssistantLine, line));
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
}

TEST(SmartPen, ChoosingAnotherToolDropsTheSubToolAndTheSelection) {
    SmartPenFixture f;
    f.AddLine({1000, 3000}, {3000, 3000});
    f.LeftDrag({150, 580}, {450, 620});
    ASSERT_TRUE(f.pen->HasSelection());
    f.tool->Deactivate();
    EXPECT_FALSE(f.pen->HasSelection());
    f.tool->Activate();
    f.Click({1000, 1000});
    f.Click({2000, 1000});
    ASSERT_NE(f.pen->GetSubTool(), nullptr);
    f.tool->Deactivate();
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(f.Table(kPenCurve)->GetStep(), 0);
    EXPECT_EQ(f.Curves().size(), 1u);
}
