// The board dialogs of the sewing-template tool: "生成缝制模板" (the four
// spacings of a board, the rounded side and the radius, with the tool's
// live preview on every change) and "创建规则模板" (the seven lengths of a
// regular template piece). Lengths are shown and typed in the display unit.
#pragma once

#include <functional>

class QWidget;
class CTemplateBoardRequest;
class CRegularTemplateRequest;
class CSewTemplateRequest;
class CToolDialogRequest;

using ToolDialogShowFn = std::function<bool(CToolDialogRequest&, QWidget* parent)>;

bool RunTemplateBoardDialog(CTemplateBoardRequest& request, QWidget* parent);
bool RunRegularTemplateDialog(CRegularTemplateRequest& request, QWidget* parent);
// The template parameters ("缝制模板") of a template line or mark.
bool RunSewTemplateDialog(CSewTemplateRequest& request, QWidget* parent);

// Calls add for the parameter, board and regular-template dialogs.
void RegisterTemplateBoardDialogs(const std::function<void(int dialogId, ToolDialogShowFn show)>& add);
