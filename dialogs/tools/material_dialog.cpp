#include "dialogs/tools/material_dialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/pickers/owner_drawn_lists.h"

CMaterialDlg::CMaterialDlg(QStringList names, std::vector<COLORREF> colours, QWidget* parent)
    : QDialog(parent), m_names(std::move(names)) {
    setWindowTitle(QString::fromUtf8("布料"));
    auto* layout = new QVBoxLayout(this);
    m_pList = new CFontColorListBox(this, 20);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_pList);
    // Names without a colour (or colours without a name) are not listed.
    const int n = static_cast<int>(std::min<std::size_t>(colours.size(), static_cast<std::size_t>(m_names.size())));
    for (int i = 0; i < n; ++i) m_pList->AddColorItem(colours[static_cast<std::size_t>(i)], m_names[i]);
    m_names = m_names.mid(0, n);
    m_flags.assign(static_cast<std::size_t>(n), 0);
    m_pList->setCurrentRow(-1);
    // Only the item chosen last counts; focus alone (which makes the first
    // item current without selecting it) chooses nothing.
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] {
        std::fill(m_flags.begin(), m_flags.end(), 0);
        const QList<QListWidgetItem*> chosen = m_pList->selectedItems();
        const int row = chosen.isEmpty() ? -1 : m_pList->row(chosen.front());
        if (row >= 0 && row < static_cast<int>(m_flags.size())) m_flags[static_cast<std::size_t>(row)] = 1;
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMaterialDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CMaterialDlg::accept() {
    QStringList chosen;
    for (std::size_t i = 0; i < m_flags.size(); ++i)
        if (m_flags[i]) chosen.push_back(m_names[static_cast<int>(i)]);
    m_names = chosen;
    QDialog::accept();
}
