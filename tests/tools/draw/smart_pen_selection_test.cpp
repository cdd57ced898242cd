// The smart pen's selection gestures: bands that select lines and the
// gestures that hand the selection on.
#include <gtest/gtest.h>

#include "model/marks/assistant_line.h"
#include "tools/curve_edit/align_tool.h"
#include "tools/dart/dart_line_tool.h"
#include "tools/dart_transfer/transfer_dart_tool.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/draw_dialog_requests.h"
#include "tools/line_edit/snip_curve_tool.h"
#include "tools/move_copy/move_paste_tool.h"
#include "tools/spread_dart/shrink_dart_tool.h"
#include "smart_pen_fixture.h"

namespace {

// Three horizontal lines: L1 at view y 200, L2 at y 300, L3 at y 400, each
// from view x 200 to 400.
struct PenSelectionFixture : SmartPenFixture {
    CGDCurve* l1 = AddLine({1000, 1000}, {2000, 1000});
    CGDCurve* l2 = AddLine({1000, 1500}, {2000, 1500});
    CGDCurve* l3 = AddLine({1000, 2000}, {2000, 2000});
    // A left band from empty space over view rows top to bottom.
    void SelectBand(int top, int bottom) { LeftDrag({150, top}, {450, bottom}); }
};

}  // namespace

TEST(SmartPenSelection, ABandSelectsLinesAndDeleteRemovesThemInOneUndoStep) {
    PenSelectionFixture f;
    f.SelectBand(180, 320);
    EXPECT_EQ(f.pen->GetSelectedDesignElements(), (std::vector<CGDPPrimitive*>{f.l1, f.l2}));
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(f.pen->CanUndoStep(), 1);
    f.tool->OnDeleteDown();
    EXPECT_EQ(f.Curves(), std::vector<CGDCurve*>{f.l3});
    EXPECT_EQ(f.style->GetDesignElementCount(), 3);   // the hidden end points went with their lines
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_FALSE(f.pen->HasSelection());
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
}

TEST(SmartPenSelection, FurtherBandsToggleLinesInAndOut) {
    PenSelectionFixture f;
    f.SelectBand(180, 220);   // L1
    f.SelectBand(180, 320);   // L1 out, L2 in
    EXPECT_EQ(f.pen->GetSelectedDesignElements(), std::vector<CGDPPrimitive*>{f.l2});
    f.SelectBand(280, 320);   // L2 out
    EXPECT_FALSE(f.pen->HasSelection());
}

TEST(SmartPenSelection, ABandOverNothingDrawsARectangleFromItsCorners) {
    PenSelectionFixture f;
    f.host.dialogAnswers[kRectangleDialog] = [](CToolDialogRequest&) { return true; };
    f.LeftDrag({500, 100}, {560, 140});
    ASSERT_EQ(f.Curves().size(), 7u);
    std::vector<CPoint> corners;
    for (std::size_t i = 3; i < 7; ++i)
        for (CPoint p : CToolHarness::CtrlPositions(f.Curves()[i], 0)) corners.push_back(p);
    const auto [lo, hi] = std::minmax_element(corners.begin(), corners.end(),
                                              [](CPoint a, CPoint b) { return a.x + a.y < b.x + b.y; });
    EXPECT_EQ(*lo, CPoint(2500, 500));
    EXPECT_EQ(*hi, CPoint(2800, 700));
    EXPECT_EQ(f.UndoSteps(), 1);
}

TEST(SmartPenSelection, TwoSelectedLinesAndARightPressGoToTheCorner) {
    PenSelectionFixture f;
    CRecordingReceiver* corner = f.Fake(kPenCorner);
    f.SelectBand(180, 320);
    f.RightPress({300, 250});
    ASSERT_EQ(corner->pair.size(), 2u);
    EXPECT_EQ(corner->pair[0].m_nKind, kPickDesignElement);
    EXPECT_EQ(corner->pair[0].m_pElement, f.l1);
    EXPECT_EQ(corner->pair[1].m_pElement, f.l2);
    EXPECT_EQ(corner->GetStep(), 2);
    EXPECT_EQ(corner->leftPresses, std::vector<CPoint>{CPoint(300, 250)});
    EXPECT_EQ(f.pen->GetSubTool(), corner);
}

TEST(SmartPenSelection, ARightPressWithThreeLinesDropsTheSelectionOnly) {
    PenSelectionFixture f;
    CRecordingReceiver* corner = f.Fake(kPenCorner);
    f.SelectBand(180, 420);
    f.RightPress({300, 250});
    EXPECT_FALSE(f.pen->HasSelection());
    EXPECT_TRUE(corner->calls.empty());
    EXPECT_EQ(f.Curves().size(), 3u);
    EXPECT_EQ(f.host.palettes, 0);
}

TEST(SmartPenSelection, PressingASelectedLineMakesItTheBoundaryOfTheOthers) {
    PenSelectionFixture f;
    f.SelectBand(180, 420);
    f.Press({300, 300});   // on L2
    auto* align = dynamic_cast<CTAlign*>(f.pen->GetSubTool());
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->GetCurves(), (std::vector<CGDPPrimitive*>{f.l1, f.l3}));
    EXPECT_EQ(align->GetBoundary().m_pElement, f.l2);
    EXPECT_EQ(align->AreLinesGiven(), 1);
    EXPECT_EQ(align->GetStep(), 1);
    EXPECT_FALSE(f.pen->HasSelection());
}

TEST(SmartPenSelection, ShiftPressOnALineTransfersTheDartToTheSelectedLines) {
    PenSelectionFixture f;
    f.SelectBand(180, 320);
    f.Press({300, 400}, MK_SHIFT);   // on L3
    auto* transfer = dynamic_cast<CTTransferDart_D*>(f.pen->GetSubTool());
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->GetFirstLines(), (std::vector<CGDPPrimitive*>{f.l1, f.l2}));
    EXPECT_EQ(transfer->GetSecondLines(), std::vector<CGDPPrimitive*>{f.l3});
    EXPECT_EQ(transfer->GetSecondPolylines().front(), (CPointList{{1000, 2000}, {2000, 2000}}));
}

TEST(SmartPenSelection, ShiftRightPressMovesTheSelection) {
    PenSelectionFixture f;
    CRecordingReceiver* move = f.Fake(kPenMovePaste);
    f.SelectBand(180, 220);
    f.RightPress({300, 500}, MK_SHIFT);
    EXPECT_EQ(move->design, std::vector<CGDPPrimitive*>{f.l1});
    EXPECT_EQ(move->calls, std::vector<std::string>{"RDown"});
    EXPECT_EQ(f.pen->GetSubTool(), move);
}

TEST(SmartPenSelection, TheMoveToolTakesTheSelectionWithShiftHeld) {
    CTMovePaste move;
    move.TakeSelection({}, {}, {});
    EXPECT_EQ(move.IsShiftHeld(), 1);
    move.OnShiftUp();
    EXPECT_EQ(move.IsShiftHeld(), 0);
}

TEST(SmartPenSelection, ARightBandAroundOneLineCutsItOrWithShiftTakesADartIn) {
    for (unsigned shift : {0u, unsigned(MK_SHIFT)}) {
        PenSelectionFixture f;
        f.Type("25");
        f.RightDrag({150, 180}, {450, 220}, shift);
        if (!shift) {
            auto* snip = dynamic_cast<CTSnipCurve*>(f.pen->GetSubTool());
            ASSERT_NE(snip, nullptr);
            EXPECT_EQ(snip->GetLines(), std::vector<CGDPPrimitive*>{f.l1});
            EXPECT_EQ(snip->GetOwnerPattern(), nullptr);
            EXPECT_EQ(snip->GetTypedText(), "25");
        } else {
            auto* dart = dynamic_cast<CTShrinkDart*>(f.pen->GetSubTool());
            ASSERT_NE(dart, nullptr);
            EXPECT_EQ(dart->GetCurve(), f.l1);
            EXPECT_EQ(dart->GetPolyline(), (CPointList{{1000, 1000}, {2000, 1000}}));
            EXPECT_EQ(dart->GetStep(), 1);
        }
        EXPECT_EQ(f.host.palettes, 0);
    }
}

TEST(SmartPenSelection, ARightBandAroundTwoLinesResetsAndShowsThePalette) {
    PenSelectionFixture f;
    f.RightDrag({150, 180}, {450, 320});
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    EXPECT_EQ(f.host.palettes, 1);
}

namespace {

// Keeps the picks the pen handed over before the cap tool ends.
class CRecordingDartLine : public CTDartLine {
public:
    using CTDartLine::CTDartLine;
    std::vector<CGDPPrimitive*> ended;
    void EndOperation() override {
        for (const CPickResult& pick : GetPicks()) ended.push_back(pick.m_pElement);
        CTDartLine::EndOperation();
    }
};

}  // namespace

TEST(SmartPenSelection, FourCrossingLinesMakeADartCapInChainOrder) {
    SmartPenFixture f;
    CRecordingDartLine dartLine(&f.host);
    f.host.toolTable[kPenDartLine] = &dartLine;
    // L1 and L2 cross near the press, L2 and L3, L3 and L4 far from it.
    CGDCurve* a = f.AddLine({1000, 1000}, {2000, 2000});
    CGDCurve* b = f.AddLine({1000, 2000}, {3000, 1000});
    CGDCurve* c = f.AddLine({2600, 800}, {2600, 3000});
    CGDCurve* d = f.AddLine({2000, 2800}, {3200, 2800});
    f.LeftDrag({150, 100}, {700, 700});
    ASSERT_EQ(f.pen->GetSelectedDesignElements().size(), 4u);
    // Nearer the crossing of a and b than that of c and d.
    f.RightPress({300, 330});
    EXPECT_EQ(dartLine.ended, (std::vector<CGDPPrimitive*>{a, b, c, d}));
    EXPECT_FALSE(f.pen->HasSelection());
    EXPECT_EQ(f.pen->GetSubTool(), nullptr);
    f.tool.reset();   // before the cap tool it may point to
}

TEST(SmartPenSelection, ABandOverAnInternalLineOfAPieceSelectsItAndDeleteRemovesItFromEverySize) {
    SmartPenFixture f;
    CGPattern* piece = f.AddPiece(6000, 4000, CPoint(0, 0), 0.0);
    std::vector<CDraftPoint> points;
    for (int x : {1000, 5000}) {
        auto p = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 0);
        CGDPoint* raw = p.get();
        piece->AddDesignElement(std::move(p));
        raw->SetPosition(-1, CPoint(x, 2000));
        points.push_back({raw, kDraftCorner});
    }
    CGPPrimitive* line = AddDraftLine(f.style.get(), piece, points, false).line;
    ASSERT_NE(line, nullptr);
    f.LeftDrag(piece->PatternToView({2000, 1500}), piece->PatternToView({3000, 2500}));
    ASSERT_EQ(f.pen->GetSelectedPieceElements(), std::vector<CGPPrimitive*>{line});
    f.tool->OnDeleteDown();
    for (int s = 0; s < 2; ++s) EXPECT_FALSE(piece->IsSizeElement(s, line)) << s;
    EXPECT_EQ(f.UndoSteps(), 1);
    EXPECT_FALSE(f.pen->HasSelection());
}

TEST(SmartPenSelection, DeletingALineKeepsThePointsOtherLinesStillUse) {
    SmartPenFixture f;
    CGDPoint* shared = f.AddPoint({1000, 1000});
    CGDPoint* shown = f.AddPoint({2000, 1000}, {2000, 1000}, 1);
    CGDCurve* deleted = f.AddLine({shared, shown});
    CGDCurve* kept = f.AddLine({shared, f.AddPoint({1000, 3000})});
    f.LeftDrag({250, 180}, {350, 220});   // around the middle of the first line only
    ASSERT_EQ(f.pen->GetSelectedDesignElements(), std::vector<CGDPPrimitive*>{deleted});
    f.tool->OnDeleteDown();
    EXPECT_EQ(f.Curves(), std::vector<CGDCurve*>{kept});
    EXPECT_GE(f.style->FindDesignElement(shared), 0);
    EXPECT_GE(f.style->FindDesignElement(shown), 0);
}

TEST(SmartPenSelection, TwoInternalLinesOfAPieceGoToTheCornerWithTheirPieceAndSize) {
    SmartPenFixture f;
    CRecordingReceiver* corner = f.Fake(kPenCorner);
    CGPattern* piece = f.AddPiece(6000, 4000, CPoint(0, 0), 0.0);
    auto internalLine = [&](CPoint a, CPoint b) {
        std::vector<CDraftPoint> points;
        for (CPoint at : {a, b}) {
            auto p = std::make_unique<CGDPoint>(piece, RGB(0, 0, 0), 0);
            CGDPoint* raw = p.get();
            piece->AddDesignElement(std::move(p));
            raw->SetPosition(-1, at);
            points.push_back({raw, kDraftCorner});
        }
        return AddDraftLine(f.style.get(), piece, points, false).line;
    };
    CGPPrimitive* first = internalLine({1000, 1000}, {5000, 1000});
    CGPPrimitive* second = internalLine({3000, 500}, {3000, 3500});
    f.LeftDrag(piece->PatternToView({2500, 800}), piece->PatternToView({3500, 1200}));
    ASSERT_EQ(f.pen->GetSelectedPieceElements(), (std::vector<CGPPrimitive*>{first, second}));
    f.RightPress(piece->PatternToView({2000, 2000}));
    ASSERT_EQ(corner->pair.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(corner->pair[i].m_nKind, kPickPieceElement);
        EXPECT_EQ(corner->pair[i].m_pPattern, piece);
        EXPECT_EQ(corner->pair[i].m_nSize, f.pen->GetSelectedPieceSizes()[i]);
    }
    EXPECT_EQ(corner->pair[0].m_pPieceElement, first);
    EXPECT_EQ(corner->pair[1].m_pPieceElement, second);
}
