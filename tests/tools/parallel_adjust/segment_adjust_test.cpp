// The parallel and proportional adjusting tools taking a run that the adjust
// tool hands them: the click after choosing the run picks the point to drag,
// the next click ends the drag, at a typed offset on a free spot. Each drag
// is one undo step; Cancel puts everything back.
#include <gtest/gtest.h>

#include "../adjust/adjust_harness.h"
#include "model/curves/ctrl_point.h"
#include "model/darts/v_dart.h"
#include "model/marks/button_hole.h"
#include "tools/base/dialog_switches.h"
#include "tools/base/exact_input_requests.h"
#include "tools/parallel_adjust/segment_adjust_tool.h"

namespace {

std::vector<CPoint> SegmentAdjustPositions(const std::vector<CGDPoint*>& points, int size) {
    std::vector<CPoint> out;
    for (const CGDPoint* p : points) out.push_back(p->GetPosition(size));
    return out;
}

// A structure line through (0, 0), (1000, 0), (2000, 0), twice as long in L.
std::vector<CGDPoint*> AddThreePointLine(CAdjustHarness& h) {
    std::vector<CGDPoint*> points;
    for (int i = 0; i < 3; ++i) points.push_back(h.base.AddPoint(CPoint(1000 * i, 0), CPoint(2000 * i, 0)));
    h.base.AddLine(points);
    return points;
}

// Chooses the run from one point to the other with a press and release,
// hands it over with a click on the point to drag, drags and drops.
void DragRun(CAdjustHarness& h, CPoint from, CPoint to, CPoint grab, CPoint drop, bool proportional) {
    h.DragV(from, to);
    if (proportional) h.Key(&CKRVTool::OnShiftDown, &CKRVTool::OnShiftUp);
    h.ClickV(grab);
    h.MoveV(drop);
    h.ClickV(drop);
}

struct OutlineRunCase {
    const char* name;
    bool graded;          // the run is picked and moved in size L
    bool accept;
    std::vector<CPoint> cornersM, cornersL;
    int undoSteps;
};

class ParallelAdjustOutline : public ::testing::TestWithParam<OutlineRunCase> {};

// The right edge of a rectangle moved by a typed 30 mm to the right: in the
// base size every size moves, in L only L; the other corners stay.
TEST_P(ParallelAdjustOutline, TheRunMovesByTheTypedOffset) {
    const OutlineRunCase& c = GetParam();
    CAdjustHarness h;
    CGPattern* piece = h.AddGradedPiece(2000, 1000, CPoint(-1000, -1000), CPoint(400, 200));
    const std::vector<CPoint> beforeM = CAdjustHarness::Corners(piece, 0);
    ASSERT_EQ(beforeM, (std::vector<CPoint>{{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}}));
    PointOffsetDialogsEnabled() = true;
    CMoveAmountRequest shown;
    h.host.dialogAnswers[kMoveAmountDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CMoveAmountRequest&>(r);
        shown = request;
        request.dx = 300;
        request.dy = 0;
        return c.accept;
    };
    const int right = c.graded ? 2400 : 2000, bottom = c.graded ? 1200 : 1000;
    DragRun(h, h.OnPiece(piece, {right, 0}), h.OnPiece(piece, {right, bottom}), h.OnPiece(piece, {right, bottom}),
            h.OnPiece(piece, {right + 150, bottom + 777}), false);
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{kMoveAmountDialog}));
    EXPECT_EQ(shown.dx, 150);   // the offset of the drop, shown before it is typed
    EXPECT_EQ(CAdjustHarness::Corners(piece, 0), c.cornersM);
    EXPECT_EQ(CAdjustHarness::Corners(piece, 1), c.cornersL);
    EXPECT_EQ(h.UndoSteps(), c.undoSteps);
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
    EXPECT_EQ(static_cast<CTSegmentAdjust*>(h.host.FindTool(85))->GetState(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelAdjustOutline,
    ::testing::Values(OutlineRunCase{"BaseSize", false, true, {{0, 0}, {2300, 0}, {2300, 1000}, {0, 1000}},
                                     {{0, 0}, {2700, 0}, {2700, 1200}, {0, 1200}}, 1},
                      OutlineRunCase{"GradedSize", true, true, {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}},
                                     {{0, 0}, {2700, 0}, {2700, 1200}, {0, 1200}}, 1},
                      OutlineRunCase{"Cancel", false, false, {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}},
                                     {{0, 0}, {2400, 0}, {2400, 1200}, {0, 1200}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineRunCase {
    const char* name;
    bool proportional;
    int from, to, grab;   // indices of the line's points
    CPoint drop;          // in size M
    std::vector<CPoint> expectM, expectL;
};

class SegmentAdjustStructureLine : public ::testing::TestWithParam<LineRunCase> {};

// A structure line through four points, L twice as long as M; a drop on a
// free spot ends at once while the offset dialogs are switched off.
TEST_P(SegmentAdjustStructureLine, TheRunFollowsTheDraggedPoint) {
    const LineRunCase& c = GetParam();
    CAdjustHarness h;
    std::vector<CGDPoint*> points;
    for (int i = 0; i < 4; ++i) points.push_back(h.base.AddPoint(CPoint(1000 * i, 0), CPoint(2000 * i, 0)));
    h.base.AddLine(points);
    PointOffsetDialogsEnabled() = false;
    const auto m = [&](int i) { return h.View(points[static_cast<std::size_t>(i)]->GetPosition(0)); };
    DragRun(h, m(c.from), m(c.to), m(c.grab), h.View(c.drop), c.proportional);
    PointOffsetDialogsEnabled() = true;
    EXPECT_TRUE(h.host.dialogsShown.empty());
    EXPECT_EQ(SegmentAdjustPositions(points, 0), c.expectM);
    EXPECT_EQ(SegmentAdjustPositions(points, 1), c.expectL);
    EXPECT_EQ(h.UndoSteps(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentAdjustStructureLine,
    ::testing::Values(
        // The run's points move alike; the line's own ends stay.
        LineRunCase{"ParallelInnerRun", false, 1, 2, 2, {2000, 500},
                    {{0, 0}, {1000, 500}, {2000, 500}, {3000, 0}}, {{0, 0}, {2000, 500}, {4000, 500}, {6000, 0}}},
        LineRunCase{"ParallelWholeLineKeepsItsEnds", false, 3, 0, 1, {1000, -400},
                    {{0, 0}, {1000, -400}, {2000, -400}, {3000, 0}}, {{0, 0}, {2000, -400}, {4000, -400}, {6000, 0}}},
        // Dragging the run's last point turns and scales it about the point
        // before the run: 45 degrees and the square root of 2 in M.
        LineRunCase{"ProportionalEndDrag", true, 1, 3, 3, {3000, 3000},
                    {{0, 0}, {1000, 1000}, {2000, 2000}, {3000, 3000}}, {{0, 0}, {2000, 1000}, {4000, 2000}, {6000, 3000}}},
        // An inner point: each side about its own outer neighbour.
        LineRunCase{"ProportionalInnerDrag", true, 0, 3, 2, {2000, 1000},
                    {{0, 0}, {1000, 500}, {2000, 1000}, {3000, 0}}, {{0, 0}, {2000, 500}, {4000, 1000}, {6000, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Cancel during the drag puts the line back and records nothing; the view's
// undo is held back while the tool drags.
TEST(SegmentAdjustCancel, CancelDuringTheDragLeavesNoTrace) {
    CAdjustHarness h;
    const std::vector<CGDPoint*> points = AddThreePointLine(h);
    h.DragV(h.View({0, 0}), h.View({2000, 0}));
    h.ClickV(h.View({1000, 0}));
    h.MoveV(h.View({1000, 700}));
    EXPECT_EQ(points[1]->GetPosition(0), CPoint(1000, 700));
    EXPECT_EQ(h.modify->CanUndoStep(), 1);
    h.modify->Cancel();
    EXPECT_EQ(SegmentAdjustPositions(points, 0), (std::vector<CPoint>{{0, 0}, {1000, 0}, {2000, 0}}));
    EXPECT_EQ(SegmentAdjustPositions(points, 1), (std::vector<CPoint>{{0, 0}, {2000, 0}, {4000, 0}}));
    EXPECT_EQ(h.UndoSteps(), 0);
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
}

}  // namespace

namespace {

struct DartRunCase {
    const char* name;
    int from, to, grab;   // outline corners
    bool dartFollows;
};

class ParallelAdjustDartRun : public ::testing::TestWithParam<DartRunCase> {};

// A V-dart in the top edge of a piece: a run holding one of its feet moves
// the dart whole (its tip and leg curve too), any other run leaves it.
TEST_P(ParallelAdjustDartRun, ADartStandingOnTheRunMovesWithIt) {
    const DartRunCase& c = GetParam();
    CAdjustHarness h;
    CAdjustHarness::OutlinePiece piece = h.AddOutlinePiece(
        {{{0, 0}, CPK_CORNER}, {{2000, 0}, CPK_OPENING_START}, {{3000, 0}, CPK_OPENING_END},
         {{6000, 0}, CPK_CORNER}, {{6000, 4000}, CPK_CORNER}, {{0, 4000}, CPK_CORNER}},
        CPoint(-1000, -1000), CPoint(3000, 2000));
    CGDPoint* tip = AddPiecePoint(piece.pattern, CPoint(2500, 1500));
    CGDCurve* leg = AddPieceLine(piece.pattern, {piece.points[1], tip});
    auto* dart = static_cast<CGPVDart*>(piece.pattern->AddElement(std::make_unique<CGPVDart>(piece.pattern)));
    piece.pattern->AddSizeElement(-1, dart);
    dart->SetParams(piece.outline, piece.points[1], piece.points[2], tip, leg, 0);
    const CPoint grabbed = piece.points[static_cast<std::size_t>(c.grab)]->GetPosition(0);
    const CPoint shift(0, 500);
    PointOffsetDialogsEnabled() = false;
    auto at = [&](int i) { return h.OnPiece(piece.pattern, piece.points[static_cast<std::size_t>(i)]->GetPosition(0)); };
    DragRun(h, at(c.from), at(c.to), at(c.grab), h.OnPiece(piece.pattern, grabbed + shift), false);
    PointOffsetDialogsEnabled() = true;
    EXPECT_EQ(piece.points[static_cast<std::size_t>(c.grab)]->GetPosition(0), grabbed + shift);
    const CPoint tipShift = c.dartFollows ? shift : CPoint(0, 0);
    for (int s : {0, 1}) EXPECT_EQ(tip->GetPosition(s), CPoint(2500, 1500) + tipShift) << s;
    EXPECT_EQ(h.UndoSteps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallelAdjustDartRun,
                         ::testing::Values(DartRunCase{"TopEdge", 0, 3, 3, true},
                                           DartRunCase{"OneFoot", 2, 4, 4, true},
                                           DartRunCase{"BottomEdge", 4, 5, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Undo replaces the style in the middle of a drag: the view resets every
// tool, and the adjusting tools let go of the old style without touching it
// (the sanitizers see any use of it); later input works on the new one.
TEST(SegmentAdjustReset, ReplacingTheStyleMidDragLetsGoOfIt) {
    for (bool proportional : {false, true}) {
        CAdjustHarness h;
        AddThreePointLine(h);
        h.DragV(h.View({0, 0}), h.View({2000, 0}));
        if (proportional) h.Key(&CKRVTool::OnShiftDown, &CKRVTool::OnShiftUp);
        h.ClickV(h.View({1000, 0}));
        h.MoveV(h.View({1000, 700}));
        ASSERT_EQ(static_cast<CTSegmentAdjust*>(h.host.FindTool(proportional ? 88 : 84))->GetState(), 3);

        auto replacement = std::make_unique<CGStyle>();
        replacement->CopyFrom(*h.base.style);
        h.base.style = std::move(replacement);
        h.host.style = h.base.style.get();
        for (auto& tool : h.host.tools) tool->Reset();

        h.MoveV(h.View({1000, 900}));
        h.ClickV(h.View({1000, 900}));
        h.modify->Cancel();
        EXPECT_EQ(h.modify->GetSubTool(), nullptr);
        EXPECT_EQ(h.UndoSteps(), 0);
    }
}

}  // namespace

namespace {

// The click after choosing the run misses every point of it: nothing is
// taken, and the adjust tool starts afresh.
TEST(SegmentAdjustCancel, AClickOffTheRunTakesNothing) {
    CAdjustHarness h;
    const std::vector<CGDPoint*> points = AddThreePointLine(h);
    h.DragV(h.View({0, 0}), h.View({2000, 0}));
    h.ClickV(h.View({1000, 3000}));
    EXPECT_EQ(h.modify->GetSubTool(), nullptr);
    EXPECT_EQ(h.modify->GetSegmentMode(), 0);
    EXPECT_EQ(static_cast<CTSegmentAdjust*>(h.host.FindTool(84))->GetState(), 0);
    h.MoveV(h.View({1000, 3500}));
    EXPECT_EQ(SegmentAdjustPositions(points, 0), (std::vector<CPoint>{{0, 0}, {1000, 0}, {2000, 0}}));
    EXPECT_EQ(h.UndoSteps(), 0);
}

}  // namespace

namespace {

struct InnerMarksCase {
    const char* name;
    int answer;          // to "内部图元一起移动？"
    CPoint innerAfter;   // the button hole inside the run's bulge
};

class ParallelAdjustInnerMarks : public ::testing::TestWithParam<InnerMarksCase> {};

// A peaked top edge moved up onto a point: asked whether the marks inside
// the peak follow; a mark outside it never moves.
TEST_P(ParallelAdjustInnerMarks, MarksInsideTheRunFollowOnRequest) {
    const InnerMarksCase& c = GetParam();
    CAdjustHarness h;
    CAdjustHarness::OutlinePiece piece = h.AddOutlinePiece(
        {{{0, 0}, CPK_CORNER}, {{3000, -1000}, CPK_CORNER}, {{6000, 0}, CPK_CORNER}, {{6000, 4000}, CPK_CORNER},
         {{0, 4000}, CPK_CORNER}},
        CPoint(-1000, -1000), CPoint(3000, 2000));
    auto addHole = [&](CPoint at) {
        CGDPoint* anchor = AddPiecePoint(piece.pattern, at);
        auto* hole = static_cast<CGPButtonHole*>(piece.pattern->AddElement(
            std::make_unique<CGPButtonHole>(piece.pattern, anchor, CGPButtonHoleShape(6, 0.0, 100, 0, 0, 0, 0))));
        piece.pattern->AddSizeElement(-1, hole);
        return anchor;
    };
    CGDPoint* inner = addHole({3000, -500});
    CGDPoint* outer = addHole({3000, 2000});
    AddPiecePoint(piece.pattern, {3000, -1500});   // the drop
    h.host.messageAnswers = {c.answer};
    auto at = [&](int i) { return h.OnPiece(piece.pattern, piece.points[static_cast<std::size_t>(i)]->GetPosition(0)); };
    DragRun(h, at(0), at(2), at(1), h.OnPiece(piece.pattern, {3000, -1500}), false);
    EXPECT_EQ(h.host.messages, (std::vector<std::string>{"内部图元一起移动？"}));
    EXPECT_EQ(piece.points[0]->GetPosition(0), CPoint(0, -500));
    for (int s : {0, 1}) {
        EXPECT_EQ(inner->GetPosition(s), c.innerAfter) << s;
        EXPECT_EQ(outer->GetPosition(s), CPoint(3000, 2000)) << s;
    }
    EXPECT_EQ(h.UndoSteps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ParallelAdjustInnerMarks,
                         ::testing::Values(InnerMarksCase{"Yes", kInnerElementsYes, {3000, -1000}},
                                           InnerMarksCase{"No", 7, {3000, -500}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
