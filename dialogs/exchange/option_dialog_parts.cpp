#include "dialogs/exchange/option_dialog_parts.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>

QButtonGroup* AddRadioButtons(QWidget* owner, QLayout* box, std::initializer_list<const char*> texts, int checked) {
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (const char* t : texts) {
        auto* b = new QRadioButton(QString::fromUtf8(t), owner);
        group->addButton(b, id++);
        box->addWidget(b);
    }
    if (QAbstractButton* b = group->button(checked)) b->setChecked(true);
    return group;
}

QDialogButtonBox* AddOkCancelButtons(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}
