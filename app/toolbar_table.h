// The menus and tool bars of the main frame: the menus' entries, the table
// of button pictures by command, and for each bar its id, caption, docking
// and button groups. Every entry is a command of the command table.
#pragma once

#include <span>
#include <vector>

#include <Qt>

#include "tools/base/command_table.h"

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
inline constexpr int kCustomBarIds[5] = {ID_CUSTOM_BAR_1, ID_CUSTOM_BAR_2, ID_CUSTOM_BAR_3, ID_CUSTOM_BAR_4, ID_CUSTOM_BAR_5};
inline constexpr int kCustomBarNameIds[5] = {21086, 21087, 21094, 21095, 21096};
// The quick bar's commands that are embedded controls rather than buttons.
bool IsEmbeddedControlCommand(int command);

// A menu of the menu bar: the string id of its title and its commands in
// order, 0 for a separator. The View menu holds the tool bars' switches
// after its commands, then a separator and its trailing commands, then the
// switches of the docked bars.
struct CMenuSpec {
    int titleId;
    const char* objectName;
    std::vector<int> commands;
    std::vector<int> trailingCommands;
};
inline constexpr int kMenuSeparator = 0;
std::span<const CMenuSpec> MenuBarMenus();
