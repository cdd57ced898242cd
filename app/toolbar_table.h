// The tool bars of the main frame: the table of button pictures by command,
// and for each bar its id, caption, docking and button groups.
#pragma once

#include <span>
#include <vector>

#include <Qt>

// One {command, bitmap} pair of the picture table.
struct CToolBarImage {
    int command;
    int bitmap;
};

// The 79 pictures: entries 0 to 58 are the commands a custom tool bar or
// the command palette may hold, 59 to 78 those of the quick tool bar.
std::span<const CToolBarImage> ToolBarImageTable();
inline constexpr int kCustomBarCommandCount = 59;
// True for the 59 commands that custom bars and the palette may hold.
bool IsPaletteCommand(int command);

// A bar and its buttons: each button stands for a group of commands, the
// first one shown.
struct CToolBarSpec {
    int id;
    int captionId;                     // string id of the caption
    Qt::ToolBarArea area;              // where it docks first
    Qt::ToolBarAreas allowed;          // where it may dock
    std::vector<std::vector<int>> groups;
};

// The quick, design, pattern and grading tool bars, in creation order.
std::span<const CToolBarSpec> GroupedToolBars();
// Ids of the five custom tool bars and the string ids of their default names.
inline constexpr int kCustomBarIds[5] = {24549, 24550, 24609, 24610, 24611};
inline constexpr int kCustomBarNameIds[5] = {21086, 21087, 21094, 21095, 21096};
// The quick bar's commands that are embedded controls rather than buttons.
bool IsEmbeddedControlCommand(int command);
