// The tool table of the design view: the 166 tool objects in creation order
// (numbered from 1). The command table names the commands that make one of
// them current.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "tools/base/command_table.h"
#include "tools/base/placeholder_tool.h"

inline constexpr int kToolCount = 166;

// Numbers of the tools the view uses by themselves.
enum : int {
    kToolDefault = 1,        // ruler zero
    kToolZoom = 2,           // zoom and pan; the temporary Space zoom
    kToolSmartPen = 21,      // current after construction
    kToolSelect = 40,        // grade-point selection
    kToolScissors = 93,      // plain scissors
    kToolMovePattern = 100,
    kToolBaseLine = 129,
    kToolScissorsReplace = 160,  // scissors that offer to replace a piece
};

// Class name of tool number no (1 to 166).
const char* ToolClassName(int no);
// The order in which the view declares, and so deletes, the tools.
std::span<const int> ToolDeclarationOrder();
// All 166 tools in creation order, every one a placeholder until its class
// exists; the second scissors object gets option flag 0.
std::vector<std::unique_ptr<CKRVTool>> CreateTools(IToolHost* host);
