// The dialogs the tools ask for, by dialog id: the window hands each to
// its view so that a tool's request shows the dialog.
#pragma once

#include <functional>

class QWidget;
class CToolDialogRequest;

using ToolDialogShow = std::function<bool(CToolDialogRequest&, QWidget* parent)>;

// Calls add once for every tool dialog there is.
void RegisterToolDialogs(const std::function<void(int dialogId, ToolDialogShow show)>& add);
