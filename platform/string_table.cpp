#include "platform/string_table.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/data_root.h"

namespace qmkvt {

// The simplified-Chinese table, generated at build time from
// resources/strings/zh_CN.tsv.
extern const std::string_view kBuiltInStringTable;

namespace {

using Table = std::unordered_map<int, std::string>;

constexpr std::string_view kMagic = "#QMKVT-LAN 1 ";
constexpr long kMaxStringId = 0xFFFF;  // string ids are 16-bit

struct Language {
    std::string name;
    Table table;
};

constexpr LanguageLibrary kLibraries[] = {
    {"KVT_Chs.LAN", 1}, {"KVT_Cht.LAN", 2}, {"KVT_En.LAN", 3},  {"KVT_Thi.LAN", 4},
    {"KVT_VIT.LAN", 3}, {"KVT_KOR.LAN", 3}, {"KVT_CO.LAN", 3},  {"KVT_PLK.LAN", 3},
    {"KVT_RUS.LAN", 3}, {"KVT_ARS.LAN", 3}, {"KVT_ARG.LAN", 3}, {"KVT_BR.LAN", 3},
    {"KVT_TR.LAN", 3},  {"KVT_ITA.LAN", 3}, {"KVT_PRT.LAN", 3},
};
constexpr int kEnglishIndex = 2;

struct LanguageDefault {
    unsigned languageId;
    int languageIndex;
};
constexpr LanguageDefault kLanguageDefaults[] = {
    {0x0804, 0},  {0x1004, 0},  {0x0404, 1},  {0x0C04, 1},  {0x041E, 3},  {0x042A, 4},
    {0x0412, 5},  {0x240A, 6},  {0x0415, 7},  {0x0419, 8},  {0x2801, 9},  {0x2C0A, 10},
    {0x0416, 11}, {0x041F, 12}, {0x0410, 13}, {0x0816, 14},
};

// Locale language and territory to language identifier. An empty territory
// matches every territory of a language the table has only once.
struct LocaleId {
    std::string_view language;
    std::string_view territory;
    unsigned languageId;
};
constexpr LocaleId kLocaleIds[] = {
    {"zh", "CN", 0x0804}, {"zh", "SG", 0x1004}, {"zh", "TW", 0x0404}, {"zh", "HK", 0x0C04},
    {"th", "", 0x041E},   {"vi", "", 0x042A},   {"ko", "", 0x0412},   {"es", "CO", 0x240A},
    {"pl", "", 0x0415},   {"ru", "", 0x0419},   {"ar", "SY", 0x2801}, {"es", "AR", 0x2C0A},
    {"pt", "BR", 0x0416}, {"tr", "", 0x041F},   {"it", "IT", 0x0410}, {"pt", "PT", 0x0816},
    {"en", "US", 0x0409}, {"es", "ES", 0x0C0A},
};

bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        if (follow == 4 || s.size() - i <= follow) return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += follow + 1;
    }
    return true;
}

// Undoes the \t, \n and \\ escapes; false on any other backslash sequence.
bool Unescape(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}

// Parses "id<TAB>text" lines from `firstLine` (1-based) on. Returns an empty
// string on success, else what is wrong with which line.
std::string ParseLines(std::string_view text, int firstLine, Table& table) {
    int lineNo = firstLine - 1;
    std::string unescaped;
    while (!text.empty()) {
        ++lineNo;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        auto where = [lineNo] { return "line " + std::to_string(lineNo) + ": "; };
        std::size_t tab = line.find('\t');
        std::string_view idText = line.substr(0, tab);
        if (tab == std::string_view::npos || idText.empty() || idText.size() > 5 ||
            !std::all_of(idText.begin(), idText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return where() + "expected a string id, a tab and the text";
        }
        long id = std::strtol(std::string(idText).c_str(), nullptr, 10);
        if (id < 1 || id > kMaxStringId) return where() + "string id out of range";
        if (!Unescape(line.substr(tab + 1), unescaped)) return where() + "bad escape in the text";
        if (!table.emplace(static_cast<int>(id), unescaped).second) {
            return where() + "string id " + std::to_string(id) + " given twice";
        }
    }
    return {};
}

const Table& BuiltIn() {
    static const Table table = [] {
        Table t;
        if (!ParseLines(kBuiltInStringTable, 1, t).empty()) t.clear();  // the build tests catch this
        return t;
    }();
    return table;
}

// The library in use, or null for the built-in texts. Every library ever
// loaded is kept until the program ends, so that references handed out by
// LoadString stay valid after a switch; switches are rare user actions.
std::atomic<const Language*> g_current{nullptr};
std::mutex g_loadMutex;
std::vector<std::unique_ptr<const Language>> g_loaded;

std::string ReadLibrary(const std::filesystem::path& file, std::string& content) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "the file does not exist";
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return "the file cannot be read";
    if (size > kMaxLanguageLibraryBytes) return "the file is too large for a language library";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "the file cannot be opened";
    content.resize(static_cast<std::size_t>(size));
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    return {};
}

std::string ParseLibrary(std::string_view content, Language& language) {
    std::size_t end = content.find('\n');
    std::string_view magic = content.substr(0, end);
    if (!magic.empty() && magic.back() == '\r') magic.remove_suffix(1);
    if (!magic.starts_with(kMagic) || magic.size() == kMagic.size()) {
        return "not a language library (bad first line)";
    }
    if (!IsUtf8(content)) return "the text is not UTF-8";
    language.name = std::string(magic.substr(kMagic.size()));
    if (end == std::string_view::npos) return {};
    return ParseLines(content.substr(end + 1), 2, language.table);
}

}  // namespace

const std::string& LoadString(int id) {
    static const std::string kEmpty;
    if (const Language* language = g_current.load(std::memory_order_acquire)) {
        if (auto it = language->table.find(id); it != language->table.end()) return it->second;
    }
    const Table& builtIn = BuiltIn();
    auto it = builtIn.find(id);
    return it != builtIn.end() ? it->second : kEmpty;
}

bool HasString(int id) {
    const Language* language = g_current.load(std::memory_order_acquire);
    return BuiltIn().contains(id) || (language && language->table.contains(id));
}

LanguageLoadResult LoadLanguageFile(const std::filesystem::path& file) {
    LanguageLoadResult result;
    std::string content;
    auto language = std::make_unique<Language>();
    result.error = ReadLibrary(file, content);
    if (result.error.empty()) result.error = ParseLibrary(content, *language);
    if (!result.error.empty()) {
        result.error = "Language library " + file.string() + ": " + result.error;
        return result;
    }
    std::lock_guard lock(g_loadMutex);
    g_loaded.push_back(std::move(language));
    g_current.store(g_loaded.back().get(), std::memory_order_release);
    result.ok = true;
    return result;
}

void UseBuiltInStrings() {
    g_current.store(nullptr, std::memory_order_release);
}

std::string CurrentLanguageName() {
    const Language* language = g_current.load(std::memory_order_acquire);
    return language ? language->name : std::string();
}

LanguageLibrary LanguageLibraryFor(int languageIndex) {
    constexpr int count = static_cast<int>(std::size(kLibraries));
    return kLibraries[languageIndex >= 0 && languageIndex < count ? languageIndex : kEnglishIndex];
}

LanguageLoadResult LoadLanguage(int languageIndex) {
    LanguageLibrary library = LanguageLibraryFor(languageIndex);
    LanguageLoadResult result = LoadLanguageFile(DataFile(library.fileName));
    if (result.ok) result.plotTextScript = library.plotTextScript;
    return result;
}

int DefaultLanguageIndex(unsigned languageId) {
    for (const LanguageDefault& entry : kLanguageDefaults) {
        if (entry.languageId == languageId) return entry.languageIndex;
    }
    return kEnglishIndex;
}

unsigned LanguageIdFromLocale(std::string_view localeName) {
    localeName = localeName.substr(0, localeName.find_first_of(".@"));
    std::size_t sep = localeName.find_first_of("_-");
    std::string language(localeName.substr(0, sep));
    std::string territory(sep == std::string_view::npos ? std::string_view() : localeName.substr(sep + 1));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const LocaleId& entry : kLocaleIds) {
        if (entry.language == language && (entry.territory.empty() || entry.territory == territory)) {
            return entry.languageId;
        }
    }
    return 0;
}

unsigned SystemDefaultLanguageId() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LanguageIdFromLocale(value);
    }
    return 0;
}

}  // namespace qmkvt
