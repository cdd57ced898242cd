#include <gtest/gtest.h>

#include "graded_fixture.h"
#include "model/structure/grade_label.h"
#include "tools/grading/grade_label_tool.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

// A square piece; its corner B (1000,0) is graded to 900 (S) and 1100 (L),
// the others keep one position. An assistant line runs from the middle to B.
class GradeLabelTool : public ::testing::Test {
protected:
    CGradedHarness h;
    CGradedPiece piece;
    CGPAssistantLine* line = nullptr;
    CTGradeDataLabel* tool = nullptr;

    void SetUp() override {
        piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}, 1, {900, 0}, {1100, 0}}, {{1000, 1000}}, {{0, 1000}}});
        line = CGradedHarness::AddAssistantLine(piece, {CGradedHarness::AddPiecePoint(piece, {500, 500}), piece.points[1]});
        tool = h.Use<CTGradeDataLabel>();
    }
    static bool HasLabel(const CGPCtrlPoint* c) { return c->m_pGradeNote != nullptr; }
    CPoint NoteOffset(int k) const { return piece.ctrl[static_cast<std::size_t>(k)]->m_pGradeNote->pt; }
    int LabelCount() const {
        int n = 0;
        for (CGPCtrlPoint* c : piece.ctrl) n += HasLabel(c) ? 1 : 0;
        auto* curve = static_cast<CGDCurve*>(line->GetDesignCurve());
        for (int k = 0; k < curve->GetCtrlPointCount(); ++k) n += curve->GetCtrlPointAt(k)->gradeLabel ? 1 : 0;
        return n;
    }
};

// Where a new label goes: 15 mm beyond the last size on the line from the
// first size for a graded point; for a point without grading, on the side
// without neighbours (all of the corner's neighbours lie at larger x or y).
TEST_F(GradeLabelTool, ANewLabelSitsBeyondTheLastSizeOrAwayFromTheNeighbours) {
    h.ClickAt(piece, {1000, 0});
    ASSERT_TRUE(HasLabel(piece.ctrl[1]));
    EXPECT_EQ(NoteOffset(1), CPoint(250, 0));
    EXPECT_EQ(h.UndoSteps(), 1);
    h.ClickAt(piece, {0, 0});
    ASSERT_TRUE(HasLabel(piece.ctrl[0]));
    EXPECT_EQ(NoteOffset(0), CPoint(0, -150));
    EXPECT_EQ(h.UndoSteps(), 2);
}

// B is shared by the outline and the line: a band over it labels it once;
// Shift with the band takes the label away.
TEST_F(GradeLabelTool, APointSharedByTwoLinesGetsOneLabelAndShiftDeletes) {
    h.Band(piece, {950, -50}, {1050, 50});
    EXPECT_EQ(LabelCount(), 1);
    h.Band(piece, {950, -50}, {1050, 50}, MK_SHIFT);
    EXPECT_EQ(LabelCount(), 0);
    EXPECT_EQ(h.UndoSteps(), 2);
}

TEST_F(GradeLabelTool, ACaughtLabelFollowsTheMouseAndEscPutsItBack) {
    h.ClickAt(piece, {1000, 0});
    const CPoint label(1250, 0);
    h.Press(piece, label);
    ASSERT_EQ(tool->GetStep(), 1);
    tool->OnMouseMove(0, h.At(piece, {1350, 100}));
    EXPECT_EQ(NoteOffset(1), CPoint(350, 100));
    tool->Cancel();
    EXPECT_EQ(NoteOffset(1), CPoint(250, 0));
    EXPECT_EQ(tool->GetStep(), 0);
    h.Press(piece, label);
    tool->OnMouseMove(0, h.At(piece, {1350, 100}));
    h.Press(piece, {1350, 100});   // the next click drops it
    EXPECT_EQ(NoteOffset(1), CPoint(350, 100));
    EXPECT_EQ(h.UndoSteps(), 2);
    tool->OnMouseMove(0, h.At(piece, {1350, 100}));
    EXPECT_EQ(tool->OnDeleteDown(), 1);
    EXPECT_FALSE(HasLabel(piece.ctrl[1]));
}

TEST_F(GradeLabelTool, AClickInsideAPieceLabelsEveryGradePointOfIt) {
    h.ClickAt(piece, {300, 700});
    EXPECT_EQ(LabelCount(), 5);   // four corners and the line's start; B once
    h.ClickAt(piece, {300, 700}, MK_SHIFT);
    EXPECT_EQ(LabelCount(), 0);
}

}  // namespace

namespace {

// A click outside every piece asks which pieces ("生成档差标注", all
// pieces proposed); with Shift the caption is "删除档差标注". Cancel
// changes nothing.
TEST(GradeLabelToolScope, AClickOutsideThePiecesAsksForThem) {
    CGradedHarness h;
    CGradedPiece piece = h.AddGradedPiece({{{0, 0}}, {{1000, 0}}, {{1000, 1000}}, {{0, 1000}}});
    h.Use<CTGradeDataLabel>();
    std::vector<std::string> titles;
    bool accept = false;
    h.host.dialogAnswers[kPatternScopeDialog] = [&](CToolDialogRequest& r) {
        auto& request = static_cast<CPatternScopeRequest&>(r);
        titles.push_back(request.title);
        EXPECT_EQ(request.scope, 2);
        return accept;
    };
    h.ClickAt(piece, {5000, 5000});
    EXPECT_EQ(piece.ctrl[0]->m_pGradeNote, nullptr);
    EXPECT_EQ(h.UndoSteps(), 0);
    accept = true;
    h.ClickAt(piece, {5000, 5000});
    EXPECT_NE(piece.ctrl[0]->m_pGradeNote, nullptr);
    h.ClickAt(piece, {5000, 5000}, MK_SHIFT);
    EXPECT_EQ(piece.ctrl[0]->m_pGradeNote, nullptr);
    EXPECT_EQ(titles, (std::vector<std::string>{"生成档差标注", "生成档差标注", "删除档差标注"}));
    EXPECT_EQ(h.UndoSteps(), 2);
}

}  // namespace
