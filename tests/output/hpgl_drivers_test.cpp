#include <gtest/gtest.h>

#include "plot_test_support.h"

TEST(HpglDrivers, Hpgl2PenSelectionWritesOnlyWhatChanged) {
    DriverUnderTest d("HPGL/2");
    d->SelectPen(-1, 0, 0.35, 3.0);              // no pen: nothing
    d->SelectPen(1, 3, 0.35, 4.0);
    d->SelectPen(1, 3, 0.35, 4.0);               // the same: nothing
    d->SelectPen(1, 3, 0.5, 4.0);                // only the width: nothing
    d->SelectPen(2, 1, 0.25, 2.5);
    EXPECT_EQ(d.Bytes(), "SP1\r\nLT5,4,1\r\nPW0.35\r\nSP2\r\nLT2,3,1\r\nPW0.25\r\n");
}

TEST(HpglDrivers, Hpgl2BeginPlotInitialisesEveryRow) {
    DriverUnderTest d("HPGL/2");
    d->BeginPlot(1000, 2000, 9);
    d->BeginFrame(1000, 2000, -3);
    d->FrameAdvance();
    d->EndPlot();
    EXPECT_EQ(d.Bytes(),
              "\x1b%-1BBPIN\r\nPS1000,2000\r\nRO90\r\nDFPAPU\r\nSP1\r\nPU0,0PD0,0\r\n"
              "DFSP-3\r\nPU;FR;\r\nPUSP0PG;\r\n");
}

TEST(HpglDrivers, Hpgl2PenColourWrittenOncePerSelection) {
    DriverUnderTest d("HPGL/2");
    d->SelectPen(1, 0, 0.35, 3.0);
    d->SetPenColor(1, RGB(255, 128, 0));
    d->SetPenColor(1, RGB(255, 128, 0));   // not dirty any more
    d->SetPenColor(2, RGB(0, 0, 255));     // another pen: always
    d->SetPenColor(-1, RGB(1, 2, 3));      // ignored
    COLORREF c = 0;
    EXPECT_EQ(d->GetPenColor(0, &c), 0);
    EXPECT_EQ(d->GetPenColor(1, &c), 1);
    EXPECT_EQ(c, RGB(0, 0, 255));
    EXPECT_EQ(d.Bytes(), "SP1\r\nLT\r\nPW0.35\r\nPC1,255,128,0\r\nPC2,0,0,255\r\n");
}

TEST(HpglDrivers, RollDriversLayFramesEndToEnd) {
    // Three frames of one row, and the same as three rows of one frame.
    for (bool rows : {false, true}) {
        DriverUnderTest d("HPGL_LL");
        d->SetPageRange(0, 2);
        const int widths[] = {4000, 4000, 2000};
        for (int i = 0; i < 3; ++i) {
            if (i == 0 || rows) d->BeginPlot(widths[i], 3000, 1);
            else d->BeginFrame(widths[i], 3000, 1);
            d->PenUpTo(10, 20);
            if (rows || i == 2) d->EndPlot();
            else d->FrameAdvance();
        }
        const std::string expected = std::string("IN;DF;PA;PU;SP1;PU0,0;PD0,0;PU10,20;") +
                                     (rows ? "" : "PU;") + "PU4010,20;" + (rows ? "" : "PU;") +
                                     "PU8010,20;PU10000,0;PG;";
        EXPECT_EQ(d.Bytes(), expected) << rows;
    }
}

TEST(HpglDrivers, LineTypeSetsFormatTheirPatternLength) {
    struct Case {
        const char* type;
        int lineType;
        double pattern;
        const char* bytes;
    } cases[] = {
        {"HPGL_CT", 1, 2.5, "LT2,3,1;SP1;"},                       // set A, rounded
        {"HPGL_GRAPHTEC", 2, 3.0, "SP1;LT2,0.300000,1;"},          // set F, tenths
        {"HPGL_ASC_137A", 2, 3.0, "SP1;LT2,3.000000,1;"},          // set E
        {"HPGL_LL", 7, 3.0, "SP1;"},                                // outside 0..3: no line type
        {"HPGL_GRAPHTEC_NEW", 3, 3.0, "SP1;LT5,50;"},              // set I
    };
    for (const Case& c : cases) {
        DriverUnderTest d(c.type);
        d->SelectPen(1, c.lineType, 0.35, c.pattern);
        EXPECT_EQ(d.Bytes(), c.bytes) << c.type;
    }
}

TEST(HpglDrivers, JoinedRunsBecomeOnePenDownInstruction) {
    DriverUnderTest d("HPGL_EVOLUTION");
    d->SetPageRange(0, 0);
    d->BeginPlot(100, 50, 1);
    d->PenDownTo(10, 20);
    d->PenDownTo(30, 40);
    d->PenUpTo(50, 60);
    d->PenDownTo(1, 2);
    d->EndPlot();   // closes the open run
    EXPECT_EQ(d.Bytes(), "IN;DF;PA;PU0,0;PD0,0;PD10,20,30,40;PU50,60;PD1,2;PU100,0;SP0;PG;");
}

TEST(HpglDrivers, LituRecordsADashDotItCannotWrite) {
    DriverUnderTest d("HPGL_LITU");
    d->SelectPen(1, 3, 0.35, 3.0);
    d->SelectPen(1, 3, 0.35, 3.0);
    d->SelectPen(1, 0, 0.35, 3.0);
    EXPECT_EQ(d.Bytes(), "SP1;LT;");
}

TEST(HpglDrivers, CentredFramesAndMutohRowStart) {
    DriverUnderTest frpg("HPGL_CT_FRPG");
    frpg->BeginPlot(4001, 3, 1);
    frpg->PenUpTo(0, 0);
    frpg->EndPlot();
    EXPECT_EQ(frpg.Bytes(), "IN;DF;PA;PU;SP1;PU-2000,-1;PU4001,-3;PUSP0;");

    DriverUnderTest wild("WILD");
    wild->SelectPen(5, 0, 0.35, 3.0);
    wild->SelectPen(7, 0, 0.35, 3.0);
    EXPECT_EQ(wild->CurrentPen(), 2);
    EXPECT_EQ(wild.Bytes(), "SP2\r\nLT\r\n");
}

TEST(PlotterDriverBase, RoundingSnappingAndPackedFeed) {
    EXPECT_EQ(CPlotterDriver::RoundToInt(2.5), 3);
    EXPECT_EQ(CPlotterDriver::RoundToInt(-2.5), -3);
    EXPECT_EQ(CPlotterDriver::RoundToInt(1e12), 2147483647);
    CPoint out(-7, -7);
    EXPECT_EQ(CPlotterDriver::SnapToSegment({0, 0}, 0, {0, 0}, {10, 0}, &out), 1);
    EXPECT_EQ(out, CPoint(0, 0));
    EXPECT_EQ(CPlotterDriver::SnapToSegment({5, 3}, 3, {0, 0}, {10, 0}, &out), 1);
    EXPECT_EQ(out, CPoint(5, 0));
    out = CPoint(-7, -7);
    EXPECT_EQ(CPlotterDriver::SnapToSegment({5, 4}, 3, {0, 0}, {10, 0}, &out), 0);
    EXPECT_EQ(out, CPoint(-7, -7));
    EXPECT_EQ(CPlotterDriver::SnapToSegment({14, 0}, 4, {0, 0}, {10, 0}, &out), 1);
    EXPECT_EQ(out, CPoint(10, 0));

    DriverUnderTest d("HPGL/2");
    d->EndPlotFeed(0xFFFF0001u);
    EXPECT_EQ(d->FrameSize(), CSize(1, -1));
    d->SelectAltTool(3, 0, 0.35, 3.0);
    EXPECT_EQ(d->IsCutToolSelected(), 1);
}

TEST(PlotOutFile, WriteErrorsAreReported) {
    CPlotOutFile closed;
    EXPECT_THROW(closed.Write("PU;"), CPlotWriteError);
    CPlotOutFile full;
    std::string error;
    if (std::filesystem::exists("/dev/full")) {
        ASSERT_TRUE(full.Create("/dev/full", error)) << error;
        std::string big(1 << 16, 'x');
        EXPECT_THROW(
            {
                full.Write(big);
                full.Close();
            },
            CPlotWriteError);
    }
    EXPECT_FALSE(closed.Create(PlotTestDir() + "/no/such/folder/x.plt", error));
    EXPECT_FALSE(error.empty());
}
