// Marking internal lines of pieces temporary.
#include <gtest/gtest.h>

#include "model/marks/assistant_line.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/temp_assistant_line_tool.h"
#include "../tool_harness.h"

namespace {

// A piece with two internal lines across it, at piece y 1000 and 3000.
struct TempLineFixture : CToolHarness {
    CGPattern* piece = AddPiece(6000, 4000, CPoint(0, 0), 0.0);
    CGPAssistantLine* upper = MakeLine(1000);
    CGPAssistantLine* lower = MakeLine(3000);
    TempLineFixture() { Use<CTSetTempAssistantCurve>(); }
    CGPAssistantLine* MakeLine(int y) {
        std::vector<CDraftPoint> points;
        for (int x : {1000, 5000}) {
            auto p = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 0);
            CGDPoint* raw = p.get();
            piece->AddDesignElement(std::move(p));
            raw->SetPosition(-1, CPoint(x, y));
            points.push_back({raw, kDraftCorner});
        }
        return AddDraftLine(style.get(), piece, points, false).line;
    }
    CPoint OnPiece(CPoint p) const { return piece->PatternToView(p); }
};

}  // namespace

TEST(TempAssistantLine, AClickMarksTheLineAtOnceInOneUndoStep) {
    TempLineFixture f;
    ASSERT_NE(f.upper, nullptr);
    f.ClickView(f.OnPiece({3000, 1000}));
    EXPECT_TRUE(f.upper->IsTemporary());
    EXPECT_FALSE(f.lower->IsTemporary());
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_EQ(f.tool->GetStep(), 0);
}

TEST(TempAssistantLine, ABandMarksEveryLineItTouchesAsOneStepAndOverNothingChangesNothing) {
    TempLineFixture f;
    auto band = [&](CPoint from, CPoint to) {
        f.tool->OnMouseMove(0, from);
        f.tool->OnLButtonDown(MK_LBUTTON, from);
        f.tool->OnMouseMove(MK_LBUTTON, to);
        f.tool->OnLButtonUp(0, to);
    };
    band(f.OnPiece({7000, 5000}), f.OnPiece({8000, 6000}));   // beside the piece
    EXPECT_FALSE(f.upper->IsTemporary());
    EXPECT_EQ(f.UndoSteps(), 0);
    EXPECT_EQ(f.tool->GetStep(), 0);
    band(f.OnPiece({2000, 500}), f.OnPiece({2500, 3500}));
    EXPECT_TRUE(f.upper->IsTemporary());
    EXPECT_TRUE(f.lower->IsTemporary());
    EXPECT_EQ(f.UndoSteps(), 1);
}
