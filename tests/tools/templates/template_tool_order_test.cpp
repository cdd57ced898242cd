// Sewing order and direction set with clicks of the sewing-template tool.
#include <gtest/gtest.h>

#include "template_tool_fixture.h"

namespace {

// A piece with a start mark (index 0) and three lines T1, T2, T3 (1 to 3),
// each a horizontal line 1000 long, far apart.
struct TemplateOrderFixture : CTemplateToolFixture {
    CGPattern* piece = AddEdgePiece(6000, 6000, {0, 0});
    CGPLaserTemplate* mark = AddStraightLine(piece, {5500, 5500}, {5600, 5500}, kTemplateSquareMark);
    CGPLaserTemplate* t1 = AddStraightLine(piece, {1000, 1000}, {2000, 1000});
    CGPLaserTemplate* t2 = AddStraightLine(piece, {1000, 3000}, {2000, 3000});
    CGPLaserTemplate* t3 = AddStraightLine(piece, {1000, 5000}, {2000, 5000});

    // The middle of a template's number label, in the model.
    CPoint Label(CGPLaserTemplate* t) {
        CPoint q[4];
        t->GetLabelBox(0, q);
        return OnPiece(piece, CPoint((q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4));
    }
    std::vector<int> Order() const { return {mark->GetLinkIndex(), t1->GetLinkIndex(), t2->GetLinkIndex(), t3->GetLinkIndex()}; }
};

}  // namespace

TEST(TemplateToolOrder, LabelClicksNumberInClickOrderAfterTheStartMark) {
    TemplateOrderFixture f;
    ASSERT_EQ(f.Order(), (std::vector<int>{0, 1, 2, 3}));
    f.Click(f.Label(f.t3));
    EXPECT_EQ(f.lt->GetLastOrdered(), f.t3);
    f.Click(f.Label(f.t2));
    EXPECT_EQ(f.Order(), (std::vector<int>{0, 3, 2, 1}));
    const int steps = f.UndoSteps();
    f.Click(f.Label(f.t2));   // the same label again changes nothing
    EXPECT_EQ(f.Order(), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(f.UndoSteps(), steps);
    // Any other click (here on a line, near its start) starts a new run:
    // the next label goes first after the mark.
    f.Click(CTemplateToolFixture::OnPiece(f.piece, {1100, 3000}));
    EXPECT_EQ(f.lt->GetLastOrdered(), nullptr);
    f.Click(f.Label(f.t1));
    EXPECT_EQ(f.Order(), (std::vector<int>{0, 1, 3, 2}));
}

TEST(TemplateToolOrder, TypedNumbersNumberTemplatesAndAdvance) {
    TemplateOrderFixture f;
    f.Type("2");
    f.Click(CTemplateToolFixture::OnPiece(f.piece, {1200, 5000}));   // on T3, near its start
    EXPECT_EQ(f.t3->GetLinkIndex(), 1);
    EXPECT_EQ(f.lt->GetTypedText(), "3");
    EXPECT_EQ(f.t3->IsReversed(), 0);
    f.Click(CTemplateToolFixture::OnPiece(f.piece, {1900, 1000}));   // on T1, in its last third
    EXPECT_EQ(f.t1->GetLinkIndex(), 2);
    EXPECT_EQ(f.t1->IsReversed(), 1);
    EXPECT_EQ(f.Order(), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(f.lt->GetTypedText(), "4");
    f.Type("0");   // 40: past the end puts T2 last and ends the numbering
    f.Click(CTemplateToolFixture::OnPiece(f.piece, {1500, 3000}));
    EXPECT_EQ(f.t2->GetLinkIndex(), 3);
    EXPECT_EQ(f.lt->GetTypedText(), "");
}

TEST(TemplateToolOrder, ClickOnEmptySpaceWithATypedNumberAdvancesIt) {
    TemplateOrderFixture f;
    f.Type("3");
    f.Click({-5000, -5000});
    EXPECT_EQ(f.lt->GetTypedText(), "4");
    EXPECT_EQ(f.UndoSteps(), 0);
}

TEST(TemplateToolOrder, AClickNearerTheLastPointMakesItTheStart) {
    TemplateOrderFixture f;
    f.Click(CTemplateToolFixture::OnPiece(f.piece, {1300, 3000}));   // nearer the first point
    EXPECT_EQ(f.t2->IsReversed(), 0);
    EXPECT_EQ(f.UndoSteps(), 0);
    f.Click(CTemplateToolFixture::OnPiece(f.piece, {1700, 3000}));   // nearer the last point
    EXPECT_EQ(f.t2->IsReversed(), 1);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.Order(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(TemplateToolOrder, CtrlHidesTemplatesFromTheCursorAndATypedNumberShowsBesideIt) {
    TemplateOrderFixture f;
    const CPoint onT2 = CTemplateToolFixture::OnPiece(f.piece, {1500, 3000});
    f.Move(onT2);
    EXPECT_EQ(f.lt->CurrentPick().m_nKind, CTLaserTemplate::kPickSegment);
    EXPECT_EQ(f.lt->CurrentPick().m_pPieceElement, f.t2);
    f.Move(onT2, MK_CONTROL);
    EXPECT_NE(f.lt->CurrentPick().m_pPieceElement, f.t2);
    f.Type("2");
    f.Move(onT2);
    const auto& tips = f.lt->PickContext().m_tipTexts;
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].m_strText, "序号2");
}
