// Buttons of the command palette in help-video mode: a left click starts
// the help video of the button's command instead of running it, and leaves
// the mode.
#pragma once

#include <QObject>

class CHelpVideoClickFilter : public QObject {
    Q_OBJECT
public:
    CHelpVideoClickFilter(int command, QObject* parent) : QObject(parent), m_nCommand(command) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_nCommand;
};
