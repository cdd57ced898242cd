#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>

#include "../exchange_test_support.h"
#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/dxf_common/piece_builder.h"
#include "exchange/excel/pattern_list_workbook.h"
#include "exchange/excel/piece_thumbnail.h"
#include "platform/string_table.h"

namespace {

namespace fs = std::filesystem;

// One entry of a ZIP file; empty when it is missing.
std::string WorkbookEntry(const fs::path& path, const char* name) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) return {};
    std::string out;
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) == 0)
        if (zip_file_t* f = zip_fopen(archive, name, 0)) {
            out.resize(st.size);
            out.resize(std::max<zip_int64_t>(0, zip_fread(f, out.data(), st.size)));
            zip_fclose(f);
        }
    zip_close(archive);
    return out;
}

fs::path WorkbookTempPath(const std::string& name) {
    return fs::temp_directory_path() / ("qmkvt_list_" + std::to_string(::getpid()) + "_" + name);
}

// The pixel at (x, y) from the top left is black.
bool ThumbnailBlack(const std::vector<std::uint8_t>& pixels, int x, int y) {
    return pixels[(kThumbnailSide - 1 - y) * kThumbnailRowBytes + x * 4] == 0;
}

}  // namespace

TEST(PatternListWorkbook, SheetColumnsAndPicturesOfTheChosenItems) {
    qmkvt::UseBuiltInStrings();
    CGStyle style;
    std::string error;
    ASSERT_TRUE(ReadAamaDxf(ExchangeFixture("aama_dxf/data/coat.dxf"), AamaImportOptions(), style, error)) << error;
    CPatternListRequest request;
    request.sheetName = qmkvt::LoadString(kIdsPatternListSheet);
    request.columns = {20385, 20398, 20401, kPatternListPictureId};
    request.size = 1;
    request.displayUnit = 3;   // mm
    request.dateText = "2024-5-7";
    const fs::path path = WorkbookTempPath("coat.xlsx");
    ASSERT_TRUE(WritePatternListWorkbook(style, request, path.string(), error)) << error;

    EXPECT_NE(WorkbookEntry(path, "xl/workbook.xml").find("name=\"纸样清单\""), std::string::npos);
    const std::string strings = WorkbookEntry(path, "xl/sharedStrings.xml");
    for (const char* text : {"纸样清单", "2024-5-7   单位: mm", "款式:COAT", "序号", "名称", "份数", "净样长度",
                             "纸样图", "FRONT", "2; 1", "100"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    const std::string sheet = WorkbookEntry(path, "xl/worksheets/sheet1.xml");
    // The three title rows span the serial column and the four chosen ones.
    for (const char* merge : {"<mergeCell ref=\"A1:E1\"/>", "<mergeCell ref=\"A2:E2\"/>", "<mergeCell ref=\"A3:E3\"/>"})
        EXPECT_NE(sheet.find(merge), std::string::npos) << merge;
    EXPECT_NE(sheet.find("<row r=\"5\""), std::string::npos);
    EXPECT_EQ(sheet.find("<row r=\"6\""), std::string::npos);   // one piece
    const std::vector<std::uint8_t> bmp = PieceBitmapFileBytes(*style.GetPatternAt(0), 1);
    EXPECT_EQ(WorkbookEntry(path, "xl/media/image1.bmp"), std::string(bmp.begin(), bmp.end()));
    fs::remove(path);
}

TEST(PatternListWorkbook, CellTextsOfPieceInformation) {
    qmkvt::UseBuiltInStrings();
    CGStyle style;
    style.InsertSize(0, "M", 0, 1, "", 1);
    auto piece = std::make_unique<CGPattern>(&style);
    CGPattern* p = style.AddPattern(std::move(piece));
    p->GetMaterials().clear();
    p->SetPositioning(3 | 4);
    p->SetFold(1);
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {20397, ""}, {20398, "0"}, {20399, "0"}, {20393, ""}, {20394, "左右"}, {20390, "左右折叠"},
        {20392, "不允许翻转"}, {20401, ""}, {9999, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PatternListCellText(c.id, p, 0, 100, 3, 10), c.text) << c.id;
    p->GetMaterials() = {CPatternMaterial(), CPatternMaterial()};
    p->GetMaterials()[0].pieceCounts = {2};
    p->GetMaterials()[0].secondCounts = {1};
    p->GetMaterials()[1].pieceCounts = {4};
    p->GetMaterials()[1].secondCounts = {2};
    EXPECT_EQ(PatternListCellText(20398, p, 0, 100, 3, 10), "2; 4");
    EXPECT_EQ(PatternListCellText(20400, p, 0, 100, 3, 10), "1; 2");
    for (const auto& [n, name] : std::vector<std::pair<int, std::string>>{{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {702, "ZZ"}})
        EXPECT_EQ(PatternListColumnName(n), name);
}

TEST(PatternListWorkbook, AFailedWriteKeepsTheFileThatWasThere) {
    CGStyle style;
    style.InsertSize(0, "M", 0, 1, "", 1);
    const fs::path path = WorkbookTempPath("kept.xlsx");
    std::ofstream(path) << "the user's workbook";
    CPatternListRequest request;
    request.size = 3;   // no such size
    std::string error;
    EXPECT_FALSE(WritePatternListWorkbook(style, request, path.string(), error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's workbook");
    fs::remove(path);
}

TEST(PieceThumbnailInWorkbook, WidePieceFillsTheWidthCentredAndTheFileHasItsFixedForm) {
    CGStyle style;
    style.InsertSize(0, "M", 0, 1, "", 1);
    CGPattern* p = style.AddPattern(std::make_unique<CGPattern>(&style));
    AddPieceOutline(p, {{CPoint(0, 0)}, {CPoint(20000, 0)}, {CPoint(20000, 10000)}, {CPoint(0, 10000)}}, -1);
    const std::vector<std::uint8_t> pixels = DrawPieceToPixels(*p, 0);
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (int y = 0; y < kThumbnailSide; ++y)
        for (int x = 0; x < kThumbnailSide; ++x)
            if (ThumbnailBlack(pixels, x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    EXPECT_NEAR(maxX - minX, 95, 1);
    EXPECT_NEAR(maxY - minY, 47, 1);
    EXPECT_NEAR((minY + maxY) / 2.0, 52, 1.5);
    const std::vector<std::uint8_t> file = PieceBitmapFileBytes(*p, 0);
    ASSERT_EQ(file.size(), std::size_t(kThumbnailFileSize));
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[10], 54);
    EXPECT_EQ(file[28], 32);
    // No outline: all white.
    CGPattern* empty = style.AddPattern(std::make_unique<CGPattern>(&style));
    const std::vector<std::uint8_t> white = DrawPieceToPixels(*empty, 0);
    EXPECT_TRUE(std::none_of(white.begin(), white.end(), [](std::uint8_t b) { return b != 0xFF && b != 0; }));
    EXPECT_FALSE(ThumbnailBlack(white, 50, 50));
}

TEST(PieceThumbnailInWorkbook, LinesSetEveryPixelBetweenTheirEnds) {
    std::vector<std::uint8_t> pixels(kThumbnailRowBytes * kThumbnailSide, 0xFF);
    DrawPixelLine(10, 20, 10, 30, pixels);   // vertical
    DrawPixelLine(40, 5, 30, 5, pixels);     // horizontal, drawn backwards
    DrawPixelLine(60, 60, 60, 60, pixels);   // one pixel
    DrawPixelLine(100, 100, 200, 100, pixels);   // leaves the picture: clipped
    for (int y = 20; y <= 30; ++y) EXPECT_TRUE(ThumbnailBlack(pixels, 10, y)) << y;
    for (int x = 30; x <= 40; ++x) EXPECT_TRUE(ThumbnailBlack(pixels, x, 5)) << x;
    EXPECT_TRUE(ThumbnailBlack(pixels, 60, 60));
    EXPECT_TRUE(ThumbnailBlack(pixels, 109, 100));
}
