#include "app/video_tool_bar.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "app/qpainter_draw_context.h"
#include "app/toolbar_icons.h"
#include "platform/data_root.h"
#include "settings/config_values.h"

namespace {

bool g_helpVideoMode = false;

}  // namespace

EFlyoutSide FlyoutSideFor(Qt::ToolBarArea area, Qt::Orientation orientation, const QRect& bar, const QSize& client) {
    switch (area) {
    case Qt::RightToolBarArea: return kFlyoutLeft;
    case Qt::LeftToolBarArea: return kFlyoutRight;
    case Qt::BottomToolBarArea: return kFlyoutUp;
    case Qt::TopToolBarArea: return kFlyoutDown;
    default: break;
    }
    if (orientation == Qt::Horizontal) return bar.top() > client.height() / 2 ? kFlyoutUp : kFlyoutDown;
    return bar.right() > client.width() / 2 ? kFlyoutLeft : kFlyoutRight;
}

std::vector<int> FlyoutOrder(const std::vector<int>& group, EFlyoutSide side) {
    std::vector<int> order = group;
    if (side == kFlyoutLeft || side == kFlyoutUp) std::reverse(order.begin(), order.end());
    return order;
}

bool HelpVideoMode() { return g_helpVideoMode; }
void SetHelpVideoMode(bool on) { g_helpVideoMode = on; }

QString VideoProgramPath(int command) {
    return QString::fromStdString((qmkvt::DataFolder("Video") / (std::to_string(command) + ".exe")).string());
}

CVideoToolBar::CVideoToolBar(int id, const QString& caption, std::function<QAction*(int)> actionFor, QWidget* parent)
    : QToolBar(caption, parent), m_id(id), m_actionFor(std::move(actionFor)) {
    setObjectName(QString("ToolBar%1").arg(id));
    setIconSize(QSize(kToolImageWidth, kToolImageHeight));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(Config().Theme.Colors[kToolBarBackground]));
    setPalette(colours);
    setAutoFillBackground(true);
}

void CVideoToolBar::AddGroupCommand(int button, int command) {
    if (button < 0) return;
    if (static_cast<std::size_t>(button) >= m_groups.size()) m_groups.resize(static_cast<std::size_t>(button) + 1);
    m_groups[static_cast<std::size_t>(button)].push_back(command);
}

void CVideoToolBar::ClearGroups() {
    m_groups.clear();
    for (auto& [index, flyout] : m_flyouts) delete flyout;
    m_flyouts.clear();
    m_nShownFlyout = -1;
}

namespace {

// The bar's own button for a group head: the command's action with the
// corner mark. Menus, flyouts and palettes keep the unmarked action; this
// one follows its state and runs it.
QAction* MarkedGroupHeadAction(QAction* source, int command, QObject* parent) {
    auto* head = new QAction(ToolBarIcon(command, true), source->text(), parent);
    auto follow = [head, source] {
        head->setText(source->text());
        head->setToolTip(source->toolTip());
        head->setStatusTip(source->statusTip());
        head->setCheckable(source->isCheckable());
        head->setChecked(source->isChecked());
        head->setEnabled(source->isEnabled());
    };
    follow();
    QObject::connect(source, &QAction::changed, head, follow);
    QObject::connect(source, &QAction::toggled, head, follow);
    QObject::connect(head, &QAction::triggered, source, [source, follow] {
        source->trigger();
        follow();
    });
    QObject::connect(head, &QAction::hovered, source, &QAction::hover);
    return head;
}

}  // namespace

void CVideoToolBar::FinishGroups() {
    clear();
    for (auto& [command, head] : m_headActions) delete head;
    m_headActions.clear();
    for (const std::vector<int>& group : m_groups) {
        QAction* action = group.empty() ? nullptr : m_actionFor(group.front());
        if (!action) {
            addSeparator();
            continue;
        }
        if (group.size() >= 2) {
            action = MarkedGroupHeadAction(action, group.front(), this);
            m_headActions[group.front()] = action;
        }
        addAction(action);
        if (QWidget* button = widgetForAction(action)) {
            button->installEventFilter(this);
            button->setProperty("qmkvtCommand", group.front());
        }
    }
}

QWidget* CVideoToolBar::ButtonOfCommand(int command) const {
    auto it = m_headActions.find(command);
    return widgetForAction(it != m_headActions.end() ? it->second : m_actionFor(command));
}

int CVideoToolBar::FindGroupOfCommand(int command) const {
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        if (std::find(m_groups[i].begin(), m_groups[i].end(), command) != m_groups[i].end()) return static_cast<int>(i);
    }
    return -1;
}

bool CVideoToolBar::IsGroupHead(int command) const {
    int g = FindGroupOfCommand(command);
    return g >= 0 && m_groups[static_cast<std::size_t>(g)].size() >= 2 && m_groups[static_cast<std::size_t>(g)].front() == command;
}

EFlyoutSide CVideoToolBar::GetFlyoutPlacement() const {
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    Qt::ToolBarArea area = window && !isFloating() ? window->toolBarArea(const_cast<CVideoToolBar*>(this)) : Qt::NoToolBarArea;
    QSize client = window ? window->size() : QSize();
    QRect bar = window ? QRect(window->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size()) : geometry();
    return FlyoutSideFor(area, orientation(), bar, client);
}

QToolBar* CVideoToolBar::GetShownFlyout() const {
    auto it = m_flyouts.find(m_nShownFlyout);
    return it != m_flyouts.end() && it->second->isVisible() ? it->second : nullptr;
}

void CVideoToolBar::ShowGroupFlyout(int command) {
    int g = FindGroupOfCommand(command);
    if (m_nShownFlyout >= 0 && m_nShownFlyout != g && m_flyouts.count(m_nShownFlyout)) m_flyouts[m_nShownFlyout]->hide();
    m_nShownFlyout = g;
    if (g < 0) return;
    const std::vector<int>& group = m_groups[static_cast<std::size_t>(g)];
    if (group.size() < 2) return;
    EFlyoutSide side = GetFlyoutPlacement();
    QToolBar*& flyout = m_flyouts[g];
    if (!flyout) {
        flyout = new QToolBar(this);
        flyout->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        flyout->setIconSize(iconSize());
    }
    flyout->clear();
    flyout->setOrientation(side == kFlyoutUp || side == kFlyoutDown ? Qt::Vertical : Qt::Horizontal);
    for (int c : FlyoutOrder(group, side)) {
        if (QAction* action = m_actionFor(c)) flyout->addAction(action);
    }
    flyout->adjustSize();
    // The group's first command lies over the bar's button.
    QWidget* button = ButtonOfCommand(group.front());
    QRect r = button ? QRect(button->mapToGlobal(QPoint(0, 0)), button->size()) : QRect(mapToGlobal(QPoint(0, 0)), QSize());
    QPoint at = side == kFlyoutRight || side == kFlyoutDown ? r.topLeft()
                                                             : r.bottomRight() - QPoint(flyout->width() - 1, flyout->height() - 1);
    flyout->move(at);
    flyout->show();
}

int CVideoToolBar::CommandOfButton(QObject* button) const {
    QVariant v = button->property("qmkvtCommand");
    return v.isValid() ? v.toInt() : 0;
}

void CVideoToolBar::StartVideo(int command) {
    SetHelpVideoMode(false);
    QProcess::startDetached(VideoProgramPath(command), {});   // a missing program is not reported
}

bool CVideoToolBar::eventFilter(QObject* watched, QEvent* event) {
    int command = CommandOfButton(watched);
    if (command == 0) return QToolBar::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        ShowGroupFlyout(command);
        // The help-video mode shows in the cursor over the buttons.
        if (auto* button = qobject_cast<QWidget*>(watched)) {
            if (HelpVideoMode()) {
                button->setCursor(Qt::WhatsThisCursor);
            } else {
                button->unsetCursor();
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        if (HelpVideoMode()) {
            StartVideo(command);
            return true;
        }
        // A second click on the current tool's button opens its group; the
        // flyout waits for the release so that the button is not left down.
        if (auto* button = qobject_cast<QToolButton*>(watched); button && button->isChecked()) m_nPressedCurrent = command;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) ShowGroupFlyout(command);
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && command == m_nPressedCurrent) {
            m_nPressedCurrent = 0;
            QTimer::singleShot(0, this, [this, command] { ShowGroupFlyout(command); });
        }
        break;
    default:
        break;
    }
    return QToolBar::eventFilter(watched, event);
}
