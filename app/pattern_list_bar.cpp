#include "app/pattern_list_bar.h"

#include "app/command_text.h"
#include "app/view_pattern_selection.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/command_ids.h"

namespace {

QString LineText(const CGPattern* pattern) {
    return pattern ? QString::fromStdString(pattern->GetName()) : QString();
}

}  // namespace

CPatternListBox::CPatternListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &CPatternListBox::TakeSelection);
}

int CPatternListBox::FindLine(const CGPattern* pattern) const {
    for (int line = 0; line < count(); ++line) {
        if (GetLinePattern(line) == pattern) return line;
    }
    return -1;
}

void CPatternListBox::ShowSelection() {
    if (!m_pSelection || m_bSyncing) return;
    m_bSyncing = true;
    // Lines may still name patterns of a style that has gone; they are
    // compared, never followed.
    for (int line = 0; line < count(); ++line)
        item(line)->setSelected(m_pSelection->Contains(CPatternSelection::kSelected, GetLinePattern(line)));
    const auto& selected = m_pSelection->GetList(CPatternSelection::kSelected);
    const int first = selected.empty() ? -1 : FindLine(selected.front());
    // No selected piece (or one the list does not show): no current line.
    setCurrentRow(first, QItemSelectionModel::NoUpdate);
    m_bSyncing = false;
}

void CPatternListBox::TakeSelection() {
    if (!m_pSelection || m_bSyncing) return;
    m_bSyncing = true;
    // Patterns that stay selected keep their place in the selection, newly
    // selected ones follow them.
    for (int line = 0; line < count(); ++line) {
        CGPattern* pattern = GetLinePattern(line);
        if (item(line)->isSelected()) {
            m_pSelection->Add(CPatternSelection::kSelected, pattern);
        } else {
            m_pSelection->Remove(pattern);
        }
    }
    m_bSyncing = false;
}

CGPattern* CPatternListBox::GetLinePattern(int line) const {
    const QListWidgetItem* it = item(line);
    return it ? static_cast<CGPattern*>(it->data(Qt::UserRole).value<void*>()) : nullptr;
}

void CPatternListBox::ResetContent(const CGStyle* style) {
    clear();
    if (!style) return;
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (p && !p->IsLinkedTwin()) AppendLine(p);
    }
}

void CPatternListBox::SetLinePattern(int line, CGPattern* pattern) {
    if (QListWidgetItem* it = item(line)) {
        it->setText(LineText(pattern));
        it->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pattern)));
    }
}

void CPatternListBox::DeleteLine(int line) { delete takeItem(line); }

void CPatternListBox::AppendLine(CGPattern* pattern) {
    auto* it = new QListWidgetItem(LineText(pattern), this);
    it->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pattern)));
}

Qt::DockWidgetArea PatternListArea(int side) {
    constexpr Qt::DockWidgetArea kAreas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                             Qt::BottomDockWidgetArea};
    return side >= 0 && side < 4 ? kAreas[side] : Qt::RightDockWidgetArea;
}

CPatternListBar::CPatternListBar(QWidget* parent)
    : QDockWidget(PlainMenuText(ID_SHOW_PATTERN_LIST), parent), m_pList(new CPatternListBox(this)) {
    setObjectName(QString("Bar%1").arg(kId));
    setWidget(m_pList);
}

CGPattern* CPatternListBar::GetCurrentPattern() const { return m_pList->GetLinePattern(m_pList->currentRow()); }
