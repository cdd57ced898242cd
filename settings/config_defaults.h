// Defaults of the configuration values that depend on the system the
// program runs on, and the resets that the start-up and the command
// "使用缺省设置" (use default settings) perform.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"
#include "settings/config_values.h"

struct CSystemDefaults {
    LOGFONT GuiFont;                       // the desktop's general font; height in pixels
    int VerticalDpi = 96;
    double ScreenWidthMm = 340.0;          // width of the primary screen
    int LanguageIndex = 2;                 // English
    COLORREF ButtonFaceColor = 0xF0F0F0;
    COLORREF WindowTextColor = 0x000000;
    std::string AutoStitchFolder;          // with a trailing separator
};

// Asks Qt about the desktop when a GUI application runs; fixed values stand
// in for what it cannot tell (no screen, no application object).
CSystemDefaults QuerySystemDefaults();

// The language library for a locale name such as "zh_CN": 0 Chinese
// (simplified), 1 Chinese (traditional), 2 English, 3 Thai, 4 Vietnamese,
// 5 Korean, 6 Spanish (Colombia), 7 Polish, 8 Russian, 9 Arabic (Syria),
// 10 Spanish (Argentina), 11 Portuguese (Brazil), 12 Turkish, 13 Italian,
// 14 Portuguese (Portugal). Other locales get English.
int LanguageIndexForLocale(std::string_view localeName);

// The font that model texts start with: the GUI font with its height turned
// from pixels into 1/10000 mm, width 0 and quality 1.
LOGFONT DefaultModelFont(const CSystemDefaults& system);

// Every display setting to its default; the four fonts become DefaultModelFont.
void ResetLibraryDefaults(CDisplaySettings& display, const CSystemDefaults& system);
// Every configuration value, display setting and theme value to its default.
void ResetDefaultSettings(CConfigValues& values, const CSystemDefaults& system);
