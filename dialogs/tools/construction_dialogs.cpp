#include "dialogs/tools/construction_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

#include "dialogs/grading/shoulder_slope_dialog.h"
#include "dialogs/tools/form_dialog.h"
#include "dialogs/tools/length_dialogs.h"
#include "tools/draw/construction_dialog_requests.h"
#include "tools/draw/reverse_distance_points.h"

bool RunParallelLineDialog(CParallelLineRequest& request, QWidget* parent) {
    CToolFormDialog d(QString::fromUtf8("等距线"), parent);
    const int upm = request.unitsPerMM;
    CFractionEdit* distance = d.AddEdit(QString::fromUtf8("距离"), LengthToText(request.distance, upm), "DistanceEdit");
    CFractionEdit* count = d.AddEdit(QString::fromUtf8("数量"), QString::number(request.count), "CountEdit");
    CFractionEdit* spacing = d.AddEdit(QString::fromUtf8("间距"), LengthToText(request.spacing, upm), "SpacingEdit");
    auto update = [&] {
        request.distance = std::abs(TextToLength(distance->text(), upm));
        request.count = std::abs(count->text().toInt());
        request.spacing = TextToLength(spacing->text(), upm);
        if (request.onEdit) request.onEdit(request.distance, request.count, request.spacing);
    };
    for (CFractionEdit* e : {distance, count, spacing}) QObject::connect(e, &QLineEdit::textEdited, &d.dialog, update);
    if (!d.Run()) return false;
    update();
    return true;
}

bool RunEllipseDialog(CEllipseRequest& request, QWidget* parent) {
    CToolFormDialog d(QString::fromUtf8("椭圆"), parent);
    const int upm = request.unitsPerMM;
    CFractionEdit* first = d.AddEdit(QString::fromUtf8(request.boxMode ? "宽" : "轴1"),
                                     LengthToText(request.first, upm), "FirstEdit");
    CFractionEdit* second = d.AddEdit(QString::fromUtf8(request.boxMode ? "高" : "轴2"),
                                      LengthToText(request.second, upm), "SecondEdit");
    // In axis mode the first axis is the distance of the two points.
    first->setEnabled(request.boxMode);
    auto update = [&] {
        if (request.boxMode) request.first = std::abs(TextToLength(first->text(), upm));
        request.second = std::abs(TextToLength(second->text(), upm));
        if (request.onEdit) request.onEdit(request.first, request.second);
    };
    QObject::connect(first, &QLineEdit::textEdited, &d.dialog, update);
    QObject::connect(second, &QLineEdit::textEdited, &d.dialog, update);
    if (!d.Run()) return false;
    update();
    return true;
}

bool RunParallelogramDialog(CParallelogramRequest& request, QWidget* parent) {
    CToolFormDialog d(QString::fromUtf8("平行四边形"), parent);
    const int upm = request.unitsPerMM;
    CFractionEdit* side = d.AddEdit(QString::fromUtf8("边长"), LengthToText(request.side, upm), "SideEdit");
    CFractionEdit* slant = d.AddEdit(QString::fromUtf8("斜边长"), LengthToText(request.slant, upm), "SlantEdit");
    CFractionEdit* angle = d.AddEdit(QString::fromUtf8("角度"), QString::number(request.angle, 'f', 2), "AngleEdit");
    auto update = [&] {
        request.side = std::abs(TextToLength(side->text(), upm));
        request.slant = std::abs(TextToLength(slant->text(), upm));
        request.angle = angle->text().toDouble();
        if (request.onEdit) request.onEdit(request.side, request.slant, request.angle);
    };
    for (CFractionEdit* e : {side, slant, angle}) QObject::connect(e, &QLineEdit::textEdited, &d.dialog, update);
    // OK checks the angle before the dialog closes.
    QObject::disconnect(d.buttons, &QDialogButtonBox::accepted, &d.dialog, &QDialog::accept);
    QObject::connect(d.buttons, &QDialogButtonBox::accepted, &d.dialog, [&] {
        update();
        if (!(request.angle > 0 && request.angle < 180)) {
            QMessageBox::warning(&d.dialog, QApplication::applicationDisplayName(),
                                 QString::fromUtf8("角度必须在0-180度之内！"));
            return;
        }
        d.dialog.accept();
    });
    if (!d.Run()) return false;
    update();
    return true;
}

bool RunTrapezoidDialog(CTrapezoidRequest& request, QWidget* parent) {
    CToolFormDialog d(QString::fromUtf8("梯形"), parent);
    const int upm = request.unitsPerMM;
    CFractionEdit* top = d.AddEdit(QString::fromUtf8("上边"), LengthToText(request.top, upm), "TopEdit");
    CFractionEdit* bottom = d.AddEdit(QString::fromUtf8("下边"), LengthToText(request.bottom, upm), "BottomEdit");
    CFractionEdit* height = d.AddEdit(QString::fromUtf8("高"), LengthToText(request.height, upm), "HeightEdit");
    auto* shapes = new QButtonGroup(&d.dialog);
    auto* row = new QHBoxLayout;
    const char* names[] = {"等腰", "左直角", "右直角"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(names[i]), &d.dialog);
        button->setChecked(i == request.shape);
        shapes->addButton(button, i);
        row->addWidget(button);
    }
    d.form->addRow(row);
    auto update = [&] {
        request.top = std::abs(TextToLength(top->text(), upm));
        request.bottom = std::abs(TextToLength(bottom->text(), upm));
        request.height = std::abs(TextToLength(height->text(), upm));
        request.shape = shapes->checkedId() < 0 ? 0 : shapes->checkedId();
        if (request.onEdit) request.onEdit(request.top, request.bottom, request.height, request.shape);
    };
    for (CFractionEdit* e : {top, bottom, height}) QObject::connect(e, &QLineEdit::textEdited, &d.dialog, update);
    QObject::connect(shapes, &QButtonGroup::idClicked, &d.dialog, update);
    if (!d.Run()) return false;
    update();
    return true;
}

bool RunReverseDivideDialog(CReverseDivideRequest& request, QWidget* parent) {
    CToolFormDialog d(QString::fromUtf8("线上反向等分点"), parent);
    const int upm = request.unitsPerMM;
    CFractionEdit* oneWay = d.AddEdit(QString::fromUtf8("单边"), LengthToText(request.distance, upm), "OneWayEdit");
    CFractionEdit* total = d.AddEdit(QString::fromUtf8("总长"), LengthToText(2 * request.distance, upm), "TotalEdit");
    QObject::connect(oneWay, &QLineEdit::textEdited, &d.dialog, [&] {
        request.distance = std::abs(TextToLength(oneWay->text(), upm));
        total->setText(LengthToText(2 * request.distance, upm));
        if (request.onEdit) request.onEdit(request.distance);
    });
    QObject::connect(total, &QLineEdit::textEdited, &d.dialog, [&] {
        request.distance = std::abs(ReverseDistanceFromTotal(TextToLength(total->text(), upm)));
        oneWay->setText(LengthToText(request.distance, upm));
        if (request.onEdit) request.onEdit(request.distance);
    });
    return d.Run();
}

bool RunShoulderSlopeDialog(CShoulderSlopeRequest& request, QWidget* parent) {
    CShoulderSlopeGradeDlg dialog(request.style, request.distances, parent);
    dialog.SetAlignment(request.mode);
    if (dialog.exec() != QDialog::Accepted) return false;
    request.distances = dialog.GetDistances();
    request.mode = dialog.GetAlignment();
    return true;
}
