// Dictionaries: the word lists that text fields offer, plain text files in
// the Dict folder, one entry per line in the local code page, named by a
// base name and an extension ".d00" to ".d29". Each number has one file in
// use, remembered by base name in the settings' name table.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

inline constexpr int kDictionaryCount = 30;
inline constexpr int kMaxDictionaryEntries = 1000;   // reading stops past this many
using CDictionaryNames = std::array<std::string, kDictionaryCount>;

// The number of an extension (".d14" gives 14); -1 for a string that names none.
int GetDictFileNumber(const std::string& extension);
// Makes the table entry name an existing file of the folder: a name whose
// file is gone is dropped, and an empty one takes the first file of that
// number in name order. The entry, possibly empty.
std::string ResolveDictFolder(const std::filesystem::path& folder, const std::string& extension,
                              CDictionaryNames& names);
// The entries of the file in use (UTF-8, trimmed, empty lines left out, at
// most one past the limit); none when no file is known.
std::optional<std::vector<std::string>> ReadDictEntries(const std::filesystem::path& folder,
                                                        const std::string& extension, CDictionaryNames& names);
// Writes the extra entry (when not empty) and then every item that differs
// from it; a number without a file in use gets the name "new".
bool SaveDictEntries(const std::filesystem::path& folder, const std::string& extension, CDictionaryNames& names,
                     const std::vector<std::string>& items, const std::string& extra);

// The program's Dict folder and the settings' name table.
void FillComboFromDict(const std::string& extension, QComboBox& combo);
void FillListFromDict(const std::string& extension, QListWidget& list);
void SaveComboToDict(const std::string& extension, const QComboBox& combo, const std::string& extra);
void SaveListToDict(const std::string& extension, const QListWidget& list, const std::string& extra);

// ---- Whole categories, as the dictionary editor shows them ----
// A category is the title of one file of the number; the names of a
// number's files, in name order.
std::vector<std::string> ListDictCategories(const std::filesystem::path& folder, const std::string& extension);
// A name that stays a file of the folder: not empty, no path separators,
// no "." or "..", no control characters.
bool IsSafeDictCategory(const std::string& name);
// The category's entries joined by CR LF; empty for a missing file.
std::string ReadDictText(const std::filesystem::path& folder, const std::string& category, const std::string& extension);
// Writes the text's lines, trimmed, without empty lines and with each
// repeated entry kept at its last place, the last 1000 only, each cut to
// 998 bytes on disk. False when the file cannot be written (nothing else
// happens) or the category is not a safe name.
bool SaveDictText(const std::filesystem::path& folder, const std::string& category, const std::string& extension,
                  const std::string& text);
// The program's Dict folder and the remembered category of every number.
std::filesystem::path ProgramDictionaryFolder();
CDictionaryNames& ProgramDictionaryNames();

// Appends one entry (trimmed) to the file in use of the number, which
// becomes "new" when none is known. 1 when it was appended, 0 when the file
// already holds it or the entry is empty, -1 when the file cannot be written.
int AppendDictEntry(const std::filesystem::path& folder, const std::string& extension, CDictionaryNames& names,
                    const std::string& entry);
// The same on the program's Dict folder and remembered categories.
int AppendProgramDictEntry(const std::string& extension, const std::string& entry);
