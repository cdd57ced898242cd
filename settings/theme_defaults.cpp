#include "settings/theme_defaults.h"

#include "settings/theme_file.h"

CFileStatus StoreCurrentThemeValues(const std::filesystem::path& path, const CConfigValues& values) {
    CThemeFile file;
    CTheme theme = ThemeFromValues(values);
    if (ReadThemeFile(path, file).state != CFileStatus::ok || file.Themes.empty()) {
        if (theme.Name.empty()) theme.Name = kStandardThemeName;
        file = CThemeFile();
        file.CurrentName = theme.Name;
        file.Themes.push_back(theme);
        return WriteThemeFile(path, file);
    }
    theme.Name = file.CurrentName;
    bool replaced = false;
    for (CTheme& t : file.Themes) {
        if (t.Name != file.CurrentName) continue;
        t = theme;
        replaced = true;
    }
    if (!replaced) file.Themes.push_back(theme);
    return WriteThemeFile(path, file);
}
