// The dialogs and panels of the sewing-order, presser-line and stitch
// attribute tools, registered with the other tool dialogs.
#pragma once

#include "dialogs/tools/tool_dialog_registry.h"

void RegisterStitchToolDialogs(const std::function<void(int dialogId, ToolDialogShow show)>& add);
