#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "tools/grading/aux_point_grade_tool.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

// A piece whose right side moves out to x 2900 (S) and 3100 (L), its top
// right corner up to 2200 in L. An assistant line from (1000,1000) ends in
// P (3000,1000) on the right side, one position in every size.
class AuxPointGrade : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CGDPoint* p = nullptr;
    CGPAssistantLine* line = nullptr;
    CTGradeAssistantCurve* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece(RightSideGradedPiece());
        p = CGradedHarness::AddPiecePoint(piece, {3000, 1000});
        line = CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1000, 1000}), p});
        tool = h.Use<CTGradeAssistantCurve>();
    }
    void Open() {
        tool->OnMouseMove(0, h.At(piece, {2995, 1000}));
        tool->OnLButtonDblClk(0, h.At(piece, {2995, 1000}));
    }
};

// Opening puts the end, off the outline in S and L, at its base-size ratio
// between the grade points around it, ties it to them and shows its
// distance from A in every size.
TEST_F(AuxPointGrade, OpeningTiesTheEndToTheGradePointsAroundIt) {
    Open();
    const CAuxPointGradeState& dlg = tool->GetDialogState();
    ASSERT_EQ(dlg.open, 1);
    EXPECT_EQ(h.host.dialogsShown, (std::vector<int>{kAuxPointGradeDialog}));
    EXPECT_EQ(dlg.anchorA, piece.points[1]);
    EXPECT_EQ(dlg.anchorB, piece.points[2]);
    EXPECT_EQ(CGradedHarness::Positions(p), (std::vector<CPoint>{{2900, 1000}, {3000, 1000}, {3100, 1100}}));
    EXPECT_EQ(dlg.values, (std::vector<double>{1000, 1000, 1100}));
    CLineEnd start, end;
    line->GetLineParams(start, end);
    EXPECT_EQ(end, (CLineEnd{4, piece.outline, piece.points[1], piece.points[2]}));
    EXPECT_EQ(h.UndoSteps(), 1);
}

TEST_F(AuxPointGrade, AppliedDistancesAndRatiosPlaceTheEndAlongTheOutline) {
    Open();
    CAuxPointGradeState& dlg = tool->GetDialogState();
    ASSERT_TRUE(dlg.apply({800, 1000, 1200}));
    EXPECT_EQ(CGradedHarness::Positions(p), (std::vector<CPoint>{{2900, 800}, {3000, 1000}, {3100, 1200}}));
    dlg.mode = 1;
    ASSERT_TRUE(dlg.apply({0.25, 0.5, 2.0}));   // a ratio above 1 lands on B
    EXPECT_EQ(CGradedHarness::Positions(p), (std::vector<CPoint>{{2900, 500}, {3000, 1000}, {3100, 2200}}));
    CLineEnd start, end;
    line->GetLineParams(start, end);
    EXPECT_EQ(end.kind, 8);
    EXPECT_FALSE(dlg.apply({0, 0, 0}));   // all zero: nothing, no step
    EXPECT_EQ(h.UndoSteps(), 3);
}

// "更改定位点" in the distance mode: another outline point becomes A, a click
// on B swaps the two; the line keeps the new points.
TEST_F(AuxPointGrade, ANewPositioningPointReplacesAOrSwapsWithB) {
    Open();
    CAuxPointGradeState& dlg = tool->GetDialogState();
    dlg.anchorPicking = 1;
    h.Press(piece, {0, 0});
    EXPECT_EQ(dlg.anchorA, piece.points[0]);
    EXPECT_EQ(dlg.anchorB, piece.points[2]);
    EXPECT_EQ(dlg.anchorPicking, 0);
    EXPECT_EQ(dlg.values[kSizeM], 4000);
    dlg.anchorPicking = 1;
    h.Press(piece, {3000, 2000});
    EXPECT_EQ(dlg.anchorA, piece.points[2]);
    EXPECT_EQ(dlg.anchorB, piece.points[0]);
    CLineEnd start, end;
    line->GetLineParams(start, end);
    EXPECT_EQ(end.refA, piece.points[2]);
    EXPECT_EQ(end.refB, piece.points[0]);
}

// A line that ends in the outline's corner C (3000,2000): the dialog opens
// with the grade points before and after C; applying gives the line its own
// end point, which moves along the outline while the corner stays.
TEST_F(AuxPointGrade, AnEndSharedWithTheOutlineGetsItsOwnPointWhenApplied) {
    CGPAssistantLine* toCorner =
        CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1000, 1500}), piece.points[2]});
    tool->OnMouseMove(0, h.At(piece, {2995, 1995}));
    ASSERT_EQ(tool->OnLButtonDblClk(0, h.At(piece, {2995, 1995})), 1);
    CAuxPointGradeState& dlg = tool->GetDialogState();
    EXPECT_EQ(dlg.line, toCorner);
    EXPECT_EQ(dlg.anchorA, piece.points[1]);
    EXPECT_EQ(dlg.anchorB, piece.points[3]);
    EXPECT_EQ(dlg.values, (std::vector<double>{2000, 2000, 2200}));
    ASSERT_TRUE(dlg.apply({1800, 2000, 2000}));
    auto* curve = static_cast<CGDCurve*>(toCorner->GetDesignCurve());
    const CGDPoint* end = curve->GetCtrlPointAt(1)->designPoint;
    ASSERT_NE(end, piece.points[2]);
    EXPECT_EQ(CGradedHarness::Positions(end), (std::vector<CPoint>{{2900, 1800}, {3000, 2000}, {3100, 2000}}));
    EXPECT_EQ(CGradedHarness::Positions(piece.points[2]),
              (std::vector<CPoint>{{2900, 2000}, {3000, 2000}, {3100, 2200}}));
}

TEST_F(AuxPointGrade, OnlyTheEndsOfALineOpenTheDialog) {
    CGDPoint* middle = CGradedHarness::AddPiecePoint(piece, {2000, 1500});
    CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {1000, 1500}), middle,
                                             CGradedHarness::AddPiecePoint(piece, {3000, 1500})});
    tool->OnMouseMove(0, h.At(piece, {2000, 1500}));
    EXPECT_EQ(tool->OnLButtonDblClk(0, h.At(piece, {2000, 1500})), 0);
    EXPECT_EQ(tool->GetDialogState().open, 0);
    tool->Deactivate();
}

}  // namespace
