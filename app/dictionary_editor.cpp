#include "app/dictionary_editor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <system_error>

#include "app/command_text.h"
#include "app/dictionary_files.h"
#include "platform/notifier.h"

namespace {

enum : int { IDS_ENTER_NAME = 20114, IDS_NAME_EXISTS = 20115 };

}  // namespace

CDictNameDlg::CDictNameDlg(const QComboBox* taken, QWidget* parent) : QDialog(parent), m_pTaken(taken) {
    setWindowTitle(QString::fromUtf8("词典"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("名称"), this));
    m_pName = new QLineEdit(this);
    row->addWidget(m_pName);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDictNameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_pName->setFocus();
}

void CDictNameDlg::accept() {
    const QString name = m_pName->text().trimmed();
    // A name is a file of the Dict folder: one that would lead out of it is
    // refused like an empty one.
    if (!IsSafeDictCategory(name.toStdString())) {
        NotifyUser(StringText(IDS_ENTER_NAME).toStdString(), MB_OK);
        m_pName->setFocus();
        return;
    }
    for (int i = 0; m_pTaken && i < m_pTaken->count(); ++i) {
        if (m_pTaken->itemText(i) != name) continue;
        NotifyUser(StringText(IDS_NAME_EXISTS).toStdString(), MB_OK);
        m_pName->setFocus();
        return;
    }
    m_name = name;
    QDialog::accept();
}

CEditDictDlg::CEditDictDlg(std::filesystem::path folder, std::string category, std::string extension, QWidget* parent)
    : QDialog(parent), m_folder(std::move(folder)), m_category(std::move(category)), m_extension(std::move(extension)) {
    setWindowTitle(QString::fromUtf8("编辑词典"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("分类"), this));
    m_pCategories = new QComboBox(this);
    top->addWidget(m_pCategories, 1);
    struct ButtonRow { const char* text; const char* name; void (CEditDictDlg::*run)(); };
    const ButtonRow rows[] = {
        {"新建", "new", &CEditDictDlg::OnNew},
        {"保存", "save", &CEditDictDlg::OnSave},
        {"另存", "saveAs", &CEditDictDlg::OnSaveAs},
        {"删除", "delete", &CEditDictDlg::OnDelete},
    };
    for (const ButtonRow& r : rows) {
        auto* button = new QPushButton(QString::fromUtf8(r.text), this);
        button->setObjectName(r.name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, r.run);
        top->addWidget(button);
    }
    m_pSave = Button("save");
    m_pSaveAs = Button("saveAs");
    m_pDelete = Button("delete");
    layout->addLayout(top);
    m_pText = new QPlainTextEdit(this);
    layout->addWidget(m_pText, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEditDictDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    for (const std::string& c : ListDictCategories(m_folder, m_extension)) m_pCategories->addItem(QString::fromStdString(c));
    int index = m_pCategories->findText(QString::fromStdString(m_category), Qt::MatchFixedString);
    if (index < 0 && m_pCategories->count() > 0) index = 0;
    m_pCategories->setCurrentIndex(index);
    LoadCategory(index);
    connect(m_pCategories, &QComboBox::currentIndexChanged, this, &CEditDictDlg::OnSelectionChanged);
}

QPushButton* CEditDictDlg::Button(const char* name) const { return findChild<QPushButton*>(name); }

void CEditDictDlg::LoadCategory(int index) {
    m_shown = index;
    if (index < 0) {
        m_pText->clear();
        UpdateButtons();
        return;
    }
    m_category = m_pCategories->itemText(index).toStdString();
    m_pText->setPlainText(QString::fromStdString(ReadDictText(m_folder, m_category, m_extension)));
    UpdateButtons();
}

void CEditDictDlg::SaveCategory() {
    // A file that cannot be written keeps what it held; no message.
    if (m_pCategories->count() > 0)
        SaveDictText(m_folder, m_category, m_extension, m_pText->toPlainText().toStdString());
}

void CEditDictDlg::UpdateButtons() {
    const bool any = m_pCategories->count() > 0;
    for (QWidget* w : {static_cast<QWidget*>(m_pDelete), static_cast<QWidget*>(m_pCategories),
                       static_cast<QWidget*>(m_pSaveAs), static_cast<QWidget*>(m_pText), static_cast<QWidget*>(m_pSave)})
        w->setEnabled(any);
}

void CEditDictDlg::OnSelectionChanged(int index) {
    // The text goes to the category shown until now.
    if (index == m_shown) return;
    SaveCategory();
    LoadCategory(index);
}

bool CEditDictDlg::AskName(QString& name) {
    CDictNameDlg prompt(m_pCategories, this);
    const int result = nameRunner ? nameRunner(prompt) : prompt.exec();
    if (result != QDialog::Accepted) return false;
    name = prompt.GetName();
    return true;
}

void CEditDictDlg::OnNew() {
    QString name;
    if (!AskName(name)) return;
    SaveCategory();
    m_category = name.toStdString();
    m_pText->clear();
    const QSignalBlocker block(m_pCategories);
    m_pCategories->addItem(name);
    m_pCategories->setCurrentIndex(m_pCategories->count() - 1);
    m_shown = m_pCategories->currentIndex();
    UpdateButtons();
    m_pText->setFocus();
}

void CEditDictDlg::OnSaveAs() {
    QString name;
    if (!AskName(name)) return;
    m_category = name.toStdString();
    SaveCategory();
    const QSignalBlocker block(m_pCategories);
    m_pCategories->addItem(name);
    m_pCategories->setCurrentIndex(m_pCategories->count() - 1);
    m_shown = m_pCategories->currentIndex();
}

void CEditDictDlg::OnDelete() {
    const int index = m_pCategories->currentIndex();
    if (index < 0) return;
    std::error_code ec;
    if (IsSafeDictCategory(m_category)) std::filesystem::remove(m_folder / (m_category + m_extension), ec);
    int next = -1;
    {
        const QSignalBlocker block(m_pCategories);
        m_pCategories->removeItem(index);
        next = std::min(index, m_pCategories->count() - 1);
        m_pCategories->setCurrentIndex(next);
    }
    LoadCategory(next);
}

void CEditDictDlg::accept() {
    SaveCategory();
    QDialog::accept();
}

bool EditProgramDictionary(const std::string& extension, QWidget* parent, const std::function<int(QDialog&)>& runner) {
    const int n = GetDictFileNumber(extension);
    if (n < 0) return false;
    CDictionaryNames& names = ProgramDictionaryNames();
    CEditDictDlg editor(ProgramDictionaryFolder(), names[static_cast<std::size_t>(n)], extension, parent);
    const int result = runner ? runner(editor) : editor.exec();
    if (result != QDialog::Accepted) return false;
    names[static_cast<std::size_t>(n)] = editor.GetCategory();
    return true;
}
