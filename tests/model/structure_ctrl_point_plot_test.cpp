// Control points on paper: the point mark in the colour of the size, and
// the grade label only in the base size while labels are shown.
#include <gtest/gtest.h>

#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style_records.h"
#include "platform/recording_draw_context.h"
#include "structure_fixture.h"
#include "platform/recording_plot_dc.h"

namespace {

// A grade point graded by 500 units in x per size, its label drawn once in
// the base size so that it has a place on paper.
struct PlottedLabel {
    PlottedLabel() {
        style->GetSize(1)->SetColor(0x123456);
        cp.designPoint = AddPoint(pattern, {0, 0});
        for (int i = 0; i < 3; ++i) cp.designPoint->SetPosition(i, 500 * i, 0);
        cp.isGradePoint = 1;
        cp.gradeLabel = std::make_unique<CGGradeDataLabel>(&cp, CPoint(100, 100));
        CurveSettings().showGradeNotes = 1;
        CRecordingDrawContext dc;
        cp.DrawMark(&dc, 0, CPlacementTurn{}, 0, 1.0, {0, 0});
    }
    ~PlottedLabel() { CurveSettings() = savedCurves; }
    CRecordingPlotDC Plot(int size, int shown, const CPlacementTurn& turn = {}) {
        CurveSettings().showGradeNotes = shown;
        CRecordingPlotDC plot;
        cp.Plot(&plot, size, turn, 1.0, {0, 0});
        return plot;
    }
    CCurveSettings savedCurves = CurveSettings();
    std::unique_ptr<CGStyle> style = MakeStyle(3);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDCtrlPoint cp;
};

}  // namespace

TEST(StructureCtrlPointPlot, LabelOnlyInTheBaseSizeWhileShown) {
    struct Case {
        const char* name;
        int size, shown;
        bool withLabel;
        bool labelPlotted;
    } cases[] = {
        {"base size, shown", 0, 1, true, true},
        {"base size, hidden", 0, 0, true, false},
        {"graded size, shown", 1, 1, true, false},
        {"graded size, hidden", 2, 0, true, false},
        {"no label", 0, 1, false, false},
    };
    for (const Case& c : cases) {
        PlottedLabel point;
        const CRecordingPlotDC markOnly = point.Plot(c.size, 0);
        if (!c.withLabel) point.cp.gradeLabel.reset();
        const CRecordingPlotDC plot = point.Plot(c.size, c.shown);
        // The mark is always there; the label adds its arrows and step texts.
        ASSERT_FALSE(markOnly.polylines.empty() && markOnly.strokes.empty()) << c.name;
        EXPECT_EQ(!plot.texts.empty(), c.labelPlotted) << c.name;
        const size_t extra = plot.polylines.size() - markOnly.polylines.size();
        EXPECT_EQ(extra > 0, c.labelPlotted) << c.name;
        if (c.labelPlotted) {
            EXPECT_EQ(plot.texts.front().text, "5") << c.name;   // 500 units = 5 mm
        }
    }
}

TEST(StructureCtrlPointPlot, MarkInTheSizeColourAtTheTurnedPosition) {
    PlottedLabel point;
    const CRecordingPlotDC plain = point.Plot(1, 0);
    ASSERT_GE(plain.pens.size(), 2u);
    EXPECT_EQ(plain.pens[0], "pen 1 type 0 0.350000 3.000000");
    EXPECT_EQ(plain.pens[1], "pen 1 colour " + std::to_string(0x123456));
    // Turned a quarter about (0, 0): the point (500, 0) of size 1 lands on
    // (0, 500) or (0, -500); the mark's points move with it.
    auto centre = [](const CRecordingPlotDC& plot) {
        CPoint lo{INT32_MAX, INT32_MAX}, hi{INT32_MIN, INT32_MIN};
        auto take = [&](CPoint p) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        };
        for (const CPointList& l : plot.polylines)
            for (CPoint p : l) take(p);
        for (const auto& s : plot.strokes) take(s.p);
        return CPoint((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    };
    EXPECT_EQ(centre(plain), CPoint(500, 0));
    const CPoint turned = centre(point.Plot(1, 0, CPlacementTurn{0, 0, 1.0, 0.0}));
    EXPECT_EQ(turned.x, 0);
    EXPECT_EQ(std::abs(turned.y), 500);
}

TEST(StructureCtrlPointPlot, NothingWithoutAPointOrForASizeOutOfRange) {
    PlottedLabel point;
    EXPECT_TRUE(point.Plot(3, 1).pens.empty());
    EXPECT_TRUE(point.Plot(-1, 1).pens.empty());
    point.cp.designPoint = nullptr;
    EXPECT_TRUE(point.Plot(0, 1).pens.empty());
    point.cp.Plot(nullptr, 0, CPlacementTurn{}, 1.0, {0, 0});   // no plot context: nothing, no crash
}
