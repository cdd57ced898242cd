#include <gtest/gtest.h>

#include <cmath>

#include "output/plot/device_plot_dc.h"
#include "plot_test_support.h"

namespace {

struct PlotUnderTest {
    std::unique_ptr<CDevicePlotDC> dc;
    std::string error;
    PlotUnderTest(const CPlotSettings& s, double w, double h, const std::string& name = "ctx",
                  int lineStyleMode = 0, double bridge = 0, double cut = 0) {
        CPlotContextArgs a;
        a.widthMM = w;
        a.heightMM = h;
        a.toFile = 0;
        a.name = PlotTestDir() + "/" + name + ".plt";
        a.lineStyleMode = lineStyleMode;
        a.bridgeLengthMM = bridge;
        a.cutLengthMM = cut;
        a.bridgePatternMM = 2.0;
        a.fontFolder = PlotTestDir() + "/no-fonts";
        dc = CDevicePlotDC::Create(s, a, error);
    }
    std::string Bytes() {
        const std::string path = dc->GetOutputName();
        dc.reset();
        return ReadPlotBytes(path);
    }
};

int CountOf(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(DevicePlotDC, RefusesWhatCannotPlot) {
    struct Case {
        const char* why;
        CPlotSettings settings;
        double w, h;
        const char* message;
    } cases[] = {
        {"unknown type", PlotSettingsFor("NO_SUCH_PLOTTER"), 100, 100, "Plot type error!"},
        {"zero correction", [] { auto s = PlotSettingsFor("HPGL/2"); s.lengthPerMetreY = 0; return s; }(), 100, 100,
         nullptr},
        {"zero frame", [] { auto s = PlotSettingsFor("HPGL/2"); s.frameLengthMM = 0; return s; }(), 100, 100,
         nullptr},
        {"margins eat the paper",
         [] { auto s = PlotSettingsFor("HPGL/2"); s.farMarginMM = s.nearMarginMM = 800; return s; }(), 100, 100,
         nullptr},
        {"nothing to plot", PlotSettingsFor("HPGL/2"), 0.4, 100, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("refused-") + std::to_string(&c - cases);
        std::filesystem::remove(PlotTestDir() + "/" + name + ".plt");
        PlotUnderTest p(c.settings, c.w, c.h, name);
        EXPECT_FALSE(p.dc) << c.why;
        EXPECT_FALSE(p.error.empty()) << c.why;
        if (c.message) {
            EXPECT_EQ(p.error, c.message);
        }
        // Refused before the file exists: nothing is left on disk.
        EXPECT_FALSE(std::filesystem::exists(PlotTestDir() + "/" + name + ".plt")) << c.why;
    }
}

TEST(DevicePlotDC, FrameGridOfTheTypes) {
    PlotUnderTest onePage(PlotSettingsFor("HPGL/2_1PAGE"), 1234.4, 500);
    ASSERT_TRUE(onePage.dc) << onePage.error;
    EXPECT_EQ(onePage.dc->PagesX(), 1);
    EXPECT_EQ(onePage.dc->PageSize().cx, 1235 * 40);

    PlotUnderTest grid(PlotSettingsFor("HPGL/2"), 1200, 1700);
    ASSERT_TRUE(grid.dc) << grid.error;
    EXPECT_EQ(grid.dc->PageSize(), CSize(20000, 64000));
    EXPECT_EQ(grid.dc->PagesX(), 3);
    EXPECT_EQ(grid.dc->PagesY(), 2);
    EXPECT_EQ(grid.dc->GetPageRect(2).right, 48000);   // the last column is short
    EXPECT_EQ(grid.dc->GetPageRect(0).top, 64000);     // row 0 has the largest y
}

TEST(DevicePlotDC, MappingCorrectsAndTurns) {
    auto s = PlotSettingsFor("HPGL/2");
    s.lengthPerMetreX = 99900;
    PlotUnderTest p(s, 1200, 1500);
    ASSERT_TRUE(p.dc);
    EXPECT_EQ(p.dc->Map(CPoint(40000, 0)).x, 40040);

    auto turned = PlotSettingsFor("HPGL/2");
    turned.orientation = 0;
    PlotUnderTest t(turned, 1000, 500);
    ASSERT_TRUE(t.dc);
    EXPECT_EQ(t.dc->Extent(), CSize(20000, 40000));
    const int yShift = t.dc->PagesY() * t.dc->PageSize().cy - 40000;
    EXPECT_EQ(t.dc->Map(CPoint(0, 0)), CPoint(0, 40000 + yShift));
    EXPECT_EQ(t.dc->Map(CPoint(40000, 0)), CPoint(0, yShift));
    EXPECT_EQ(t.dc->Unmap(t.dc->Map(CPoint(1234, 567))), CPoint(1234, 567));
}

TEST(DevicePlotDC, FileNamesDoNotOverwrite) {
    const std::string folder = PlotTestDir() + "/names";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* existing : {"style.plt", "style1.plt"}) std::ofstream(folder + "/" + existing) << "keep";
    CPlotContextArgs a;
    a.widthMM = a.heightMM = 100;
    a.name = "/somewhere/else/style.kvt";
    a.outputFolder = folder;
    std::string error;
    auto dc = CDevicePlotDC::Create(PlotSettingsFor("HPGL/2"), a, error);
    ASSERT_TRUE(dc) << error;
    EXPECT_EQ(dc->GetOutputName(), folder + "/style2.plt");
    EXPECT_EQ(ReadPlotBytes(folder + "/style.plt"), "keep");
}

TEST(DevicePlotDC, PagesFrameTheirShareOfTheDrawing) {
    // 1200 mm on 500 mm frames: three frames of one row, and one line
    // across all of them, drawn once per page.
    PlotUnderTest p(PlotSettingsFor("HPGL/2"), 1200, 1500);
    ASSERT_TRUE(p.dc);
    for (int page = 0; page < 3; ++page) {
        p.dc->NewPage(1);
        p.dc->SetPen(1, 0, 0.35, 3.0);
        p.dc->DoMoveTo(-100, 4000);
        p.dc->DoLineTo(48000 + 100, 4000);
        p.dc->EndPage();
    }
    // 1500 mm high on 1600 mm paper: the drawing ends at the far edge, so
    // plot y 4000 is 4000 + 4000 from the frame's top and the driver's y
    // runs back from the paper's near edge.
    const int h = 64000;
    const std::string y = std::to_string(h - 8000);
    const std::string head =
        "\x1b%-1BBPIN\r\nPS20000," + std::to_string(h) + "\r\nRO90\r\nDFPAPU\r\nSP1\r\nPU0,0PD0,0\r\n";
    EXPECT_EQ(p.Bytes(), head + "SP1\r\nLT\r\nPW0.35\r\nPU0," + y + "\r\nPD20000," + y + "\r\nPU;FR;\r\n" +
                             "DFSP1\r\nPU0," + y + "\r\nPD20000," + y + "\r\nPU;FR;\r\n" +
                             "DFSP1\r\nPU0," + y + "\r\nPD8100," + y + "\r\nPUSP0PG;\r\n");
}

TEST(DevicePlotDC, ClippingAndPenHandOver) {
    PlotUnderTest p(PlotSettingsFor("HPGL/2_1PAGE"), 100, 100);
    ASSERT_TRUE(p.dc);
    p.dc->NewPage(1);
    p.dc->SetPen(1, 0, 0.35, 3.0);
    p.dc->DoMoveTo(-100, -100);
    p.dc->DoLineTo(-50, 8000);      // outside on one side: nothing
    p.dc->SetPen(3, 0, 0.35, 3.0);  // not handed over until something shows
    p.dc->DoLineTo(100, 100);
    p.dc->DoLineTo(200, 100);       // continues: pen down only
    p.dc->DoMoveTo(200, 100);       // a move to the same point lifts the pen again
    p.dc->DoLineTo(300, 100);
    p.dc->EndPage();
    const std::string bytes = p.Bytes();
    EXPECT_EQ(CountOf(bytes, "SP1\r\n"), 1);   // only the frame's own
    EXPECT_EQ(CountOf(bytes, "SP3\r\n"), 1);
    const int y = 4000 - 100;
    EXPECT_EQ(CountOf(bytes, "PU"), 2 + 2 + 1) << bytes;   // two in the frame start, entry, lifted pen, end
    EXPECT_NE(bytes.find("PD100," + std::to_string(y) + "\r\nPD200," + std::to_string(y) + "\r\nPU200," +
                         std::to_string(y) + "\r\nPD300," + std::to_string(y)),
              std::string::npos)
        << bytes;
}

TEST(DevicePlotDC, JoinMarksAcrossRowSeams) {
    // 1700 mm across 1600 mm paper: two rows, marks on the seam.
    PlotUnderTest p(PlotSettingsFor("HPGL/2_1PAGE"), 400, 1700);
    ASSERT_TRUE(p.dc);
    ASSERT_EQ(p.dc->PagesY(), 2);
    for (int page = 0; page < 2; ++page) {
        p.dc->NewPage(1);
        p.dc->EndPage();
    }
    const std::string bytes = p.Bytes();
    // The mark pen (pen 1, dashed, red); marks every 230 mm: at 230 mm only
    // within 401 mm, seven lines each, once per row.
    EXPECT_EQ(CountOf(bytes, "PC1,255,0,0\r\n"), 2);
    EXPECT_EQ(CountOf(bytes, "LT2,2,1\r\n"), 1);
    EXPECT_GT(CountOf(bytes, "PD"), 2 * 2);
}

TEST(DevicePlotDC, KnifeCutsSquareWithBridges) {
    // 200 mm square, bridges of 10 mm, cuts of at most 50 mm: per side four
    // cuts of 40 mm and, with the corner zones, four bridges.
    PlotUnderTest p(PlotSettingsFor("HPGL/2_1PAGE"), 300, 300, "knife", 0, 10, 50);
    ASSERT_TRUE(p.dc);
    p.dc->NewPage(1);
    p.dc->SetPenClipMode(1, 0, 0.35, 3.0);
    const int a = 40 * 20, b = a + 40 * 200;
    const CPoint square[] = {{a, a}, {b, a}, {b, b}, {a, b}, {a, a}};
    p.dc->Polyline(square, 5);
    p.dc->EndPage();
    const std::string bytes = p.Bytes();
    // Cut tool: every selection writes SP4; line type changes alternate.
    EXPECT_EQ(CountOf(bytes, "LT2,2,1\r\n"), 4 * 4);   // bridges: 4 corners + 3 per side
    EXPECT_EQ(CountOf(bytes, "LT\r\n"), 4 * 4);        // cuts: four per side
}

TEST(DevicePlotDC, DrawnDashesReachTheDriverAsSolidPieces) {
    PlotUnderTest p(PlotSettingsFor("HPGL/2_1PAGE"), 100, 100, "dashes", 1);
    ASSERT_TRUE(p.dc);
    p.dc->NewPage(1);
    p.dc->SetPen(1, 2, 0.35, 4.0);   // 2 mm on, 2 mm off
    const CPoint line[] = {{0, 400}, {40 * 20, 400}};
    p.dc->Polyline(line, 2);
    p.dc->EndPage();
    const std::string bytes = p.Bytes();
    EXPECT_EQ(CountOf(bytes, "LT2"), 0);   // the driver only sees solid lines
    EXPECT_EQ(CountOf(bytes, "PD"), 1 + 5);
}

TEST(DevicePlotDC, CircleAndArcSteps) {
    PlotUnderTest p(PlotSettingsFor("HPGL/2_1PAGE"), 100, 100, "circles");
    ASSERT_TRUE(p.dc);
    p.dc->NewPage(1);
    p.dc->SetPen(1, 0, 0.35, 3.0);
    p.dc->Circle(2000, 2000, 1000);   // 3 degree steps: 120 segments
    p.dc->Arc(1000, 1000, 3000, 3000, 3000, 2000, 3000, 2000);   // full circle
    p.dc->EndPage();
    const std::string bytes = p.Bytes();
    EXPECT_EQ(CountOf(bytes, "PD"), 1 + 120 + 120);
}

TEST(DevicePlotDC, PatternedPolylinesDrawTheirPhases) {
    // 40 plot units per mm: a period of 2.5 mm is 100 units. A 1000-unit
    // line gives ten dashes of 50 (kind 1), ten dots of 10 (kind 2), or ten
    // dashes of 50 and ten of 10 (kind 3); a period under 10 units, or
    // another kind, draws the line plain.
    struct Case {
        int kind;
        double periodMM;
        int penDowns;
    } cases[] = {{1, 2.5, 10}, {2, 2.5, 10}, {3, 2.5, 20}, {1, 0.2, 1}, {4, 2.5, 1}};
    for (const Case& c : cases) {
        PlotUnderTest p(PlotSettingsFor("HPGL/2_1PAGE"), 100, 100);
        ASSERT_TRUE(p.dc);
        p.dc->NewPage(1);
        p.dc->SetPen(1, 0, 0.35, 3.0);
        const CPoint line[] = {{100, 1000}, {600, 1000}, {1100, 1000}};
        p.dc->PolylinePatterned(line, 3, c.kind, c.periodMM);
        p.dc->EndPage();
        const std::string bytes = p.Bytes();
        EXPECT_EQ(CountOf(bytes, "PU") - 3, c.penDowns) << c.kind << " " << c.periodMM << "\n" << bytes;
    }
}
