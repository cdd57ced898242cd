// The line grading tool on the three-size fixture: drawing grade lines,
// picking them, intermediate points, the reference point, clearing, and
// grading a piece by its lines, each change one undo step.
#include <gtest/gtest.h>

#include "../grading/graded_fixture.h"
#include "model/grade_records.h"
#include "tools/rulegrade/line_grade_compute.h"
#include "tools/rulegrade/line_grade_pieces.h"
#include "tools/rulegrade/line_grade_tool.h"

namespace {

// A 3000 x 2000 rectangle, every corner a grade point, base positions in every size.
std::vector<CFixturePoint> LgRectangle() { return {{{0, 0}}, {{3000, 0}}, {{3000, 2000}}, {{0, 2000}}}; }

class LineGradeToolTest : public ::testing::Test, public CGradedHarness {
public:
    CGradedPiece piece;
    CTLineGrade* lg = nullptr;

    LineGradeToolTest() {
        piece = AddGradedPiece(LgRectangle());
        lg = Use<CTLineGrade>();
    }
    void Click(CPoint p, unsigned flags = 0) { ClickAt(piece, p, flags); }
    void RightClick(CPoint p) {
        tool->OnMouseMove(0, At(piece, p));
        tool->OnRButtonDown(MK_RBUTTON, At(piece, p));
        tool->OnRButtonUp(0, At(piece, p));
    }
    // A vertical grade line through x = 1500, drawn from outside to outside.
    CGLineGrade* DrawVerticalLine() {
        lg->SetMode(kLineGradeInputVertical);
        Click({1500, -1000});
        Click({1500, 3000});
        RightClick({1500, 3000});
        return piece.pattern->GetLineGradeCount() ? piece.pattern->GetLineGradeAt(0) : nullptr;
    }
    // L spreads by amount, S by -amount.
    static void GiveAmounts(CGLineGrade* line, int amount) {
        std::vector<CPointKind> values(3);
        values[kSizeS] = {{-amount, -amount}, -amount};
        values[kSizeL] = {{amount, amount}, amount};
        line->Set(line->GetPoints(), values, line->GetMode());
    }
};

}  // namespace

TEST_F(LineGradeToolTest, DrawsALineAcrossThePieceInOneUndoStep) {
    CGLineGrade* line = DrawVerticalLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(piece.pattern->GetLineGradeCount(), 1);
    ASSERT_EQ(line->GetPoints().size(), 2u);
    EXPECT_EQ(line->GetPoints()[0].point, CPoint(1500, -1000));
    EXPECT_EQ(line->GetPoints()[1].point, CPoint(1500, 3000));
    EXPECT_EQ(line->GetPoints()[0].flag, 1);
    EXPECT_EQ(line->GetPoints()[1].flag, 1);
    EXPECT_EQ(line->GetMode(), kLineGradeVertical);
    EXPECT_EQ(line->GetSizeValues(), std::vector<CPointKind>(3));
    EXPECT_EQ(host.undoSteps.size(), 1u);
    EXPECT_TRUE(lg->GetInput().empty());
}

TEST_F(LineGradeToolTest, InputSnapsToTheAxisWithinFifteenDegrees) {
    lg->SetMode(kLineGradeInputAny);
    Click({1500, -1000});
    Click({1700, 3000});   // 2.9 degrees off the vertical
    ASSERT_EQ(lg->GetInput().size(), 2u);
    EXPECT_EQ(LineGradeInputToModel(lg->GetInput()[1]), CPoint(1500, 3000));
    Click({3500, 3500}, MK_CONTROL);   // Ctrl: where the cursor is
    ASSERT_EQ(lg->GetInput().size(), 3u);
    EXPECT_EQ(LineGradeInputToModel(lg->GetInput()[2]), CPoint(3500, 3500));
}

TEST_F(LineGradeToolTest, UnfinishedOrMissingInputLeavesNoTrace) {
    lg->SetMode(kLineGradeInputVertical);
    Click({1500, -1000});
    Click({1500, -1000});   // the same place: refused
    EXPECT_EQ(lg->GetInput().size(), 1u);
    tool->OnMouseMove(0, At(piece, {1500, 3000}));
    EXPECT_EQ(tool->OnRButtonDown(MK_RBUTTON, At(piece, {1500, 3000})), 0);
    EXPECT_EQ(lg->CanUndoStep(), 1);
    tool->Cancel();
    EXPECT_TRUE(lg->GetInput().empty());
    // A line that ends inside the piece crosses its outline once.
    Click({1500, -1000});
    Click({1500, 1000});
    RightClick({1500, 1000});
    EXPECT_EQ(piece.pattern->GetLineGradeCount(), 0);
    EXPECT_TRUE(host.undoSteps.empty());
}

TEST_F(LineGradeToolTest, ControlPointEndsReachFiftyMillimetresOut) {
    lg->SetMode(kLineGradeInputHorizontal);
    Click({0, 0});       // the top left corner
    Click({3000, 2000}); // the bottom right corner: the line runs through the piece
    RightClick({3000, 2000});
    ASSERT_EQ(piece.pattern->GetLineGradeCount(), 1);
    const auto& points = piece.pattern->GetLineGradeAt(0)->GetPoints();
    // Along the line's first (last) millimetre, whose direction is rounded
    // to whole units: (8, 6).
    EXPECT_EQ(points.front().point, CPoint(-400, -300));
    EXPECT_EQ(points.back().point, CPoint(3400, 2300));
}

TEST_F(LineGradeToolTest, SelectingTakesTheLineAndItsPiece) {
    CGLineGrade* line = DrawVerticalLine();
    lg->SetMode(kLineGradeSelect);
    Click({1500, 1000});
    ASSERT_EQ(lg->GetSelectedLines(), std::vector<CGLineGrade*>{line});
    EXPECT_EQ(host.selected, std::vector<CGPattern*>{piece.pattern});
    EXPECT_EQ(lg->UndoStep(), 1);
    EXPECT_TRUE(lg->GetSelectedLines().empty());
    // A band over the line adds it; a click on empty space empties the selection.
    Band(piece, {1000, 500}, {2000, 1500});
    EXPECT_EQ(lg->GetSelectedLines().size(), 1u);
    Click({500, 500});
    EXPECT_TRUE(lg->GetSelectedLines().empty());
    // Delete over the line removes it in one undo step.
    const std::size_t steps = host.undoSteps.size();
    tool->OnMouseMove(0, At(piece, {1500, 1000}));
    EXPECT_EQ(tool->OnDeleteDown(), 1);
    EXPECT_EQ(piece.pattern->GetLineGradeCount(), 0);
    EXPECT_EQ(host.undoSteps.size(), steps + 1);
}

TEST_F(LineGradeToolTest, IntermediatePointsAreInsertedToggledAndDeleted) {
    CGLineGrade* line = DrawVerticalLine();
    lg->SetMode(kLineGradeMiddlePoint);
    Click({1500, 1000});
    ASSERT_EQ(line->GetPoints().size(), 3u);
    EXPECT_EQ(line->GetPoints()[1].point, CPoint(1500, 1000));
    EXPECT_EQ(line->GetPoints()[1].flag, 1);
    Click({1500, 1000});
    EXPECT_EQ(line->GetPoints()[1].flag, 0);
    Click({1500, -1000});   // an end: nothing
    EXPECT_EQ(line->GetPoints()[0].flag, 1);
    Click({1500, 1000});
    tool->OnMouseMove(0, At(piece, {1500, 1000}));
    tool->OnDeleteDown();
    EXPECT_EQ(line->GetPoints().size(), 2u);
    EXPECT_EQ(host.undoSteps.size(), 5u);   // the line, three clicks that changed it, the deletion
}

TEST_F(LineGradeToolTest, GradingSpreadsTheSidesApart) {
    CGLineGrade* line = DrawVerticalLine();
    GiveAmounts(line, 200);
    lg->SetMode(kLineGradeSelect);
    Click({1500, 1000});
    const std::size_t steps = host.undoSteps.size();
    lg->GradeSelected(CLineGradeOptions());
    EXPECT_EQ(host.undoSteps.size(), steps + 1);
    EXPECT_EQ(Positions(piece.points[0]), (std::vector<CPoint>{{100, 0}, {0, 0}, {-100, 0}}));
    EXPECT_EQ(Positions(piece.points[2]), (std::vector<CPoint>{{2900, 2000}, {3000, 2000}, {3100, 2000}}));
    // The selection stays for the bar.
    EXPECT_EQ(lg->GetSelectedLines().size(), 1u);
    // Grading again from the base size gives the same positions.
    lg->GradeSelected(CLineGradeOptions());
    EXPECT_EQ(Positions(piece.points[1]), (std::vector<CPoint>{{2900, 0}, {3000, 0}, {3100, 0}}));
}

TEST_F(LineGradeToolTest, TheReferencePointKeepsItsSideStill) {
    CGLineGrade* line = DrawVerticalLine();
    GiveAmounts(line, 200);
    lg->SetMode(kLineGradeReference);
    Click({500, 1000});
    ASSERT_NE(piece.pattern->GetGradeReferenceLine(), nullptr);
    // A second click moves the same point.
    Click({600, 1000});
    const auto* ref = static_cast<const CGDPoint*>(piece.pattern->GetGradeReferenceLine());
    EXPECT_EQ(ref->GetPosition(kSizeM), CPoint(600, 1000));
    lg->SetMode(kLineGradeSelect);
    Click({1500, 1000});
    lg->GradeSelected(CLineGradeOptions());
    EXPECT_EQ(Positions(piece.points[0]), (std::vector<CPoint>{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Positions(piece.points[1]), (std::vector<CPoint>{{2800, 0}, {3000, 0}, {3200, 0}}));
    // A click on the reference point takes it away.
    lg->SetMode(kLineGradeReference);
    Click({600, 1000});
    EXPECT_EQ(piece.pattern->GetGradeReferenceLine(), nullptr);
}

TEST_F(LineGradeToolTest, NothingToGradeRecordsNothing) {
    DrawVerticalLine();
    const std::size_t steps = host.undoSteps.size();
    lg->GradeSelected(CLineGradeOptions());   // no line picked
    CLineGradeOptions none;
    none.openAssistantLines = none.closedAssistantLines = none.outlines = none.buttonholes = none.drillHoles = 0;
    none.allPatterns = 1;
    lg->GradeSelected(none);
    EXPECT_EQ(host.undoSteps.size(), steps);
}

TEST_F(LineGradeToolTest, ClearingAsksFirst) {
    DrawVerticalLine();
    host.messageAnswers = {7};   // No
    lg->ClearWorkAreaGradeLines();
    EXPECT_EQ(piece.pattern->GetLineGradeCount(), 1);
    host.messageAnswers = {6};   // Yes
    lg->ClearWorkAreaGradeLines();
    EXPECT_EQ(piece.pattern->GetLineGradeCount(), 0);
    EXPECT_EQ(host.undoSteps.size(), 2u);
    host.messageAnswers = {6};
    lg->ClearWorkAreaGradeLines();   // nothing left: no question
    EXPECT_EQ(host.messageAnswers.size(), 1u);
}

// An assistant line across the piece through two outline corners: with
// assistant lines left out of line grading it gets its own copies of the
// corners and keeps its place; with them in it follows the corners.
TEST_F(LineGradeToolTest, LeftOutElementsKeepTheirOwnCopyOfSharedPoints) {
    for (const int withLines : {0, 1}) {
        CGradedHarness h;
        CGradedPiece p = h.AddGradedPiece(LgRectangle());
        CGPAssistantLine* across = CGradedHarness::AddAssistantLine(p, {p.points[0], p.points[2]});
        auto* tool = h.Use<CTLineGrade>();
        tool->SetMode(kLineGradeInputVertical);
        h.ClickAt(p, {1500, -1000});
        h.ClickAt(p, {1500, 3000});
        h.tool->OnMouseMove(0, h.At(p, {1500, 3000}));
        h.tool->OnRButtonDown(MK_RBUTTON, h.At(p, {1500, 3000}));
        ASSERT_EQ(p.pattern->GetLineGradeCount(), 1);
        GiveAmounts(p.pattern->GetLineGradeAt(0), 200);
        tool->SetMode(kLineGradeSelect);
        h.ClickAt(p, {1500, 1000});
        CLineGradeOptions options;
        options.openAssistantLines = withLines;
        tool->GradeSelected(options);
        // The outline's corner moves either way (the group with fewer
        // elements, here the outline, takes the copies when they are equal).
        CCtrlPointPtrs corners;
        p.outline->GetCtrlPoints(corners);
        ASSERT_EQ(corners.size(), 4u);
        EXPECT_EQ(corners[2]->m_pPoint->GetPosition(kSizeL), CPoint(3100, 2000)) << withLines;
        CtrlPointList cps;
        static_cast<CGDCurve*>(across->GetDesignElement())->GetCtrlPoints(cps);
        ASSERT_EQ(cps.size(), 2u);
        EXPECT_EQ(cps[1]->designPoint == corners[2]->m_pPoint, withLines == 1);
        EXPECT_EQ(cps[1]->designPoint->GetPosition(kSizeL), withLines ? CPoint(3100, 2000) : CPoint(3000, 2000));
        EXPECT_EQ(cps[0]->designPoint->GetPosition(kSizeL), withLines ? CPoint(-100, 0) : CPoint(0, 0));
    }
}
