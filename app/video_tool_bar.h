// A tool bar whose buttons may each stand for a group of related commands:
// pointing at such a button opens a flyout with the whole group next to
// it, the group's first command being the one the bar shows. In the
// help-video mode a click on a button starts the video program of its
// command instead of running the command.
#pragma once

#include <QToolBar>

#include <functional>
#include <map>
#include <vector>

class QAction;

// Sides a flyout opens to.
enum EFlyoutSide { kFlyoutLeft = 1, kFlyoutRight = 2, kFlyoutUp = 3, kFlyoutDown = 4 };

// The side for a bar docked in area, or floating (area none) with its
// frame and orientation, inside the main window's client rectangle.
EFlyoutSide FlyoutSideFor(Qt::ToolBarArea area, Qt::Orientation orientation, const QRect& barInClient,
                          const QSize& client);
// A group's commands in flyout order: as listed when the flyout opens to
// the right or downward, reversed to the left or upward, so that the first
// command always lies over the bar's button.
std::vector<int> FlyoutOrder(const std::vector<int>& group, EFlyoutSide side);

// The program-wide help-video mode; off at start.
bool HelpVideoMode();
void SetHelpVideoMode(bool on);
// The video program of a command: "Video/<command>.exe" in the data root.
QString VideoProgramPath(int command);

class CVideoToolBar : public QToolBar {
    Q_OBJECT
public:
    // actionFor gives the action of a command (null: no such command).
    CVideoToolBar(int id, const QString& caption, std::function<QAction*(int)> actionFor, QWidget* parent);

    int GetId() const { return m_id; }
    void AddGroupCommand(int button, int command);
    void ClearGroups();
    // Makes the buttons: one per group, showing its first command.
    void FinishGroups();
    // Index of the first group holding the command, -1 when none.
    int FindGroupOfCommand(int command) const;
    // The command leads a group of two or more.
    bool IsGroupHead(int command) const;
    const std::vector<std::vector<int>>& GetGroups() const { return m_groups; }
    // Opens the flyout of the group of command (closing any other); a group
    // of one command has none.
    void ShowGroupFlyout(int command);
    EFlyoutSide GetFlyoutPlacement() const;
    // The flyout shown now; null when none.
    QToolBar* GetShownFlyout() const;
    // The bar's button that shows a command; null when it shows none.
    QWidget* ButtonOfCommand(int command) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CommandOfButton(QObject* button) const;
    void StartVideo(int command);

    int m_id;
    std::function<QAction*(int)> m_actionFor;
    std::vector<std::vector<int>> m_groups;
    std::map<int, QToolBar*> m_flyouts;   // by group index
    std::map<int, QAction*> m_headActions;   // marked buttons of group heads, by command
    int m_nShownFlyout = -1;
    int m_nPressedCurrent = 0;   // command of the current tool's button while it is pressed
};
