#include "dialogs/tools/pleat_slant_line_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/tools/form_dialog.h"

bool RunPleatSlantLineDialog(CPleatSlantLineValues& values, QWidget* parent) {
    CToolFormDialog d(QString::fromUtf8("斜线属性"), parent);
    auto* use = new QCheckBox(QString::fromUtf8("使用斜线"), &d.dialog);
    use->setObjectName("SlantLinesCheck");
    use->setChecked(values.on);
    d.form->addRow(use);
    auto* count = new QSpinBox(&d.dialog);
    count->setObjectName("SlantCountEdit");
    count->setRange(0, 1000);
    count->setValue(values.count);
    d.form->addRow(QString::fromUtf8("斜线条数"), count);
    CFractionEdit* start = d.AddEdit(QString::fromUtf8("开 始 处"), values.start, "SlantStartEdit");
    CFractionEdit* interval = d.AddEdit(QString::fromUtf8("间    隔"), values.interval, "SlantIntervalEdit");
    d.buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定(&O)"));
    d.buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消(&C)"));
    auto enable = [=] {
        const bool on = use->isChecked();
        count->setEnabled(on);
        start->setEnabled(on);
        interval->setEnabled(on);
    };
    QObject::connect(use, &QCheckBox::toggled, &d.dialog, enable);
    enable();
    if (!d.Run()) return false;
    values.on = use->isChecked();
    values.count = count->value();
    values.start = start->text();
    values.interval = interval->text();
    return true;
}
