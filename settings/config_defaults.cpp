#include "settings/config_defaults.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/data_root.h"

namespace {

LOGFONT FallbackGuiFont() {
    LOGFONT font;
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfFaceName = "Sans Serif";
    return font;
}

COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

LOGFONT GuiFontFromQt(int dpi) {
    const QFont qfont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    LOGFONT font = FallbackGuiFont();
    int pixels = qfont.pixelSize();
    if (pixels <= 0 && qfont.pointSizeF() > 0) pixels = static_cast<int>(std::lround(qfont.pointSizeF() * dpi / 72.0));
    if (pixels > 0) font.lfHeight = -pixels;
    font.lfWeight = qfont.weight();
    font.lfItalic = qfont.italic() ? 1 : 0;
    font.lfUnderline = qfont.underline() ? 1 : 0;
    font.lfStrikeOut = qfont.strikeOut() ? 1 : 0;
    if (!qfont.family().isEmpty()) font.lfFaceName = qfont.family().toStdString();
    return font;
}

// The sub-languages that have their own language library; any other locale
// gets English.
constexpr std::pair<std::string_view, int> kLocaleLanguages[] = {
    {"zh_CN", 0}, {"zh_SG", 0}, {"zh_TW", 1}, {"zh_HK", 1}, {"th_TH", 3}, {"vi_VN", 4},
    {"ko_KR", 5}, {"es_CO", 6}, {"pl_PL", 7}, {"ru_RU", 8}, {"ar_SY", 9}, {"es_AR", 10},
    {"pt_BR", 11}, {"tr_TR", 12}, {"it_IT", 13}, {"pt_PT", 14},
};

}  // namespace

int LanguageIndexForLocale(std::string_view localeName) {
    // "zh_CN.UTF-8" and "zh-CN" name the same locale.
    std::string name(localeName.substr(0, localeName.find_first_of(".@")));
    for (char& c : name)
        if (c == '-') c = '_';
    for (const auto& [locale, index] : kLocaleLanguages)
        if (name == locale) return index;
    return 2;
}

CSystemDefaults QuerySystemDefaults() {
    CSystemDefaults system;
    system.GuiFont = FallbackGuiFont();
    system.LanguageIndex = LanguageIndexForLocale(QLocale::system().name().toStdString());
    system.AutoStitchFolder = (qmkvt::DataFolder("AutoStitch") / "").string();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            system.VerticalDpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
            if (screen->physicalSize().width() > 0) system.ScreenWidthMm = screen->physicalSize().width();
        }
        if (system.VerticalDpi <= 0) system.VerticalDpi = 96;
        system.GuiFont = GuiFontFromQt(system.VerticalDpi);
        const QPalette palette = QGuiApplication::palette();
        system.ButtonFaceColor = ToColorRef(palette.color(QPalette::Button));
        system.WindowTextColor = ToColorRef(palette.color(QPalette::WindowText));
    }
    return system;
}

LOGFONT DefaultModelFont(const CSystemDefaults& system) {
    LOGFONT font = system.GuiFont;
    const int dpi = system.VerticalDpi > 0 ? system.VerticalDpi : 96;
    font.lfHeight = std::abs(static_cast<int>(std::lround(system.GuiFont.lfHeight * 25.4 * 10000.0 / dpi)));
    font.lfWidth = 0;
    font.lfQuality = 1;
    return font;
}

void ResetLibraryDefaults(CDisplaySettings& display, const CSystemDefaults& system) {
    display = CDisplaySettings{};
    const LOGFONT font = DefaultModelFont(system);
    display.GrainLineFont = font;
    display.SizeVariableFont = font;
    display.SeamAmountFont = font;
    display.GradeStepFont = font;
}

void ResetDefaultSettings(CConfigValues& values, const CSystemDefaults& system) {
    values = CConfigValues{};
    ResetLibraryDefaults(values.Display, system);
    SetDigitizerDefaults(values.Digitizer);

    LOGFONT screenFont = system.GuiFont;
    screenFont.lfHeight = -12;
    values.ToolHintFont = screenFont;
    values.TextElementFont = system.GuiFont;
    values.SystemDisplayFont = screenFont;

    values.ScreenWidthMm = system.ScreenWidthMm;
    values.LanguageIndex = system.LanguageIndex;
    values.AutoStitchFolder = system.AutoStitchFolder;
    values.Theme.Colors[kRuler] = system.ButtonFaceColor;
    values.Theme.Colors[kRulerTicks] = system.WindowTextColor;
}
