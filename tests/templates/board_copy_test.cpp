#include <cmath>

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "templates/board/template_board.h"

namespace {

CPoint Displayed(CGPattern* pattern, const CGDPPrimitive* point, int size) {
    return pattern->PatternToModel(static_cast<const CGDPoint*>(point)->GetPosition(size));
}

}  // namespace

TEST(BoardCopy, TemplateLinesKeepWhereTheyAreDisplayedAndComeLastInTheBoardsOrder) {
    CBoardFixture f;
    CGPattern* board = f.AddPiece({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, CPoint(-100, -100));
    CGPLaserTemplate* own = CBoardFixture::AddAlong(board, CBoardFixture::Outline(board), 0, 1, CBoardFixture::SewingParams(2));
    CGPattern* small = f.AddPiece({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}, CPoint(-1000, -800), 110);
    small->SetPlacement(1, CPoint(-1000, -800), CPoint(500, 300), std::acos(-1.0) / 2);   // turned a quarter
    CGPCurve* outline = CBoardFixture::Outline(small);
    CBoardFixture::SeamEverywhere(outline, 100);
    CTemplateParams markParams = MarkParamsFromDefaults(CTemplateDefaults{}, kTemplateSquareMark, 10, 2);
    markParams.linkIndex = 0;
    CBoardFixture::AddAlong(small, outline, 3, 3, markParams);
    CGPLaserTemplate::SegmentList runs;
    for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 2}}) {
        auto r = std::make_unique<CGQuiltSegment>();
        r->m_pCurve = outline;
        r->m_pStart = outline->GetCtrlPointByIndex(a)->m_pPoint;
        r->m_pEnd = outline->GetCtrlPointByIndex(b)->m_pPoint;
        runs.push_back(std::move(r));
    }
    CGPLaserTemplate* twoRuns = AddTemplateElement(small, CBoardFixture::SewingParams(2), std::move(runs));
    const int smallElements = small->GetElementCount();

    MoveTemplatesToBoard(small, board, CBoardContext{});

    EXPECT_EQ(small->GetElementCount(), smallElements);   // the source keeps everything
    const auto templates = CBoardFixture::Elements<CGPLaserTemplate>(board, kLaserTemplate);
    ASSERT_EQ(templates.size(), 2u);   // no second start mark
    EXPECT_EQ(templates[0], own);
    CGPLaserTemplate* copy = templates[1];
    EXPECT_EQ(copy->GetLinkIndex(), 1);
    EXPECT_EQ(copy->GetParams().startExtendMode, kExtendByLength);
    std::vector<CGQuiltSegment*> copied, original;
    copy->GetLineList(copied);
    twoRuns->GetLineList(original);
    ASSERT_EQ(copied.size(), 2u);
    // Both runs follow the one internal line made from the outline.
    EXPECT_EQ(copied[0]->m_pCurve, nullptr);
    ASSERT_NE(copied[0]->m_pDesignCurve, nullptr);
    EXPECT_EQ(copied[0]->m_pDesignCurve, copied[1]->m_pDesignCurve);
    for (int s = 0; s < 2; ++s)
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(Displayed(board, copied[i]->m_pStart, s), Displayed(small, original[i]->m_pStart, s)) << s << i;
            EXPECT_EQ(Displayed(board, copied[i]->m_pEnd, s), Displayed(small, original[i]->m_pEnd, s)) << s << i;
        }

    // The outline and the seam-allowance line of each size are internal lines.
    int cutting = 0, outlines = 0;
    for (CGPAssistantLine* line : CBoardFixture::Lines(board)) {
        CGDCurve* curve = CBoardFixture::CurveOf(line);
        if (curve->GetLineStyle() == 2) {
            ++cutting;
            EXPECT_NE(board->IsSizeElement(0, line), board->IsSizeElement(1, line));
        } else if (curve == copied[0]->m_pDesignCurve) {
            ++outlines;
        }
    }
    EXPECT_EQ(cutting, 2);
    EXPECT_EQ(outlines, 1);
}

TEST(BoardCopy, NullPiecesAndAPieceOntoItselfDoNothing) {
    CBoardFixture f;
    CGPattern* piece = f.AddPiece({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}});
    CBoardFixture::AddAlong(piece, CBoardFixture::Outline(piece), 0, 1, CBoardFixture::SewingParams(2));
    const int elements = piece->GetElementCount();
    MoveTemplatesToBoard(piece, piece, CBoardContext{});
    MoveTemplatesToBoard(nullptr, piece, CBoardContext{});
    MoveTemplatesToBoard(piece, nullptr, CBoardContext{});
    EXPECT_EQ(piece->GetElementCount(), elements);
}

#include "model/marks/grain_line.h"
#include "model/marks/piece_text.h"

TEST(BoardCopy, TheGrainLinesLabelsBecomeTextsWhereTheyAreDisplayed) {
    CBoardFixture f;
    CGPattern* board = f.AddPiece({{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, CPoint(-100, -100));
    CGPattern* small = f.AddPiece({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}, CPoint(-1000, -800), 110);
    small->SetName("Cuff");
    CGDPoint* a = AddBoardPointAt(small, 0, 0, CPoint(200, 300));
    CGDPoint* b = AddBoardPointAt(small, 0, 0, CPoint(800, 300));
    auto* grain = static_cast<CGPGrainLine*>(small->AddElement(std::make_unique<CGPGrainLine>(small, a, b)));
    small->AddSizeElement(-1, grain);
    std::vector<CGrainLabel> labels;
    bool anyText = false;
    for (int s = 0; s < 2; ++s)
        for (int first : {1, 0}) {
            CGrainLabel l;
            grain->GetLabel(s, first, l);
            anyText = anyText || !l.text.empty();
            labels.push_back(l);
        }
    ASSERT_TRUE(anyText);   // the size names at least

    MoveTemplatesToBoard(small, board, CBoardContext{});

    // Every non-empty label is a text of the board in its size, at its displayed place.
    const auto texts = CBoardFixture::Elements<CGPText>(board, kText);
    ASSERT_FALSE(texts.empty());
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 2; ++k) {
            const CGrainLabel& l = labels[static_cast<std::size_t>(2 * s + k)];
            if (l.text.empty()) continue;
            bool found = false;
            for (CGPText* t : texts) {
                if (!board->IsSizeElement(s, t)) continue;
                const std::vector<std::string>& strings = t->GetTexts();
                const std::string& text = strings.size() > 1 ? strings[static_cast<std::size_t>(s)] : strings.front();
                if (text == l.text && board->PatternToModel(t->GetAnchorPoint()->GetPosition(s)) == small->PatternToModel(l.origin))
                    found = true;
            }
            EXPECT_TRUE(found) << "size " << s << " label " << k << " " << l.text;
        }
}
