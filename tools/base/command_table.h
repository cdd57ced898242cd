// The command table: one row per command of the menus, tool bars, palette
// and keys. A row names what runs the command (a tool of the tool table, the
// main frame, or nothing yet), the cursor and the stored command of a tool,
// the string ids of its prompt and tool tip, its default key, its tool-bar
// picture and when it is enabled. The window builds its actions, menus,
// bars and keys from these rows, and the view selects tools by them.
#pragma once

#include <span>

#include "tools/base/command_ids.h"

// What runs a command.
enum class ECommandHandler : unsigned char {
    NotBuilt,   // nothing yet: the control is shown disabled
    Tool,       // makes its tool of the tool table current
    Frame,      // the main frame (files, undo, display switches, modes)
    Control,    // an embedded control of the quick tool bar
    Bar,        // the show-and-hide switch of the tool bar with this id
};

// When the control of a command is enabled.
enum class ECommandEnable : unsigned char {
    Always,
    Never,
    Style,           // a style is open
    StyleModified,   // a style is open and modified
    Undo,            // the view can undo and no merge waits for its place
    Redo,            // the document can redo and no merge waits for its place
    ToolBuilt,       // the tool's class exists (no placeholder)
    Selection,       // patterns are selected
    Listed,          // the style has listed patterns (linked twins not counted)
    AnyPattern,      // the style has patterns
    WorkArea,        // the work area holds patterns
    Unmodified,      // the document has no unsaved changes
    Clipboard,       // the clipboard offers copied patterns
    PositionStore,   // the style has a filled work-area position store
    NotTempLineTool, // the tool that sets temporary assistant lines is not current
};

// Row flags.
enum : unsigned {
    kRestart = 0x1,     // a tool command restarts the tool even when it is current
    kRedraw = 0x2,      // redraws the whole view after selecting the tool
    kCheckable = 0x4,   // the control shows a pressed or checked state
};
// Cursor ids with a meaning of their own in tool rows.
inline constexpr int kCursorUnchanged = -1;
inline constexpr int kCursorAdjustTool = -2;   // 592 in the adjust-tool mode, else 589

struct CCommandRow {
    int command;
    ECommandHandler handler;
    ECommandEnable enable;
    int tool;              // tool number (1 to 166) of a tool row, else 0
    int cursor;            // cursor id of a tool row, or one of the two values above
    unsigned flags;        // kRestart, kRedraw, kCheckable
    int storedCommand;     // the id remembered as the current tool command
    int promptId;          // string id of the status prompt
    int tipId;             // string id of the menu text and tool tip
    const char* shortcut;  // default key ("Ctrl+B"); null: the one the menu text carries
    int icon;              // bitmap id of the tool-bar picture; 0 for none
};

// Every row, one per named command id.
std::span<const CCommandRow> CommandTable();
// Null for an id without a row.
const CCommandRow* FindCommand(int command);
// Null for a command that is no tool command.
const CCommandRow* FindToolCommand(int command);
