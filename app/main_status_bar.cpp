#include "app/main_status_bar.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include "platform/string_table.h"

namespace {

const QString kEllipsis = QStringLiteral("...");

// The characters of a text, surrogate pairs kept together.
std::vector<QString> Characters(const QString& text) {
    std::vector<QString> out;
    for (int i = 0; i < text.size(); ++i) {
        int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        out.push_back(text.mid(i, n));
        i += n - 1;
    }
    return out;
}

}  // namespace

QString PromptPage(const QString& text, int page, int width, const QFontMetrics& metrics, int* shownPage) {
    if (metrics.horizontalAdvance(text) <= width) {
        *shownPage = 0;
        return text;
    }
    int d = metrics.horizontalAdvance(kEllipsis);
    int p = 0, c = 0;
    QString current;
    for (const QString& ch : Characters(text)) {
        int x = metrics.horizontalAdvance(ch);
        if (c + d + x < width || current.isEmpty()) {
            current += ch;
            c += x;
        } else if (p == page) {
            *shownPage = p;
            return current + kEllipsis;
        } else {
            ++p;
            current = ch;
            c = x;
        }
    }
    *shownPage = p;
    return current;
}

CMainStatusBar::CMainStatusBar(QWidget* parent) : QStatusBar(parent), m_prompt(new QLabel(this)) {
    m_prompt->setMinimumWidth(1);
    addWidget(m_prompt, 1);
}

std::vector<int> CMainStatusBar::GetPaneIds() const {
    std::vector<int> ids{0};
    for (const Pane& p : m_panes) ids.push_back(p.id);
    return ids;
}

int CMainStatusBar::CommandToIndex(int id) const {
    std::vector<int> ids = GetPaneIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) return static_cast<int>(i);
    }
    return -1;
}

bool CMainStatusBar::AddPane(int id, int index) {
    if (CommandToIndex(id) >= 0 || index < 1 || index > static_cast<int>(m_panes.size()) + 1) return false;
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    insertPermanentWidget(index, label);   // counted with the prompt at 0
    m_panes.insert(m_panes.begin() + (index - 1), Pane{id, label});
    return true;
}

bool CMainStatusBar::RemovePane(int id) {
    int index = CommandToIndex(id);
    if (index < 1) return false;   // the prompt pane stays
    Pane pane = m_panes[static_cast<std::size_t>(index - 1)];
    removeWidget(pane.widget);
    delete pane.widget;
    m_panes.erase(m_panes.begin() + (index - 1));
    return true;
}

bool CMainStatusBar::SetPaneWidth(int index, int width) {
    if (index < 1 || index > static_cast<int>(m_panes.size())) return false;
    m_panes[static_cast<std::size_t>(index - 1)].widget->setFixedWidth(width);
    return true;
}

QLabel* CMainStatusBar::PaneLabel(int index) const {
    if (index == 0) return m_prompt;
    if (index < 1 || index > static_cast<int>(m_panes.size())) return nullptr;
    return qobject_cast<QLabel*>(m_panes[static_cast<std::size_t>(index - 1)].widget);
}

bool CMainStatusBar::SetPaneTextEx(int index, const QString& text) {
    if (index == 0) {
        m_promptText = text;
        m_nPromptPage = 0;
        ShowPromptPage();
        return true;
    }
    QLabel* label = PaneLabel(index);
    if (!label) return false;
    label->setText(text);
    return true;
}

QString CMainStatusBar::GetPaneText(int index) const {
    QLabel* label = PaneLabel(index);
    return label ? label->text() : QString();
}

bool CMainStatusBar::AddControl(int id, QWidget* widget) {
    int index = CommandToIndex(id);
    if (index < 1 || !widget) return false;
    Pane& pane = m_panes[static_cast<std::size_t>(index - 1)];
    widget->setParent(pane.widget);
    widget->setGeometry(pane.widget->rect().adjusted(1, 1, -1, -1));
    widget->show();
    return true;
}

QString CMainStatusBar::GetPromptText(int id) const {
    return id == 0 ? m_promptText : QString::fromStdString(qmkvt::LoadString(id));
}

int CMainStatusBar::ShowPromptPage() {
    int shown = 0;
    int width = m_prompt->contentsRect().width();
    m_prompt->setText(PromptPage(m_promptText, m_nPromptPage, width, m_prompt->fontMetrics(), &shown));
    return shown;
}

void CMainStatusBar::NextPromptPage() {
    ++m_nPromptPage;
    if (ShowPromptPage() < m_nPromptPage) {
        m_nPromptPage = 0;
        ShowPromptPage();
    }
}

void CMainStatusBar::mousePressEvent(QMouseEvent* event) {
    if (m_prompt->geometry().contains(event->position().toPoint())) NextPromptPage();
    QStatusBar::mousePressEvent(event);
}

void CMainStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    for (const Pane& pane : m_panes) {
        for (QWidget* child : pane.widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->setGeometry(pane.widget->rect().adjusted(1, 1, -1, -1));
        }
    }
}
