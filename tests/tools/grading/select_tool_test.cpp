#include <gtest/gtest.h>

#include <algorithm>

#include "graded_fixture.h"
#include "model/grade_records.h"
#include "model/model_state.h"
#include "tools/base/command_ids.h"
#include "tools/grading/select_tool.h"

namespace {

// A square piece 1000 x 1000 with a plain point in the middle of its top
// side: corners 0, 2, 3, 4 are grade points, 1 is not.
class SelectTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CRecordingBarLink bars;
    CGradedPiece piece;
    CTSelect* select = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}}, {{500, 0}, 0}, {{1000, 0}}, {{1000, 1000}}, {{0, 1000}}});
        select = h.Use<CTSelect>();
        select->SetBarLink(&bars);
    }
    std::vector<CGDPoint*> Selected() const { return select->SelectedDesignPoints(); }
    std::vector<CGDPoint*> Points(const std::vector<int>& indices) const {
        std::vector<CGDPoint*> out;
        for (int i : indices) out.push_back(piece.points[i]);
        return out;
    }
};

TEST_F(SelectTool, AClickTakesTheGradePointAndTheBarsShowIt) {
    h.ClickAt(piece, {1000, 1000});
    EXPECT_EQ(Selected(), Points({3}));
    ASSERT_FALSE(bars.selections.empty());
    EXPECT_EQ(bars.selections.back(), Points({3}));
    EXPECT_EQ(select->GetSelectedCount(), 1);
    CGradeSelectedPoint current;
    ASSERT_EQ(select->GetCurrentPoint(current), 1);
    EXPECT_EQ(current.patternCtrlPoint, piece.ctrl[3]);
    EXPECT_EQ(current.sizeIndex, kSizeM);
}

// Press on one outline point, release on another: the run between them in
// list order, wrapping past the end; plain points of the run are kept but
// do not count as grade points.
TEST_F(SelectTool, PressAndReleaseOnOneOutlineTakeTheRunBetween) {
    struct Case {
        CPoint from, to;
        std::vector<int> expected;
        int count;
    };
    const Case cases[] = {
        {{0, 0}, {1000, 1000}, {0, 1, 2, 3}, 3},
        {{1000, 1000}, {1000, 0}, {3, 4, 0, 1, 2}, 4},
    };
    for (const Case& c : cases) {
        h.Press(piece, c.from);
        EXPECT_TRUE(select->IsRangePending());
        h.Release(piece, c.to);
        std::vector<CGDPoint*> expected;
        for (int i : c.expected) expected.push_back(piece.points[i]);
        std::vector<CGDPoint*> all;
        for (const CGradeSelectedPoint& r : select->GetSelection()) all.push_back(static_cast<CGDPoint*>(r.designElement));
        EXPECT_EQ(all, expected);
        EXPECT_EQ(select->GetSelectedCount(), c.count);
        EXPECT_FALSE(select->IsRangePending());
    }
}

TEST_F(SelectTool, ABandTakesTheSameGradePointsDraggedEitherWay) {
    h.Band(piece, {-100, -100}, {1100, 100});
    const auto forward = Selected();
    EXPECT_EQ(forward, Points({0, 2}));
    h.ClickAt(piece, {3000, 3000});   // empty space: the selection empties
    EXPECT_TRUE(Selected().empty());
    h.Band(piece, {1100, 100}, {-100, -100});
    EXPECT_EQ(Selected(), forward);
    EXPECT_FALSE(h.tool->IsRubberBand());
}

TEST_F(SelectTool, CtrlClickTogglesAPointAndShiftAddsToTheSelection) {
    h.ClickAt(piece, {0, 0});
    h.ClickAt(piece, {0, 1000}, MK_SHIFT);
    EXPECT_EQ(Selected(), Points({0, 4}));
    h.ClickAt(piece, {0, 0}, MK_CONTROL);
    EXPECT_EQ(Selected(), Points({4}));
    h.ClickAt(piece, {1000, 1000}, MK_CONTROL);
    EXPECT_EQ(Selected(), Points({4, 3}));
}

TEST_F(SelectTool, TabStepsEachPointToTheNextGradePointOfItsCurve) {
    h.ClickAt(piece, {0, 0});
    select->OnTabDown();
    EXPECT_EQ(Selected(), Points({2}));   // the plain point is passed over
    select->StepSelection(true);
    EXPECT_EQ(Selected(), Points({0}));
    select->StepSelection(true);
    EXPECT_EQ(Selected(), Points({4}));   // wrapping backwards

    // A curve with a single grade point keeps it.
    CGradedPiece lone = h.AddGradedPiece({{{3000, 0}}, {{4000, 0}, 0}, {{4000, 1000}, 0}});
    h.ClickAt(lone, {3000, 0});
    select->OnTabDown();
    EXPECT_EQ(Selected(), std::vector<CGDPoint*>{lone.points[0]});
}

TEST_F(SelectTool, DeleteTakesTheGradingAwayInOneUndoStep) {
    CGDPoint* corner = piece.points[3];
    corner->SetPosition(kSizeS, {900, 950});
    corner->SetPosition(kSizeL, {1100, 1050});
    h.ClickAt(piece, {1000, 1000});
    select->OnDeleteDown();
    EXPECT_EQ(CGradedHarness::Positions(corner), std::vector<CPoint>(3, CPoint(1000, 1000)));
    ASSERT_EQ(h.UndoSteps(), 1);
    // The undo step keeps the graded sizes.
    const CGDPoint* saved = h.SavedPoint(0, {1000, 1000});
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetPosition(kSizeL), CPoint(1100, 1050));
    // Nothing left to take away: no further step.
    select->OnDeleteDown();
    EXPECT_EQ(h.UndoSteps(), 1);
}

TEST_F(SelectTool, ARightClickTurnsAnOutlinePointIntoAGradePointAndBack) {
    CGPCtrlPoint* corner = piece.ctrl[3];
    h.RightClick(CPoint(5000, 5000));   // nothing there: no change
    EXPECT_EQ(h.UndoSteps(), 0);
    h.tool->OnMouseMove(0, h.At(piece, {1000, 1000}));
    h.tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {1000, 1000}));
    EXPECT_EQ(corner->m_bGraded, 0);
    EXPECT_EQ(h.UndoSteps(), 1);
    h.tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {1000, 1000}));
    EXPECT_EQ(corner->m_bGraded, 1);
    EXPECT_EQ(h.UndoSteps(), 2);
}

// Digits over a selection: the first value is dx, Enter, the second dy,
// Enter; the bar's reference cell shows what is typed, and the bar makes
// every size take it (4 both axes, 1 dx only, 2 dy only).
TEST_F(SelectTool, TypedValuesGoToTheBarAsOneEntry) {
    h.ClickAt(piece, {1000, 1000});
    h.Type("2");
    EXPECT_TRUE(select->IsTyping());
    std::vector<std::string> tips;
    for (const CToolTipText& t : h.tool->PickContext().m_tipTexts) tips.push_back(t.m_strText);
    EXPECT_EQ(tips, (std::vector<std::string>{" dx=2", " dy=?"}));
    h.Enter();
    h.Type("3");
    tips.clear();
    for (const CToolTipText& t : h.tool->PickContext().m_tipTexts) tips.push_back(t.m_strText);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].rfind(" dx=2", 0), 0u);
    EXPECT_GT(tips[0].size(), std::string(" dx=2").size());   // with the unit's name
    EXPECT_EQ(tips[1], " dy=3");
    h.Enter();
    EXPECT_EQ(bars.equalModes, std::vector<int>{4});
    EXPECT_EQ(bars.cellTexts.front(), (std::pair<int, std::string>{1, "2"}));
    EXPECT_EQ(bars.cellTexts.back(), (std::pair<int, std::string>{0, "3"}));
    EXPECT_FALSE(select->IsTyping());

    for (auto [text, mode] : {std::pair{"x5", 1}, std::pair{"Y7", 2}}) {
        bars.equalModes.clear();
        h.Type(text);
        h.Enter();
        EXPECT_EQ(bars.equalModes, std::vector<int>{mode}) << text;
    }
}

TEST_F(SelectTool, TypingWithoutASelectionOrWithOneSizeStartsNoEntry) {
    h.Type("2");
    EXPECT_FALSE(select->IsTyping());
    EXPECT_EQ(select->OnEnterDown(), 0);
    EXPECT_TRUE(bars.cellTexts.empty());
}

// The view resets every tool when undo replaces the style: the tool drops
// its records without following them, and works on the new style.
TEST_F(SelectTool, UndoReplacingTheStyleLeavesNoDanglingSelection) {
    h.Band(piece, {-100, -100}, {1100, 1100});
    ASSERT_EQ(select->GetSelectedCount(), 4);
    h.Press(piece, {3000, 3000});   // a band in progress too
    auto replacement = std::make_unique<CGStyle>();
    replacement->CopyFrom(*h.style);
    h.style = std::move(replacement);   // the old style and its points are freed
    h.host.style = h.style.get();
    select->Reset();
    EXPECT_EQ(select->GetSelectedCount(), 0);
    EXPECT_TRUE(select->GetCandidates().empty());
    EXPECT_FALSE(h.tool->IsRubberBand());
    EXPECT_TRUE(bars.selections.back().empty());
    // Every slot that reads the selection runs on the new style.
    EXPECT_EQ(select->OnTabDown(), 0);
    EXPECT_EQ(select->OnDeleteDown(), 1);
    select->RegroupSelection();
    h.Render();
    CGPattern* copy = h.style->GetPatternAt(0);
    h.tool->OnMouseMove(0, copy->PatternToView({1000, 1000}));
    h.tool->OnLButtonDown(MK_LBUTTON, copy->PatternToView({1000, 1000}));
    h.tool->OnLButtonUp(0, copy->PatternToView({1000, 1000}));
    ASSERT_EQ(select->GetSelectedCount(), 1);
    EXPECT_EQ(select->GetSelection()[0].designElement->GetOwnerPattern(), copy);
}

}  // namespace

namespace {

// Span grading methods on the selection: equal height sets bit 2 on the
// first point and bit 1 on the last (and both on inner points, without the
// shape bits 4 and 8); the same command again takes them away.
TEST_F(SelectTool, EqualHeightAndKeptShapeMarkTheSpansOfTheSelection) {
    for (CGPCtrlPoint* c : piece.ctrl) c->m_nAttr1 = 0;
    h.ClickAt(piece, {1000, 0});
    select->SetEqualHeightGrading();
    EXPECT_EQ(piece.ctrl[2]->m_nAttr1, 3);
    EXPECT_EQ(select->SpanGradingCheck(0), 1);
    select->SetEqualHeightGrading();
    EXPECT_EQ(piece.ctrl[2]->m_nAttr1, 0);

    piece.ctrl[3]->m_nAttr1 = 12;
    h.Band(piece, {900, -100}, {1100, 1100});   // corners 2 and 3
    h.ClickAt(piece, {0, 1000}, MK_SHIFT);       // and 4: three in a row
    ASSERT_EQ(select->GetSelectedCount(), 3);
    select->SetEqualHeightGrading();
    EXPECT_EQ(piece.ctrl[2]->m_nAttr1, kSpanEqualHeightFirst);
    EXPECT_EQ(piece.ctrl[3]->m_nAttr1, kSpanEqualHeightFirst | kSpanEqualHeightLast);
    EXPECT_EQ(piece.ctrl[4]->m_nAttr1, kSpanEqualHeightLast);
    select->SetFixedShapeGrading();
    EXPECT_EQ(piece.ctrl[3]->m_nAttr1, kSpanFixedShapeFirst | kSpanFixedShapeLast);
    EXPECT_EQ(select->SpanGradingCheck(1), 1);
}

TEST_F(SelectTool, PointsOfDifferentElementsTakeNoSpanMethod) {
    CGradedPiece other = h.AddGradedPiece({{{3000, 0}}, {{4000, 0}}, {{4000, 1000}}});
    h.ClickAt(piece, {0, 0});
    h.ClickAt(other, {3000, 0}, MK_SHIFT);
    int s = 0, e = 0;
    EXPECT_EQ(select->GetEndPointAttributes(s, e), 0);
    EXPECT_EQ(select->SpanGradingCheck(0), -1);
    const int before = piece.ctrl[0]->m_nAttr1;
    select->SetEqualHeightGrading();
    EXPECT_EQ(piece.ctrl[0]->m_nAttr1, before);
}

}  // namespace

namespace {

// Shift during a band keeps the points of structure lines shown on the
// piece: an assistant line from corner 0 to a point of its own above the
// top side.
TEST_F(SelectTool, ShiftRestrictsABandToPointsOfAssistantLines) {
    CGDPoint* above = CGradedHarness::AddPiecePoint(piece, {500, -200});
    CGradedHarness::AddAssistantLine(piece, {piece.points[0], above});

    h.Band(piece, {-100, -300}, {1100, 100});
    auto all = Selected();
    std::sort(all.begin(), all.end());
    std::vector<CGDPoint*> expected{piece.points[0], piece.points[2], above};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    h.ClickAt(piece, {3000, 3000});
    h.Band(piece, {-100, -300}, {1100, 100}, MK_SHIFT);
    auto onLines = Selected();
    std::sort(onLines.begin(), onLines.end());
    expected = {piece.points[0], above};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(onLines, expected);
    // With assistant lines hidden the band takes only the outline's points.
    ModelSettings().showAssistantLines = 0;
    h.ClickAt(piece, {3000, 3000});
    h.Band(piece, {-100, -300}, {1100, 100});
    ModelSettings().showAssistantLines = 1;
    EXPECT_EQ(Selected(), Points({0, 2}));
}

// The ends of an open line stay grade points under a right click; a middle
// point turns into a plain point and back.
TEST_F(SelectTool, ARightClickLeavesTheEndsOfAnOpenLineGradePoints) {
    CGDPoint* middle = CGradedHarness::AddPiecePoint(piece, {500, 500});
    CGDPoint* end = CGradedHarness::AddPiecePoint(piece, {500, 800});
    CGPAssistantLine* line = CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {500, 200}), middle, end});
    auto* curve = static_cast<CGDCurve*>(line->GetDesignElement());
    h.tool->OnMouseMove(0, h.At(piece, {500, 800}));
    h.tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {500, 800}));
    EXPECT_EQ(curve->FindCtrlPointAt(end)->isGradePoint, 1);
    EXPECT_EQ(h.UndoSteps(), 0);
    h.tool->OnMouseMove(0, h.At(piece, {500, 500}));
    h.tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {500, 500}));
    EXPECT_EQ(curve->FindCtrlPointAt(middle)->isGradePoint, 0);
    EXPECT_EQ(h.UndoSteps(), 1);
}

}  // namespace

namespace {

// Corners P0 (0,0), P1 (1000,0) raised to (1000,200) in L, P2 (2000,0),
// P4 (0,1000) are grade points; P3 (2000,1000) is a plain point the user
// moved to (2050,1100) in L. Ungrading P1 regrades its own span P0..P2 only:
// P1 follows the chord, P3 keeps its position.
TEST(SelectToolUngrading, UngradingRegradesOnlyThePointsOwnSpan) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}},
                                           {{1000, 0}, 1, {}, {1000, 200}},
                                           {{2000, 0}},
                                           {{2000, 1000}, 0, {}, {2050, 1100}},
                                           {{0, 1000}}});
    h.Use<CTSelect>();
    h.tool->OnMouseMove(0, h.At(piece, {1000, 0}));
    h.tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {1000, 0}));
    ASSERT_EQ(piece.ctrl[1]->m_bGraded, 0);
    EXPECT_EQ(piece.points[1]->GetPosition(kSizeL), CPoint(1000, 0));
    EXPECT_EQ(piece.points[3]->GetPosition(kSizeL), CPoint(2050, 1100));
    EXPECT_EQ(h.UndoSteps(), 1);
}

// Shift with the right button turns a corner into a smooth point and back,
// one undo step each; the grade flag stays.
TEST(SelectToolPointKind, ShiftRightClickSwitchesCornerAndSmooth) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}, {{0, 1000}}});
    h.Use<CTSelect>();
    for (int kind : {CPK_CURVE, CPK_CORNER}) {
        h.tool->OnMouseMove(MK_SHIFT, h.At(piece, {1000, 0}));
        h.tool->OnRButtonDown(MK_RBUTTON | MK_SHIFT, h.At(piece, {1000, 0}));
        EXPECT_EQ(piece.ctrl[1]->m_nKind, kind);
        EXPECT_EQ(piece.ctrl[1]->m_bGraded, 1);
    }
    EXPECT_EQ(h.UndoSteps(), 2);
    EXPECT_EQ(h.host.selected, (std::vector<CGPattern*>{piece.pattern}));
}

// A double click as the view delivers it: press, release, double click,
// release. A double click on a piece off its grade points opens the piece
// information window on that piece alone; one on a grade point keeps the
// point selected and opens nothing.
TEST_F(SelectTool, ADoubleClickOnAPieceOpensItsInformationWindow) {
    struct Case {
        const char* what;
        CPoint at;
        bool opens;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"inside the piece", {500, 500}, true, {}},
        {"outside every piece", {3000, 3000}, false, {}},
        {"on a grade point", {1000, 1000}, false, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.ClickAt(piece, {3000, 3000});
        h.host.frameCommands.clear();
        h.ClickAt(piece, c.at);
        select->OnLButtonDblClk(MK_LBUTTON, h.At(piece, c.at));
        h.Release(piece, c.at);
        EXPECT_EQ(h.host.frameCommands, c.opens ? std::vector<int>{ID_PATTERN_INFO} : std::vector<int>{});
        EXPECT_EQ(Selected(), Points(c.selected));
        if (c.opens) EXPECT_EQ(h.host.selected, (std::vector<CGPattern*>{piece.pattern}));
    }
}

// A click on a piece off its grade points selects the piece alone; a click
// outside every piece selects none; Ctrl on a piece toggles it.
TEST_F(SelectTool, ClicksOffTheGradePointsSelectThePiece) {
    h.ClickAt(piece, {1000, 1000});
    EXPECT_EQ(h.host.selected, (std::vector<CGPattern*>{piece.pattern}));   // the point's piece
    h.ClickAt(piece, {500, 500});
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(h.host.selected, (std::vector<CGPattern*>{piece.pattern}));
    h.ClickAt(piece, {3000, 3000});
    EXPECT_TRUE(h.host.selected.empty());
    h.Press(piece, {500, 500}, MK_CONTROL);
    EXPECT_EQ(h.host.selected, (std::vector<CGPattern*>{piece.pattern}));
    h.Press(piece, {500, 500}, MK_CONTROL);
    EXPECT_TRUE(h.host.selected.empty());
}

}  // namespace
