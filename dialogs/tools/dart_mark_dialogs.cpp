#include "dialogs/tools/dart_mark_dialogs.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"
#include "dialogs/tools/notch_size_dialog.h"
#include "geometry/units.h"
#include "settings/config_values.h"
#include "tools/adjust/dart_mark_options.h"

namespace {

QString DartMarkText(const char* s) { return QString::fromUtf8(s); }

// OK and Cancel under the dialog's content; true when accepted.
bool RunDartMarkDialog(QDialog& dialog, QVBoxLayout* column) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(DartMarkText("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(DartMarkText("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

CFractionEdit* AddDartMarkEdit(QFormLayout* form, const char* label, int value, int unitsPerMM, const char* name) {
    auto* edit = new CFractionEdit;
    edit->setObjectName(name);
    edit->setText(LengthToText(value, unitsPerMM));
    form->addRow(DartMarkText(label), edit);
    return edit;
}

}  // namespace

bool RunDartDrillDialog(int& operation, int& tip, int& waist, int& base, int& radius, int unitsPerMM,
                        QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(DartMarkText("钻孔属性"));
    auto* column = new QVBoxLayout(&dialog);
    auto* operationBox = new QGroupBox(DartMarkText("操作方式"), &dialog);
    auto* operationColumn = new QVBoxLayout(operationBox);
    auto* operations = new QButtonGroup(&dialog);
    int id = 0;
    for (const char* text : {"钻孔", "只画", "Drill M43", "Drill M44", "Drill M45"}) {
        auto* radio = new QRadioButton(DartMarkText(text), operationBox);
        radio->setObjectName(QString("DrillOperation%1").arg(id));
        radio->setChecked(id == operation);
        operations->addButton(radio, id++);
        operationColumn->addWidget(radio);
    }
    column->addWidget(operationBox);
    auto* distanceBox = new QGroupBox(DartMarkText("打孔距离"), &dialog);
    auto* form = new QFormLayout(distanceBox);
    CFractionEdit* tipEdit = AddDartMarkEdit(form, "省尖", tip, unitsPerMM, "DrillTipEdit");
    CFractionEdit* waistEdit = AddDartMarkEdit(form, "省腰", waist, unitsPerMM, "DrillWaistEdit");
    CFractionEdit* baseEdit = AddDartMarkEdit(form, "省底", base, unitsPerMM, "DrillBaseEdit");
    CFractionEdit* radiusEdit = AddDartMarkEdit(form, "半径", radius, unitsPerMM, "DrillRadiusEdit");
    column->addWidget(distanceBox);
    if (!RunDartMarkDialog(dialog, column)) return false;
    if (operations->checkedId() >= 0) operation = operations->checkedId();
    tip = TextToLength(tipEdit->text(), unitsPerMM);
    waist = TextToLength(waistEdit->text(), unitsPerMM);
    base = TextToLength(baseEdit->text(), unitsPerMM);
    radius = TextToLength(radiusEdit->text(), unitsPerMM);
    return true;
}

void AddDartMarkButtons(QDialog* dialog, QBoxLayout* layout, CDartMarkOptions& v, int unitsPerMM,
                        bool notchDefaults) {
    auto* drill = new QPushButton(DartMarkText("钻孔属性"), dialog);
    drill->setObjectName("DrillAttributesButton");
    layout->addWidget(drill);
    QObject::connect(drill, &QPushButton::clicked, dialog, [dialog, &v, unitsPerMM] {
        RunDartDrillDialog(v.drillOperation, v.drillTip, v.drillWaist, v.drillBase, v.drillRadius, unitsPerMM,
                           dialog);
    });
    auto* notch = new QPushButton(DartMarkText("剪口属性"), dialog);
    notch->setObjectName("NotchAttributesButton");
    layout->addWidget(notch);
    QObject::connect(notch, &QPushButton::clicked, dialog, [dialog, &v, unitsPerMM, notchDefaults] {
        CNotchSizeValues notchValues{v.notchType, v.notchCommand, v.notchWidth, v.notchDepth};
        if (!RunNotchSizeDialog(notchValues, unitsPerMM, dialog)) return;
        v.notchType = notchValues.type;
        v.notchCommand = notchValues.command;
        v.notchWidth = notchValues.width;
        v.notchDepth = notchValues.depth;
        CConfigValues& config = Config();
        if (!notchDefaults || !config.ToolsChangeNotchDefaults) return;
        config.NotchType = v.notchType;
        config.NotchOutputCommand = v.notchCommand;
        config.NotchDepth = UnitsToTenThousandths(v.notchDepth, unitsPerMM);
        config.NotchWidth = UnitsToTenThousandths(v.notchWidth, unitsPerMM);
    });
}
