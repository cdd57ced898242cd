// The main window's placement and the layout of its bars, kept between runs
// in the settings file: section "Settings", entry "WindowPos" holds the ten
// numbers "flags,show,minX,minY,maxX,maxY,left,top,right,bottom"; the bar
// layout is kept under the profile name "KVT".
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "platform/types.h"

class QMainWindow;

// Placement flag: the window is to come back maximised.
inline constexpr unsigned WPF_RESTORETOMAXIMIZED = 2;
// Show states.
inline constexpr unsigned SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3;

struct CWindowPlacement {
    unsigned flags = 0;
    unsigned showCmd = SW_SHOWNORMAL;
    CPoint minPosition{-1, -1};
    CPoint maxPosition{-1, -1};
    CRect normalPosition;

    friend bool operator==(const CWindowPlacement&, const CWindowPlacement&) = default;
};

// Exactly ten numbers give a placement; anything less gives none.
std::optional<CWindowPlacement> ParseWindowPlacement(const std::string& text);
std::string FormatWindowPlacement(const CWindowPlacement& placement);

// The settings file, Ini/qm-kvt.ini in the data root.
QString SettingsFilePath();

// Writes the window's placement and its bar layout.
void SaveWindowLayout(const QMainWindow& window, const QString& iniFile);
// Applies a stored placement and then the stored bar layout; without a
// valid placement neither is applied. A window closed minimised comes back
// maximised. Returns whether a placement was applied.
bool RestoreWindowLayout(QMainWindow& window, const QString& iniFile);
