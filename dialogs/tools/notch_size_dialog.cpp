#include "dialogs/tools/notch_size_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/length_dialogs.h"

bool RunNotchSizeDialog(CNotchSizeValues& values, int unitsPerMM, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8("剪口"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* type = new QComboBox(&dialog);
    type->setObjectName("NotchTypeCombo");
    type->addItems({"T", "V", "U", "I", "BOX"});
    type->setCurrentIndex(values.type >= 1 && values.type <= 5 ? values.type - 1 : 1);
    form->addRow(QString::fromUtf8("类型"), type);
    auto* command = new QComboBox(&dialog);
    command->setObjectName("NotchCommandCombo");
    command->addItems({QString::fromUtf8("裁剪"), QString::fromUtf8("只画"), "M68"});
    command->setCurrentIndex(values.command >= 0 && values.command <= 2 ? values.command : 0);
    form->addRow(QString::fromUtf8("命令"), command);
    auto* width = new CFractionEdit(&dialog);
    width->setObjectName("NotchWidthEdit");
    width->setText(LengthToText(values.width, unitsPerMM));
    form->addRow(QString::fromUtf8("宽度"), width);
    auto* depth = new CFractionEdit(&dialog);
    depth->setObjectName("NotchDepthEdit");
    depth->setText(LengthToText(values.depth, unitsPerMM));
    form->addRow(QString::fromUtf8("深度"), depth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    values.type = type->currentIndex() + 1;
    values.command = command->currentIndex();
    values.width = TextToLength(width->text(), unitsPerMM);
    values.depth = TextToLength(depth->text(), unitsPerMM);
    return true;
}
