#include <gtest/gtest.h>

#include "output/plot/drivers/flypen_drivers.h"
#include "plot_test_support.h"

namespace {

std::string HexOf(const std::string& bytes) {
    std::string s;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        s += b;
    }
    if (!s.empty()) s.pop_back();
    return s;
}

}  // namespace

TEST(FlyPenDrivers, HeaderPointsAndRestarts) {
    DriverUnderTest d("FLYPEN");
    d->BeginPlot(4000, 3000, 1);
    d->SelectPen(1, 0, 0.35, 3.0);
    d->PenUpTo(10, 20);
    d->PenDownTo(30, 40);
    d->PenDownTo(-1, 0);
    EXPECT_EQ(HexOf(d.Bytes()),
              "46 31 00 00 00 00 00 00 00 00 00 00 0F A0 00 00 0B B8 80 88 "
              "00 00 01 00 00 0A 00 00 14 81 00 00 01 00 00 1E 00 00 28 00 00 01 FF FF FF 00 00 00");

    // Six drawn points restart the header at the next lift; the trace
    // plotter never restarts.
    for (const char* type : {"FLYPEN", "TRACEFLYPEN"}) {
        DriverUnderTest f(type);
        f->BeginPlot(4000, 3000, 1);
        f->SelectPen(1, 2, 0.35, 3.0);
        f->PenUpTo(0, 0);
        for (int i = 0; i < 6; ++i) f->PenDownTo(i, i);
        f->PenUpTo(0, 0);
        const std::string hex = HexOf(f.Bytes());
        EXPECT_EQ(hex.find("9F 46 31") != std::string::npos, std::string(type) == "FLYPEN") << type;
        EXPECT_NE(hex.find("80 89 00 00 01"), std::string::npos) << type;   // dashed before the first point
    }
}

TEST(FlyPenDrivers, EndOfPlot) {
    DriverUnderTest d("FLYPEN");
    d->SetFrameSize(4000, 3000);
    d->EndPlot();
    EXPECT_EQ(HexOf(d.Bytes()),
              "80 9F 46 1A 00 03 01 00 00 9F 46 9E 9F 46 9E 9F 46 2F 00 0F A0 9F 46 9E 9F 46 9E 9F 49 49 53");
}

TEST(AccuPlotDriver, PacketsOfNinetyNineBytes) {
    DriverUnderTest d("ACCUPLOT");
    auto* accu = static_cast<CAccuPlotDriver*>(d.driver.get());
    accu->Send("");            // nothing queued: nothing written
    d->BeginPlot(4000, 3000, 1);   // 46 bytes queued, nothing written
    accu->Queue(std::string(48, 'x'));   // 94: one full packet
    accu->Send("PU;");
    const std::string bytes = d.Bytes();
    ASSERT_EQ(bytes.size(), 2u * 99u);
    EXPECT_EQ(HexOf(bytes.substr(0, 3)), "05 7E 4E");
    EXPECT_EQ(bytes.substr(3, 20), "IN;IW0,0,4000,3000;S");
    EXPECT_EQ(HexOf(bytes.substr(99, 8)), "05 23 4E 50 55 3B 01 51");
    EXPECT_EQ(bytes.substr(107), std::string(91, ' '));
}

TEST(AccuPlotDriver, EndPlotOfAnInnerPage) {
    DriverUnderTest d("ACCUPLOT");
    d->SetPageRange(0, 1);
    d->BeginPlot(4000, 3000, 1);
    d->EndPlot();
    const std::string bytes = d.Bytes();
    EXPECT_NE(bytes.find("NIW4001,0;PG;SP0;"), std::string::npos);
}

TEST(Rs274dDrivers, NotchesAreCutWhereTheKnifePasses) {
    DriverUnderTest d("GGT_XLC7000_RS274D");
    EXPECT_EQ(d->IsCutter(), 1);
    EXPECT_EQ(d->GetName(), "TAC");
    d->SetPageRange(0, 0);
    d->BeginPlot(2000, 1000, 1);
    const CPoint near[6] = {{50, 3}, {50, 40}, {}, {}, {}, {}};     // 3 units off: within 5
    const CPoint end[6] = {{100, 0}, {100, 30}, {}, {}, {}, {}};    // on the end point
    const CPoint far[6] = {{50, 50}, {50, 90}, {}, {}, {}, {}};     // never passed
    d->AddNotch(1, end);
    d->AddNotch(1, near);
    d->AddNotch(1, far);
    d->PenUpTo(0, 0);
    d->PenDownTo(100, 0);
    d->PenDownTo(100, 0);   // the end notch was cut already
    d->DrillAt(7, 8, 4, 0);   // no such hole
    d->DrillAt(7, 8, 3, 0);
    d->PieceNumber(1);        // drops the far notch
    d->PenDownTo(50, 50);
    d->EndPlot();
    EXPECT_EQ(d.Bytes(),
              "H1*\r\nG71*\r\nM15*X0Y0*\r\n"
              "M14*X50Y0*\r\nM19*X50Y40*\r\nM15*X50Y0*\r\n"
              "M14*X100Y0*\r\nM19*X100Y30*\r\nM15*X100Y0*\r\n"
              "M14*X100Y0*\r\nM14*X100Y0*\r\nM15*M44X7Y8*\r\nN1*\r\nM14*X50Y50*\r\nM0*\r\n");
}

TEST(Rs274dDrivers, DialectsDiffer) {
    struct Case {
        const char* type;
        const char* bytes;
    } cases[] = {
        {"PCAM_RS274D", "H1*M70*\r\nG71*\r\nX7Y7*\r\nM15*X1Y2*\r\nM14*X3Y4*\r\nX5Y6*\r\nP81*X9Y9*\r\nN2*D2*\r\n"},
        {"ASSYST_RS274D", "H1*M14*X7Y7*M15*X1Y2*M14*X3Y4*M14*X5Y6*M43*X9Y9*N2*"},
        {"LCT_RS274D", "H1*G70*M70*M15*M14*X7Y7*M15*X1Y2*M14*X3Y4*M14*X5Y6*M15*X9Y9*M44*N2*"},
    };
    for (const Case& c : cases) {
        DriverUnderTest d(c.type);
        d->BeginPlot(2000, 1000, 1);
        d->PenDownTo(7, 7);   // before any lift: PCAM writes a bare point
        d->PenUpTo(1, 2);
        d->PenDownTo(3, 4);
        d->PenDownTo(5, 6);
        d->DrillAt(9, 9, 3, 0);
        d->PieceNumber(2);
        EXPECT_EQ(d.Bytes(), c.bytes) << c.type;
    }
    // ASSYST's notch tolerance is half a millimetre of 240/61 units: a notch
    // one unit off the knife's path is cut, one two units off is not.
    for (int off : {1, 2}) {
        DriverUnderTest a("ASSYST_RS274D");
        const CPoint notch[6] = {{100, 194 + off}, {100, 300}, {}, {}, {}, {}};
        a->AddNotch(0, notch);
        a->PenUpTo(0, 194);
        a->PenDownTo(200, 194);
        EXPECT_EQ(a.Bytes().find("M19*") != std::string::npos, off == 1) << off;
    }
}

TEST(DmplDrivers, RollAndSheetDialects) {
    DriverUnderTest roll("DMPL_IS110_CUTTER");
    roll->SetPageRange(0, 2);
    const int widths[] = {4000, 4000, 2000};
    for (int i = 0; i < 3; ++i) {
        if (i == 0) roll->BeginPlot(widths[i], 3000, 1);
        else roll->BeginFrame(widths[i], 3000, 1);
        roll->SelectPen(1, 1, 0.35, 3.0);
        roll->PenDownTo(10, 20);
        if (i == 2) roll->EndPlot();
        else roll->FrameAdvance();
    }
    EXPECT_EQ(roll.Bytes(), ";:H A L0 ECN U V10 L5,\r\nD10,20 L5,\r\nD4010,20 L5,\r\nD8010,20 U10000,0 F10000 H@");

    DriverUnderTest sheet("DMPL");
    sheet->BeginPlot(4000, 3000, 1);
    sheet->SelectPen(1, 2, 0.35, 3.0);
    sheet->SelectPen(1, 2, 0.35, 3.0);
    sheet->PenUpTo(1, 2);
    sheet->FrameAdvance();
    sheet->EndPlot();
    EXPECT_EQ(sheet.Bytes(), ";:ECNA\r\nL2,\r\nU1,2,\r\nUF4000\r\nUF4000\r\n@\r\n");

    DriverUnderTest sb("DMPL_SB");
    sb->BeginPlot(4000, 3000, 1);
    sb->PenDownTo(1, 2);
    sb->FrameAdvance();
    sb->EndPlot();
    EXPECT_EQ(sb.Bytes(), ";:H A L0 EC1 U,D1,2,UF,UF,@");
}
