#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "output/plot/glyph_outline_text.h"

namespace {

CRect OutlineBox(const std::vector<CPointList>& contours) {
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (const auto& c : contours)
        for (const CPoint& p : c) {
            box.left = std::min(box.left, p.x), box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x), box.bottom = std::max(box.bottom, p.y);
        }
    return box;
}

LOGFONT OutlineFont(int height, int escapement = 0) {
    LOGFONT f;
    f.lfHeight = height;
    f.lfEscapement = escapement;
    f.lfFaceName = "DejaVu Sans";
    return f;
}

}  // namespace

TEST(GlyphOutlineText, FlatteningAndThinning) {
    CPointList curve;
    CGlyphOutlineText::FlattenQuadratic({0, 0}, {60, 60}, {120, 0}, curve);
    EXPECT_EQ(curve.front(), CPoint(0, 0));
    EXPECT_EQ(curve.back(), CPoint(120, 0));
    EXPECT_EQ(curve.size(), 7u);   // seven steps, the last just below 1 and rounding to the end
    EXPECT_EQ(curve[3], CPoint(60, 30));

    CPointList straight{{0, 0}, {100, 1}, {200, -2}, {300, 2}, {400, 0}};
    CGlyphOutlineText::ThinContour(straight);
    EXPECT_EQ(straight, (CPointList{{0, 0}, {400, 0}}));
    CPointList corner{{0, 0}, {100, 0}, {200, 0}, {200, 100}, {200, 200}};
    CGlyphOutlineText::ThinContour(corner);
    EXPECT_EQ(corner, (CPointList{{0, 0}, {200, 0}, {200, 200}}));
    EXPECT_EQ(CGlyphOutlineText::RoundCoord(-2.5), -3);
    EXPECT_DOUBLE_EQ(CGlyphOutlineText::PointLineDistance({0, 5}, {0, 0}, {10, 0}), 5.0);
}

TEST(GlyphOutlineText, LettersBecomeClosedContoursOfTheirHeight) {
    std::vector<CPointList> contours;
    ASSERT_TRUE(CGlyphOutlineText().BuildText(13, -13, "HO", OutlineFont(-250), contours));
    // H is one contour, O two.
    ASSERT_EQ(contours.size(), 3u);
    for (const auto& c : contours) {
        ASSERT_GE(c.size(), 4u);
        EXPECT_EQ(c.front(), c.back());
    }
    // The cell is 250 high with the text origin cut to (12, -12); capital
    // letters stand on the baseline some four fifths down the cell and take
    // some three fifths of it (glyphs differ from font to font).
    const CRect box = OutlineBox(contours);
    EXPECT_NEAR(box.left, 12 + 20, 15);
    EXPECT_NEAR(box.bottom, -12 + 200, 25);
    EXPECT_NEAR(box.bottom - box.top, 0.62 * 250, 25);
    // A negative and a positive height give the same outlines.
    std::vector<CPointList> positive;
    CGlyphOutlineText().BuildText(13, -13, "HO", OutlineFont(250), positive);
    EXPECT_EQ(positive, contours);
}

TEST(GlyphOutlineText, EscapementTurnsAboutTheOrigin) {
    std::vector<CPointList> flat, turned;
    CGlyphOutlineText().BuildText(0, 0, "H", OutlineFont(1000), flat);
    CGlyphOutlineText().BuildText(0, 0, "H", OutlineFont(1000, 900), turned);
    ASSERT_EQ(flat.size(), turned.size());
    // A quarter turn: (x, y) goes to (y, -x), within a unit of rounding.
    for (std::size_t c = 0; c < flat.size(); ++c) {
        ASSERT_EQ(flat[c].size(), turned[c].size());
        for (std::size_t i = 0; i < flat[c].size(); ++i) {
            EXPECT_NEAR(turned[c][i].x, flat[c][i].y, 1);
            EXPECT_NEAR(turned[c][i].y, -flat[c][i].x, 1);
        }
    }
    std::vector<CPointList> spaces;
    EXPECT_TRUE(CGlyphOutlineText().BuildText(0, 0, "   ", OutlineFont(100), spaces));
    EXPECT_TRUE(spaces.empty());
}

#include "output/plot/device_plot_dc.h"
#include "output/plot/plot_outline_text.h"
#include "plot_test_support.h"

TEST(GlyphOutlineText, PlotContextDrawsOutlinesWhenAsked) {
    SetPlotOutlineTextMaker(MakeGlyphOutlineContours);
    for (int outline : {0, 1}) {
        auto settings = PlotSettingsFor("HPGL_LL_FRPG");
        settings.outlineText = outline;
        CPlotContextArgs a;
        a.widthMM = a.heightMM = 100;
        a.toFile = 0;
        a.name = PlotTestDir() + "/outline.plt";
        a.fontFolder = PlotTestDir() + "/no-fonts";
        std::string error;
        auto dc = CDevicePlotDC::Create(settings, a, error);
        ASSERT_TRUE(dc) << error;
        EXPECT_EQ(dc->UsesStrokeFont(), outline ? 0 : 1);
        dc->SetFont(OutlineFont(400));
        dc->NewPage(1);
        dc->TextOut(400, 400, "H");
        dc->EndPage();
        const std::string path = dc->GetOutputName();
        dc.reset();
        const std::string bytes = ReadPlotBytes(path);
        // Stroke fonts are missing here: only the outline draws.
        EXPECT_EQ(bytes.find("PD") != std::string::npos, outline == 1) << bytes;
    }
    SetPlotOutlineTextMaker(nullptr);
}
