// The program's string table: every user-interface text addressed by its
// numeric id, and the language libraries that replace those texts.
//
// The simplified-Chinese texts are built into the program. A language library
// (one ".LAN" file per language in the data root) replaces them; an id the
// library lacks keeps its built-in text.
//
// A library is UTF-8 text: the first line is the magic "#QMKVT-LAN 1 <name>",
// then one "id<TAB>text" line per string (escapes \t, \n and \\); empty lines
// and lines starting with '#' are skipped. The built-in table has the same
// line format without the magic line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace qmkvt {

// Ids the string table shares with the framework's numbering.
inline constexpr int AFX_IDS_APP_TITLE = 0xE000;    // product name, the application title
inline constexpr int AFX_IDS_IDLEMESSAGE = 0xE001;  // idle prompt of the status bar

// The text of a string in the current language (UTF-8): the library's text,
// else the built-in Chinese text, else an empty string. The reference stays
// valid for the life of the program, also across language switches. Safe to
// call from any thread.
const std::string& LoadString(int id);

// True when the built-in table or the current library has the id.
bool HasString(int id);

// Largest language library accepted; bigger files are refused unread.
inline constexpr std::size_t kMaxLanguageLibraryBytes = 4u * 1024 * 1024;

// Outcome of loading a language library. On failure the language in use
// stays as it was and `error` says what was wrong (file name and, for a
// damaged file, the line) so that the caller can tell the user.
struct LanguageLoadResult {
    bool ok = false;
    std::string error;
    int plotTextScript = 0;  // see LanguageLibrary; 0 when loading by path
};

// Reads a language library and makes it the current language. Loads and
// language switches must not run concurrently with each other; lookups may.
LanguageLoadResult LoadLanguageFile(const std::filesystem::path& file);

// Back to the built-in Chinese texts.
void UseBuiltInStrings();

// Name of the current language as its library's magic line gives it; empty
// while the built-in texts are in use.
std::string CurrentLanguageName();

// One row of the table of language libraries.
struct LanguageLibrary {
    std::string_view fileName;  // "KVT_Chs.LAN", looked up in the data root
    // Script of the plotter's stroke font for texts of this language:
    // 1 simplified Chinese, 2 traditional Chinese, 3 Latin, 4 Thai.
    int plotTextScript;
};

// The library of a LanguageIndex setting (0 to 14); any other value gives
// the English library.
LanguageLibrary LanguageLibraryFor(int languageIndex);

// Loads the library of a LanguageIndex setting from the data root
// (DataFile); the result carries the library's plot text script.
LanguageLoadResult LoadLanguage(int languageIndex);

// Default LanguageIndex for a system language identifier (Windows LANGID
// numbering: 0x0804 Chinese PRC, 0x0419 Russian, ...); unknown ones give 2,
// English.
int DefaultLanguageIndex(unsigned languageId);

// The language identifier of a POSIX locale name ("ru_RU", "zh_TW.UTF-8",
// "es_CO@euro"); 0 when the locale is not one the table tells apart.
unsigned LanguageIdFromLocale(std::string_view localeName);

// The language identifier of the user's locale, taken from LC_ALL,
// LC_MESSAGES or LANG in that order.
unsigned SystemDefaultLanguageId();

}  // namespace qmkvt
