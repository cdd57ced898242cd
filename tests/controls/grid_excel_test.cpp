// Workbook exchange of the grid: an exported workbook reads back with the
// same texts, an .xls imports, a failed export leaves the existing file as it
// was, and damaged workbooks give an error.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controls/grid/grid_ctrl.h"
#include "controls/grid/grid_excel.h"

namespace {

void BuildExcelGrid(CGridCtrl& g, bool transposed) {
    ASSERT_EQ(g.SetLayout(3, 4, 2, 4, transposed ? 100 : 104, 108, 1, 0, RGB(0, 255, 0), nullptr), 1);
    ASSERT_EQ(g.BuildRows(), 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            for (int l = 0; l < g.GetLineCount(r); ++l)
                if (c > 0 || l == 0) g.SetCellText(r, c, l, "t" + std::to_string(r) + std::to_string(c) + std::to_string(l));
    g.SetCellText(1, 2, 0, "it's 5\"");
}

QByteArray ReadWholeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(GridExcel, ExportedWorkbookReadsBackWithTheSameTexts) {
    QTemporaryDir dir;
    for (bool transposed : {false, true}) {
        CGridCtrl g;
        BuildExcelGrid(g, transposed);
        const QString path = dir.filePath(transposed ? "t.xlsx" : "n.xlsx");
        ASSERT_EQ(g.ExportToExcelFile(path), 1) << g.LastExcelError().toStdString();
        CGridCtrl reader;
        ASSERT_EQ(reader.ImportFromExcelFile(path), 1) << reader.LastExcelError().toStdString();
        const auto expected = g.BuildExportTable();
        ASSERT_EQ(reader.m_arrExcel.size(), expected.size() - 1);
        for (std::size_t i = 1; i < expected.size(); ++i) EXPECT_EQ(reader.m_arrExcel[i - 1], expected[i]) << i;
        if (!transposed) {
            EXPECT_EQ(reader.m_arrExcel[1][2], "it's 5\"");
            EXPECT_EQ(reader.m_arrExcel[2][0], "");  // the row label only on its first line
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(GridExcel, XlsFixtureImportsFromTheSecondRow) {
    CGridCtrl g;
    ASSERT_EQ(g.ImportFromExcelFile(QMKVT_TEST_DATA "/sizes.xls"), 1) << g.LastExcelError().toStdString();
    const GridTextTable expected = {{"", "S", "38", "40"}, {"", "M", "39", "41"}, {"Back", "L", "40", "42"}};
    EXPECT_EQ(g.m_arrExcel, expected);
}

TEST(GridExcel, FailedExportLeavesTheExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.xlsx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's workbook");
    }
    CGridCtrl g;
    BuildExcelGrid(g, false);
    // Longer than a worksheet cell may hold: the writer refuses it.
    g.SetCellText(1, 3, 1, std::string(40000, 'x'));
    EXPECT_EQ(g.ExportToExcelFile(path), 0);
    EXPECT_FALSE(g.LastExcelError().isEmpty());
    EXPECT_EQ(ReadWholeFile(path), QByteArray("the user's workbook"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(g.ExportToExcelFile(""), 0);
}

TEST(GridExcel, DamagedWorkbooksGiveAnError) {
    QTemporaryDir dir;
    CGridCtrl source;
    BuildExcelGrid(source, false);
    const QString good = dir.filePath("good.xlsx");
    ASSERT_EQ(source.ExportToExcelFile(good), 1);
    const QByteArray bytes = ReadWholeFile(good);
    const QString truncated = dir.filePath("truncated.xlsx");
    {
        QFile f(truncated);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() / 2));
    }
    const QString truncatedXls = dir.filePath("truncated.xls");
    {
        QFile f(truncatedXls);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ReadWholeFile(QMKVT_TEST_DATA "/sizes.xls").left(1100));
    }
    const QString notWorkbook = dir.filePath("plain.xlsx");
    {
        QFile f(notWorkbook);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("hello, this is text");
    }
    const QString cases[] = {truncated, truncatedXls, notWorkbook, dir.filePath("missing.xlsx"),
                             QMKVT_TEST_DATA "/missing_sheet.xlsx", QMKVT_TEST_DATA "/huge_dimensions.xlsx"};
    for (const QString& path : cases) {
        CGridCtrl g;
        EXPECT_EQ(g.ImportFromExcelFile(path), 0) << path.toStdString();
        EXPECT_FALSE(g.LastExcelError().isEmpty()) << path.toStdString();
        EXPECT_TRUE(g.m_arrExcel.empty());
    }
}

TEST(GridExcel, NumbersFollowTheDisplayPrecision) {
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {{2.5, 100, "2.5"}, {3, 100, "3"}, {1.23456, 1000, "1.235"}, {1.25, 10, "1.2"}, {7, 1, "7"}};
    for (const auto& c : cases) EXPECT_EQ(FormatGridExcelNumber(c.value, c.precision), c.text) << c.value;
}
