// Interface themes: the names and buttons of the custom tool bars, the
// right-click command palette and a set of interface colours. Custombar.dat
// keeps several themes; the one whose name is current is applied at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

// Indices of the theme colours that exist only in the theme.
enum EThemeColor {
    kPatternListBackground,
    kPatternListOutline,
    kPatternListNumber,
    kViewBackground,
    kOperationMark1,
    kOperationMark2,
    kOperationMark3,
    kOperationMark4,
    kDimensionHint,
    kUnselectedPiece,
    kSelectedPiece,
    kPieceMark1,
    kPieceMark2,
    kScannedPicture,
    kBackgroundGrid,
    kToolBarBackground,
    kRuler,
    kRulerTicks,
    kTitleBar,
    kThemeOnlyColorCount  // 19
};

// A theme carries these 19 colours and nine more that are display settings
// (annotations, assistant and datum lines, shadows, template lines).
constexpr int kThemeColorCount = 28;
constexpr int kCustomBarCount = 5;
// List 0 is the right-click command palette, lists 1 to 5 the custom tool bars.
constexpr int kCommandListCount = 6;

using CCommandList = std::vector<std::int32_t>;

// The theme values in effect.
struct CThemeValues {
    std::string CurrentThemeName;
    std::array<std::string, kCustomBarCount> CustomBarNames{
        "自定义工具栏1", "自定义工具栏2", "自定义工具栏3", "自定义工具栏4", "自定义工具栏5"};
    std::array<CCommandList, kCommandListCount> CommandLists{
        CCommandList{24220, 24221, 24192, 24217}, {}, {}, {}, {}, {}};
    // The ruler colours follow the system's button face and window text;
    // ResetDefaultSettings puts those in.
    std::array<COLORREF, kThemeOnlyColorCount> Colors{
        0xFFFFFF, 0x7B7B7B, 0x0000C8, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000,
        0x7B7B7B, 0x000000, 0xF1F1D6, 0xC8C8FF, 0x4080FF, 0xFF00FF, 0x7B7B7B,
        0x7B7B7B, 0xD8E9EC, 0xF0F0F0, 0x000000, 0xF05600};

    friend bool operator==(const CThemeValues&, const CThemeValues&) = default;
};

// The name of a custom tool bar when the theme leaves it empty.
const std::string& DefaultCustomBarName(int bar);

// The commands that the palette and the custom tool bars may hold, in the
// order the customisation pages offer them.
std::span<const std::int32_t> AllowedBarCommands();
bool IsAllowedBarCommand(std::int32_t command);
