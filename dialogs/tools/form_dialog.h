// A calculator tool dialog holding a form of edits above OK and Cancel, the
// frame of the tools' small value dialogs.
#pragma once

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/tool_dlg.h"

struct CToolFormDialog {
    CCalcToolDlg dialog;
    QFormLayout* form = nullptr;
    QDialogButtonBox* buttons = nullptr;

    CToolFormDialog(const QString& title, QWidget* parent) : dialog(parent) {
        dialog.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(10, 28, 10, 10);   // room for the calculator button
        form = new QFormLayout;
        layout->addLayout(form);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
    }
    CFractionEdit* AddEdit(const QString& label, const QString& text, const QString& name) {
        auto* edit = new CFractionEdit(&dialog);
        edit->setObjectName(name);
        edit->setText(text);
        form->addRow(label, edit);
        return edit;
    }
    bool Run() { return dialog.exec() == QDialog::Accepted; }
};
