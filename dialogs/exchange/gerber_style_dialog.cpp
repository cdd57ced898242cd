#include "dialogs/exchange/gerber_style_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "exchange/gerber/gerber_import.h"

CGerberStyleDlg::CGerberStyleDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("打开格伯款式"));
    m_edit = new QLineEdit(this);
    auto* browse = new QPushButton(QStringLiteral("浏 览"), this);
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    m_ok = buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("格柏款式路径"), this), 0, 0);
    layout->addWidget(m_edit, 0, 1);
    layout->addWidget(browse, 0, 2);
    layout->addWidget(m_list, 1, 0, 1, 2);
    layout->addWidget(buttons, 1, 2);
    connect(m_edit, &QLineEdit::textChanged, this, &CGerberStyleDlg::OnFolderChanged);
    connect(browse, &QPushButton::clicked, this, &CGerberStyleDlg::OnBrowse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGerberStyleDlg::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CGerberStyleDlg::OnOk);
    m_ok->setEnabled(false);
    SetFolder(RememberedFolder());
}

void CGerberStyleDlg::SetFolder(const QString& folder) {
    if (m_edit->text() != folder)
        m_edit->setText(folder);   // lists through OnFolderChanged
    else
        OnFolderChanged();
}

void CGerberStyleDlg::OnFolderChanged() {
    m_folder = m_edit->text();
    m_list->clear();
    m_entries.clear();
    m_ok->setEnabled(false);
    std::string error;
    if (m_folder.isEmpty() || !ReadGerberModelControl(m_folder.toStdString(), m_entries, error)) return;
    for (const CGerberModelEntry& e : m_entries) m_list->addItem(QString::fromStdString(e.name));
    const int remembered = RememberedIndex();
    m_list->setCurrentRow(remembered >= 0 && remembered < m_list->count() ? remembered : 0);
    m_ok->setEnabled(true);
}

QString CGerberStyleDlg::StyleFolderOf(const QString& folder) {
    for (const QString& candidate : {folder, QDir(folder).filePath(QStringLiteral("data"))}) {
        const QDir dir(candidate);
        auto has = [&](const QString& pattern) {
            return !dir.entryList({pattern}, QDir::Files).isEmpty();
        };
        // Names are matched without regard to case.
        if (dir.exists() && has(QStringLiteral("[mM][oO][dD][eE][lL].[cC][tT][lL]")) &&
            has(QStringLiteral("[pP][iI][eE][cC][eE].[cC][tT][lL]")) &&
            has(QStringLiteral("[mM][oO][dD][eE][lL]???.[mM][oO][dD]")))
            return candidate;
    }
    return {};
}

void CGerberStyleDlg::OnBrowse() {
    const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), m_folder);
    if (chosen.isEmpty()) return;
    const QString styleFolder = StyleFolderOf(chosen);
    if (styleFolder.isEmpty()) return;   // not a style folder: the choice is not taken
    SetFolder(styleFolder);
}

void CGerberStyleDlg::OnOk() {
    m_chosen = m_list->currentRow();
    if (m_chosen < 0 || m_chosen >= static_cast<int>(m_entries.size())) return;   // nothing to read
    RememberedFolder() = m_folder;
    RememberedIndex() = m_chosen;
    accept();
}

QString& CGerberStyleDlg::RememberedFolder() {
    static QString folder;
    return folder;
}

int& CGerberStyleDlg::RememberedIndex() {
    static int index = 0;
    return index;
}
