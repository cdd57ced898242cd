#include "app/window_placement.h"

#include <QByteArray>
#include <QMainWindow>
#include <QSettings>

#include <cstdio>

#include "platform/data_root.h"

namespace {

const char* const kPlacementKey = "Settings/WindowPos";
const char* const kBarStateKey = "KVT/BarState";
constexpr int kBarStateVersion = 1;

}  // namespace

std::optional<CWindowPlacement> ParseWindowPlacement(const std::string& text) {
    if (text.empty()) return std::nullopt;
    CWindowPlacement p;
    int fields = std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &p.flags, &p.showCmd, &p.minPosition.x,
                             &p.minPosition.y, &p.maxPosition.x, &p.maxPosition.y, &p.normalPosition.left,
                             &p.normalPosition.top, &p.normalPosition.right, &p.normalPosition.bottom);
    if (fields != 10) return std::nullopt;
    return p;
}

std::string FormatWindowPlacement(const CWindowPlacement& p) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minPosition.x,
                  p.minPosition.y, p.maxPosition.x, p.maxPosition.y, p.normalPosition.left, p.normalPosition.top,
                  p.normalPosition.right, p.normalPosition.bottom);
    return buffer;
}

QString SettingsFilePath() {
    return QString::fromStdString((qmkvt::DataFolder("Ini") / "qm-kvt.ini").string());
}

void SaveWindowLayout(const QMainWindow& window, const QString& iniFile) {
    CWindowPlacement p;
    p.flags = window.isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    p.showCmd = window.isMinimized() ? SW_SHOWMINIMIZED : window.isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    QRect r = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    p.normalPosition = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.setValue(kPlacementKey, QString::fromStdString(FormatWindowPlacement(p)));
    ini.setValue(kBarStateKey, window.saveState(kBarStateVersion).toBase64());
}

bool RestoreWindowLayout(QMainWindow& window, const QString& iniFile) {
    QSettings ini(iniFile, QSettings::IniFormat);
    std::optional<CWindowPlacement> p = ParseWindowPlacement(ini.value(kPlacementKey).toString().toStdString());
    if (!p) return false;
    const CRect& n = p->normalPosition;
    window.setGeometry(n.left, n.top, n.Width(), n.Height());
    // Bars the stored layout does not know keep their places; stored bars
    // that no longer exist are skipped.
    window.restoreState(QByteArray::fromBase64(ini.value(kBarStateKey).toByteArray()), kBarStateVersion);
    bool maximised = p->showCmd == SW_SHOWMAXIMIZED || p->showCmd == SW_SHOWMINIMIZED;
    if (maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}
