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

bool RunNotchSizeDialog(int& type, int& command, int& depth, int& width, int unitsPerMM, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(DartMarkText("剪口"));
    auto* column = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    column->addLayout(form);
    auto* types = new QComboBox(&dialog);
    types->setObjectName("NotchTypeCombo");
    types->addItems({"T", "V", "U", "I", "BOX"});
    types->setCurrentIndex(type >= 1 && type <= 5 ? type - 1 : 1);
    form->addRow(DartMarkText("类型"), types);
    auto* commands = new QComboBox(&dialog);
    commands->setObjectName("NotchCommandCombo");
    commands->addItems({DartMarkText("裁剪"), DartMarkText("只画"), "M68"});
    commands->setCurrentIndex(command >= 0 && command <= 2 ? command : 0);
    form->addRow(DartMarkText("命令"), commands);
    CFractionEdit* widthEdit = AddDartMarkEdit(form, "宽度", width, unitsPerMM, "NotchWidthEdit");
    CFractionEdit* depthEdit = AddDartMarkEdit(form, "深度", depth, unitsPerMM, "NotchDepthEdit");
    if (!RunDartMarkDialog(dialog, column)) return false;
    type = types->currentIndex() + 1;
    command = commands->currentIndex();
    depth = TextToLength(depthEdit->text(), unitsPerMM);
    width = TextToLength(widthEdit->text(), unitsPerMM);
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
        if (!RunNotchSizeDialog(v.notchType, v.notchCommand, v.notchDepth, v.notchWidth, unitsPerMM, dialog))
            return;
        CConfigValues& config = Config();
        if (!notchDefaults || !config.ToolsChangeNotchDefaults) return;
        config.NotchType = v.notchType;
        config.NotchOutputCommand = v.notchCommand;
        config.NotchDepth = UnitsToTenThousandths(v.notchDepth, unitsPerMM);
        config.NotchWidth = UnitsToTenThousandths(v.notchWidth, unitsPerMM);
    });
}
