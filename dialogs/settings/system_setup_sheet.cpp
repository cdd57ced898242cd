#include "dialogs/settings/system_setup_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "dialogs/settings/setup_page_default.h"
#include "dialogs/settings/setup_page_plot.h"
#include "dialogs/settings/setup_page_switch.h"

CSystemSetupSheet::CSystemSetupSheet(AppliedHandler applied, QWidget* parent, int firstTab, ShortcutText shortcut)
    : QDialog(parent), m_applied(std::move(applied)) {
    setWindowTitle(QString::fromUtf8("系统设置"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);
    // The tabs in their order; the tab text is the page's caption.
    const std::pair<const char*, std::function<CSetupPage*()>> tabs[] = {
        {" 缺省参数 ", [] { return new CSetupPageDefault; }},
        {"绘图 ", [] { return new CSetupPagePlot; }},
        {"开关设置", [shortcut] { return new CSetupPageSwitch(shortcut); }},
    };
    for (const auto& [caption, make] : tabs) {
        CSheetTab tab;
        tab.make = make;
        tab.holder = new QWidget(m_tabs);
        new QVBoxLayout(tab.holder);
        m_tabs->addTab(tab.holder, QString::fromUtf8(caption));
        m_pages.push_back(std::move(tab));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    m_apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, &CSystemSetupSheet::Apply);
    layout->addWidget(buttons);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CSystemSetupSheet::BuildPage);
    if (firstTab >= 0 && firstTab < m_tabs->count()) m_tabs->setCurrentIndex(firstTab);
    BuildPage(m_tabs->currentIndex());
}

CSetupPage* CSystemSetupSheet::Page(int tab) const {
    return tab >= 0 && tab < int(m_pages.size()) ? m_pages[std::size_t(tab)].page : nullptr;
}

void CSystemSetupSheet::BuildPage(int tab) {
    if (tab < 0 || tab >= int(m_pages.size()) || m_pages[std::size_t(tab)].page) return;
    CSheetTab& t = m_pages[std::size_t(tab)];
    t.page = t.make();
    t.holder->layout()->addWidget(t.page);
    connect(t.page, &CSetupPage::Modified, this, &CSystemSetupSheet::UpdateApply);
}

void CSystemSetupSheet::UpdateApply() {
    bool modified = false;
    for (const CSheetTab& t : m_pages) modified = modified || (t.page && t.page->IsModified());
    m_apply->setEnabled(modified);
}

bool CSystemSetupSheet::Apply() {
    // A page with a value it cannot take keeps the user on it.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (!m_pages[i].page || m_pages[i].page->Validate()) continue;
        m_tabs->setCurrentIndex(int(i));
        return false;
    }
    for (CSheetTab& t : m_pages)
        if (t.page) t.page->OnOK();
    m_apply->setEnabled(false);
    if (m_applied) m_applied();
    return true;
}

void CSystemSetupSheet::accept() {
    if (Apply()) QDialog::accept();
}
