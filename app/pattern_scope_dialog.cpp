#include "app/pattern_scope_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/pattern.h"
#include "model/style.h"

int ProposedPatternScope(const CGStyle& style, bool hasSelection) {
    if (hasSelection) return kScopeSelected;
    return style.GetWorkAreaPatternCount() > 0 ? kScopeWorkArea : kScopeAll;
}

std::vector<CGPattern*> PatternsInScope(const CGStyle& style, int scope, const std::vector<CGPattern*>& selected,
                                        bool withTwins) {
    if (scope == kScopeSelected) return selected;
    if (scope == kScopeWorkArea) return style.GetWorkAreaPatterns();
    std::vector<CGPattern*> all;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (withTwins || !p->IsLinkedTwin()) all.push_back(p);
    }
    return all;
}

CSelectPatternDlg::CSelectPatternDlg(const QString& title, int proposed, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    const char* texts[] = {"选中纸样", "工作区纸样", "所有纸样"};
    for (int i = 0; i < 3; ++i) {
        m_pChoices[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        layout->addWidget(m_pChoices[i]);
    }
    m_pChoices[proposed >= 0 && proposed < 3 ? proposed : kScopeAll]->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int CSelectPatternDlg::GetScope() const {
    for (int i = 0; i < 3; ++i) {
        if (m_pChoices[i]->isChecked()) return i;
    }
    return kScopeAll;
}

void CSelectPatternDlg::AddOption(const QString& text, bool checked) {
    if (m_pOption) return;
    m_pOption = new QCheckBox(text, this);
    m_pOption->setChecked(checked);
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(3, m_pOption);   // under the three choices, above the buttons
}

bool CSelectPatternDlg::IsOptionChecked() const { return m_pOption && m_pOption->isChecked(); }
