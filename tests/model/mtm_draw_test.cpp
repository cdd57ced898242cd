// Made-to-measure axes and dimensions show with the pattern's elements: on
// screen in their own colours, on paper in the size's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "model/model_state.h"
#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "platform/recording_draw_context.h"
#include "platform/recording_plot_dc.h"
#include "test_kinds.h"

namespace {

struct MTMDraw : ::testing::Test {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CRecordingDrawContext dc{DrawKind::Smooth};
    CRecordingPlotDC plot;

    void TearDown() override { ModelSettings().plotPass = 0; }

    std::vector<CDPointList> DrawnPolylines(COLORREF colour) const {
        std::vector<CDPointList> out;
        for (const CDrawRecord& r : dc.records)
            if (r.call == DrawCall::Polyline && r.state.pen.color == colour) out.push_back(r.points);
        return out;
    }
    const CDrawRecord* DrawnText() const {
        for (const CDrawRecord& r : dc.records)
            if (r.call == DrawCall::TextOut) return &r;
        return nullptr;
    }
};

constexpr COLORREF kOrange = 0x0077FF;
constexpr COLORREF kTeal = 0x777700;

TEST_F(MTMDraw, AnAxisDrawsItsLineWithDotsAndPlotsItWithPointMarks) {
    CGDPoint* origin = AddPoint(pattern, CPoint(100, 200));
    auto* axis = static_cast<CGMTMAxis*>(pattern->AddMTM(std::make_unique<CGMTMAxis>(1, pattern)));
    axis->Set(origin, 1, {}, {});
    axis->SetExtensions(50, 70);

    pattern->DrawSizeElements(&dc, 0, 1.0, CPoint(0, 0));
    const std::vector<CDPointList> lines = DrawnPolylines(kOrange);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (CDPointList{{100, 150}, {100, 270}}));
    // A dot at each end, after the line.
    EXPECT_GT(dc.records.size(), 1u);

    pattern->PlotSize(&plot, 1, 1.0, CPoint(0, 0));
    ASSERT_FALSE(plot.polylines.empty());
    EXPECT_EQ(plot.polylines[0], (CPointList{{100, 150}, {100, 270}}));
    EXPECT_TRUE(plot.polylines.size() > 1 || !plot.strokes.empty());   // the two point marks
    const std::string sizeColour = "pen 1 colour " + std::to_string(style->GetSize(1)->GetColor());
    EXPECT_NE(std::find(plot.pens.begin(), plot.pens.end(), sizeColour), plot.pens.end());

    CRecordingPlotDC cutting;
    ModelSettings().plotPass = 1;
    axis->Plot(&cutting, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    EXPECT_TRUE(cutting.polylines.empty());
}

TEST_F(MTMDraw, AnAxisWithoutGeometryDrawsAndPlotsNothing) {
    auto* axis = static_cast<CGMTMAxis*>(pattern->AddMTM(std::make_unique<CGMTMAxis>(1, pattern)));
    pattern->DrawSizeElements(&dc, 0, 1.0, CPoint(0, 0));
    axis->Plot(&plot, CPlacement{{}, 1.0, {0, 0}}, 0, 0);
    EXPECT_TRUE(dc.records.empty());
    EXPECT_TRUE(plot.polylines.empty());
}

TEST_F(MTMDraw, ADimensionDrawsExtensionLinesArrowsAndItsText) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(pattern, CPoint(6000, 0));
    auto* dim = static_cast<CGMTMDimension*>(pattern->AddMTM(std::make_unique<CGMTMDimension>(kMTMStraight, pattern)));
    dim->Set(a, b, nullptr, "");
    dim->SetLineOffset(1000);

    pattern->DrawSizeElements(&dc, 0, 1.0, CPoint(0, 0));
    const std::vector<CDPointList> lines = DrawnPolylines(kTeal);
    // The line (whole or in two parts) and two arrows.
    ASSERT_GE(lines.size(), 3u);
    const CDPointList& first = lines.front();
    const CDPointList& last = lines[lines.size() - 3];
    // The extension lines run from the points to the line beside them.
    EXPECT_EQ(first.front(), CDPoint(0, 0));
    EXPECT_EQ(std::abs(first[1].y), 1000);
    EXPECT_EQ(last.back(), CDPoint(6000, 0));
    EXPECT_EQ(std::abs(last[last.size() - 2].y), 1000);
    // The arrows have their tips at the ends of the line.
    const CDPointList& startArrow = lines[lines.size() - 2];
    const CDPointList& endArrow = lines.back();
    ASSERT_EQ(startArrow.size(), 3u);
    ASSERT_EQ(endArrow.size(), 3u);
    EXPECT_EQ(startArrow[1], first[1]);
    EXPECT_EQ(endArrow[1], last[last.size() - 2]);
    // Arrows of a line shorter than 120 mm are a sixth of it long.
    EXPECT_NEAR(std::abs(startArrow[0].x - startArrow[1].x), 1000 * 0.9659, 2);
    // Without a formula the text is the measured length, written near the middle.
    const CDrawRecord* text = DrawnText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, dim->GetLine(0).text);
    EXPECT_FALSE(text->text.empty());
    EXPECT_NEAR(text->points[0].x, 3000, 3000 * 0.5);
}

TEST_F(MTMDraw, ADimensionInConflictDrawsInTheComplementColour) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(pattern, CPoint(0, 6000));
    CGMTMDimension dim(kMTMVertical, pattern);
    dim.Set(a, b, nullptr, "");
    dim.SetConflict();
    dim.Draw(&dc, CPlacement{{}, 1.0, {0, 0}}, 0, RGB(255, 0, 0));
    EXPECT_TRUE(DrawnPolylines(RGB(255, 0, 0)).empty());
    EXPECT_GE(DrawnPolylines(RGB(0, 255, 255)).size(), 3u);
}

TEST_F(MTMDraw, ADimensionPlotsItsLinesAndTextButNothingInACuttingPass) {
    CGDPoint* a = AddPoint(pattern, CPoint(0, 0));
    CGDPoint* b = AddPoint(pattern, CPoint(6000, 0));
    CGMTMDimension dim(kMTMHorizontal, pattern);
    dim.Set(a, b, nullptr, "");
    dim.Plot(&plot, CPlacement{{}, 10.0, {0, 0}}, 0, RGB(1, 2, 3));
    ASSERT_GE(plot.polylines.size(), 3u);
    EXPECT_EQ(plot.polylines.front().front(), CPoint(0, 0));
    EXPECT_EQ(plot.polylines[plot.polylines.size() - 3].back(), CPoint(600, 0));
    ASSERT_EQ(plot.texts.size(), 1u);
    EXPECT_EQ(plot.texts[0].text, dim.GetLine(0).text);
    LOGFONT font;
    style->GetMTMParameters(font);
    EXPECT_EQ(plot.texts[0].font.lfHeight, RoundToInt(font.lfHeight / 10.0));

    CRecordingPlotDC cutting;
    ModelSettings().plotPass = 1;
    dim.Plot(&cutting, CPlacement{{}, 10.0, {0, 0}}, 0, RGB(1, 2, 3));
    EXPECT_TRUE(cutting.polylines.empty());
    EXPECT_TRUE(cutting.texts.empty());
}

}  // namespace
