#include "settings/theme_file.h"

#include <cstdint>

#include "platform/archive.h"
#include "platform/data_root.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kOldestVersion = 100;
constexpr int kFirstThemeVersion = 102;

// Theme colours 20 to 28 are display settings.
COLORREF& SharedColor(CDisplaySettings& d, int index) {
    switch (index) {
        case 0: return d.AnnotationColor;
        case 1: return d.TempAssistantLineColor;
        case 2: return d.DatumLineColor;
        case 3: return d.ShadowColor;
        case 4: return d.SewingTemplateColor1;
        case 5: return d.SewingTemplateColors[0];
        case 6: return d.LaserTemplateColor;
        case 7: return d.KnifeTemplateColor;
        default: return d.PenTemplateColor;
    }
}
constexpr int kSharedColorCount = kThemeColorCount - kThemeOnlyColorCount;

// How many theme colours a file version holds.
int ColorCount(int version) {
    if (version >= 104) return kThemeColorCount;
    if (version >= 103) return kThemeOnlyColorCount + 5;
    if (version >= kFirstThemeVersion) return kThemeOnlyColorCount;
    return 0;
}

std::string ReadCountedText(CArchive& ar) {
    std::int32_t n;
    ar >> n;
    if (n <= 0) return {};
    if (static_cast<std::uint64_t>(n) > ar.BytesLeft())
        throw CArchiveException(CArchiveException::badCount, "text length larger than the bytes left");
    std::string bytes(static_cast<std::size_t>(n), '\0');
    ar.ReadExact(bytes.data(), bytes.size());
    return LocalToUtf8(bytes);
}

void WriteCountedText(CArchive& ar, const std::string& text) {
    const std::string bytes = Utf8ToLocal(text);
    ar << static_cast<std::int32_t>(bytes.size());
    ar.Write(bytes.data(), bytes.size());
}

CCommandList ReadCommandList(CArchive& ar) {
    const std::int32_t n = ar.ReadCount(4);
    CCommandList list;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t command;
        ar >> command;
        if (IsAllowedBarCommand(command)) list.push_back(command);
    }
    return list;
}

void WriteCommandList(CArchive& ar, const CCommandList& list) {
    ar << static_cast<std::int32_t>(list.size());
    for (std::int32_t command : list) ar << command;
}

CTheme DefaultTheme() {
    CTheme theme;
    const CThemeValues values;
    CDisplaySettings display;
    for (int i = 0; i < kThemeOnlyColorCount; ++i) theme.Colors[i] = values.Colors[i];
    for (int i = 0; i < kSharedColorCount; ++i) theme.Colors[kThemeOnlyColorCount + i] = SharedColor(display, i);
    return theme;
}

CTheme ReadTheme(CArchive& ar, int version) {
    CTheme theme = DefaultTheme();
    theme.Name = ReadCountedText(ar);
    for (std::string& name : theme.BarNames) name = ReadCountedText(ar);
    for (CCommandList& list : theme.CommandLists) list = ReadCommandList(ar);
    for (int i = 0; i < ColorCount(version); ++i) {
        std::uint32_t color;
        ar >> color;
        theme.Colors[i] = color;
    }
    return theme;
}

// Files from before themes: the bar names and lists only.
CTheme ReadOldBars(CArchive& ar, int version) {
    CTheme theme = DefaultTheme();
    theme.Name = kStandardThemeName;
    const int names = version >= 101 ? kCustomBarCount : 2;
    for (int i = 0; i < names; ++i) theme.BarNames[i] = ReadCountedText(ar);
    if (version >= 101) {
        for (CCommandList& list : theme.CommandLists) list = ReadCommandList(ar);
    } else {
        for (int list : {1, 2, 0}) theme.CommandLists[list] = ReadCommandList(ar);
    }
    return theme;
}

}  // namespace

std::filesystem::path ThemeFilePath() { return qmkvt::DataFile("data/Custombar.dat"); }

CFileStatus ReadThemeArchive(CArchive& ar, CThemeFile& file) {
    std::int32_t version;
    ar >> version;
    if (version < kOldestVersion)
        return {CFileStatus::foreign, "is not a tool bar theme file of this program; it was not used."};
    if (version > kThemeFileVersion)
        return {CFileStatus::foreign, "was written by a newer version of the program (version " +
                                          std::to_string(version) + "); it was not used."};
    CThemeFile read;
    read.Version = version;
    if (version >= kFirstThemeVersion) {
        read.CurrentName = ReadCountedText(ar);
        // A theme takes at least its name and bar name counts, six list
        // counts and its colours.
        const std::size_t themeBytes = 4 * (1 + kCustomBarCount + kCommandListCount + ColorCount(version));
        const std::int32_t count = ar.ReadCount(themeBytes);
        for (std::int32_t i = 0; i < count; ++i) read.Themes.push_back(ReadTheme(ar, version));
    } else {
        read.CurrentName = kStandardThemeName;
        read.Themes.push_back(ReadOldBars(ar, version));
    }
    file = std::move(read);
    return CFileStatus::Ok();
}

void WriteThemeArchive(CArchive& ar, const CThemeFile& file) {
    ar << static_cast<std::int32_t>(kThemeFileVersion);
    WriteCountedText(ar, file.CurrentName);
    ar << static_cast<std::int32_t>(file.Themes.size());
    for (const CTheme& theme : file.Themes) {
        WriteCountedText(ar, theme.Name);
        for (const std::string& name : theme.BarNames) WriteCountedText(ar, name);
        for (const CCommandList& list : theme.CommandLists) WriteCommandList(ar, list);
        for (COLORREF color : theme.Colors) ar << static_cast<std::uint32_t>(color);
    }
}

CFileStatus ReadThemeFile(const std::filesystem::path& path, CThemeFile& file) {
    return ReadSettingsFile(path, [&](CArchive& ar) { return ReadThemeArchive(ar, file); });
}

CFileStatus WriteThemeFile(const std::filesystem::path& path, const CThemeFile& file) {
    return WriteSettingsFile(path, [&](CArchive& ar) { WriteThemeArchive(ar, file); });
}

void ApplyTheme(const CThemeFile& file, CConfigValues& values) {
    values.Theme.CurrentThemeName = file.CurrentName;
    const CTheme* theme = nullptr;
    for (const CTheme& t : file.Themes) {
        if (t.Name == file.CurrentName) {
            theme = &t;
            break;
        }
    }
    if (!theme) return;

    const bool old = file.Version < kFirstThemeVersion;
    const int names = old && file.Version < 101 ? 2 : kCustomBarCount;
    for (int i = 0; i < names; ++i)
        values.Theme.CustomBarNames[i] = theme->BarNames[i].empty() ? DefaultCustomBarName(i) : theme->BarNames[i];
    for (int list = 0; list < kCommandListCount; ++list) {
        const bool inFile = !old || file.Version >= 101 || list <= 2;
        if (inFile) values.Theme.CommandLists[list] = theme->CommandLists[list];
    }
    const int colors = ColorCount(file.Version);
    for (int i = 0; i < colors; ++i) {
        if (i < kThemeOnlyColorCount) values.Theme.Colors[i] = theme->Colors[i];
        else SharedColor(values.Display, i - kThemeOnlyColorCount) = theme->Colors[i];
    }
}

CTheme ThemeFromValues(const CConfigValues& values) {
    CTheme theme;
    theme.Name = values.Theme.CurrentThemeName;
    theme.BarNames = values.Theme.CustomBarNames;
    theme.CommandLists = values.Theme.CommandLists;
    CDisplaySettings display = values.Display;
    for (int i = 0; i < kThemeOnlyColorCount; ++i) theme.Colors[i] = values.Theme.Colors[i];
    for (int i = 0; i < kSharedColorCount; ++i) theme.Colors[kThemeOnlyColorCount + i] = SharedColor(display, i);
    return theme;
}
