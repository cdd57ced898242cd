// Plotting a structure text: the plotter's own font is fitted so that the
// text is no wider than its box on the drawing, line by line.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/units.h"
#include "model/structure/design_text.h"
#include "structure_fixture.h"
#include "platform/recording_plot_dc.h"

namespace {

// The measuring context of the tests makes a character lfWidth wide, or
// half its height without one; the plot context's default font makes an
// ASCII character half the height wide.
LOGFONT PlotFont(int height, int width, int escapement = 0) {
    LOGFONT f;
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    return f;
}

}  // namespace

TEST(StructureTextPlot, PlottedTextFitsItsWidth) {
    struct Case {
        int width;      // lfWidth of the font, model units (3 mm high)
        double scale;   // model units per plot unit
        int plotHeight; // the fitted height in plot units
    } const cases[] = {
        {0, 1.0, 300},     // as wide on both: the full height
        {100, 1.0, 200},   // narrow on screen: shrunk by 1.5
        {100, 10.0, 20},
        {200, 2.0, 150},   // wider on screen than plotted: never enlarged
    };
    for (const Case& c : cases) {
        auto style = MakeStyle(1);
        CGDText text(style.get(), 0, 1);
        text.SetText({1000, 2000}, "ABCD\r\nAB", PlotFont(300, c.width));
        CRecordingPlotDC plot;
        text.PlotAt(0, &plot, c.scale, {0, 0});
        ASSERT_EQ(plot.texts.size(), 2u);
        EXPECT_EQ(plot.texts[0].text, "ABCD");
        EXPECT_EQ(plot.texts[1].text, "AB");
        EXPECT_EQ(plot.font.lfHeight, c.plotHeight) << c.width << " " << c.scale;
        CPointList box;
        text.GetCorners(box);
        const int boxWidth = box[1].x - box[0].x;
        const CSize plotted = plot.GetTextExtent("ABCD", plot.font.lfHeight);
        EXPECT_LE(plotted.cx * c.scale, boxWidth + c.scale) << c.width << " " << c.scale;
        // Lines a full font height apart, from the anchor.
        EXPECT_EQ(plot.texts[0].p, CPoint(RoundToInt(1000 / c.scale), RoundToInt(2000 / c.scale)));
        EXPECT_EQ(plot.texts[1].p, CPoint(RoundToInt(1000 / c.scale), RoundToInt(2300 / c.scale)));
    }
}

TEST(StructureTextPlot, TurnedTextStepsAlongItsOwnDirection) {
    auto style = MakeStyle(1);
    CGDText text(style.get(), 0, 1);
    text.SetText({1000, 2000}, "A\nB\nC", PlotFont(300, 0, 900));
    CRecordingPlotDC plot;
    text.PlotAt(0, &plot, 1.0, {0, 0});
    ASSERT_EQ(plot.texts.size(), 3u);
    EXPECT_EQ(plot.font.lfEscapement, 900);
    // A quarter turn counter-clockwise: the lines follow each other along +x.
    EXPECT_EQ(plot.texts[1].p, CPoint(1300, 2000));
    EXPECT_EQ(plot.texts[2].p, CPoint(1600, 2000));
}

TEST(StructureTextPlot, EmptyTextPlotsNothing) {
    auto style = MakeStyle(1);
    CGDText text(style.get(), 0, 1);
    text.SetText({0, 0}, "", PlotFont(300, 100));
    CRecordingPlotDC plot;
    text.PlotAt(0, &plot, 1.0, {0, 0});
    EXPECT_TRUE(plot.texts.empty());
    EXPECT_EQ(plot.font.lfHeight, 300);   // nothing to fit
}
