// The "确定(&O)" and "取消(&C)" buttons of the template dialogs.
#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// OK calls the dialog's accept (a subclass may check first), Cancel reject.
inline void AddTemplateDialogButtons(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定(&O)"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消(&C)"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}
