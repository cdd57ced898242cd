// Curve-library files as line styles: use counts kept between runs, the
// four recent styles, and files that vanish or are not curve libraries.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "app/curve_lib_line_styles.h"
#include "app/main_frame.h"
#include "tools/base/tool_settings.h"
#include "settings/config_values.h"
#include "platform/archive.h"

namespace {

class CurveLibStyles : public testing::Test {
protected:
    std::filesystem::path Folder() const { return m_dir.path().toStdString(); }
    // A curve library with one group of the given points and a style value.
    std::string MakeLibrary(const std::string& name, int value, const CPointList& points) {
        const std::filesystem::path file = Folder() / name;
        CArchive ar(file, CArchive::store);
        ar << kCurveLibTag << std::int32_t(1) << std::int32_t(0) << std::int32_t(value) << std::int32_t(1)
           << static_cast<std::int32_t>(points.size());
        for (CPoint p : points) ar << p.x << p.y;
        ar << std::int32_t(100) << std::int32_t(0);
        ar.Close();
        return file.string();
    }
    QTemporaryDir m_dir;
};

TEST_F(CurveLibStyles, UsesAreCountedAndTheMostUsedComeFirstAfterAStart) {
    CCurveLibLineStyles styles;
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) files.push_back(MakeLibrary("m" + std::to_string(i) + ".clb", 10 + i, {{0, 0}, {i, 1}}));
    // Uses: m0 once, m1 three times, m2 twice, m3 and m4 once each.
    for (int i : {0, 1, 1, 2, 1, 2, 3, 4}) ASSERT_NE(styles.Use(files[static_cast<std::size_t>(i)]), nullptr);
    // During the run the most recent come first, four at most.
    ASSERT_EQ(styles.GetRecent().size(), 4u);
    EXPECT_EQ(styles.GetRecent().front().path, files[4]);
    EXPECT_EQ(styles.GetRecent().front().value, 14);
    const std::filesystem::path counts = Folder() / "FileFrequency.dat";
    ASSERT_TRUE(styles.Save(counts));

    std::filesystem::remove(files[3]);
    CCurveLibLineStyles next;
    next.Load(counts);
    ASSERT_EQ(next.GetUsed().size(), 4u);   // the vanished file is dropped
    ASSERT_EQ(next.GetRecent().size(), 4u);
    EXPECT_EQ(next.GetRecent()[0].path, files[1]);
    EXPECT_EQ(next.GetRecent()[0].useCount, 3);
    EXPECT_EQ(next.GetRecent()[1].path, files[2]);
    EXPECT_EQ(next.GetRecent()[2].path, files[0]);   // the first of equal counts
    EXPECT_EQ(next.GetRecent()[0].groups, (std::vector<CPointList>{CPointList{{0, 0}, {1, 1}}}));
}

TEST_F(CurveLibStyles, ForeignOrDamagedFilesSetNothing) {
    CCurveLibLineStyles styles;
    const std::filesystem::path foreign = Folder() / "text.clb";
    std::ofstream(foreign) << "not a library";
    EXPECT_EQ(styles.Use(foreign.string()), nullptr);
    EXPECT_EQ(styles.Use((Folder() / "missing.clb").string()), nullptr);
    EXPECT_TRUE(styles.GetUsed().empty());
    // A library whose group count promises more than the file holds.
    const std::filesystem::path damaged = Folder() / "short.clb";
    {
        CArchive ar(damaged, CArchive::store);
        ar << kCurveLibTag << std::int32_t(1) << std::int32_t(0) << std::int32_t(5) << std::int32_t(1000000);
        ar.Close();
    }
    EXPECT_EQ(styles.Use(damaged.string()), nullptr);
    // A counts file of another kind, or one cut short, leaves the lists empty.
    const std::filesystem::path counts = Folder() / "FileFrequency.dat";
    std::ofstream(counts, std::ios::binary) << "\x05OTHER";
    styles.Load(counts);
    EXPECT_TRUE(styles.GetUsed().empty());
    {
        CArchive ar(counts, CArchive::store);
        ar << std::string("QMKVT") << std::int32_t(100) << std::int32_t(0) << std::int32_t(0) << std::int32_t(1000000);
        ar.Close();
    }
    styles.Load(counts);
    EXPECT_TRUE(styles.GetRecent().empty());
}

TEST_F(CurveLibStyles, AFileThatCannotBeReadAgainKeepsItsCachedMotif) {
    CCurveLibLineStyles styles;
    const std::string file = MakeLibrary("once.clb", 7, {{1, 2}, {3, 4}});
    ASSERT_NE(styles.Use(file), nullptr);
    std::filesystem::remove(file);
    const CCurveLibLineStyle* again = styles.Use(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->useCount, 2);
    EXPECT_EQ(again->value, 7);
    EXPECT_EQ(styles.GetRecent().size(), 1u);
}

TEST_F(CurveLibStyles, TheFrameMakesAChosenLibraryTheLineStyle) {
    const CConfigValues saved = Config();
    CMainFrame frame;
    const std::string file = MakeLibrary("frame.clb", 9, {{0, 0}, {5, 5}});
    EXPECT_FALSE(frame.UseCurveLibraryLineStyle((Folder() / "none.clb").string()));
    EXPECT_NE(Config().CurrentLineStyle, 130);
    ASSERT_TRUE(frame.UseCurveLibraryLineStyle(file));
    EXPECT_EQ(Config().CurrentLineStyle, 130);
    EXPECT_EQ(Config().CurrentLineWidth, 1);
    EXPECT_EQ(frame.GetCurrentCurveLibStyle().value, 9);
    EXPECT_EQ(frame.GetCurveLibStyles().GetRecent().front().path, file);
    // New lines of the tools draw this motif.
    const CToolSettings& tools = ToolSettings();
    EXPECT_EQ(tools.currentLineType, 130);
    EXPECT_EQ(tools.currentLineShape.name, file);
    EXPECT_EQ(tools.currentLineShape.unitsPerMM, 9);
    EXPECT_EQ(tools.currentLineShape.shapes, frame.GetCurrentCurveLibStyle().groups);
    ToolSettings().currentLineShape = {};
    Config() = saved;
}

}  // namespace
