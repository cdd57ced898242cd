// Custombar.dat: the saved themes and the name of the current one.
//
// Layout (little-endian int32 values; a text is an int32 byte count, then
// that many bytes in the local code page):
//   version;
//   from version 102: current theme name, theme count, then per theme its
//     name, five custom bar names, six command lists (count, then ids),
//     19 colours, from 103 five more, from 104 four more;
//   before 102: two bar names (101: five), then three command lists for
//     lists 1, 2, 0 (101: six lists 0 to 5), and no colours.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/config_values.h"
#include "settings/settings_file.h"
#include "settings/theme.h"

class CArchive;

constexpr int kThemeFileVersion = 104;

struct CTheme {
    std::string Name;
    std::array<std::string, kCustomBarCount> BarNames;
    std::array<CCommandList, kCommandListCount> CommandLists;
    // The 19 theme-only colours, then annotations, temporary assistant
    // lines, datum lines, shadows, sewing-template lines 1 and 2, laser,
    // knife-cut and pen-stroke template lines.
    std::array<COLORREF, kThemeColorCount> Colors{};

    friend bool operator==(const CTheme&, const CTheme&) = default;
};

struct CThemeFile {
    int Version = kThemeFileVersion;   // as read; always written as kThemeFileVersion
    std::string CurrentName;
    std::vector<CTheme> Themes;

    friend bool operator==(const CThemeFile&, const CThemeFile&) = default;
};

// The name given to the one set of bars that files before themes hold.
inline const std::string kStandardThemeName = "标准";

std::filesystem::path ThemeFilePath();  // data/Custombar.dat

// Reads a whole theme file; on failure `file` is unchanged. Command ids
// that no palette or custom bar may hold are dropped.
CFileStatus ReadThemeArchive(CArchive& ar, CThemeFile& file);
void WriteThemeArchive(CArchive& ar, const CThemeFile& file);
CFileStatus ReadThemeFile(const std::filesystem::path& path, CThemeFile& file);
CFileStatus WriteThemeFile(const std::filesystem::path& path, const CThemeFile& file);

// Makes the current theme of the file the values in effect: its bar names
// (an empty one gets its default), command lists and the colours the file
// version holds. When no theme has the current name exactly (case counts),
// only the current theme name changes.
void ApplyTheme(const CThemeFile& file, CConfigValues& values);
// The theme that the values in effect make, under their current theme name.
CTheme ThemeFromValues(const CConfigValues& values);
