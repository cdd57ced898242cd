// Keeping the settings in effect as the current theme of Custombar.dat.
#pragma once

#include <filesystem>

#include "settings/config_values.h"
#include "settings/settings_file.h"

// Writes the values' bar names, command lists and colours over the file's
// current theme; a file that is missing or cannot be read becomes one with
// that one theme (named as the values name theirs, else the standard name).
CFileStatus StoreCurrentThemeValues(const std::filesystem::path& path, const CConfigValues& values);
