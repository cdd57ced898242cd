// plotter.lst and plotset.ini as the plotter set-up reads and writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "output/plot/drivers/driver_factory.h"
#include "output/plot/plotter_list.h"
#include "plot_test_support.h"

namespace {

std::string WritePlotterListFixture(const std::string& name, const std::string& text) {
    const std::string path = PlotTestDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

TEST(PlotterList, ReadsModelsAndPapersAndWritesThemBack) {
    const std::string path = WritePlotterListFixture(
        "plotter.lst",
        "header\r\n"
        "  K=N;HPGL/2;A0, A1;A1;0;0;0;300;100000;100000;1;0;0;0;4; /plots/ \r\n"
        "\r\n"
        "Short=Only a name\r\n"
        "[paper]\r\n"
        "A0, 841,1189\r\n"
        "A1,594 ,841\r\n"
        "Roll,0x10,-1\r\n");
    CPlotterList list;
    ASSERT_TRUE(CPlotterList::Read(path, list));
    EXPECT_EQ(list.headerLine, "header");
    EXPECT_EQ(list.paperSectionLine, "[paper]");
    ASSERT_EQ(list.models.size(), 2u);
    const CPlotterModel& m = list.models[0];
    EXPECT_EQ(m.key, "K");
    EXPECT_EQ(m.displayName, "N");
    EXPECT_EQ(m.driverType, "HPGL/2");
    EXPECT_EQ(m.currentPaper, "A1");
    EXPECT_EQ(m.spacing, 300);
    EXPECT_EQ(m.lengthCorrection, 100000);
    EXPECT_EQ(m.portrait, 1);
    EXPECT_EQ(m.quality, 4);
    EXPECT_EQ(m.workFolder, "/plots/");
    EXPECT_EQ(list.PapersOf(m), (std::vector<std::string>{"A0", "A1"}));
    // A line cut short leaves the rest empty or 0.
    EXPECT_EQ(list.models[1].displayName, "Only a name");
    EXPECT_EQ(list.models[1].driverType, "");
    EXPECT_EQ(list.models[1].quality, 0);
    // "%i,%i": blanks before a number are skipped, a blank before the comma
    // ends the reading; hexadecimal is a number too.
    struct Paper {
        const char* name;
        int width, length;
    } papers[] = {{"A0", 841, 1189}, {"A1", 594, 0}, {"Roll", 16, -1}};
    ASSERT_EQ(list.papers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list.papers[i].name, papers[i].name);
        EXPECT_EQ(list.papers[i].width, papers[i].width) << papers[i].name;
        EXPECT_EQ(list.papers[i].length, papers[i].length) << papers[i].name;
    }
    // Written and read again: the same tables.
    const std::string again = WritePlotterListFixture("plotter2.lst", list.ToText());
    CPlotterList second;
    ASSERT_TRUE(CPlotterList::Read(again, second));
    EXPECT_EQ(second.ToText(), list.ToText());
    EXPECT_NE(list.ToText().find("K=N;HPGL/2;A0, A1;A1;0;0;0;300;100000;100000;1;0;0;0;4;/plots/\r\n"), std::string::npos);
}

TEST(PlotterList, WithoutAPaperSectionOrFileThereIsNoList) {
    CPlotterList list;
    EXPECT_FALSE(CPlotterList::Read(WritePlotterListFixture("nopapers.lst", "h\nK=N;HPGL/2\n"), list));
    EXPECT_FALSE(CPlotterList::Read(PlotTestDir() + "/no-such.lst", list));
    EXPECT_FALSE(CPlotterList::Read(WritePlotterListFixture("empty.lst", ""), list));
    // A file far larger than any list is not read (a line of zeros).
    const std::string huge = WritePlotterListFixture("huge.lst", "h\r\nK=N;HPGL/2\r\n[p]\r\nA0,841,1189\r\n");
    std::filesystem::resize_file(huge, kPlotterListMaxBytes + 1);
    EXPECT_FALSE(CPlotterList::Read(huge, list));
    const std::string hugeIni = WritePlotterListFixture("huge.ini", CPlotSettings{.typeName = "HPGL/2"}.ToText());
    std::filesystem::resize_file(hugeIni, 1 << 20);
    EXPECT_EQ(CPlotSettings::Read(hugeIni).typeName, "HPGL_QM_GL");
}

TEST(PlotterList, TheShippedListNamesOnlyDriversThePlotKnows) {
    CPlotterList list;
    ASSERT_TRUE(CPlotterList::Read(std::string(QMKVT_SOURCE_DIR) + "/resources/defaults/plotter.lst", list));
    ASSERT_GE(list.models.size(), 3u);
    for (const CPlotterModel& m : list.models) {
        EXPECT_TRUE(CreatePlotterDriver(m.driverType, nullptr, nullptr)) << m.driverType;
        EXPECT_FALSE(list.PapersOf(m).empty()) << m.displayName;
        EXPECT_NE(list.FindPaper(m.currentPaper), nullptr) << m.displayName;
    }
}

TEST(PlotterList, CustomPaperTexts) {
    EXPECT_EQ(CustomPaperText(1000, 2000), "自定义 1000 x 2000 mm");
    int w = 7, l = 7;
    EXPECT_TRUE(ReadCustomPaperSize("自定义 1000 x -1 mm", w, l));
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(l, -1);
    EXPECT_FALSE(ReadCustomPaperSize("自定义", w, l));
    EXPECT_FALSE(ReadCustomPaperSize("A0", w, l));
    EXPECT_EQ(w, 1000);
}

TEST(PlotSettingsFile, TheSetupReadsEachLineThePlotOnlyAWholeFile) {
    // 16 lines: the set-up takes them with the quality's default, the plot
    // ignores the file.
    std::string sixteen = "Model\r\nA0\r\nHPGL/2\r\n841\r\n1189\r\n5\r\n6\r\n7\r\n8\r\n99900\r\n100100\r\n0\r\n/p/\r\n1\r\n1\r\n1\r\n";
    const std::string path = WritePlotterListFixture("plotset16.ini", sixteen);
    CPlotSettings setup;
    ASSERT_TRUE(CPlotSettings::ReadForSetup(path, setup));
    EXPECT_EQ(setup.plotterName, "Model");
    EXPECT_EQ(setup.paperName, "A0");
    EXPECT_EQ(setup.farMarginMM, 5);
    EXPECT_EQ(setup.joinMarkIntervalMM, 8);
    EXPECT_EQ(setup.orientation, 0);
    EXPECT_EQ(setup.outputFolder, "/p/");
    EXPECT_EQ(setup.optimiseOrder, 1);
    EXPECT_EQ(setup.quality, 4);
    const CPlotSettings plot = CPlotSettings::Read(path);
    EXPECT_EQ(plot.typeName, "HPGL_QM_GL");
    EXPECT_EQ(plot.paperWidthMM, 1600);
    EXPECT_EQ(plot.joinMarkIntervalMM, 200);
    // The 17th line: a quality out of range reads as 4; the whole file is
    // written back as read.
    const std::string full = WritePlotterListFixture("plotset17.ini", sixteen + "7\r\n");
    ASSERT_TRUE(CPlotSettings::ReadForSetup(full, setup));
    EXPECT_EQ(setup.quality, 4);
    const CPlotSettings read = CPlotSettings::Read(full);
    EXPECT_EQ(read.typeName, "HPGL/2");
    EXPECT_EQ(read.lengthPerMetreX, 99900);
    EXPECT_EQ(read.ToText(), sixteen + "7\r\n");
    // No file: the set-up's defaults.
    EXPECT_FALSE(CPlotSettings::ReadForSetup(PlotTestDir() + "/none.ini", setup));
    EXPECT_EQ(setup.joinMarkIntervalMM, 300);
    EXPECT_EQ(setup.lengthPerMetreX, 100000);
    EXPECT_FALSE(setup.outputFolder.empty());
}
