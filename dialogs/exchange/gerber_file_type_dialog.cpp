#include "dialogs/exchange/gerber_file_type_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CGerberFileTypeDlg::CGerberFileTypeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("选择格伯文件类型"));
    auto* group = new QGroupBox(QStringLiteral("文件类型"), this);
    auto* radios = new QVBoxLayout(group);
    const char* const labels[3] = {"款式(Model)文件", "tmp文件", "zip文件"};
    for (int i = 0; i < 3; ++i) {
        m_kinds[i] = new QRadioButton(QString::fromUtf8(labels[i]), group);
        radios->addWidget(m_kinds[i]);
    }
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        RememberedKind() = Kind();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    SetKind(RememberedKind());
}

int CGerberFileTypeDlg::Kind() const {
    for (int i = 0; i < 3; ++i)
        if (m_kinds[i]->isChecked()) return i;
    return 0;
}

void CGerberFileTypeDlg::SetKind(int kind) { m_kinds[kind >= 0 && kind < 3 ? kind : 0]->setChecked(true); }

int& CGerberFileTypeDlg::RememberedKind() {
    static int kind = 0;
    return kind;
}
