#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "tools/grading/assistant_parallel_grade_tool.h"

namespace {

// A piece whose right side moves out to x 2900 (S) and 3100 (L). A line
// runs from F (1000,1000), which moves to y 900 (S) and 1100 (L), to N
// (3000,1000) on the right side.
class AssistantParallelGrade : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CGDPoint* far = nullptr;
    CGDPoint* nearEnd = nullptr;
    CGPAssistantLine* line = nullptr;
    CTAssistantCurveParallelGrade* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}},
                                  {{3000, 0}, 1, {2900, 0}, {3100, 0}},
                                  {{3000, 2000}, 1, {2900, 2000}, {3100, 2000}},
                                  {{0, 2000}}});
        far = CGradedHarness::AddPiecePoint(piece, {1000, 1000});
        far->SetPosition(kSizeS, CPoint(1000, 900));
        far->SetPosition(kSizeL, CPoint(1000, 1100));
        nearEnd = CGradedHarness::AddPiecePoint(piece, {3000, 1000});
        line = CGradedHarness::AddAssistantLine(piece, {far, nearEnd});
        tool = h.Use<CTAssistantCurveParallelGrade>();
    }
};

TEST_F(AssistantParallelGrade, TheLineKeepsItsShapeThroughItsFarEndAndItsNearEndMeetsTheBorder) {
    h.ClickAt(piece, {2000, 1000});
    ASSERT_EQ(tool->GetLines().size(), 1u);
    EXPECT_EQ(tool->GetStep(), 1);
    h.ClickAt(piece, {3000, 500});   // the border
    EXPECT_EQ(CGradedHarness::Positions(nearEnd), (std::vector<CPoint>{{2900, 900}, {3000, 1000}, {3100, 1100}}));
    EXPECT_EQ(CGradedHarness::Positions(far), (std::vector<CPoint>{{1000, 900}, {1000, 1000}, {1000, 1100}}));
    ASSERT_EQ(h.UndoSteps(), 1);
    const CGDPoint* saved = h.SavedPoint(0, {3000, 1000});
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(CGradedHarness::Positions(saved), (std::vector<CPoint>(3, CPoint(3000, 1000))));
    EXPECT_EQ(tool->GetStep(), 0);
}

// A line that ends in an outline corner gets its own copy of that point:
// the outline keeps its shape, the line's end follows the border (in size
// S the ray runs past the border and the line's own crossing counts).
TEST_F(AssistantParallelGrade, ALineEndingInABorderPointGetsItsOwnCopy) {
    CGDPoint* start = CGradedHarness::AddPiecePoint(piece, {1000, 1500});
    start->SetPosition(kSizeL, CPoint(1000, 1300));
    CGPAssistantLine* toCorner = CGradedHarness::AddAssistantLine(piece, {start, piece.points[2]});
    h.ClickAt(piece, {2000, 1750});
    ASSERT_EQ(tool->GetLines(), (std::vector<CGPAssistantLine*>{toCorner}));
    h.ClickAt(piece, {3000, 500});
    EXPECT_EQ(CGradedHarness::Positions(piece.points[2]),
              (std::vector<CPoint>{{2900, 2000}, {3000, 2000}, {3100, 2000}}));
    auto* curve = static_cast<CGDCurve*>(toCorner->GetDesignCurve());
    const CGDPoint* end = curve->GetCtrlPointAt(1)->designPoint;
    ASSERT_NE(end, piece.points[2]);
    EXPECT_EQ(CGradedHarness::Positions(end), (std::vector<CPoint>{{2900, 1975}, {3000, 2000}, {3100, 1825}}));
}

TEST_F(AssistantParallelGrade, ABandOverLinesOfTwoPiecesSelectsNothing) {
    h.Band(piece, {1500, 800}, {2500, 1200});
    EXPECT_EQ(tool->GetLines(), (std::vector<CGPAssistantLine*>{line}));
    EXPECT_EQ(tool->GetStep(), 1);
    tool->UndoStep();
    CGradedPiece other = h.AddGradedPiece({{{5000, 0}}, {{7000, 0}}, {{7000, 2000}}, {{5000, 2000}}});
    CGradedHarness::AddAssistantLine(other, {CGradedHarness::AddPiecePoint(other, {5500, 1000}),
                                             CGradedHarness::AddPiecePoint(other, {6500, 1000})});
    h.Band(piece, {1500, 800}, {6000, 1200});
    EXPECT_TRUE(tool->GetLines().empty());
    EXPECT_EQ(tool->GetStep(), 0);
}

}  // namespace
