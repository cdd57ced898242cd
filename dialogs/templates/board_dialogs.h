// The board dialogs of the sewing-template tool: "生成缝制模板" (the four
// spacings of a board, the rounded side and the radius, with the tool's
// live preview on every change) and "创建规则模板" (the seven lengths of a
// regular template piece). Lengths are shown and typed in the display unit.
#pragma once

#include <functional>

class QWidget;
class CTemplateBoardRequest;
class CRegularTemplateRequest;
class CToolDialogRequest;

using ToolDialogShowFn = std::function<bool(CToolDialogRequest&, QWidget* parent)>;

bool RunTemplateBoardDialog(CTemplateBoardRequest& request, QWidget* parent);
bool RunRegularTemplateDialog(CRegularTemplateRequest& request, QWidget* parent);

// Calls add for the board dialog and the regular-template dialog.
void RegisterTemplateBoardDialogs(const std::function<void(int dialogId, ToolDialogShowFn show)>& add);
