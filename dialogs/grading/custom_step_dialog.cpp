#include "dialogs/grading/custom_step_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

CCustomStepDlg::CCustomStepDlg(std::vector<std::string> fixedSteps, std::vector<std::string> ownSteps,
                               std::function<int(const std::string&)> parse, QWidget* parent)
    : QDialog(parent), m_fixed(std::move(fixedSteps)), m_own(std::move(ownSteps)), m_parse(std::move(parse)) {
    setWindowTitle(QString::fromUtf8("自定义步长"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("步长"), this), 0, 0);
    m_pStep = new QLineEdit(this);
    layout->addWidget(m_pStep, 0, 1);
    m_pInsert = new QPushButton(QString::fromUtf8("插入(&I)"), this);
    m_pDelete = new QPushButton(QString::fromUtf8("删除(&D)"), this);
    layout->addWidget(m_pInsert, 1, 1);
    layout->addWidget(m_pDelete, 2, 1);
    m_pList = new QListWidget(this);
    for (const std::string& s : m_own) m_pList->addItem(QString::fromStdString(s));
    layout->addWidget(m_pList, 1, 0, 3, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons, 4, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pInsert, &QPushButton::clicked, this, &CCustomStepDlg::OnInsert);
    connect(m_pDelete, &QPushButton::clicked, this, &CCustomStepDlg::OnDelete);
    connect(m_pStep, &QLineEdit::textChanged, this, &CCustomStepDlg::UpdateButtons);
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) m_pStep->setText(m_pList->item(row)->text());
        UpdateButtons();
    });
    UpdateButtons();
}

int CCustomStepDlg::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : m_pList->row(selected.front());
}

void CCustomStepDlg::UpdateButtons() {
    const int length = m_parse ? m_parse(m_pStep->text().toStdString()) : 0;
    auto same = [&](const std::string& s) { return m_parse(s) == length; };
    const bool fresh = length != 0 && std::none_of(m_fixed.begin(), m_fixed.end(), same) &&
                       std::none_of(m_own.begin(), m_own.end(), same);
    m_pInsert->setEnabled(m_pList->count() < kMaxOwnArrowSteps && fresh);
    m_pDelete->setEnabled(SelectedIndex() >= 0);
}

void CCustomStepDlg::OnInsert() {
    if (!m_pInsert->isEnabled()) return;
    const QString text = m_pStep->text().trimmed();
    m_own.push_back(text.toStdString());
    m_pList->addItem(text);
    m_pList->setCurrentRow(m_pList->count() - 1);
    m_pStep->clear();
    m_pStep->setFocus();
    UpdateButtons();
}

void CCustomStepDlg::OnDelete() {
    const int row = SelectedIndex();
    if (row < 0) return;
    delete m_pList->takeItem(row);
    m_own.erase(m_own.begin() + row);
    if (m_pList->count() > 0) m_pList->setCurrentRow(std::min(row, m_pList->count() - 1));
    m_pStep->clear();
    UpdateButtons();
}
