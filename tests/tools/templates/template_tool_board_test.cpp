// Boards and regular template pieces made with the sewing-template tool.
#include <gtest/gtest.h>

#include "tools/base/tool_settings.h"
#include "template_tool_fixture.h"

namespace {

std::vector<int> OutlineKindsOf(CGPattern* pattern) {
    std::vector<int> out;
    CGPCurve* curve = CTemplateToolFixture::OutlineOf(pattern);
    for (int i = 0; curve && i < curve->GetCtrlPointCount(); ++i) out.push_back(curve->GetCtrlPointByIndex(i)->m_nKind);
    return out;
}

int CountOfType(const CGPattern* pattern, int type) {
    int n = 0;
    for (int i = 0; i < pattern->GetElementCount(); ++i) n += pattern->GetElementAt(i)->GetType() == type;
    return n;
}

struct TemplateBoardFixture : CTemplateToolFixture {
    CGPattern* piece = AddEdgePiece(2000, 1000, {1000, 1000});
    CGPLaserTemplate* line = AddStraightLine(piece, {200, 100}, {1800, 100});
    std::vector<std::vector<CPointList>> previewsSeen;

    void AnswerBoardDialog(CBoardSpacing values, bool ok = true) {
        host.dialogAnswers[kTemplateBoardDialog] = [this, values, ok](CToolDialogRequest& r) {
            auto& board = static_cast<CTemplateBoardRequest&>(r);
            board.values = values;
            if (board.preview) board.preview(values);
            previewsSeen.push_back(lt->GetBoardPreviews());
            return ok;
        };
    }
};

}  // namespace

TEST(TemplateToolBoard, RightClickOnAPieceMakesItABoardInOneUndoStep) {
    TemplateBoardFixture f;
    f.AnswerBoardDialog({10, 20, 30, -40, kBoardRoundTop, 50});   // a negative value acts as its size
    f.RightClick({2000, 1600});
    EXPECT_EQ(f.DialogsShown(kTemplateBoardDialog), 1);

    // The live preview: one closed outline around the grown rectangle.
    ASSERT_EQ(f.previewsSeen.size(), 1u);
    ASSERT_EQ(f.previewsSeen[0].size(), 1u);
    const CPointList& preview = f.previewsSeen[0][0];
    EXPECT_GT(preview.size(), 9u);   // the two rounded corners are arcs
    EXPECT_EQ(preview.front(), preview.back());

    // The board: eight outline points, the old outline an internal line,
    // the line and a new start mark.
    EXPECT_EQ(OutlineKindsOf(f.piece), (std::vector<int>{16, 8, 16, 16, 8, 16, 16, 16}));
    CGPCurve* board = CTemplateToolFixture::OutlineOf(f.piece);
    EXPECT_EQ(f.piece->PatternToModel(board->GetCtrlPointByIndex(6)->GetPos(0)), CPoint(1000 + 2001 + 40, 1000 + 1001 + 20));
    EXPECT_EQ(CountOfType(f.piece, kAssistantLine), 1);
    EXPECT_EQ(CTemplateToolFixture::Templates(f.piece).size(), 2u);
    EXPECT_EQ(TemplateDefaults().boardRight, 40000);   // stored as confirmed
    EXPECT_EQ(f.lt->GetStep(), 0);
    EXPECT_TRUE(f.lt->GetBoardPreviews().empty());

    // One undo step, holding the piece as it was.
    ASSERT_EQ(f.UndoSteps(), 1);
    CGPattern* before = f.host.undoSteps[0]->GetPatternAt(0);
    EXPECT_EQ(OutlineKindsOf(before), (std::vector<int>{CPK_SEGMENT_END, CPK_SEGMENT_END, CPK_SEGMENT_END, CPK_SEGMENT_END}));
    EXPECT_EQ(CountOfType(before, kAssistantLine), 0);
    EXPECT_EQ(CountOfType(before, kLaserTemplate), 1);
}

TEST(TemplateToolBoard, CancelLeavesThePieceAndRecordsNothing) {
    TemplateBoardFixture f;
    f.AnswerBoardDialog({10, 10, 10, 10, 0, 0}, false);
    f.RightClick({2000, 1600});
    EXPECT_EQ(f.DialogsShown(kTemplateBoardDialog), 1);
    EXPECT_EQ(OutlineKindsOf(f.piece).size(), 4u);
    EXPECT_EQ(CountOfType(f.piece, kAssistantLine), 0);
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(TemplateToolBoard, APieceWithOnlyAStartMarkStillGetsTheDialog) {
    CTemplateToolFixture f;
    CGPattern* piece = f.AddEdgePiece(2000, 1000, {1000, 1000});
    f.AddStraightLine(piece, {1500, 500}, {1600, 500}, kTemplateSquareMark);
    f.host.dialogAnswers[kTemplateBoardDialog] = [](CToolDialogRequest&) { return true; };
    f.RightClick({1500, 1200});
    EXPECT_EQ(f.DialogsShown(kTemplateBoardDialog), 1);
    EXPECT_EQ(OutlineKindsOf(piece), (std::vector<int>{16, 16, 16, 16}));
    EXPECT_EQ(CTemplateToolFixture::Templates(piece).size(), 1u);   // no second start mark
}

TEST(TemplateToolBoard, APieceWithoutTemplatesOpensNoDialog) {
    CTemplateToolFixture f;
    f.AddEdgePiece(2000, 1000, {1000, 1000});
    f.RightClick({2000, 1600});
    EXPECT_EQ(f.DialogsShown(kTemplateBoardDialog), 0);
    EXPECT_EQ(f.UndoSteps(), 0);
}

// The regular-template dialog answers 1000 x 500 with radius 100 and insets of 50.
void AnswerRegularTemplate(CTemplateToolFixture& f) {
    f.host.dialogAnswers[kRegularTemplateDialog] = [](CToolDialogRequest& r) {
        auto& regular = static_cast<CRegularTemplateRequest&>(r);
        regular.width = 1000;
        regular.height = 500;
        regular.radius = 100;
        regular.a = regular.b = regular.c = regular.d = 50;
        return true;
    };
}

TEST(TemplateToolBoard, ABoxOfThirtyPixelsOverEmptySpaceMakesARegularTemplate) {
    CTemplateToolFixture f;
    AnswerRegularTemplate(f);
    f.Drag({-10000, -10000}, {-10000 + 29 * 5, -10000});   // 29 pixels
    EXPECT_EQ(f.DialogsShown(kRegularTemplateDialog), 0);
    f.Drag({-10000, -10000}, {-10000 + 30 * 5, -10000});
    EXPECT_EQ(f.DialogsShown(kRegularTemplateDialog), 1);
    ASSERT_EQ(f.style->GetPatternCount(), 1);
    CGPattern* regular = f.style->GetPatternAt(0);
    // The new piece is listed and selected.
    EXPECT_EQ(f.host.patternsAdded, 1);
    EXPECT_EQ(f.host.selected, (std::vector<CGPattern*>{regular}));
    EXPECT_EQ(OutlineKindsOf(regular), (std::vector<int>{16, 16, 16, 8, 16, 16, 8, 16}));
    EXPECT_EQ(regular->PatternToModel(CTemplateToolFixture::OutlineOf(regular)->GetCtrlPointByIndex(0)->GetPos(0)),
              CPoint(-10000, -10000));
    EXPECT_EQ(CountOfType(regular, kAssistantLine), 4);
    // The grain line: 1 mm long, 1 mm under the middle of the top edge.
    CGPPrimitive* grain = nullptr;
    ASSERT_TRUE(regular->FindSizeElementByType(0, kGrainLine, grain));
    CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
    ASSERT_TRUE(grain->GetEndElements(e1, e2));
    EXPECT_EQ(regular->PatternToModel(static_cast<CGDPoint*>(e1)->GetPosition(1)), CPoint(-10000 + 495, -10000 + 10));
    EXPECT_EQ(regular->PatternToModel(static_cast<CGDPoint*>(e2)->GetPosition(1)), CPoint(-10000 + 505, -10000 + 10));
    const auto templates = CTemplateToolFixture::Templates(regular);
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->GetMode(), kTemplateSquareMark);
    CPointList mark;
    templates[0]->GetLinePoints(0, mark);
    ASSERT_FALSE(mark.empty());
    EXPECT_EQ(regular->PatternToModel(mark.front()), CPoint(-10000 + 950, -10000 + 450));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(TemplateToolBoard, RightClickOnAnEmptyBoardCopiesThePiecesInsideItInOneUndoStep) {
    CTemplateToolFixture f;
    CGPattern* board = f.AddEdgePiece(6000, 4000, {0, 0});
    CGPattern* inside1 = f.AddEdgePiece(1000, 500, {500, 500});
    CGPattern* inside2 = f.AddEdgePiece(1000, 500, {3000, 2000});
    CGPattern* sticksOut = f.AddEdgePiece(1000, 500, {5001, 3000});   // one unit beyond the right edge
    for (CGPattern* p : {inside1, inside2, sticksOut}) f.AddStraightLine(p, {100, 100}, {900, 100});
    f.RightClick({2500, 1200});   // inside the board, on none of the small pieces
    EXPECT_EQ(f.DialogsShown(kTemplateBoardDialog), 0);
    EXPECT_EQ(CTemplateToolFixture::Templates(board).size(), 2u);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(TemplateToolBoard, ShowingOnePieceTheNewRegularTemplateIsTheOneInTheWorkArea) {
    CTemplateToolFixture f;
    const CToolSettings saved = ToolSettings();
    ToolSettings().showOnePattern = 1;
    CGPattern* old = f.AddPiece(2000, 1000, CPoint(20000, 20000), 0.0);
    ASSERT_TRUE(old->IsInWorkArea());
    AnswerRegularTemplate(f);
    f.Drag({-10000, -10000}, {-10000 + 30 * 5, -10000});
    ASSERT_EQ(f.style->GetPatternCount(), 2);
    CGPattern* regular = f.style->GetPatternAt(1);
    EXPECT_TRUE(regular->IsInWorkArea());
    EXPECT_FALSE(old->IsInWorkArea());
    ToolSettings() = saved;
}
