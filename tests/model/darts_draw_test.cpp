#include <gtest/gtest.h>

#include <algorithm>

#include "curve_fixture.h"
#include "model/darts/v_dart.h"
#include "model/model_state.h"
#include "model/pleats/knife_pleat.h"
#include "platform/recording_draw_context.h"
#include "tests/model/settings_guard.h"
#include "platform/recording_plot_dc.h"

void RegisterDartKinds();
void RegisterPleatKinds();

namespace {

struct DrawFixture {
    explicit DrawFixture(CPoint e2 = {6000, 0}) {
        RegisterDartKinds();
        RegisterPleatKinds();
        curve = f.AddCurve({{{0, 0}},
                            {{4000, 0}, CPK_OPENING_START},
                            {e2, CPK_OPENING_END},
                            {{10000, 0}},
                            {{10000, 6000}},
                            {{0, 6000}}});
        e1Point = curve->GetCtrlPointByIndex(1)->m_pPoint;
        e2Point = curve->GetCtrlPointByIndex(2)->m_pPoint;
        tip = AddPoint(f.pattern, {(4000 + e2.x) / 2, 2000});
        dart = static_cast<CGPVDart*>(f.pattern->AddElement(std::make_unique<CGPVDart>(f.pattern)));
        f.pattern->AddSizeElement(-1, dart);
        dart->SetDrillAttributes(0, 300);
        dart->SetNotchAttributes(0, kNotchT, 500, 300);
        dart->SetParams(curve, e1Point, e2Point, tip, AddCurve(f.pattern, {e1Point, tip}), 500);
    }
    std::vector<CDrawRecord> Drawn() {
        CRecordingDrawContext dc;
        dart->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
        return dc.records;
    }

    CurveFixture f;
    CGPOutline* curve = nullptr;
    CGDPoint *e1Point = nullptr, *e2Point = nullptr, *tip = nullptr;
    CGPVDart* dart = nullptr;
};

// Keeps the plot settings a test changes.
TEST(DartsDraw, DartOfOneMillimetreOrLessIsNotDrawnOrPlotted) {
    struct Case {
        int e2x;
        bool shown;
    };
    for (const Case& c : {Case{4100, false}, Case{4101, true}}) {
        DrawFixture d({c.e2x, 0});
        EXPECT_EQ(d.Drawn().empty(), !c.shown) << c.e2x;
        CRecordingPlotDC plot;
        d.dart->Plot(&plot, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
        EXPECT_EQ(plot.polylines.empty(), !c.shown) << c.e2x;
    }
}

TEST(DartsDraw, ProcessingModeNoneDrawsTheLegsOnly) {
    DrawFixture d;
    const size_t withMarks = d.Drawn().size();
    d.dart->SetProcessingMode(kDartNoMarks);
    const auto legsOnly = d.Drawn();
    EXPECT_EQ(legsOnly.size(), 2u);
    EXPECT_GT(withMarks, 2u + 2u);   // the circle and the cross besides
}

TEST(DartsDraw, SymmetricPieceShownFoldedDrawsEverythingTwice) {
    DrawFixture d;
    const size_t once = d.Drawn().size();
    d.f.pattern->SetSymmetryAxis(AddPoint(d.f.pattern, {0, 3000}), AddPoint(d.f.pattern, {10000, 3000}));
    EXPECT_EQ(d.Drawn().size(), 2 * once);
}

TEST(DartsDraw, CuttingPassNeverPlotsLegsOrDrillMarks) {
    SettingsGuard guard;
    DrawFixture d;
    ModelSettings().plotPass = 1;
    CRecordingPlotDC plot;
    d.dart->Plot(&plot, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    EXPECT_TRUE(std::none_of(plot.pens.begin(), plot.pens.end(), [](const std::string& p) { return p.rfind("pen 1", 0) == 0; }));
    ModelSettings().plotPass = 0;
    CRecordingPlotDC drawing;
    d.dart->Plot(&drawing, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
    EXPECT_GE(drawing.polylines.size(), 2u + 1u + 2u);   // legs, circle, cross
}

TEST(PleatsDraw, HiddenPleatDashesItsMiddleLineAndNarrowPleatsShowNothing) {
    struct Case {
        int hidden;
        int cx;
        int middleStyle;   // -1: nothing drawn
    };
    for (const Case& c : {Case{1, 5000, PS_DASH}, Case{0, 5000, PS_SOLID}, Case{1, 4100, -1}}) {
        DrawFixture d;
        CGDPoint* a = AddPoint(d.f.pattern, {2000, 0});
        CGDPoint* cp = AddPoint(d.f.pattern, {2000 + c.cx - 4000, 0});
        CGDPoint* b = AddPoint(d.f.pattern, {2000, 6000});
        CGDPoint* dp = AddPoint(d.f.pattern, {2000 + c.cx - 4000, 6000});
        auto* pleat = static_cast<CGPPleat1*>(d.f.pattern->AddElement(std::make_unique<CGPPleat1>(d.f.pattern, 0)));
        pleat->SetParamsEx(d.curve, d.curve, a, b, cp, dp, AddCurve(d.f.pattern, {a, b}), 0, 0, c.hidden);
        CRecordingDrawContext dc;
        pleat->Draw(&dc, CPlacement{{}, 10.0, {0, 0}}, 0, 0xFF);
        if (c.middleStyle < 0) {
            EXPECT_TRUE(dc.records.empty());
            continue;
        }
        ASSERT_GE(dc.records.size(), 3u);
        EXPECT_EQ(dc.records[2].state.pen.style, c.middleStyle) << c.hidden;
    }
}

}  // namespace
