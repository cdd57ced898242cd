// Dictionary word lists: finding the file in use, reading and writing it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "app/dictionary_files.h"

namespace {

class DictionaryFiles : public testing::Test {
protected:
    std::filesystem::path Folder() const { return m_dir.path().toStdString(); }
    void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(Folder() / file, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& file) {
        std::ifstream in(Folder() / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    QTemporaryDir m_dir;
    CDictionaryNames names;
};

TEST_F(DictionaryFiles, NumbersComeFromTheExtension) {
    struct Case { const char* ext; int n; } cases[] = {{".d00", 0}, {".d14", 14}, {".d29", 29}, {".d30", -1}, {".d1", -1}, {"xd05", -1}, {".dx5", -1}};
    for (const Case& c : cases) EXPECT_EQ(GetDictFileNumber(c.ext), c.n) << c.ext;
}

TEST_F(DictionaryFiles, AMissingDictionaryIsCreatedAsNewAndFoundAgain) {
    EXPECT_FALSE(ReadDictEntries(Folder(), ".d05", names).has_value());
    EXPECT_EQ(names[5], "");
    ASSERT_TRUE(SaveDictEntries(Folder(), ".d05", names, {"a", "b", "a"}, "b"));
    EXPECT_EQ(Read("new.d05"), "b\r\na\r\na\r\n");
    const auto entries = ReadDictEntries(Folder(), ".d05", names);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(*entries, (std::vector<std::string>{"b", "a", "a"}));
}

TEST_F(DictionaryFiles, EntriesAreTrimmedAndBounded) {
    Write("cloth.d03", "  red \r\n\r\nblue\r\n");
    names[3] = "gone";   // a remembered file that was deleted
    auto entries = ReadDictEntries(Folder(), ".d03", names);
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(*entries, (std::vector<std::string>{"red", "blue"}));
    EXPECT_EQ(names[3], "cloth");
    std::string many;
    for (int i = 0; i < 1500; ++i) many += "w" + std::to_string(i) + "\r\n";
    Write("cloth.d03", many);
    EXPECT_EQ(ReadDictEntries(Folder(), ".d03", names)->size(), 1001u);
}

TEST_F(DictionaryFiles, EntriesAreStoredInTheLocalCodePage) {
    ASSERT_TRUE(SaveDictEntries(Folder(), ".d01", names, {"棉布"}, ""));
    EXPECT_EQ(Read("new.d01"), "\xC3\xDE\xB2\xBC\r\n");
    EXPECT_EQ(*ReadDictEntries(Folder(), ".d01", names), std::vector<std::string>{"棉布"});
}

}  // namespace

namespace {

TEST_F(DictionaryFiles, AnAppendedEntryStartsItsOwnLineOnceEvenPastTheShownLimit) {
    EXPECT_EQ(AppendDictEntry(Folder(), ".d04", names, "  棉布 "), 1);   // no file: "new" is made
    EXPECT_EQ(names[4], "new");
    EXPECT_EQ(Read("new.d04"), "\xC3\xDE\xB2\xBC\r\n");
    EXPECT_EQ(AppendDictEntry(Folder(), ".d04", names, "棉布"), 0);
    EXPECT_EQ(AppendDictEntry(Folder(), ".d04", names, "   "), 0);
    std::string many;
    for (int i = 0; i < 1500; ++i) many += "w" + std::to_string(i) + "\r\n";
    Write("new.d04", many + "silk");   // the last line has no break
    EXPECT_EQ(AppendDictEntry(Folder(), ".d04", names, "w1400"), 0);
    EXPECT_EQ(AppendDictEntry(Folder(), ".d04", names, "wool"), 1);
    EXPECT_EQ(Read("new.d04"), many + "silk\r\nwool\r\n");
    EXPECT_EQ(AppendDictEntry(Folder(), ".d99", names, "wool"), -1);
}

}  // namespace
