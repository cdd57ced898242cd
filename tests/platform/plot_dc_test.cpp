// What the plot output context does before a driver says otherwise.
#include <gtest/gtest.h>

#include "platform/recording_plot_dc.h"

TEST(PlotDC, TextExtentEstimateWithoutDriverMetrics) {
    CRecordingPlotDC plot;
    EXPECT_EQ(plot.UsesStrokeFont(), 0);
    struct Case {
        const char* text;
        int height;
        CSize extent;
        int lines;
    } cases[] = {
        {"", 40, {0, 0}, 0},
        {"ABCD", 40, {80, 40}, 1},
        {"ABCD", -40, {80, 40}, 1},             // a negative height is a height too
        {"AB\r\nABCDEF\nC", 10, {30, 30}, 3},   // widest line, one height a line
        {"\xE5\xB8\x83\xE7\xBA\xB9", 10, {20, 10}, 1},   // two wide characters
    };
    for (const Case& c : cases) {
        int lines = -1;
        EXPECT_EQ(plot.GetTextExtent(c.text, c.height, &lines), c.extent) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(plot.GetTextExtent(c.text, c.height), c.extent) << c.text;
    }
}

TEST(PlotDC, WithoutRasterOutputABitmapPlotsNothing) {
    struct Lines : CPlotDC {
        int calls = 0;
        void DoMoveTo(int, int) override { ++calls; }
        void DoLineTo(int, int) override { ++calls; }
        void Polyline(const CPoint*, int) override { ++calls; }
        void SetPen(int, int, double, double) override { ++calls; }
        void SetPenColor(int, COLORREF) override { ++calls; }
    } plot;
    const std::uint8_t pixel[4] = {1, 2, 3, 255};
    plot.DrawBitmap({0, 0}, {0, 10}, {10, 0}, {10, 10}, true, 0xFFFFFF, 1, 1, 4, 0x0026200A, pixel);
    EXPECT_EQ(plot.calls, 0);
}

TEST(PlotDC, PolygonLeavesTheCallersArrayAlone) {
    CRecordingPlotDC plot;
    const CPoint pts[] = {{1, 2}, {3, 4}, {5, 0}};
    plot.Polygon(pts, 3);
    ASSERT_EQ(plot.polylines.size(), 1u);
    EXPECT_EQ(plot.polylines[0], (CPointList{{1, 2}, {3, 4}, {5, 0}, {1, 2}}));
    EXPECT_EQ(pts[2], CPoint(5, 0));
    plot.Polygon(nullptr, 5);
    EXPECT_TRUE(plot.polylines.back().empty());
}
