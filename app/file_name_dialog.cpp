#include "app/file_name_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/notifier.h"
#include "platform/string_table.h"

namespace {

enum : int { IDS_NAME_TAKEN = 20289, IDS_NAME_EMPTY = 20290 };

}  // namespace

CFileNameDlg::CFileNameDlg(const QString& name, const QStringList& takenNames, QWidget* parent)
    : QDialog(parent), m_pName(new QLineEdit(name, this)), m_taken(takenNames), m_initial(name) {
    setWindowTitle(QString::fromUtf8("文件名"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("文件名"), this));
    row->addWidget(m_pName);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确 定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取 消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFileNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString CFileNameDlg::GetName() const { return m_pName->text(); }

void CFileNameDlg::accept() {
    const QString name = m_pName->text();
    // Blanks are part of a name; only the exact same text is taken.
    if (name == m_initial) return reject();
    if (name.isEmpty()) {
        NotifyUser(qmkvt::LoadString(IDS_NAME_EMPTY), MB_OK);
        return;
    }
    if (m_taken.contains(name, Qt::CaseSensitive)) {
        NotifyUser(qmkvt::LoadString(IDS_NAME_TAKEN), MB_OK);
        m_pName->setText(m_initial);
        return;
    }
    QDialog::accept();
}
