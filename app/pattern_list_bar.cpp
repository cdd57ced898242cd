#include "app/pattern_list_bar.h"

#include "app/command_text.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

QString LineText(const CGPattern* pattern) {
    return pattern ? QString::fromStdString(pattern->GetName()) : QString();
}

}  // namespace

CPatternListBox::CPatternListBox(QWidget* parent) : QListWidget(parent) {}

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
    : QDockWidget(PlainMenuText(24180), parent), m_pList(new CPatternListBox(this)) {
    setObjectName(QString("Bar%1").arg(kId));
    setWidget(m_pList);
}

CGPattern* CPatternListBar::GetCurrentPattern() const { return m_pList->GetLinePattern(m_pList->currentRow()); }
