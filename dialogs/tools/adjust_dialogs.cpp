#include "dialogs/tools/adjust_dialogs.h"

#include <QString>

#include "dialogs/tools/length_dialogs.h"
#include "tools/adjust/adjust_dialog_requests.h"
#include "tools/draw/draw_dialog_requests.h"

bool RunOffsetDialog(COffsetRequest& request, QWidget* parent) {
    CTwoLengthsRequest two(kOffsetDialog);
    two.unitsPerMM = request.unitsPerMM;
    two.first = request.dx;
    two.second = request.dy;
    two.onEdit = request.onEdit;
    if (!RunTwoLengthsDialog(two, QString::fromUtf8("偏移"), "dX", "dY", parent)) return false;
    request.dx = two.first;
    request.dy = two.second;
    return true;
}

bool RunScaleDialog(CScaleRequest& request, QWidget* parent) {
    CTwoLengthsRequest two(kScaleDialog);
    two.unitsPerMM = request.unitsPerMM;
    two.first = request.width;
    two.second = request.height;
    if (!RunTwoLengthsDialog(two, QString::fromUtf8("比例"), QString::fromUtf8("宽"), QString::fromUtf8("高"),
                             parent))
        return false;
    request.width = two.first;
    request.height = two.second;
    return true;
}
