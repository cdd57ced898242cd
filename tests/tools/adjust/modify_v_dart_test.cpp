// Editing a V-dart from the adjust tool: the dialog shows its width and
// depth per size and its options; OK turns and scales the leg so that the
// dart takes them in every size and stores the options, in one undo step;
// width and depth 0 close it, in every size they remove it; Cancel leaves
// no trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "adjust_harness.h"
#include "model/darts/v_dart.h"
#include "platform/archive.h"
#include "platform/recording_draw_context.h"
#include "tools/base/tool_settings.h"
#include "tools/adjust/v_dart_request.h"

namespace {

// A 10000 x 6000 piece with a V-dart on its top edge: ends at x = 4000 and
// 6000, tip at (5000, 3000) (or given), the leg a straight line from the
// first end to the tip (or the other way round). Width 2000, depth 3000.
struct VDartPiece {
    CAdjustHarness h;
    CGPattern* piece = nullptr;
    CGPOutline* outline = nullptr;
    CGDPoint *end1 = nullptr, *end2 = nullptr, *tip = nullptr;
    CGDCurve* leg = nullptr;
    CGPVDart* dart = nullptr;

    explicit VDartPiece(CPoint tipAt = {5000, 3000}, bool legFromTip = false) {
        const auto made = h.AddOutlinePiece({{{0, 0}, 1},
                                             {{4000, 0}, CPK_OPENING_START},
                                             {{6000, 0}, CPK_OPENING_END},
                                             {{10000, 0}, 1},
                                             {{10000, 6000}, 1},
                                             {{0, 6000}, 1}},
                                            {-500, -500}, {5000, 3000});
        piece = made.pattern;
        outline = made.outline;
        end1 = made.points[1];
        end2 = made.points[2];
        tip = AddPiecePoint(piece, tipAt);
        leg = legFromTip ? AddPieceLine(piece, {tip, end1}) : AddPieceLine(piece, {end1, tip});
        dart = static_cast<CGPVDart*>(piece->AddElement(std::make_unique<CGPVDart>(piece)));
        dart->SetParams(outline, end1, end2, tip, leg, 50);
        dart->SetFoldDirection(1);
        dart->SetNotchAttributes(1, 3, 400, 200);
        dart->SetDrillAttributes(2, 25);
        piece->AddSizeElement(-1, dart);
        outline->SetModified(-1);
    }
    // The program's path: the adjust tool picks the dart under a right
    // click on its leg and hands it to the dart sub-tool.
    void RightClickDart() {
        const CPoint e = end1->GetPosition(0), t = tip->GetPosition(0);
        h.RightClickV(h.OnPiece(piece, CPoint((e.x + t.x) / 2, (e.y + t.y) / 2)));
    }
    std::vector<CPoint> Points(int size) const {
        return {end1->GetPosition(size), end2->GetPosition(size), tip->GetPosition(size)};
    }
    bool HasDart() const {
        for (int i = 0; i < piece->GetElementCount(); ++i)
            if (piece->GetElementAt(i)->GetType() == kDart) return true;
        return false;
    }
    void Answer(std::function<bool(CVDartRequest&)> answer) {
        h.host.dialogAnswers[kVDartDialog] = [answer](CToolDialogRequest& r) {
            return answer(static_cast<CVDartRequest&>(r));
        };
    }
};

struct VDartEditCase {
    const char* name;
    std::vector<int> widths, depths;   // per size, typed
    bool accept;
    std::vector<CPoint> size0, size1;  // end 1, end 2, tip after the edit
    int undoSteps;
};

class AdjustVDart : public ::testing::TestWithParam<VDartEditCase> {};

TEST_P(AdjustVDart, WidthAndDepthMoveTheDartInEachSize) {
    const VDartEditCase& c = GetParam();
    VDartPiece f;
    CVDartRequest shown;
    f.Answer([&](CVDartRequest& r) {
        shown = r;
        r.widths = c.widths;
        r.depths = c.depths;
        return c.accept;
    });
    f.RightClickDart();
    EXPECT_EQ(shown.widths, (std::vector<int>{2000, 2000}));
    EXPECT_EQ(shown.depths, (std::vector<int>{3000, 3000}));
    EXPECT_EQ(f.Points(0), c.size0);
    EXPECT_EQ(f.Points(1), c.size1);
    EXPECT_EQ(f.h.UndoSteps(), c.undoSteps);
    EXPECT_TRUE(f.HasDart());
}

const std::vector<CPoint> kVDartAsBuilt{{4000, 0}, {6000, 0}, {5000, 3000}};

INSTANTIATE_TEST_SUITE_P(
    Measures, AdjustVDart,
    ::testing::Values(
        VDartEditCase{"Unchanged", {2000, 2000}, {3000, 3000}, true, kVDartAsBuilt, kVDartAsBuilt, 1},
        // The tip moves down the middle; the ends stay.
        VDartEditCase{"Deeper", {2000, 2000}, {4000, 4000}, true, {{4000, 0}, {6000, 0}, {5000, 4000}},
                      {{4000, 0}, {6000, 0}, {5000, 4000}}, 1},
        // Each size its own: the ends spread about their middle.
        VDartEditCase{"GradedWiderAndDeeper", {2000, 3000}, {3000, 4000}, true, kVDartAsBuilt,
                      {{3500, 0}, {6500, 0}, {5000, 4000}}, 1},
        // A negative width counts as its size.
        VDartEditCase{"NegativeWidth", {-3000, -3000}, {3000, 3000}, true, {{3500, 0}, {6500, 0}, {5000, 3000}},
                      {{3500, 0}, {6500, 0}, {5000, 3000}}, 1},
        // Width and depth 0 close it in that size only.
        VDartEditCase{"ClosedInOneSize", {2000, 0}, {3000, 0}, true, kVDartAsBuilt,
                      {{5000, 0}, {5000, 0}, {5000, 0}}, 1},
        VDartEditCase{"Cancelled", {3000, 3000}, {4000, 4000}, false, kVDartAsBuilt, kVDartAsBuilt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The dart's options reach the dialog, which may not offer the lift (the
// dart keeps none), and come back onto the dart; a saved and reopened
// style keeps them.
TEST(AdjustVDartOptions, OptionsRoundTripThroughTheDialogAndTheFile) {
    VDartPiece f;
    f.dart->SetProcessingMode(kDartNoMarks);
    CVDartRequest shown;
    f.Answer([&](CVDartRequest& r) {
        shown = r;
        r.processing = kDartCut;
        r.overlap = 2;
        r.drillOperation = 3;
        r.drillRadius = 40;
        r.drillTip = 120;
        r.notchType = 5;
        r.notchCommand = 2;
        r.notchDepth = 60;
        r.notchWidth = 30;
        return true;
    });
    f.RightClickDart();
    // Processing, overlap, lift refused, drill operation, radius and tip
    // distance, notch command, type, depth and width.
    EXPECT_EQ((std::vector<int>{shown.processing, shown.overlap, shown.noLift, shown.drillOperation, shown.drillRadius,
                                shown.drillTip, shown.notchCommand, shown.notchType, shown.notchDepth,
                                shown.notchWidth}),
              (std::vector<int>{kDartNoMarks, 1, 1, 2, 25, 50, 1, 3, 400, 200}));
    EXPECT_EQ(f.h.UndoSteps(), 1);

    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        f.h.Style()->Write(ar, 0);
        ar.Close();
    }
    CGStyle reopened;
    CArchive in(bytes.data(), bytes.size());
    int code = 0;
    ASSERT_EQ(reopened.Read(in, code), 1) << code;
    CGPVDart* dart = nullptr;
    for (int p = 0; p < reopened.GetPatternCount() && !dart; ++p)
        for (int i = 0; i < reopened.GetPatternAt(p)->GetElementCount(); ++i)
            if (auto* d = dynamic_cast<CGPVDart*>(reopened.GetPatternAt(p)->GetElementAt(i))) dart = d;
    ASSERT_NE(dart, nullptr);
    EXPECT_EQ(dart->GetProcessingMode(), kDartCut);
    EXPECT_EQ(dart->GetFoldDirection(), 2);
    EXPECT_EQ(dart->GetDrillOffset(), 120);
    int kind = 0, radius = 0;
    dart->GetDrillAttributes(kind, radius);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(radius, 40);
    int command = 0, type = 0, depth = 0, width = 0;
    dart->GetNotchAttributes(command, type, depth, width);
    EXPECT_EQ((std::vector<int>{command, type, depth, width}), (std::vector<int>{2, 5, 60, 30}));
}

// Closed in every size the dart goes; the outline runs through the middle
// of the former opening, one span end left there.
TEST(AdjustVDartClosing, ClosedEverywhereRemovesTheDart) {
    VDartPiece f;
    f.Answer([](CVDartRequest& r) {
        r.widths.assign(r.widths.size(), 0);
        r.depths.assign(r.depths.size(), 0);
        return true;
    });
    f.RightClickDart();
    EXPECT_FALSE(f.HasDart());
    EXPECT_EQ(CAdjustHarness::Corners(f.piece, 0),
              (std::vector<CPoint>{{0, 0}, {5000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}));
    EXPECT_EQ(f.outline->GetCtrlPointByIndex(1)->m_nKind, 16);
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

// A leg drawn from the tip is turned round to start at the first end; a
// lopsided dart becomes isosceles, its leg keeping its length.
TEST(AdjustVDartLeg, LegStartsAtTheFirstEndAndTheTipIsCentred) {
    VDartPiece f({5400, 3000}, true);
    const double legLength = std::hypot(1400.0, 3000.0);
    f.Answer([](CVDartRequest& r) {
        r.depths.assign(r.depths.size(), 0);   // keep the depth: only the width acts
        return true;
    });
    f.RightClickDart();
    EXPECT_EQ(f.leg->GetCtrlPointAt(0)->designPoint, f.end1);
    EXPECT_EQ(f.leg->GetCtrlPointAt(1)->designPoint, f.tip);
    for (int size : {0, 1}) {
        const CPoint t = f.tip->GetPosition(size);
        EXPECT_NEAR(t.x, 5000, 1) << size;
        EXPECT_NEAR(std::hypot(t.x - 4000.0, double(t.y)), legLength, 1.5) << size;
    }
    EXPECT_TRUE(f.HasDart());
}

// A leg drawn from the tip whose last point is a curve point cannot start
// there: it keeps its direction and the dart its tip, which takes the depth.
TEST(AdjustVDartLeg, ALegThatCannotTurnKeepsTheDartsTip) {
    VDartPiece f({5000, 3000}, true);
    f.leg->GetCtrlPointAt(1)->kind = 2;
    f.Answer([](CVDartRequest& r) {
        r.depths.assign(r.depths.size(), 4000);
        return true;
    });
    f.RightClickDart();
    EXPECT_EQ(f.leg->GetCtrlPointAt(0)->designPoint, f.tip);
    EXPECT_EQ(f.dart->GetDesignRef(CGPDartGroupV::kTip), f.tip);
    EXPECT_EQ(f.Points(1), (std::vector<CPoint>{{4000, 0}, {6000, 0}, {5000, 4000}}));
    EXPECT_EQ(f.h.UndoSteps(), 1);
}

// While the dialog is open the dart shows in the mark colour; once it is
// closed the tool draws nothing.
TEST(AdjustVDartFeedback, TheEditedDartIsMarkedWhileItsDialogIsOpen) {
    VDartPiece f;
    CKRVTool* tool = f.h.host.FindTool(14);
    const COLORREF mark = ToolSettings().operationMarkColor1;
    auto marked = [&] {
        CRecordingDrawContext dc;
        tool->Draw(&dc);
        return std::count_if(dc.records.begin(), dc.records.end(),
                             [&](const CDrawRecord& r) { return r.state.pen.color == mark; });
    };
    long whileOpen = 0;
    f.Answer([&](CVDartRequest&) {
        whileOpen = marked();
        return false;
    });
    f.RightClickDart();
    EXPECT_GT(whileOpen, 0);
    EXPECT_EQ(marked(), 0);
}

}  // namespace
