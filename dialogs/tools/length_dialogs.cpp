#include "dialogs/tools/length_dialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/tools/form_dialog.h"
#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/tool_dlg.h"
#include "geometry/locate.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

constexpr double kDialogPi = 3.14159265358979323846;

using CFormDialog = CToolFormDialog;

}  // namespace

QString LengthToText(int value, int unitsPerMM) {
    const CToolSettings& s = ToolSettings();
    return QString::fromStdString(FormatLength(value, unitsPerMM, s.lengthUnit, s.lengthPrecision));
}

int TextToLength(const QString& text, int unitsPerMM) { return ParseToolLength(text.toStdString(), unitsPerMM); }

bool RunLengthDialog(CLengthRequest& request, QWidget* parent, const QString& title) {
    CFormDialog d(title, parent);
    CFractionEdit* length = d.AddEdit(QString::fromUtf8("长度"), LengthToText(request.length, request.unitsPerMM),
                                      "LengthEdit");
    QObject::connect(length, &QLineEdit::textEdited, &d.dialog, [&] {
        request.length = TextToLength(length->text(), request.unitsPerMM);
        if (request.onEdit) request.onEdit(request.length);
    });
    if (!d.Run()) return false;
    request.length = TextToLength(length->text(), request.unitsPerMM);
    return true;
}

bool RunLengthAngleDialog(CLengthAngleRequest& request, QWidget* parent) {
    CFormDialog d(QString::fromUtf8("长度和角度"), parent);
    const double length = std::hypot(double(request.dx), double(request.dy));
    const double angle = std::atan2(-double(request.dy), double(request.dx)) * 180.0 / kDialogPi;
    CFractionEdit* lengthEdit =
        d.AddEdit(QString::fromUtf8("长度"), LengthToText(RoundToInt(length), request.unitsPerMM), "LengthEdit");
    CFractionEdit* angleEdit = d.AddEdit(QString::fromUtf8("角度"), QString::asprintf("%f", angle), "AngleEdit");
    auto update = [&] {
        const double l = TextToLength(lengthEdit->text(), request.unitsPerMM);
        const double a = angleEdit->text().toDouble() * kDialogPi / 180.0;
        request.dx = RoundToInt(std::cos(a) * l);
        request.dy = RoundToInt(-std::sin(a) * l);
        if (request.onEdit) request.onEdit(request.dx, request.dy);
    };
    QObject::connect(lengthEdit, &QLineEdit::textEdited, &d.dialog, update);
    QObject::connect(angleEdit, &QLineEdit::textEdited, &d.dialog, update);
    if (!d.Run()) return false;
    update();
    return true;
}

bool RunTwoLengthsDialog(CTwoLengthsRequest& request, const QString& title, const QString& first,
                         const QString& second, QWidget* parent) {
    CFormDialog d(title, parent);
    CFractionEdit* a = d.AddEdit(first, LengthToText(request.first, request.unitsPerMM), "FirstEdit");
    CFractionEdit* b = d.AddEdit(second, LengthToText(request.second, request.unitsPerMM), "SecondEdit");
    auto update = [&] {
        request.first = TextToLength(a->text(), request.unitsPerMM);
        request.second = TextToLength(b->text(), request.unitsPerMM);
        if (request.onEdit) request.onEdit(request.first, request.second);
    };
    QObject::connect(a, &QLineEdit::textEdited, &d.dialog, update);
    QObject::connect(b, &QLineEdit::textEdited, &d.dialog, update);
    if (!d.Run()) return false;
    update();
    return true;
}

bool RunMoveAmountDialog(CMoveAmountRequest& request, QWidget* parent) {
    CTwoLengthsRequest two(kMoveAmountDialog);
    two.unitsPerMM = request.unitsPerMM;
    two.first = request.dx;
    two.second = request.dy;
    two.onEdit = request.onEdit;
    if (!RunTwoLengthsDialog(two, QString::fromUtf8("移动量"), "dX", "dY", parent)) return false;
    request.dx = two.first;
    request.dy = two.second;
    return true;
}

bool RunPointPositionDialog(CPointPositionRequest& request, QWidget* parent) {
    CFormDialog d(QString::fromUtf8("点的位置"), parent);
    double total = 0;
    PolylineLengthD(request.polyline, total);
    request.distance = GetPolylinePartLength(request.unitsPerMM, request.reference, request.picked, request.polyline);
    request.ratio = total > 0 ? request.distance / total : 0.0;
    auto* byLength = new QRadioButton(QString::fromUtf8("长度"), &d.dialog);
    auto* byRatio = new QRadioButton(QString::fromUtf8("比例"), &d.dialog);
    byLength->setChecked(request.ratioMode == 0);
    byRatio->setChecked(request.ratioMode != 0);
    d.form->addRow(byLength, byRatio);
    CFractionEdit* value = d.AddEdit(QString(), request.ratioMode ? QString::number(request.ratio)
                                                                  : LengthToText(request.distance, request.unitsPerMM),
                                     "ValueEdit");
    auto* reverse = new QPushButton(QString::fromUtf8("参考另一端(&R)"), &d.dialog);
    d.form->addRow(reverse);
    auto move = [&] {
        request.ratioMode = byRatio->isChecked() ? 1 : 0;
        if (request.ratioMode) {
            request.ratio = value->text().toDouble();
            request.distance = RoundToInt(request.ratio * total);
        } else {
            request.distance = TextToLength(value->text(), request.unitsPerMM);
            request.ratio = total > 0 ? request.distance / total : 0.0;
        }
        if (request.polyline.size() < 2) return;
        const bool fromStart = request.reference == request.polyline.front();
        CPoint at;
        if (PointAtPolylineLength(request.polyline, fromStart ? request.distance : -double(request.distance), &at,
                                  nullptr, nullptr, nullptr) &&
            request.onMove)
            request.onMove(at);
    };
    QObject::connect(value, &QLineEdit::textEdited, &d.dialog, move);
    QObject::connect(reverse, &QPushButton::clicked, &d.dialog, [&] {
        if (request.onReverse) request.onReverse();
        if (!request.polyline.empty())
            request.reference = request.reference == request.polyline.front() ? request.polyline.back()
                                                                               : request.polyline.front();
        move();
    });
    if (!d.Run()) return false;
    move();
    return true;
}
