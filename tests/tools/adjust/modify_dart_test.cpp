// Editing a tapered dart from the adjust tool: the dialog shows the dart's
// measures per size and its options; OK moves the dart's points so that it
// takes the typed measures and stores the options, in one undo step; all
// measures 0 close the dart, in every size they remove it; Cancel leaves
// no trace.
#include <gtest/gtest.h>

#include <array>

#include "adjust_harness.h"
#include "model/darts/fish_eye_dart.h"
#include "model/darts/inner_tapered_dart.h"
#include "model/darts/tapered_edge_dart.h"
#include "tools/adjust/taper_dart_request.h"

namespace {

// A 10000 x 6000 piece with a tapered dart on its top edge: mouth from
// x = 4000 to 6000, waist at (4800, 1000), tip at (5000, 3000). Measured:
// W1 2000, W2 400, D1 1000, D2 3000.
struct TaperDartPiece {
    CAdjustHarness h;
    CGPattern* piece = nullptr;
    CGPOutline* outline = nullptr;
    CGDPoint *end1 = nullptr, *end2 = nullptr, *waist = nullptr, *tip = nullptr;
    CGPDart* dart = nullptr;

    explicit TaperDartPiece(int subtype = kDartTapered) {
        const auto made = h.AddOutlinePiece({{{0, 0}, 1},
                                             {{4000, 0}, subtype == kDartTapered ? CPK_OPENING_START : 1},
                                             {{6000, 0}, subtype == kDartTapered ? CPK_OPENING_END : 1},
                                             {{10000, 0}, 1},
                                             {{10000, 6000}, 1},
                                             {{0, 6000}, 1}},
                                            {-500, -500}, {5000, 3000});
        piece = made.pattern;
        outline = made.outline;
        waist = AddPiecePoint(piece, {4800, 1000});
        tip = AddPiecePoint(piece, {5000, 3000});
        if (subtype == kDartFishEye) {
            // Inside the piece: mouth point (5000, 0 + 500), tip and waist.
            end1 = AddPiecePoint(piece, {5000, 0});
            auto* d = static_cast<CGPDart16*>(piece->AddElement(std::make_unique<CGPDart16>(piece)));
            d->SetParams(end1, tip, waist, AddPieceLine(piece, {end1, waist}), AddPieceLine(piece, {waist, tip}), 50,
                         60);
            dart = d;
        } else if (subtype == kDartInnerTapered) {
            end1 = AddPiecePoint(piece, {4000, 0});
            end2 = AddPiecePoint(piece, {6000, 0});
            auto* d = static_cast<CGPDart8*>(piece->AddElement(std::make_unique<CGPDart8>(piece)));
            d->SetParams(end1, end2, waist, tip, AddPieceLine(piece, {waist, end1}), AddPieceLine(piece, {waist, tip}),
                         50, 60, 70);
            dart = d;
        } else {
            end1 = made.points[1];
            end2 = made.points[2];
            auto* d = static_cast<CGPDart4*>(piece->AddElement(std::make_unique<CGPDart4>(piece)));
            d->SetParams(outline, end1, end2, waist, tip, AddPieceLine(piece, {waist, end1}),
                         AddPieceLine(piece, {waist, tip}), 50, 60);
            d->SetFoldDirection(1);
            d->SetNotchAttributes(1, 3, 400, 200);
            dart = d;
        }
        piece->AddSizeElement(-1, dart);
        outline->SetModified(-1);
    }
    // The adjust tool's hand-over: the sub-tool gets the pick and the press.
    int RightClickDart() {
        CKRVTool* tool = h.host.FindTool(14);
        tool->Activate();
        tool->PickContext().m_pick.m_nKind = kPickPieceElement;
        tool->PickContext().m_pick.m_pPieceElement = dart;
        tool->PickContext().m_pick.m_pPattern = piece;
        return tool->OnRButtonDown(MK_RBUTTON, h.OnPiece(piece, CPoint(5000, 2000)));
    }
    std::vector<CPoint> Points(int size) const {
        std::vector<CPoint> out;
        for (CGDPoint* p : {end1, end2, waist, tip})
            if (p) out.push_back(p->GetPosition(size));
        return out;
    }
    bool HasDart() const { return OnlyDart() != nullptr; }
    // The piece's dart when it has exactly one.
    CGPDart* OnlyDart() const {
        CGPDart* found = nullptr;
        for (int i = 0; i < piece->GetElementCount(); ++i)
            if (piece->GetElementAt(i)->GetType() == kDart) {
                if (found) return nullptr;
                found = static_cast<CGPDart*>(piece->GetElementAt(i));
            }
        return found;
    }
};

using DartMeasures = std::array<int, 4>;   // W1, W2, D1, D2

struct DartEditCase {
    const char* name;
    DartMeasures typed;
    bool accept;
    std::vector<CPoint> points;   // end 1, end 2, waist, tip after the edit
    int undoSteps;
};

class AdjustTaperedDart : public ::testing::TestWithParam<DartEditCase> {};

TEST_P(AdjustTaperedDart, TypedMeasuresMoveTheDartPoints) {
    const DartEditCase& c = GetParam();
    TaperDartPiece f;
    CTaperDartRequest shown;
    f.h.host.dialogAnswers[kTaperDartDialog] = [&](CToolDialogRequest& r) {
        auto& dart = static_cast<CTaperDartRequest&>(r);
        shown = dart;
        dart.w1.assign(dart.w1.size(), c.typed[0]);
        dart.w2.assign(dart.w2.size(), c.typed[1]);
        dart.d1.assign(dart.d1.size(), c.typed[2]);
        dart.d2.assign(dart.d2.size(), c.typed[3]);
        return c.accept;
    };
    EXPECT_EQ(f.RightClickDart(), c.accept ? 1 : 0);
    EXPECT_EQ(shown.w1, (std::vector<int>{2000, 2000}));
    EXPECT_EQ(shown.w2, (std::vector<int>{400, 400}));
    EXPECT_EQ(shown.d1, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(shown.d2, (std::vector<int>{3000, 3000}));
    EXPECT_EQ(f.Points(0), c.points);
    EXPECT_EQ(f.Points(1), c.points);
    EXPECT_EQ(f.h.UndoSteps(), c.undoSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Measures, AdjustTaperedDart,
    ::testing::Values(
        // The mouth widens about its middle; waist and tip stay.
        DartEditCase{"Widened", {3000, 400, 1000, 3000}, true, {{3500, 0}, {6500, 0}, {4800, 1000}, {5000, 3000}}, 1},
        // Longer, the waist lower and wider, on the side it was.
        DartEditCase{"Deepened", {2000, 600, 2000, 4000}, true, {{4000, 0}, {6000, 0}, {4700, 2000}, {5000, 4000}}, 1},
        // Negative W2, D1, D2 count as their size; a negative W1 swaps the ends.
        DartEditCase{"Negative", {-1000, -600, -2000, -4000}, true,
                     {{5500, 0}, {4500, 0}, {4700, 2000}, {5000, 4000}}, 1},
        // Without D1 the waist goes half-way down the dart.
        DartEditCase{"NoWaistDistance", {2000, 400, 0, 3000}, true,
                     {{4000, 0}, {6000, 0}, {4800, 1500}, {5000, 3000}}, 1},
        DartEditCase{"Cancelled", {3000, 600, 2000, 4000}, false,
                     {{4000, 0}, {6000, 0}, {4800, 1000}, {5000, 3000}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The dart's options reach the dialog and come back from it.
TEST(AdjustTaperedDartOptions, OptionsRoundTripThroughTheDialog) {
    TaperDartPiece f;
    f.dart->SetProcessingMode(kDartNoMarks);
    f.dart->SetDrillAttributes(2, 25);
    CTaperDartRequest shown;
    f.h.host.dialogAnswers[kTaperDartDialog] = [&](CToolDialogRequest& r) {
        auto& dart = static_cast<CTaperDartRequest&>(r);
        shown = dart;
        dart.processMode = kDartCut;
        dart.overlapMode = 2;
        dart.drillTip = 80;
        dart.notchType = 5;
        return true;
    };
    f.RightClickDart();
    EXPECT_EQ(shown.processMode, kDartNoMarks);
    EXPECT_EQ(shown.overlapMode, 1);
    EXPECT_EQ(shown.overlapEnabled, 1);
    EXPECT_EQ(shown.drillOperation, 2);
    EXPECT_EQ(shown.drillRadius, 25);
    EXPECT_EQ(shown.drillTip, 50);
    EXPECT_EQ(shown.drillWaist, 60);
    EXPECT_EQ(shown.notchCommand, 1);
    EXPECT_EQ(shown.notchType, 3);
    EXPECT_EQ(shown.notchDepth, 400);
    EXPECT_EQ(shown.notchWidth, 200);
    auto* edge = static_cast<CGPDart4*>(f.dart);
    EXPECT_EQ(edge->GetProcessingMode(), kDartCut);
    EXPECT_EQ(edge->GetFoldDirection(), 2);
    EXPECT_EQ(edge->GetDrillOffsets(), (std::vector<int>{80, 60}));
    int command = 0, type = 0, depth = 0, width = 0;
    edge->GetNotchAttributes(command, type, depth, width);
    EXPECT_EQ(type, 5);
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

// All measures 0 in every size: the dart goes and the outline runs
// through the middle of the former mouth, one span end left there.
TEST(AdjustTaperedDartClosing, AllZeroRemovesTheDartAndClosesTheOutline) {
    TaperDartPiece f;
    f.h.host.dialogAnswers[kTaperDartDialog] = [&](CToolDialogRequest& r) {
        auto& dart = static_cast<CTaperDartRequest&>(r);
        for (auto* v : {&dart.w1, &dart.w2, &dart.d1, &dart.d2}) v->assign(v->size(), 0);
        return true;
    };
    EXPECT_EQ(f.RightClickDart(), 1);
    EXPECT_FALSE(f.HasDart());
    EXPECT_EQ(CAdjustHarness::Corners(f.piece, 0),
              (std::vector<CPoint>{{0, 0}, {5000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}));
    EXPECT_EQ(f.outline->GetCtrlPointByIndex(1)->m_nKind, 16);
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

// Zero in one size only closes the dart there and keeps it in the other.
TEST(AdjustTaperedDartClosing, ZeroInOneSizeClosesItThereOnly) {
    TaperDartPiece f;
    f.h.host.dialogAnswers[kTaperDartDialog] = [&](CToolDialogRequest& r) {
        auto& dart = static_cast<CTaperDartRequest&>(r);
        for (auto* v : {&dart.w1, &dart.w2, &dart.d1, &dart.d2}) (*v)[1] = 0;
        return true;
    };
    f.RightClickDart();
    EXPECT_TRUE(f.HasDart());
    EXPECT_EQ(f.Points(0), (std::vector<CPoint>{{4000, 0}, {6000, 0}, {4800, 1000}, {5000, 3000}}));
    EXPECT_EQ(f.Points(1), (std::vector<CPoint>(4, CPoint(5000, 0))));
}

// A dart inside the piece has no overlap; closed in a size, its points meet
// at the waist's foot on its axis; its base distance is kept.
TEST(AdjustInnerDart, InnerDartTakesItsMeasuresAndClosesOnTheAxis) {
    TaperDartPiece f(kDartInnerTapered);
    CTaperDartRequest shown;
    f.h.host.dialogAnswers[kTaperDartDialog] = [&](CToolDialogRequest& r) {
        auto& dart = static_cast<CTaperDartRequest&>(r);
        shown = dart;
        dart.w1 = {3000, 0};
        dart.w2 = {400, 0};
        dart.d1 = {1000, 0};
        dart.d2 = {3000, 0};
        return true;
    };
    EXPECT_EQ(f.RightClickDart(), 1);
    EXPECT_EQ(shown.overlapEnabled, 0);
    EXPECT_EQ(shown.drillBase, 70);
    EXPECT_EQ(shown.w2, (std::vector<int>{400, 400}));
    EXPECT_EQ(f.Points(0), (std::vector<CPoint>{{3500, 0}, {6500, 0}, {4800, 1000}, {5000, 3000}}));
    EXPECT_EQ(f.Points(1), (std::vector<CPoint>(4, CPoint(5000, 1000))));
    EXPECT_TRUE(f.HasDart());
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

// A fish-eye dart: W1 cannot be typed; a longer dart moves its far end
// along the axis and keeps the waist.
TEST(AdjustFishEyeDart, LengthMovesTheFarEnd) {
    TaperDartPiece f(kDartFishEye);
    CTaperDartRequest shown;
    f.h.host.dialogAnswers[kTaperDartDialog] = [&](CToolDialogRequest& r) {
        auto& dart = static_cast<CTaperDartRequest&>(r);
        shown = dart;
        dart.d2.assign(dart.d2.size(), 4000);
        return true;
    };
    EXPECT_EQ(f.RightClickDart(), 1);
    EXPECT_EQ(shown.editW1, 1);
    EXPECT_EQ(shown.w1, (std::vector<int>{0, 0}));
    EXPECT_EQ(shown.d1, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(f.Points(0), (std::vector<CPoint>{{5000, 0}, {4800, 1000}, {5000, 4000}}));
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

// The kind follows the mouth width of the base size, in one undo step: a
// dart inside the piece given none closes its mouth onto its middle and
// becomes a fish-eye dart; a fish-eye dart given one opens its mouth across
// its axis (10 mm where a size has no width) and gets two mouth ends.
TEST(AdjustDartKind, MouthWidthOfTheBaseSizeSetsTheKind) {
    {
        TaperDartPiece f(kDartInnerTapered);
        f.h.host.dialogAnswers[kTaperDartDialog] = [](CToolDialogRequest& r) {
            auto& dart = static_cast<CTaperDartRequest&>(r);
            dart.w1.assign(dart.w1.size(), 0);
            dart.drillTip = 90;
            return true;
        };
        f.RightClickDart();
        CGPDart* dart = f.OnlyDart();
        ASSERT_NE(dart, nullptr);
        EXPECT_EQ(dart->GetSubtype(), kDartFishEye);
        EXPECT_EQ(dart->GetDesignRef(0), f.end1);
        for (int size : {0, 1})
            EXPECT_EQ((std::vector<CPoint>{f.end1->GetPosition(size), f.waist->GetPosition(size),
                                           f.tip->GetPosition(size)}),
                      (std::vector<CPoint>{{5000, 0}, {4800, 1000}, {5000, 3000}}));
        EXPECT_EQ(dart->GetDrillOffsets(), (std::vector<int>{90, 60}));
        EXPECT_EQ(f.h.UndoSteps(), 1);
    }
    {
        TaperDartPiece f(kDartFishEye);
        f.h.host.dialogAnswers[kTaperDartDialog] = [](CToolDialogRequest& r) {
            static_cast<CTaperDartRequest&>(r).w1 = {2000, 0};
            return true;
        };
        f.RightClickDart();
        CGPDart* dart = f.OnlyDart();
        ASSERT_NE(dart, nullptr);
        EXPECT_EQ(dart->GetSubtype(), kDartInnerTapered);
        auto* end2 = static_cast<CGDPoint*>(dart->GetDesignRef(1));
        EXPECT_EQ(dart->GetDesignRef(0), f.end1);
        EXPECT_EQ((std::vector<CPoint>{f.end1->GetPosition(0), end2->GetPosition(0)}),
                  (std::vector<CPoint>{{4000, 0}, {6000, 0}}));
        EXPECT_EQ((std::vector<CPoint>{f.end1->GetPosition(1), end2->GetPosition(1)}),
                  (std::vector<CPoint>{{4950, 0}, {5050, 0}}));
        EXPECT_EQ(f.tip->GetPosition(1), CPoint(5000, 3000));
        EXPECT_EQ(f.h.UndoSteps(), 1);
    }
}

// The program's path: the adjust tool picks the dart under a right click
// and hands it over; the dialog opens with the dart's measures.
TEST(AdjustTaperedDartHandOver, RightClickOnTheDartOpensItsDialog) {
    TaperDartPiece f;
    int opened = 0;
    f.h.host.dialogAnswers[kTaperDartDialog] = [&](CToolDialogRequest& r) {
        ++opened;
        EXPECT_EQ(static_cast<CTaperDartRequest&>(r).d2, (std::vector<int>{3000, 3000}));
        return false;
    };
    f.h.RightClickV(f.h.OnPiece(f.piece, CPoint(4900, 2000)));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.h.UndoSteps(), 0);
}

}  // namespace
