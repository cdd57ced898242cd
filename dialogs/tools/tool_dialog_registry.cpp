#include "dialogs/tools/tool_dialog_registry.h"

#include <QString>

#include "dialogs/tools/construction_dialogs.h"
#include "dialogs/seam/quilt_dialog.h"
#include "dialogs/seam/seam_dialogs.h"
#include "dialogs/seam/stitch_dialogs.h"
#include "dialogs/templates/stitch_tool_dialogs.h"
#include "dialogs/rulegrade/arc_grade_dialog.h"
#include "dialogs/rulegrade/aux_point_grade_dialog.h"
#include "dialogs/rulegrade/copy_grade_dialog.h"
#include "dialogs/rulegrade/parallel_grade_dialog.h"
#include "dialogs/templates/board_dialogs.h"
#include "dialogs/tools/length_dialogs.h"
#include "dialogs/tools/reference_line_dialog.h"
#include "dialogs/tools/adjust_dialogs.h"
#include "dialogs/tools/hole_dialogs.h"
#include "dialogs/tools/pleat_dialog.h"
#include "dialogs/tools/length_dialogs.h"
#include "tools/adjust/adjust_dialog_requests.h"
#include "tools/adjust/hole_dialog_requests.h"
#include "tools/adjust/modify_pleat.h"
#include "tools/base/exact_input_requests.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/draw_dialog_requests.h"
#include "tools/draw/reference_line_tool.h"
#include "tools/seam/quilt_dialog_request.h"
#include "tools/seam/seam_dialog_requests.h"
#include "tools/seam/stitch_dialog_requests.h"
#include "tools/grading/grading_dialog_requests.h"
#include "dialogs/tools/taper_dart_dialog.h"
#include "tools/adjust/taper_dart_request.h"
#include "dialogs/tools/v_dart_dialog.h"
#include "tools/adjust/v_dart_request.h"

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
    add(kReferenceLineDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunReferenceLineDialog(static_cast<CReferenceLineRequest&>(r), parent);
    });
    add(kParallelLineDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunParallelLineDialog(static_cast<CParallelLineRequest&>(r), parent);
    });
    add(kEllipseDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunEllipseDialog(static_cast<CEllipseRequest&>(r), parent);
    });
    add(kParallelogramDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunParallelogramDialog(static_cast<CParallelogramRequest&>(r), parent);
    });
    add(kTrapezoidDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunTrapezoidDialog(static_cast<CTrapezoidRequest&>(r), parent);
    });
    add(kReverseDivideDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunReverseDivideDialog(static_cast<CReverseDivideRequest&>(r), parent);
    });
    add(kShoulderSlopeDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunShoulderSlopeDialog(static_cast<CShoulderSlopeRequest&>(r), parent);
    });
    add(kOffsetDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunOffsetDialog(static_cast<COffsetRequest&>(r), parent);
    });
    add(kScaleDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunScaleDialog(static_cast<CScaleRequest&>(r), parent);
    });
    add(kAddSeamDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunAddSeamDialog(static_cast<CAddSeamRequest&>(r), parent);
    });
    add(kCornerSeamTypeDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunCornerSeamTypeDialog(static_cast<CCornerSeamTypeRequest&>(r), parent);
    });
    add(kPatternSeamDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunPatternSeamDialog(static_cast<CPatternSeamRequest&>(r), parent);
    });
    add(kQuiltDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunQuiltDialog(static_cast<CQuiltRequest&>(r), parent);
    });
    add(kStitchPointDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunStitchPointDialog(static_cast<CStitchLineRequest&>(r), parent);
    });
    add(kStitchRunDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunStitchRunDialog(static_cast<CStitchLineRequest&>(r), parent);
    });
    RegisterStitchToolDialogs(add);
    add(kParallelGradeDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunParallelGradeDialog(static_cast<CParallelGradeRequest&>(r), parent);
    });
    add(kCopyGradeDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunCopyGradeDialog(static_cast<CCopyGradeDialogRequest&>(r), parent);
    });
    add(kGradeDistanceRequestDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunParallelGradeDialog(static_cast<CParallelGradeRequest&>(r), parent);
    });
    RegisterTemplateBoardDialogs(add);
    add(kArcGradeDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunArcGradeDialog(static_cast<CArcGradeDialogRequest&>(r), parent);
    });
    add(kAuxPointGradeDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunAuxPointGradeDialog(static_cast<CAuxPointGradeDialogRequest&>(r), parent);
    });
    add(kDrillAttrDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunDrillAttrDialog(static_cast<CDrillAttrRequest&>(r), parent);
    });
    add(kButtonHoleDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunButtonHoleDialog(static_cast<CButtonHoleRequest&>(r), parent);
    });
    const auto holesOnLine = [](CToolDialogRequest& r, QWidget* parent) {
        return RunHolesOnLineDialog(static_cast<CHolesOnLineRequest&>(r), parent);
    };
    add(kDrillOnLineDialog, holesOnLine);
    add(kButtonHoleOnLineDialog, holesOnLine);
    add(kPleatDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunPleatDialog(static_cast<CPleatRequest&>(r), parent);
    });
    add(kTaperDartDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunTaperDartDialog(static_cast<CTaperDartRequest&>(r), parent);
    });
    add(kVDartDialog, [](CToolDialogRequest& r, QWidget* parent) {
        return RunVDartDialog(static_cast<CVDartRequest&>(r), parent);
    });
}
