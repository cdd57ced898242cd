// Template lines and marks made with the sewing-template tool.
#include <gtest/gtest.h>

#include "template_tool_fixture.h"

namespace {

// The records of a template as (curve, start position, end position).
struct TemplateRun {
    CGPPrimitive* curve;
    CPoint start, end;
    bool operator==(const TemplateRun&) const = default;
};

std::vector<TemplateRun> RunsOf(CGPLaserTemplate* t) {
    std::vector<CGQuiltSegment*> records;
    t->GetLineList(records);
    std::vector<TemplateRun> out;
    for (CGQuiltSegment* r : records)
        out.push_back({r->m_pCurve, static_cast<CGDPoint*>(r->m_pStart)->GetPosition(0),
                       static_cast<CGDPoint*>(r->m_pEnd)->GetPosition(0)});
    return out;
}

}  // namespace

TEST(TemplateToolLines, BoxedSpansChainInOutlineOrderWithTheDialogsParameters) {
    CTemplateToolFixture f;
    CGPattern* piece = f.AddEdgePiece(2000, 1000, {1000, 1000});
    CGPCurve* outline = CTemplateToolFixture::OutlineOf(piece);
    f.AnswerTemplateDialog([](CSewTemplateRequest& r) {
        r.mode = kTemplateLaser;
        r.slotWidth = -40;   // kept as its size
        r.needle = 2;
    });
    // Right edge, then top, then bottom; the same top edge caught twice.
    f.Drag({2800, 900}, {3100, 2100});
    f.Drag({900, 800}, {3100, 1100});
    f.Drag({900, 800}, {3100, 1100});
    f.Drag({900, 1900}, {3100, 2200});
    EXPECT_EQ(f.lt->GetSelectedSegments().size(), 3u);
    EXPECT_TRUE(CTemplateToolFixture::Templates(piece).empty());
    f.RightClick({5000, 5000});

    const auto templates = CTemplateToolFixture::Templates(piece);
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(RunsOf(templates[0]), (std::vector<TemplateRun>{{outline, {0, 0}, {2000, 0}},
                                                              {outline, {2000, 0}, {2000, 1000}},
                                                              {outline, {2000, 1000}, {0, 1000}}}));
    const CTemplateParams& p = templates[0]->GetParams();
    EXPECT_EQ(p.mode, kTemplateLaser);
    EXPECT_EQ(p.slotWidth, 40);
    EXPECT_EQ(p.needle, 2);
    EXPECT_EQ(p.startExtendMode, kExtendByLength);
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_TRUE(f.lt->GetSelectedSegments().empty());
    // The confirmed values are the next preset.
    EXPECT_EQ(TemplateDefaults().slotWidth, 40000);
}

TEST(TemplateToolLines, TwoControlPointsOfAnOutlineMakeOneRun) {
    CTemplateToolFixture f;
    CGPattern* piece = f.AddEdgePiece(2000, 1000, {1000, 1000});
    CGPCurve* outline = CTemplateToolFixture::OutlineOf(piece);
    f.AnswerTemplateDialog(nullptr);
    f.Click({3000, 1000});   // the right top corner
    EXPECT_EQ(f.lt->GetStep(), CTLaserTemplate::kStateFirstPoint);
    EXPECT_TRUE(CTemplateToolFixture::Templates(piece).empty());
    f.Click({3000, 2000});   // the right bottom corner
    const auto templates = CTemplateToolFixture::Templates(piece);
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(RunsOf(templates[0]), (std::vector<TemplateRun>{{outline, {2000, 0}, {2000, 1000}}}));
    EXPECT_EQ(templates[0]->GetParams().slotWidth, 30);   // the stored 3 mm
    EXPECT_EQ(f.lt->GetStep(), 0);
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(TemplateToolLines, ACancelledDialogOrASlotWidthOfNoughtMakesNothing) {
    for (bool cancel : {true, false}) {
        CTemplateToolFixture f;
        CGPattern* piece = f.AddEdgePiece(2000, 1000, {1000, 1000});
        f.AnswerTemplateDialog([](CSewTemplateRequest& r) { r.slotWidth = 0; }, !cancel);
        f.Drag({900, 800}, {3100, 1100});
        f.RightClick({5000, 5000});
        EXPECT_EQ(f.DialogsShown(kSewTemplateDialog), 1) << cancel;
        EXPECT_TRUE(CTemplateToolFixture::Templates(piece).empty()) << cancel;
        EXPECT_EQ(f.UndoSteps(), 0) << cancel;
        EXPECT_TRUE(f.lt->GetSelectedSegments().empty()) << cancel;
    }
}

TEST(TemplateToolLines, AClosedInternalLineClickedRunsFromItsFirstPointRoundToIt) {
    CTemplateToolFixture f;
    CGPattern* piece = f.AddEdgePiece(2000, 1000, {1000, 1000});
    CtrlPointOwnedList cps;
    for (CPoint c : {CPoint(500, 300), CPoint(1500, 300), CPoint(1000, 800)}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = AddBoardPointAt(piece, 0, 1, c);
        cps.push_back(std::move(cp));
    }
    CGDCurve* closed = AddBoardCurve(piece, 0, 1, 1, std::move(cps));
    ShowAsAssistantLine(piece, closed);
    f.AnswerTemplateDialog(nullptr);
    f.Click(CTemplateToolFixture::OnPiece(piece, {1000, 300}));   // on its first side, off its points
    const auto templates = CTemplateToolFixture::Templates(piece);
    ASSERT_EQ(templates.size(), 1u);
    std::vector<CGQuiltSegment*> records;
    templates[0]->GetLineList(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->m_pDesignCurve, closed);
    EXPECT_EQ(records[0]->m_pStart, records[0]->m_pEnd);
    EXPECT_EQ(records[0]->m_pStart, closed->GetCtrlPointAt(0)->designPoint);
}

TEST(TemplateToolLines, ShiftSwitchesFunctionsOnceAPressAndMarksLandOnThePiece) {
    CTemplateToolFixture f;
    CGPattern* piece = f.AddEdgePiece(2000, 1000, {1000, 1000});
    EXPECT_EQ(f.lt->OnShiftDown(), 1);
    EXPECT_EQ(f.lt->OnShiftDown(), 0);   // key repeat: no switch
    EXPECT_EQ(f.lt->GetFunction(), CTLaserTemplate::kFunctionPointMark);
    EXPECT_EQ(f.host.cursors.back(), kPointMarkCursor);
    f.Click({1500, 1500});
    f.lt->OnShiftUp();
    f.lt->OnShiftDown();
    EXPECT_EQ(f.lt->GetFunction(), CTLaserTemplate::kFunctionStartMark);
    f.lt->OnShiftUp();
    f.Click({1600, 1600});
    f.Click({1700, 1700});   // a second start mark replaces the first
    const auto templates = CTemplateToolFixture::Templates(piece);
    ASSERT_EQ(templates.size(), 2u);
    int points = 0, starts = 0;
    for (CGPLaserTemplate* t : templates) {
        if (t->GetMode() == kTemplateCircleMark) ++points;
        if (t->GetMode() == kTemplateSquareMark) {
            ++starts;
            EXPECT_EQ(t->GetLinkIndex(), 0);
            CPointList line;
            t->GetLinePoints(0, line);
            ASSERT_EQ(line.size(), 2u);
            EXPECT_EQ(line[0], CPoint(700, 700));
            EXPECT_EQ(line[1], CPoint(800, 700));   // 10 mm on in +x
        } else {
            EXPECT_EQ(t->GetLinkIndex(), 1);
        }
    }
    EXPECT_EQ(points, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(f.UndoSteps(), 3);
    f.lt->OnShiftDown();
    EXPECT_EQ(f.lt->GetFunction(), CTLaserTemplate::kFunctionLines);
}

TEST(TemplateToolLines, ResetLetsGoOfTheSelectionAsUndoReplacesTheStyle) {
    CTemplateToolFixture f;
    f.AddEdgePiece(2000, 1000, {1000, 1000});
    f.Drag({900, 800}, {3100, 1100});
    f.Click({3000, 2000});
    ASSERT_EQ(f.lt->GetSelectedSegments().size(), 1u);
    f.lt->Reset();
    EXPECT_TRUE(f.lt->GetSelectedSegments().empty());
    EXPECT_EQ(f.lt->GetStep(), 0);
    f.Click({3000, 1000});
    ASSERT_EQ(f.lt->GetStep(), CTLaserTemplate::kStateFirstPoint);
    f.lt->Reset();
    EXPECT_EQ(f.lt->GetStep(), 0);
    EXPECT_EQ(f.lt->CanUndoStep(), 0);
}
