#include "settings/color_tables.h"

#include "platform/archive.h"
#include "settings_test_support.h"

namespace {

class ColorTableTest : public ScratchFolderTest {
protected:
    fs::path SizeFile() const { return m_dir / "SizeColor.dat"; }
    fs::path MaterialFile() const { return m_dir / "MaterialColor.dat"; }
};

CNamedColorList Materials(std::initializer_list<const char*> names) {
    CNamedColorList list;
    COLORREF color = 0x10;
    for (const char* name : names) list.push_back({name, color++});
    return list;
}

std::vector<std::string> Names(const CNamedColorList& list) {
    std::vector<std::string> names;
    for (const CNamedColor& c : list) names.push_back(c.name);
    return names;
}

}  // namespace

TEST_F(ColorTableTest, RoundTripsNamesAndColours) {
    const CNamedColorList table = {{"棉布", 0x0000FF}, {"silk", 0x123456}, {"", 0}, {"wool", 0xFFFFFF}};
    ASSERT_EQ(WriteNamedColorFile(MaterialFile(), table).state, CFileStatus::ok);
    CNamedColorList read;
    ASSERT_EQ(ReadNamedColorFile(MaterialFile(), read).state, CFileStatus::ok);
    EXPECT_EQ(read, table);
}

TEST_F(ColorTableTest, MissingFilesGiveTheDefaults) {
    EXPECT_EQ(GetSizeColor("M", SizeFile()), 0);
    CNamedColorList table = Materials({"old"});
    EXPECT_EQ(LoadMaterialColors(table, MaterialFile()).state, CFileStatus::missing);
    EXPECT_TRUE(table.empty());
    int color = 5;
    EXPECT_FALSE(FindNamedColor(table, "cotton", color));
    EXPECT_EQ(color, 0xFFFFFF);
}

TEST_F(ColorTableTest, EmptyFileIsRemovedAndReadsAsEmpty) {
    WriteBytes(SizeFile(), {});
    EXPECT_EQ(GetSizeColor("M", SizeFile()), 0);
    EXPECT_FALSE(fs::exists(SizeFile()));
}

TEST_F(ColorTableTest, SizeNamesIgnoreLetterCaseMaterialNamesDoNot) {
    ASSERT_EQ(WriteNamedColorFile(SizeFile(), {{"M", 0x0000FF}, {"XL", 0x00FF00}}).state, CFileStatus::ok);
    EXPECT_EQ(GetSizeColor("m", SizeFile()), 0x0000FF);
    EXPECT_EQ(GetSizeColor("M", SizeFile()), 0x0000FF);
    EXPECT_EQ(GetSizeColor("xl", SizeFile()), 0x00FF00);
    EXPECT_EQ(GetSizeColor("L", SizeFile()), 0);

    const CNamedColorList table = {{"Silk", 1}, {"silk", 2}};
    int color = 0;
    EXPECT_TRUE(FindNamedColor(table, "silk", color));
    EXPECT_EQ(color, 2);
}

TEST_F(ColorTableTest, SavePutsTheStyleMaterialsFirstInReverseOrder) {
    CNamedColorList table = Materials({"cotton", "wool", "silk", "wool"});
    CNamedColorList style = {{"wool", 0x111111}, {"linen", 0x222222}};
    ASSERT_EQ(SaveMaterialColors(table, style, MaterialFile()).state, CFileStatus::ok);
    EXPECT_EQ(Names(table), (std::vector<std::string>{"linen", "wool", "cotton", "silk"}));

    CNamedColorList read;
    ASSERT_EQ(LoadMaterialColors(read, MaterialFile()).state, CFileStatus::ok);
    EXPECT_EQ(read, table);
    EXPECT_EQ(read[1].colour, 0x111111);
}

TEST_F(ColorTableTest, ApplyRecoloursKnownMaterialsInPlace) {
    ASSERT_EQ(WriteNamedColorFile(MaterialFile(), {{"silk", 0x0000AA}, {"wool", 0x00BB00}}).state,
              CFileStatus::ok);
    CNamedColorList list = {{"wool", 1}, {"linen", 2}, {"silk", 3}};
    EXPECT_EQ(ApplyMaterialColors(list, MaterialFile()).state, CFileStatus::ok);
    EXPECT_EQ(list, (CNamedColorList{{"wool", 0x00BB00}, {"linen", 2}, {"silk", 0x0000AA}}));
}

TEST_F(ColorTableTest, DamagedFilesFailAndReadAsEmpty) {
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        WriteNamedColorArchive(ar, {{"M", 0x0000FF}, {"L", 0x00FF00}});
        ar.Close();
    }
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        WriteBytes(SizeFile(), {bytes.begin(), bytes.begin() + static_cast<long>(size)});
        CNamedColorList table = {{"kept", 1}};
        const CFileStatus status = ReadNamedColorFile(SizeFile(), table);
        ASSERT_EQ(status.state, CFileStatus::damaged) << "size " << size;
        EXPECT_EQ(table, (CNamedColorList{{"kept", 1}}));
        EXPECT_EQ(GetSizeColor("M", SizeFile()), 0) << "size " << size;
        EXPECT_EQ(LoadMaterialColors(table, SizeFile()).state, CFileStatus::damaged);
        EXPECT_TRUE(table.empty());
    }
    // A count far beyond the bytes there are.
    WriteBytes(SizeFile(), {0xFF, 0xFF, 0xFF, 0x7F, 1, 'M', 0, 0, 0xFF, 0});
    CNamedColorList table;
    EXPECT_EQ(ReadNamedColorFile(SizeFile(), table).state, CFileStatus::damaged);
}
