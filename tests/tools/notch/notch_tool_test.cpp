// The notch tool on a graded rectangle S 900 x 500, M 1000 x 500 (base),
// L 1200 x 500: notches at a click keep their share of the span in every
// size, a typed distance holds in every size, a control point clicked twice
// takes a notch, corner mode adds corner notches by the thirds of a span,
// a band with the right button notches every span 10 mm from its nearer
// end. Each placement is one undo step; Esc and refused input leave nothing.
#include <gtest/gtest.h>

#include "../grading/graded_fixture.h"
#include "model/marks/notch.h"
#include "tools/adjust/modify_notch.h"
#include "tools/notch/notch_line_ends.h"
#include "tools/notch/notch_placement.h"
#include "tools/notch/notch_tool.h"

namespace {

// A seam allowance of 10 mm on both sides of every corner.
void GiveNotchTestSeam(const CGradedPiece& piece) {
    for (CGPCtrlPoint* cp : piece.ctrl) cp->SetSeamRec(std::make_unique<CGPSeamRec>(cp, 100, 100, 1, 0, 0, 0, nullptr));
}

class NotchToolTest : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CTNotch* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}},
                                  {{1000, 0}, 1, {900, 0}, {1200, 0}},
                                  {{1000, 500}, 1, {900, 500}, {1200, 500}},
                                  {{0, 500}}},
                                 CPK_SEGMENT_END);
        tool = h.Use<CTNotch>();
    }
    std::vector<CGPNotchBase*> Notches() const {
        std::vector<CGPNotchBase*> out;
        for (int i = 0; i < piece.pattern->GetElementCount(); ++i)
            if (piece.pattern->GetElementAt(i)->GetType() == kNotch)
                out.push_back(static_cast<CGPNotchBase*>(piece.pattern->GetElementAt(i)));
        return out;
    }
};

}  // namespace

TEST_F(NotchToolTest, AClickOnASpanMeasuresFromTheNearerEndInEverySize) {
    struct Case {
        int x;
        int corner;   // the reference corner
        std::vector<int> distances;   // S, M, L
    };
    const Case cases[] = {
        {300, 0, {270, 300, 360}},
        {500, 0, {450, 500, 600}},      // the middle: from the first end, positive
        {800, 1, {-180, -200, -240}},   // nearer the end: backwards from it
    };
    int count = 0;
    for (const Case& c : cases) {
        h.ClickAt(piece, {c.x, 0});
        const auto notches = Notches();
        ASSERT_EQ(static_cast<int>(notches.size()), ++count) << c.x;
        const CGPNotchBase::Placement p = notches.back()->GetPlacement();
        EXPECT_EQ(p.mode, kNotchAtDistance);
        EXPECT_EQ(p.curve, piece.outline);
        EXPECT_EQ(p.point1, piece.points[static_cast<std::size_t>(c.corner)]) << c.x;
        EXPECT_EQ(p.distances, c.distances) << c.x;
        EXPECT_EQ(h.UndoSteps(), count);
        // Each size's mark lies on that size's top edge at its distance.
        for (int s = 0; s < 3; ++s) {
            CShapePointsList marks;
            ASSERT_TRUE(notches.back()->GetOutline2(s, marks));
            ASSERT_FALSE(marks.empty());
            const int from = c.corner ? (s == 0 ? 900 : s == 1 ? 1000 : 1200) : 0;
            EXPECT_EQ(marks[0].m_ptBase, CPoint(from + c.distances[static_cast<std::size_t>(s)], 0)) << s;
        }
    }
    // The undo step holds the style before the notch.
    EXPECT_EQ(h.host.undoSteps[0]->GetPatternAt(0)->GetElementCount(), 1);
    EXPECT_EQ(tool->GetStep(), 0);
}

TEST_F(NotchToolTest, ATypedDistanceHoldsInEverySizeAndStaysForTheNextClick) {
    ToolSettings().lengthUnit = 3;   // mm
    h.Type("30");
    h.ClickAt(piece, {800, 0});
    h.ClickAt(piece, {100, 500});    // the bottom span runs from (1000, 500) to (0, 500)
    const auto notches = Notches();
    ASSERT_EQ(notches.size(), 2u);
    EXPECT_EQ(notches[0]->GetPlacement().distances, (std::vector<int>{-300, -300, -300}));
    EXPECT_EQ(notches[0]->GetPlacement().point1, piece.points[1]);
    EXPECT_EQ(notches[1]->GetPlacement().distances, (std::vector<int>{-300, -300, -300}));
    EXPECT_EQ(notches[1]->GetPlacement().point1, piece.points[3]);
    EXPECT_EQ(h.UndoSteps(), 2);
    EXPECT_EQ(tool->GetTypedText(), "30");
    h.Esc();
    EXPECT_TRUE(tool->GetTypedText().empty());
}

TEST_F(NotchToolTest, TheSameControlPointTwicePutsANotchOnIt) {
    h.ClickAt(piece, {1000, 500});
    EXPECT_EQ(tool->GetStep(), 1);
    EXPECT_EQ(tool->CanUndoStep(), 1);
    h.ClickAt(piece, {1000, 500});
    auto notches = Notches();
    ASSERT_EQ(notches.size(), 1u);
    EXPECT_EQ(notches[0]->GetPlacement().point1, piece.points[2]);
    EXPECT_EQ(notches[0]->GetPlacement().distances, (std::vector<int>{0, 0, 0}));
    CShapePointsList marks;
    ASSERT_TRUE(notches[0]->GetOutline2(kSizeL, marks));
    EXPECT_EQ(marks[0].m_ptBase, CPoint(1200, 500));
    EXPECT_EQ(h.UndoSteps(), 1);
    // Another control point second: nothing placed, back to the start.
    h.ClickAt(piece, {0, 0});
    h.ClickAt(piece, {0, 500});
    EXPECT_EQ(Notches().size(), 1u);
    EXPECT_EQ(tool->GetStep(), 0);
    // Esc after the first point: nothing changes.
    h.ClickAt(piece, {0, 0});
    h.Esc();
    EXPECT_EQ(tool->GetStep(), 0);
    EXPECT_EQ(Notches().size(), 1u);
    EXPECT_EQ(h.UndoSteps(), 1);
}

TEST_F(NotchToolTest, CornerModeAddsCornerNotchesByTheThirdsOfTheSpan) {
    GiveNotchTestSeam(piece);
    tool->OnShiftDown();
    tool->OnShiftDown();   // auto-repeat toggles once
    tool->OnShiftUp();
    ASSERT_EQ(tool->GetMode(), 1);
    struct Case {
        int x;
        std::vector<std::pair<int, int>> added;   // (corner, side)
        int undoSteps;
    };
    const Case cases[] = {
        {100, {{0, 0}}, 1},
        {100, {}, 1},          // the same corner again: nothing, no step
        {500, {{1, 1}}, 2},    // the middle: both ends, the start one exists
        {900, {}, 2},
    };
    std::size_t before = 0;
    for (const Case& c : cases) {
        h.ClickAt(piece, {c.x, 0});
        const auto notches = Notches();
        ASSERT_EQ(notches.size(), before + c.added.size()) << c.x;
        for (std::size_t i = 0; i < c.added.size(); ++i) {
            const CGPNotchBase::Placement p = notches[before + i]->GetPlacement();
            EXPECT_EQ(p.mode, kNotchAtCorner);
            EXPECT_EQ(p.point1, piece.points[static_cast<std::size_t>(c.added[i].first)]);
            EXPECT_EQ(p.reverse, c.added[i].second);
        }
        before = notches.size();
        EXPECT_EQ(h.UndoSteps(), c.undoSteps) << c.x;
    }
    // The mode survives a reset; Shift again switches back.
    tool->Reset();
    EXPECT_EQ(tool->GetMode(), 1);
    tool->OnShiftDown();
    tool->OnShiftUp();
    EXPECT_EQ(tool->GetMode(), 0);
}

// With plain corners the outline is one closed span: notches measure from
// its first point, forward or backwards, whichever way is shorter.
TEST(NotchClosedSpan, MeasuresFromTheOutlinesFirstPointEitherWay) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}},
                                           {{1000, 0}, 1, {900, 0}, {1200, 0}},
                                           {{1000, 500}, 1, {900, 500}, {1200, 500}},
                                           {{0, 500}}});
    h.Use<CTNotch>();
    struct Case {
        CPoint at;
        std::vector<int> distances;
        CPoint baseMark;
    };
    const Case cases[] = {
        {{800, 0}, {747, 800, 907}, {800, 0}},
        {{0, 100}, {-93, -100, -113}, {0, 100}},
    };
    for (const Case& c : cases) {
        h.ClickAt(piece, c.at);
        const auto* notch = static_cast<CGPNotchBase*>(piece.pattern->GetElementAt(piece.pattern->GetElementCount() - 1));
        ASSERT_EQ(notch->GetType(), kNotch);
        EXPECT_EQ(notch->GetPlacement().point1, piece.points[0]);
        EXPECT_EQ(notch->GetPlacement().distances, c.distances);
        CShapePointsList marks;
        ASSERT_TRUE(const_cast<CGPNotchBase*>(notch)->GetOutline2(kSizeM, marks));
        EXPECT_EQ(marks[0].m_ptBase, c.baseMark);
    }
}

TEST(NotchCornerRule, OnlyCornersBetween45And135DegreesTakeCornerNotches) {
    CGradedHarness h;
    // A right angle at (0, 0), a nearly straight point at (500, 0).
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{500, 0}}, {{1000, 20}}, {{1000, 500}}, {{0, 500}}});
    // Without a seam allowance no corner takes one.
    EXPECT_FALSE(CanAddCornerNotch(piece.pattern, kSizeM, piece.points[0], 0));
    GiveNotchTestSeam(piece);
    EXPECT_TRUE(CanAddCornerNotch(piece.pattern, kSizeM, piece.points[0], 0));
    EXPECT_TRUE(CanAddCornerNotch(piece.pattern, kSizeM, piece.points[0], 1));
    EXPECT_FALSE(CanAddCornerNotch(piece.pattern, kSizeM, piece.points[1], 0));
    EXPECT_FALSE(CanAddCornerNotch(piece.pattern, kSizeM, nullptr, 0));
    // No seam on the side asked for: none there.
    piece.ctrl[0]->m_pSeamRec->m_nWidthOut = 0;
    EXPECT_FALSE(CanAddCornerNotch(piece.pattern, kSizeM, piece.points[0], 0));
    EXPECT_TRUE(CanAddCornerNotch(piece.pattern, kSizeM, piece.points[0], 1));
}

TEST_F(NotchToolTest, ABandAndTheRightButtonNotchEverySpanTenMillimetresFromItsNearerEnd) {
    h.Band(piece, {200, -50}, {800, 50});   // catches the top span only
    ASSERT_EQ(tool->GetSelectedSpans().size(), 1u);
    EXPECT_TRUE(Notches().empty());
    tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {500, 250}));
    tool->OnRButtonUp(0, h.At(piece, {500, 250}));
    const auto notches = Notches();
    ASSERT_EQ(notches.size(), 1u);
    EXPECT_EQ(notches[0]->GetPlacement().distances, (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(h.UndoSteps(), 1);
    EXPECT_TRUE(tool->GetSelectedSpans().empty());
    // A band over the span's far part measures from its last corner.
    h.Band(piece, {900, 50}, {700, -50});
    tool->OnRButtonDown(MK_RBUTTON, h.At(piece, {500, 250}));
    ASSERT_EQ(Notches().size(), 2u);
    EXPECT_EQ(Notches()[1]->GetPlacement().point1, piece.points[1]);
    EXPECT_EQ(Notches()[1]->GetPlacement().distances, (std::vector<int>{-100, -100, -100}));
    EXPECT_EQ(h.UndoSteps(), 2);
    // A band selection dropped with Esc leaves nothing.
    h.Band(piece, {-50, -50}, {1050, 50});
    h.Esc();
    EXPECT_TRUE(tool->GetSelectedSpans().empty());
    EXPECT_EQ(h.UndoSteps(), 2);
}

TEST_F(NotchToolTest, AClickOnANotchHandsItToTheNotchAdjustTool) {
    CTModifyNotch adjust(&h.host);
    h.host.toolTable[13] = &adjust;
    h.ClickAt(piece, {300, 0});
    ASSERT_EQ(Notches().size(), 1u);
    h.Press(piece, {300, 0});
    EXPECT_EQ(tool->GetSubTool(), &adjust);
    EXPECT_EQ(adjust.GetOwnerTool(), tool);
    h.Esc();
    EXPECT_EQ(tool->GetSubTool(), nullptr);
    EXPECT_EQ(Notches().size(), 1u);
    EXPECT_EQ(h.UndoSteps(), 1);
}

// Spans selected, a first control point chosen or a band open when undo
// replaces the style: the reset lets go of the old style (the sanitizers
// see any later use of it) and the tool works on the new one.
TEST(NotchToolReset, SelectionsLetGoOfTheReplacedStyle) {
    for (int stage = 0; stage < 3; ++stage) {
        CGradedHarness h;
        CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 500}}, {{0, 500}}}, CPK_SEGMENT_END);
        auto* tool = h.Use<CTNotch>();
        if (stage == 0) h.Band(piece, {200, -50}, {800, 50});
        if (stage == 1) h.ClickAt(piece, {0, 0});
        if (stage == 2) {
            h.Press(piece, {3000, 3000});
            tool->OnMouseMove(MK_LBUTTON, h.At(piece, {3500, 3500}));
        }
        auto replacement = std::make_unique<CGStyle>();
        replacement->CopyFrom(*h.style);
        h.style = std::move(replacement);
        h.host.style = h.style.get();
        tool->Reset();
        EXPECT_TRUE(tool->GetSelectedSpans().empty());
        EXPECT_EQ(tool->GetStep(), 0);
        CGPattern* copy = h.style->GetPatternAt(0);
        h.Render();
        tool->OnRButtonDown(MK_RBUTTON, copy->PatternToView({500, 0}));
        tool->OnMouseMove(0, copy->PatternToView({300, 0}));
        tool->OnLButtonDown(MK_LBUTTON, copy->PatternToView({300, 0}));
        tool->OnLButtonUp(0, copy->PatternToView({300, 0}));
        h.Render();
        int notches = 0;
        for (int i = 0; i < copy->GetElementCount(); ++i) notches += copy->GetElementAt(i)->GetType() == kNotch;
        EXPECT_EQ(notches, 1) << stage;
    }
}

// Distance notches on an inner outline face the other way: the default
// angle plus 180, brought into 0..360 (360 itself stays); notches on
// control points and corners keep the default angle.
TEST(NotchDefaultShape, InnerOutlinesTurnDistanceNotchesHalfATurn) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 500}}, {{0, 500}}});
    auto* inner = static_cast<CGPCurve*>(piece.pattern->AddElement(std::make_unique<CGPInnerOutline>(piece.pattern)));
    struct Case {
        bool inner, byDistance;
        double angle, expected;
    };
    const Case cases[] = {
        {false, true, 200, 200}, {true, true, 200, 20}, {true, true, 180, 360},
        {true, true, -270, 270}, {true, false, 200, 200},
    };
    for (const Case& c : cases) {
        CToolNotchDefaults defaults;
        defaults.angle = c.angle;
        defaults.depth = 40000;   // 4 mm
        CGPNotch notch(piece.pattern);
        notch.SetPlacement0(c.inner ? inner : static_cast<CGPCurve*>(piece.outline), piece.points[0], 0, 1, 0, 0);
        ApplyNotchDefaultShape(notch, defaults, 10, c.byDistance);
        EXPECT_DOUBLE_EQ(notch.GetShapeParams().angle, c.expected) << c.inner << " " << c.angle;
        EXPECT_EQ(notch.GetShapeParams().depth, 40);
    }
}

// An assistant line x = 300 from inside the piece to just beyond its top
// edge: a click at its end notches the outline where the line meets it,
// 300 from the nearest grade point in every size; the line keeps its own
// end-notch flags; the same end again adds nothing.
TEST_F(NotchToolTest, AClickAtAnAssistantLineEndNotchesTheOutlineThere) {
    CGDPoint* inside = CGradedHarness::AddPiecePoint(piece, {300, 250});
    CGDPoint* beyond = CGradedHarness::AddPiecePoint(piece, {300, -20});
    CGPAssistantLine* line = CGradedHarness::AddAssistantLine(piece, {inside, beyond});
    h.ClickAt(piece, {300, -20});
    auto notches = Notches();
    ASSERT_EQ(notches.size(), 1u);
    const CGPNotchBase::Placement p = notches.back()->GetPlacement();
    EXPECT_EQ(p.curve, piece.outline);
    EXPECT_EQ(p.point1, piece.points[0]);
    EXPECT_EQ(p.distances, (std::vector<int>{300, 300, 300}));
    int atStart = -1, atEnd = -1, command = 0, kind = 0, depth = 0, width = 0;
    line->GetEndNotches(atStart, atEnd, command, kind, depth, width);
    EXPECT_EQ(atStart, 0);
    EXPECT_EQ(atEnd, 0);
    EXPECT_EQ(h.UndoSteps(), 1);
    // The same end again: a notch already sits there in every size.
    EXPECT_EQ(AddNotchAtLineEnd({line, 1}, ToolSettings().notch), nullptr);
    EXPECT_EQ(Notches().size(), 1u);
}

// A symmetric piece folded along its top edge: the fold takes no notch, by
// a click or by a band; the other edges do.
TEST_F(NotchToolTest, TheFoldOfASymmetricPieceTakesNoNotch) {
    piece.pattern->SetSymmetryAxis(piece.points[0], piece.points[1]);
    h.ClickAt(piece, {300, 0});
    EXPECT_TRUE(Notches().empty());
    EXPECT_EQ(h.UndoSteps(), 0);
    h.Band(piece, {200, -50}, {800, 50});
    EXPECT_TRUE(tool->GetSelectedSpans().empty());
    h.ClickAt(piece, {1000, 300});
    EXPECT_EQ(Notches().size(), 1u);
}

// Delete over the end notch an assistant line draws itself clears that
// end's notch alone, in one undo step; elsewhere it changes nothing.
TEST_F(NotchToolTest, DeleteRemovesTheAssistantLineEndNotchUnderTheCursor) {
    CGDPoint* inside = CGradedHarness::AddPiecePoint(piece, {300, 250});
    CGDPoint* beyond = CGradedHarness::AddPiecePoint(piece, {300, -20});
    CGPAssistantLine* line = CGradedHarness::AddAssistantLine(piece, {inside, beyond});
    line->SetEndNotches(1, 1, 0, 1, 50, 35);
    line->SetModified(-1);
    h.Move(piece.pattern->PatternToModel({700, 250}));
    tool->OnDeleteDown();
    EXPECT_EQ(h.UndoSteps(), 0);
    tool->OnMouseMove(0, h.At(piece, {300, 10}));
    tool->OnDeleteDown();
    tool->OnDeleteUp();
    int atStart = -1, atEnd = -1, command = 0, kind = 0, depth = 0, width = 0;
    line->GetEndNotches(atStart, atEnd, command, kind, depth, width);
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(atEnd, 0);
    EXPECT_EQ(depth, 50);
    EXPECT_EQ(h.UndoSteps(), 1);
}
