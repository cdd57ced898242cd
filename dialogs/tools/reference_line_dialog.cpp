#include "dialogs/tools/reference_line_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"
#include "dialogs/tools/tool_dlg.h"
#include "tools/draw/reference_line_geometry.h"
#include "tools/draw/reference_line_tool.h"

bool RunReferenceLineDialog(CReferenceLineRequest& request, QWidget* parent) {
    CCalcToolDlg dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("基准线"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(10, 28, 10, 10);   // room for the calculator button
    auto* kinds = new QHBoxLayout;
    auto* group = new QButtonGroup(&dialog);
    const char* const names[] = {"水平", "垂直", "角度"};
    for (int mode = 1; mode <= 3; ++mode) {
        auto* button = new QRadioButton(QString::fromUtf8(names[mode - 1]), &dialog);
        button->setObjectName(QString("Mode%1").arg(mode));
        group->addButton(button, mode);
        kinds->addWidget(button);
    }
    layout->addLayout(kinds);
    auto* form = new QFormLayout;
    auto* angle = new CFractionEdit(&dialog);
    angle->setObjectName("AngleEdit");
    form->addRow(QString::fromUtf8("角度"), angle);
    auto* distance = new CFractionEdit(&dialog);
    distance->setObjectName("DistanceEdit");
    distance->setText(LengthToText(request.distance, request.unitsPerMM));
    form->addRow(QString::fromUtf8("距离"), distance);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The angle is typed for an angled line only.
    QObject::connect(group, &QButtonGroup::idToggled, &dialog,
                     [angle, group](int, bool) { angle->setEnabled(group->checkedId() == 3); });
    const int start = request.mode >= 1 && request.mode <= 3 ? request.mode : 1;
    group->button(start)->setChecked(true);
    angle->setEnabled(start == 3);
    if (dialog.exec() != QDialog::Accepted) return false;
    request.mode = group->checkedId();
    request.distance = TextToLength(distance->text(), request.unitsPerMM);
    request.angle = request.mode == 3 ? ReferenceLineAngleFromDegrees(angle->text().toDouble()) : 0.0;
    return true;
}
