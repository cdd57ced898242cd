#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <regex>

#include "every_kind_style.h"
#include "model/pattern.h"
#include "output/print/global_data_sheet.h"
#include "platform/string_table.h"

namespace {

// One member of the workbook's archive as text; empty when missing.
std::string WorkbookMember(const std::string& path, const char* name) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::string text;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            text.resize(st.size);
            if (zip_fread(f, text.data(), st.size) != static_cast<zip_int64_t>(st.size)) text.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return text;
}

CPatternMaterial SheetMaterial(const std::string& name, std::vector<int> counts) {
    CPatternMaterial m;
    m.name = name;
    m.pieceCounts = std::move(counts);
    return m;
}

int CountOccurrences(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(GlobalDataSheet, MaterialListRule) {
    auto style = MakeEveryKindStyle(0);
    CGPattern* p = style->GetPatternAt(0);
    p->GetMaterials() = {SheetMaterial("Cotton", {2}), SheetMaterial("cotton", {1}), SheetMaterial("Cotton", {5})};
    EXPECT_EQ(StyleMaterialList(*style), (std::vector<std::string>{"Cotton", "cotton"}));
    EXPECT_EQ(PatternMaterialCount(*p, "Cotton"), 2);
    EXPECT_EQ(PatternMaterialCount(*p, "silk"), 0);
}

TEST(GlobalDataSheet, WorkbookHasSectionsMergesAndTotals) {
    qmkvt::UseBuiltInStrings();
    auto style = MakeEveryKindStyle(0);
    ASSERT_EQ(style->GetSizeCount(), 2);
    CGPattern* p = style->GetPatternAt(0);
    p->SetName("FRONT");
    p->GetMaterials() = {SheetMaterial("cotton", {2, 2}), SheetMaterial("lining", {1, 1})};
    CGlobalDataSheetChoice choice;
    choice.formName = "Sheet/1";
    choice.date = "2026-1-2";
    const std::string dir = testing::TempDir() + "gds";
    std::filesystem::create_directories(dir);
    std::string written, error;
    ASSERT_TRUE(ExportGlobalDataSheet(*style, choice, dir + "/sheet.xls", written, error)) << error;
    EXPECT_EQ(written, dir + "/sheet.xlsx");
    // Nothing but the workbook beside it: no picture files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    const std::string sheet = WorkbookMember(written, "xl/worksheets/sheet1.xml");
    const std::string strings = WorkbookMember(written, "xl/sharedStrings.xml");
    ASSERT_FALSE(sheet.empty());
    // 2 materials x 2 sizes: header 9 merges, each section 9 heading merges
    // and a merged totals row.
    EXPECT_EQ(CountOccurrences(sheet, "<mergeCell "), 9 + 4 * 10);
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:J1\"/>"), std::string::npos);
    EXPECT_NE(sheet.find("<mergeCell ref=\"A7:B8\"/>"), std::string::npos);
    EXPECT_EQ(CountOccurrences(strings, "布料:cotton"), 1);     // one shared string, used twice
    EXPECT_NE(strings.find("布料:lining"), std::string::npos);
    EXPECT_NE(strings.find("总计: 净样(面积="), std::string::npos);
    EXPECT_NE(strings.find(">FRONT<"), std::string::npos);
    EXPECT_NE(strings.find(qmkvt::LoadString(20171)), std::string::npos);
    // The sheet's name lost its slash; one picture per piece row.
    EXPECT_NE(WorkbookMember(written, "xl/workbook.xml").find("name=\"Sheet_1\""), std::string::npos);
    EXPECT_FALSE(WorkbookMember(written, "xl/media/image1.png").empty());
    EXPECT_EQ(CountOccurrences(WorkbookMember(written, "xl/drawings/drawing1.xml"), "<xdr:pic>"), 4);
    // A count of 2 doubles the totals: the totals text is not the single row's.
    std::smatch m;
    const std::regex total("总计: 净样\\(面积=([0-9.]+)");
    ASSERT_TRUE(std::regex_search(strings, m, total));
    EXPECT_GT(std::stod(m[1].str()), 0.0);
}

TEST(GlobalDataSheet, UnwritableFolderFailsCleanly) {
    auto style = MakeEveryKindStyle(0);
    std::string written, error;
    EXPECT_FALSE(ExportGlobalDataSheet(*style, {}, "/no/such/folder/sheet.xlsx", written, error));
    EXPECT_FALSE(error.empty());
}
