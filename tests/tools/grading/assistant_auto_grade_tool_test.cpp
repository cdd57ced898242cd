#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "tools/grading/assistant_auto_grade_tool.h"

namespace {

// A piece whose right side moves out to x 2900 (S) and 3100 (L); in L its
// top corner also rises to 2200. Two assistant lines end in P (3000,1000)
// on that side (P is no outline point); a third ends in the corner
// (3000,0) itself.
class AssistantAutoGrade : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CGDPoint* p = nullptr;
    CGPAssistantLine* first = nullptr;
    CGPAssistantLine* second = nullptr;
    CGPAssistantLine* toCorner = nullptr;
    CTAssistantCurveAutoGrade* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece(RightSideGradedPiece());
        p = CGradedHarness::AddPiecePoint(piece, {3000, 1000});
        first = CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1000, 1000}), p});
        second = CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1500, 1500}), p});
        toCorner = CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1000, 300}),
                                                            piece.points[1]});
        tool = h.Use<CTAssistantCurveAutoGrade>();
    }
};

TEST_F(AssistantAutoGrade, FollowModeSetsTheEndAtItsRelativeLengthAlongTheBorderInEverySize) {
    h.tool->OnMouseMove(0, h.At(piece, {2990, 1000}));
    ASSERT_EQ(tool->GetEnds().size(), 2u);   // both lines that end in P
    EXPECT_EQ(tool->GetEnds()[0].border, piece.outline);
    EXPECT_EQ(tool->GetEnds()[0].borderPoint, CPoint(3000, 1000));
    h.ClickAt(piece, {2990, 1000});
    EXPECT_EQ(CGradedHarness::Positions(p), (std::vector<CPoint>{{2900, 1000}, {3000, 1000}, {3100, 1100}}));
    for (CGPAssistantLine* line : {first, second}) {
        CLineEnd start, end;
        line->GetLineParams(start, end);
        EXPECT_EQ(end.kind, 2);
        EXPECT_EQ(end.element, piece.outline);
    }
    ASSERT_EQ(h.UndoSteps(), 1);
    const CGDPoint* saved = h.SavedPoint(0, {3000, 1000});
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(CGradedHarness::Positions(saved), (std::vector<CPoint>(3, CPoint(3000, 1000))));
}

// The third of the line under the cursor chooses the end; in follow mode an
// end on no border falls back to the other end, in free mode it is taken.
TEST_F(AssistantAutoGrade, TheThirdOfTheLineUnderTheCursorChoosesTheEnd) {
    struct Case {
        const char* name;
        bool follow;
        CPoint at;
        std::vector<int> ends;   // the picked end of each record
    };
    const Case cases[] = {
        {"last third", true, {2500, 1000}, {1, 1}},
        {"first third, start on no border", true, {1200, 1000}, {1, 1}},
        {"first third, free", false, {1200, 1000}, {0}},
        {"middle third, free", false, {2000, 1000}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        if (tool->IsFollowMode() != c.follow) {
            tool->OnShiftDown();
            tool->OnShiftUp();
        }
        h.tool->OnMouseMove(0, h.At(piece, c.at));
        std::vector<int> ends;
        for (const CAssistantEndRec& r : tool->GetEnds()) ends.push_back(r.end);
        EXPECT_EQ(ends, c.ends) << c.name;
    }
}

TEST_F(AssistantAutoGrade, FreeModeGivesTheBorderItsOwnCopyOfTheEndPoint) {
    tool->OnShiftDown();
    tool->OnShiftDown();   // key repeat: one switch
    tool->OnShiftUp();
    ASSERT_FALSE(tool->IsFollowMode());
    CGDPoint* corner = piece.points[1];
    h.ClickAt(piece, {2995, 15});
    ASSERT_EQ(h.UndoSteps(), 1);
    EXPECT_NE(piece.ctrl[1]->m_pPoint, corner);   // the outline runs through the copy
    EXPECT_EQ(CGradedHarness::Positions(piece.ctrl[1]->m_pPoint), CGradedHarness::Positions(corner));
    auto* curve = static_cast<CGDCurve*>(toCorner->GetDesignCurve());
    EXPECT_EQ(curve->GetCtrlPointAt(1)->designPoint, corner);   // the line keeps the point
    CLineEnd start, end;
    toCorner->GetLineParams(start, end);
    EXPECT_EQ(end.kind, 1);
    EXPECT_EQ(end.element, nullptr);
}

TEST_F(AssistantAutoGrade, ABandOverTheEndsTiesThemAndAnEmptyClickStartsABand) {
    h.Press(piece, {2800, 800});
    ASSERT_TRUE(tool->IsRubberBand());
    h.Release(piece, {3200, 1200});
    EXPECT_EQ(CGradedHarness::Positions(p), (std::vector<CPoint>{{2900, 1000}, {3000, 1000}, {3100, 1100}}));
    EXPECT_EQ(h.UndoSteps(), 1);
}

}  // namespace

namespace {

// With the base size hidden the end is picked in the first shown size (S),
// which is the reference of the proportional placing; the base size keeps
// its position.
TEST(AssistantAutoGradeHiddenBase, TheFirstShownSizeIsTheReference) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece(RightSideGradedPiece());
    CGDPoint* p = CGradedHarness::AddPiecePoint(piece, {3000, 1000});
    p->SetPosition(kSizeS, CPoint(2900, 1000));
    CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1000, 1000}), p});
    h.style->GetSize(kSizeM)->SetShown(0);
    auto* tool = h.Use<CTAssistantCurveAutoGrade>();
    tool->OnMouseMove(0, h.At(piece, {2895, 1000}));
    ASSERT_EQ(tool->GetEnds().size(), 1u);
    EXPECT_EQ(tool->GetEnds()[0].size, kSizeS);
    h.ClickAt(piece, {2895, 1000});
    EXPECT_EQ(CGradedHarness::Positions(p), (std::vector<CPoint>{{2900, 1000}, {3000, 1000}, {3100, 1100}}));
}

}  // namespace
