#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "geometry/units.h"
#include "grading/size_table_files.h"
#include "platform/archive.h"

namespace {

namespace fs = std::filesystem;

fs::path SizeFilesDir() {
    const fs::path dir = fs::temp_directory_path() / ("qmkvt_size_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

CSizeTable TwoGroupTable() {
    CSizeTable t;
    t.columns = {"胸围", "腰围"};
    t.markedRow = 1;
    t.groups = {{"A", 1, {{"S", 0x112233, 1, {"80", "60"}}, {"M", 0x445566, 1, {"84", "64"}}}},
                {"B", 0, {{"L", 0x778899, 1, {"88.5", "68"}}}}};
    return t;
}

std::vector<std::uint8_t> SmlBytes(int rows, int cols, const std::vector<std::string>& strings) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar << static_cast<std::int32_t>(rows) << static_cast<std::int32_t>(cols);
    for (const auto& s : strings) ar << s;
    ar.Close();
    return bytes;
}

}  // namespace

TEST(SizeTableFiles, SizWrittenAndReadBackEqualUnderAnotherUnit) {
    const fs::path file = SizeFilesDir() / "t.siz";
    const CSizeTextUnit cm{geometry_units::kCentimetre, 10};
    const CSizeTextUnit mm{geometry_units::kMillimetre, 10};
    CSizeTable written = TwoGroupTable();
    ASSERT_EQ(WriteSizeTableFile(file, written, 100, cm), 1);
    CSizeTable read;
    ASSERT_EQ(ReadSizeTableFile(file, 100, cm, read), 1);
    EXPECT_EQ(read, written);
    // Read while millimetres are displayed: the same lengths, shown in mm.
    CSizeTable inMM;
    ASSERT_EQ(ReadSizeTableFile(file, 100, mm, inMM), 1);
    EXPECT_EQ(inMM.groups[1].lines[0].values[0], "885");
    EXPECT_EQ(inMM.groups[0].lines[0].values[1], "600");
}

TEST(SizeTableFiles, DamagedSizFilesAreRefusedAndChangeNothing) {
    const fs::path file = SizeFilesDir() / "good.siz";
    const CSizeTextUnit mm{geometry_units::kMillimetre, 10};
    ASSERT_EQ(WriteSizeTableFile(file, TwoGroupTable(), 100, mm), 1);
    std::vector<char> good(fs::file_size(file));
    std::ifstream(file, std::ios::binary).read(good.data(), static_cast<std::streamsize>(good.size()));
    const CSizeTable before = TwoGroupTable();
    auto writeVariant = [&](std::vector<char> bytes) {
        const fs::path bad = SizeFilesDir() / "bad.siz";
        std::ofstream(bad, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bad;
    };
    std::vector<std::vector<char>> variants;
    for (std::size_t cut : {std::size_t(3), std::size_t(20), good.size() / 2, good.size() - 1})
        variants.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    auto hugeGroups = good;
    hugeGroups[12] = '\x7f';   // group count 0x7F000002
    hugeGroups[15] = '\x7f';
    variants.push_back(hugeGroups);
    auto negativeColumns = good;
    negativeColumns[19] = '\xff';
    variants.push_back(negativeColumns);
    auto badMagic = good;
    badMagic[0] = 0;
    variants.push_back(badMagic);
    for (const auto& v : variants) {
        CSizeTable t = before;
        EXPECT_EQ(ReadSizeTableFile(writeVariant(v), 100, mm, t), 0);
        EXPECT_EQ(t, before);
    }
    // A failed write keeps the old file.
    EXPECT_EQ(WriteSizeTableFile(SizeFilesDir() / "no_such_dir" / "x.siz", before, 100, mm), 0);
}

TEST(SizeTableFiles, SizeGradingFileImportAndDamage) {
    const CSizeTextUnit mm{geometry_units::kMillimetre, 10};
    CSizeTable t;
    ASSERT_EQ(ReadSizeGradingBytes(SmlBytes(3, 3, {"", "号", "胸围", "S", "160", "880", "M", "165", "1234.5"}), 100,
                                   mm, t),
              1);
    ASSERT_EQ(t.groups.size(), 1u);
    ASSERT_EQ(t.groups[0].lines.size(), 2u);
    EXPECT_EQ(t.columns, (std::vector<std::string>{"号", "胸围"}));
    EXPECT_EQ(t.groups[0].lines[1].name, "M");
    EXPECT_EQ(t.groups[0].lines[1].values[0], "165");
    EXPECT_EQ(t.groups[0].lines[1].values[1], "1234.5");
    CSizeTable odd;
    ASSERT_EQ(ReadSizeGradingBytes(SmlBytes(2, 3, {"", "a", "b", "S", "nan", "1e999"}), 100, mm, odd), 1);
    EXPECT_EQ(odd.groups[0].lines[0].values, (std::vector<std::string>{"0", "0"}));
    CSizeTable sizesOnly;
    EXPECT_EQ(ReadSizeGradingBytes(SmlBytes(2, 1, {"", "S"}), 100, mm, sizesOnly), 1);
    EXPECT_TRUE(sizesOnly.columns.empty());

    const CSizeTable before = t;
    const std::vector<std::vector<std::uint8_t>> bad = {
        SmlBytes(1, 3, {"", "a", "b"}),                  // no size
        SmlBytes(0x7fffffff, 3, {"", "a", "b"}),         // count beyond the file
        SmlBytes(3, -5, {""}),                           // negative columns
        SmlBytes(3, 3, {"", "a", "b", "S", "1"}),        // cut short
        {1, 2, 3},
    };
    for (const auto& bytes : bad) {
        EXPECT_EQ(ReadSizeGradingBytes(bytes, 100, mm, t), 0);
        EXPECT_EQ(t, before);
    }
    EXPECT_EQ(ReadSizeGradingBytes(SmlBytes(3, 3, {"", "a", "b", "S", "1", "2", "M", "3", "4"}), 0, mm, t), 0);
    const fs::path wrongExt = SizeFilesDir() / "x.txt";
    std::ofstream(wrongExt) << "x";
    EXPECT_EQ(ReadSizeGradingFile(wrongExt, 100, mm, t), 0);
}

TEST(SizeTableFiles, SheetGroupsByNameAndRoundTrips) {
    const std::vector<std::vector<std::string>> rows = {
        {"组名", "A", "B", "A"}, {"号型名", "S", "M", "L"}, {"胸围", "80", "84", "88"}};
    CSizeTable t;
    ASSERT_EQ(BuildSizeTableFromSheet(rows, {}, t), 1);
    ASSERT_EQ(t.groups.size(), 2u);
    EXPECT_EQ(t.groups[0].lines.size(), 2u);
    EXPECT_EQ(t.groups[0].lines[1].name, "L");
    EXPECT_EQ(t.groups[0].lines[1].values[0], "88");
    EXPECT_EQ(t.groups[1].lines[0].name, "M");
    CSizeTable again;
    ASSERT_EQ(BuildSizeTableFromSheet(SizeTableToSheet(t), {}, again), 1);
    EXPECT_EQ(again.columns, t.columns);
    EXPECT_EQ(again.groups[0].lines[1].name, "L");
    EXPECT_EQ(BuildSizeTableFromSheet({}, {}, t), 0);
}

TEST(SizeTableFiles, StepTextsAndSizeColours) {
    const fs::path dir = SizeFilesDir();
    const CSizeTextUnit mm{geometry_units::kMillimetre, 10};
    std::ofstream(dir / "SDValue.d00") << "header\n300\nskip\n 1000 \n";
    const auto texts = LoadStepTexts(dir / "SDValue.d00", mm);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[0], "3");
    EXPECT_EQ(texts[1], "10");
    EXPECT_EQ(texts[2], "15");
    EXPECT_EQ(LoadStepTexts(dir / "missing.d00", mm)[9], "50");

    const fs::path colours = dir / "SizeColor.dat";
    fs::remove(colours);
    CNamedColorList file;
    for (int i = 0; i < 100; ++i) file.push_back({"n" + std::to_string(i), static_cast<COLORREF>(i)});
    ASSERT_EQ(SaveSizeColors(colours, file), 1);
    ASSERT_EQ(SaveSizeColors(colours, {{"new1", 1}, {"N5", 77}, {"new2", 2}}), 1);
    CNamedColorList read;
    LoadSizeColors(colours, read);
    ASSERT_EQ(read.size(), 100u);
    EXPECT_EQ(read[0].name, "new1");
    EXPECT_EQ(read[1].name, "new2");
    EXPECT_EQ(read[2 + 5].name, "N5");
    EXPECT_EQ(read[2 + 5].colour, 77u);
    EXPECT_EQ(FindSizeColor(read, "n5"), 77u);
    EXPECT_EQ(FindSizeColor(read, "zz"), kNewSizeColour);
}
