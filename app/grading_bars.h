// The four floating grading bars (point, line, arrow-key and rule grading):
// each is its bar with its caption, its place in the View menu and its
// shown or hidden state, which the window layout keeps. The point grading
// bar holds the point grading table; the other three are still empty.
// After every start they are hidden.
#pragma once

#include <QDockWidget>

#include <span>

// Ids of the bars in creation order: point, line, arrow-key, rule grading.
inline constexpr int kGradingBarIds[4] = {24196, 24755, 24782, 24801};
inline constexpr int kArrowGradingBarId = 24782;
inline constexpr int kPointGradingBarId = 24196;

class CGradingBar : public QDockWidget {
    Q_OBJECT
public:
    // The caption is the tip text of the bar's View-menu command.
    CGradingBar(int id, QWidget* parent);
    int GetId() const { return m_id; }
    // Puts the bar's controls in place of its empty body.
    void SetBody(QWidget* body);

    // A command of one of the bar's buttons, also sent from outside: the
    // view sends the arrow-key bar 2010 (left), 2012 (right), 2014 (up) and
    // 2016 (down) for the arrow keys while grade points are selected. The
    // buttons are not built yet, so the command goes on to whoever listens.
    void OnButtonCommand(int buttonId) { emit buttonCommand(buttonId); }

signals:
    void buttonCommand(int buttonId);

private:
    int m_id;
};
