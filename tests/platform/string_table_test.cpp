#include "platform/string_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace qmkvt;

namespace {

const fs::path kSourceDir = QMKVT_SOURCE_DIR;
const fs::path kLangDir = kSourceDir / "resources" / "lang";

// id -> raw (still escaped) text of a table file; header and comment lines skipped.
std::map<int, std::string> ReadTableFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::map<int, std::string> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        entries[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
    }
    return entries;
}

std::string Unescape(const std::string& raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            char c = raw[++i];
            text += c == 't' ? '\t' : c == 'n' ? '\n' : c;
        } else {
            text += raw[i];
        }
    }
    return text;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInStrings();
        dir_ = fs::temp_directory_path() / ("qmkvt_string_table_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        UseBuiltInStrings();
        fs::remove_all(dir_);
    }
    fs::path Write(const std::string& name, const std::string& content) {
        fs::path file = dir_ / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }
    fs::path dir_;
};

}  // namespace

TEST_F(StringTableTest, BuiltInTextsResolveById) {
    const std::pair<int, std::string> cases[] = {
        {21100, "不明文件!"},
        {AFX_IDS_APP_TITLE, "QM-KVT"},
        {AFX_IDS_IDLEMESSAGE, "就绪"},
        {24488, "系统设置(S)..."},
        {24183, "新建(&N)\tCtrl+N"},
        {24221, "智能笔 (F)\n智能笔 (F)"},
    };
    for (const auto& [id, text] : cases) {
        EXPECT_TRUE(HasString(id)) << id;
        EXPECT_EQ(LoadString(id), text) << id;
    }
    EXPECT_TRUE(CurrentLanguageName().empty());
}

TEST_F(StringTableTest, BuiltInTableHoldsEveryLineOfTheResourceFile) {
    std::map<int, std::string> chinese = ReadTableFile(kSourceDir / "resources/strings/zh_CN.tsv");
    ASSERT_GT(chinese.size(), 1000u);
    for (const auto& [id, raw] : chinese) {
        EXPECT_EQ(LoadString(id), Unescape(raw)) << id;
    }
}

TEST_F(StringTableTest, UnknownIdsGiveAnEmptyText) {
    for (int id : {0, -1, 1, 99999, 0x7FFFFFFF}) {
        EXPECT_FALSE(HasString(id)) << id;
        EXPECT_EQ(LoadString(id), "") << id;
    }
}

TEST_F(StringTableTest, EnglishLibraryReplacesTheBuiltInTexts) {
    LanguageLoadResult result = LoadLanguageFile(kLangDir / "KVT_En.LAN");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(CurrentLanguageName(), "English");
    EXPECT_EQ(LoadString(21100), "Unknown file!");
    EXPECT_EQ(LoadString(AFX_IDS_APP_TITLE), "QM-KVT");

    UseBuiltInStrings();
    EXPECT_EQ(LoadString(21100), "不明文件!");
}

TEST_F(StringTableTest, IdMissingFromTheLibraryFallsBackToChinese) {
    fs::path file = Write("part.LAN", "#QMKVT-LAN 1 Partial\r\n# a comment\n\n21100\tUnknown\\tfile\\\\\\n\n");
    ASSERT_TRUE(LoadLanguageFile(file).ok);
    EXPECT_EQ(LoadString(21100), "Unknown\tfile\\\n");
    EXPECT_EQ(LoadString(57345), "就绪");
    EXPECT_EQ(CurrentLanguageName(), "Partial");
}

TEST_F(StringTableTest, ReferencesStayValidAcrossSwitches) {
    ASSERT_TRUE(LoadLanguageFile(Write("a.LAN", "#QMKVT-LAN 1 A\n21100\tfirst\n")).ok);
    const std::string& first = LoadString(21100);
    ASSERT_TRUE(LoadLanguageFile(Write("b.LAN", "#QMKVT-LAN 1 B\n21100\tsecond\n")).ok);
    EXPECT_EQ(first, "first");
    EXPECT_EQ(LoadString(21100), "second");
}

TEST_F(StringTableTest, BadLibrariesAreRefusedAndKeepTheLanguage) {
    const std::pair<const char*, std::string> cases[] = {
        {"no magic", "21100\tx\n"},
        {"other magic", "#QMKVT-LAN 2 Future\n21100\tx\n"},
        {"magic without name", "#QMKVT-LAN 1 \n21100\tx\n"},
        {"empty file", ""},
        {"no tab", "#QMKVT-LAN 1 X\n21100 x\n"},
        {"id not a number", "#QMKVT-LAN 1 X\n2a100\tx\n"},
        {"id too large", "#QMKVT-LAN 1 X\n65536\tx\n"},
        {"id too long", "#QMKVT-LAN 1 X\n00000021100\tx\n"},
        {"id zero", "#QMKVT-LAN 1 X\n0\tx\n"},
        {"duplicate id", "#QMKVT-LAN 1 X\n21100\tx\n21100\ty\n"},
        {"bad escape", "#QMKVT-LAN 1 X\n21100\tx\\q\n"},
        {"trailing backslash", "#QMKVT-LAN 1 X\n21100\tx\\"},
        {"not UTF-8", "#QMKVT-LAN 1 X\n21100\t\xB2\xBB\xC3\xF7\n"},
        {"cut UTF-8", "#QMKVT-LAN 1 X\n21100\t\xE4\xB8"},
    };
    ASSERT_TRUE(LoadLanguageFile(Write("good.LAN", "#QMKVT-LAN 1 Good\n21100\tgood\n")).ok);
    for (const auto& [what, content] : cases) {
        LanguageLoadResult result = LoadLanguageFile(Write("bad.LAN", content));
        EXPECT_FALSE(result.ok) << what;
        EXPECT_NE(result.error.find("bad.LAN"), std::string::npos) << what << ": " << result.error;
        EXPECT_EQ(LoadString(21100), "good") << what;
        EXPECT_EQ(CurrentLanguageName(), "Good") << what;
    }
}

TEST_F(StringTableTest, DamagedLineIsNamedInTheError) {
    LanguageLoadResult result = LoadLanguageFile(Write("bad.LAN", "#QMKVT-LAN 1 X\n21100\tx\n\nbroken\n"));
    ASSERT_FALSE(result.ok);
    EXPECT_NE(result.error.find("line 4"), std::string::npos) << result.error;
}

TEST_F(StringTableTest, MissingAndOversizedLibrariesAreRefused) {
    ASSERT_TRUE(LoadLanguageFile(Write("good.LAN", "#QMKVT-LAN 1 Good\n21100\tgood\n")).ok);

    fs::path big = Write("big.LAN", "#QMKVT-LAN 1 Big\n21100\tbig\n");
    fs::resize_file(big, kMaxLanguageLibraryBytes + 1);  // sparse: nothing written
    for (const fs::path& file : {dir_ / "absent.LAN", big, dir_}) {
        LanguageLoadResult result = LoadLanguageFile(file);
        EXPECT_FALSE(result.ok) << file;
        EXPECT_FALSE(result.error.empty()) << file;
        EXPECT_EQ(LoadString(21100), "good") << file;
    }
}

TEST_F(StringTableTest, ShippedLibrariesCoverExactlyTheBuiltInIds) {
    std::map<int, std::string> chinese = ReadTableFile(kSourceDir / "resources/strings/zh_CN.tsv");
    std::map<int, std::string> english = ReadTableFile(kLangDir / "KVT_En.LAN");
    ASSERT_GT(chinese.size(), 1000u);
    EXPECT_EQ(ReadTableFile(kLangDir / "KVT_Chs.LAN"), chinese);

    // Placeholders, accelerators, tabs and line breaks must survive translation.
    const std::regex marks(R"(%[-+#0-9.]*[a-zA-Z%]|%[0-9]|\(&[A-Za-z]\)|\\t|\\n)");
    auto marksOf = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), marks), end; it != end; ++it) found.insert(it->str());
        return found;
    };
    for (const auto& [id, text] : chinese) {
        auto it = english.find(id);
        if (it == english.end()) {
            ADD_FAILURE() << "KVT_En.LAN lacks " << id;
            continue;
        }
        EXPECT_FALSE(it->second.empty()) << id;
        EXPECT_EQ(marksOf(it->second), marksOf(text)) << id << ": " << it->second;
    }
    for (const auto& [id, text] : english) EXPECT_TRUE(chinese.contains(id)) << "extra id " << id;

    for (const char* name : {"KVT_En.LAN", "KVT_Chs.LAN"}) {
        EXPECT_TRUE(LoadLanguageFile(kLangDir / name).ok) << name;
    }
}

TEST_F(StringTableTest, LoadsTheLibraryOfTheLanguageIndexFromTheDataRoot) {
    ScopedEnv home("QMKVT_HOME", (dir_ / "home").c_str());
    ScopedEnv share("QMKVT_SHARE", kLangDir.c_str());

    LanguageLoadResult english = LoadLanguage(99);
    ASSERT_TRUE(english.ok) << english.error;
    EXPECT_EQ(english.plotTextScript, 3);
    EXPECT_EQ(LoadString(21100), "Unknown file!");
    EXPECT_TRUE(fs::exists(dir_ / "home" / "KVT_En.LAN"));  // seeded from the shipped copy

    LanguageLoadResult korean = LoadLanguage(5);  // not shipped
    EXPECT_FALSE(korean.ok);
    EXPECT_NE(korean.error.find("KVT_KOR.LAN"), std::string::npos) << korean.error;
    EXPECT_EQ(LoadString(21100), "Unknown file!");

    LanguageLoadResult chinese = LoadLanguage(0);
    ASSERT_TRUE(chinese.ok) << chinese.error;
    EXPECT_EQ(chinese.plotTextScript, 1);
    EXPECT_EQ(LoadString(21100), "不明文件!");
}

TEST_F(StringTableTest, ReadersSeeWholeTextsWhileTheLanguageSwitches) {
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::string& text = LoadString(21100);
                if (text != "不明文件!" && text != "Unknown file!") ++bad;
            }
        });
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(LoadLanguageFile(kLangDir / (i % 2 ? "KVT_Chs.LAN" : "KVT_En.LAN")).ok);
    }
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(LanguageTableTest, LanguageIndexSelectsLibraryAndPlotScript) {
    const struct {
        int index;
        const char* file;
        int script;
    } cases[] = {
        {0, "KVT_Chs.LAN", 1}, {1, "KVT_Cht.LAN", 2}, {2, "KVT_En.LAN", 3},  {3, "KVT_Thi.LAN", 4},
        {4, "KVT_VIT.LAN", 3}, {8, "KVT_RUS.LAN", 3}, {14, "KVT_PRT.LAN", 3}, {15, "KVT_En.LAN", 3},
        {99, "KVT_En.LAN", 3}, {-1, "KVT_En.LAN", 3},
    };
    for (const auto& c : cases) {
        LanguageLibrary library = LanguageLibraryFor(c.index);
        EXPECT_EQ(library.fileName, c.file) << c.index;
        EXPECT_EQ(library.plotTextScript, c.script) << c.index;
    }
}

TEST(LanguageTableTest, SystemLanguageGivesTheDefaultLibrary) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU", "KVT_RUS.LAN"},       {"ru_RU.UTF-8", "KVT_RUS.LAN"}, {"vi_VN", "KVT_VIT.LAN"},
        {"zh_CN", "KVT_Chs.LAN"},       {"zh_SG.GB2312", "KVT_Chs.LAN"}, {"zh_TW", "KVT_Cht.LAN"},
        {"zh_HK.UTF-8", "KVT_Cht.LAN"}, {"es_CO", "KVT_CO.LAN"},       {"es_AR", "KVT_ARG.LAN"},
        {"es_ES", "KVT_En.LAN"},        {"es_ES@euro", "KVT_En.LAN"},  {"pt_BR", "KVT_BR.LAN"},
        {"pt_PT", "KVT_PRT.LAN"},       {"ar_SY", "KVT_ARS.LAN"},      {"ar_EG", "KVT_En.LAN"},
        {"it_IT", "KVT_ITA.LAN"},       {"it_CH", "KVT_En.LAN"},       {"th_TH", "KVT_Thi.LAN"},
        {"ko-KR", "KVT_KOR.LAN"},       {"tr_TR", "KVT_TR.LAN"},       {"pl_PL", "KVT_PLK.LAN"},
        {"en_US", "KVT_En.LAN"},        {"de_DE", "KVT_En.LAN"},       {"C", "KVT_En.LAN"},
        {"", "KVT_En.LAN"},
    };
    for (const auto& [locale, file] : cases) {
        EXPECT_EQ(LanguageLibraryFor(DefaultLanguageIndex(LanguageIdFromLocale(locale))).fileName, file) << locale;
    }
    EXPECT_EQ(LanguageIdFromLocale("ru_RU"), 0x0419u);
    EXPECT_EQ(LanguageIdFromLocale("es_ES"), 0x0C0Au);
    EXPECT_EQ(DefaultLanguageIndex(0x042A), 4);
    EXPECT_EQ(DefaultLanguageIndex(0x1004), 0);
}

TEST(LanguageTableTest, SystemLanguageComesFromTheLocaleVariables) {
    ScopedEnv all("LC_ALL", "ru_RU.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "zh_TW.UTF-8");
    ScopedEnv lang("LANG", "en_US.UTF-8");
    EXPECT_EQ(SystemDefaultLanguageId(), 0x0419u);
    {
        ScopedEnv noAll("LC_ALL", nullptr);
        EXPECT_EQ(SystemDefaultLanguageId(), 0x0404u);
        ScopedEnv noMessages("LC_MESSAGES", "");
        EXPECT_EQ(SystemDefaultLanguageId(), 0x0409u);
    }
}
