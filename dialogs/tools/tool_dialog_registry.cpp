#include "dialogs/tools/tool_dialog_registry.h"

#include <QString>

#include "dialogs/templates/board_dialogs.h"
#include "dialogs/tools/length_dialogs.h"
#include "tools/base/exact_input_requests.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

ToolDialogShow TwoLengths(const char* title, const char* first, const char* second) {
    return [title, first, second](CToolDialogRequest& r, QWidget* parent) {
        return RunTwoLengthsDialog(static_cast<CTwoLengthsRequest&>(r), QString::fromUtf8(title),
                                   QString::fromUtf8(first), QString::fromUtf8(second), parent);
    };
}

}  // namespace

void RegisterToolDialogs(const std::function<void(int dialogId, ToolDialogShow show)>& add) {
    add(kMoveAmountDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunMoveAmountDialog(static_cast<CMoveAmountRequest&>(r), parent);
    });
    add(kPointPositionDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunPointPositionDialog(static_cast<CPointPositionRequest&>(r), parent);
    });
    add(kLengthDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunLengthDialog(static_cast<CLengthRequest&>(r), parent, QString::fromUtf8("长度"));
    });
    add(kLengthAngleDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunLengthAngleDialog(static_cast<CLengthAngleRequest&>(r), parent);
    });
    add(kRectangleDialog, TwoLengths("矩形", "宽", "高"));
    add(kOffsetPointDialog, TwoLengths("偏移", "X", "Y"));
    add(kHVLineDialog, TwoLengths("水平垂直线", "X", "Y"));
    add(kCompassesDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunLengthDialog(static_cast<CLengthRequest&>(r), parent, QString::fromUtf8("单圆规"));
    });
    add(kDoubleCompassesDialog, TwoLengths("双圆规", "L1", "L2"));
    RegisterTemplateBoardDialogs(add);
}
