// The base of small information boxes (the about box, the error message of
// the pattern check): a modal dialog that a click outside it ends, a left
// click confirming it and a right click cancelling it. A timer follows the
// cursor; while it is outside, the dialog holds the mouse so that the click
// reaches it, and while it is inside, its own controls work as usual.
#pragma once

#include <QDialog>
#include <QTimer>

class CTimerDialog : public QDialog {
    Q_OBJECT
public:
    explicit CTimerDialog(QWidget* parent = nullptr);

    // One tick with the cursor at `globalPos`: takes or releases the mouse.
    void OnTimerTick(QPoint globalPos);
    bool IsCaptured() const { return m_captured; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetCaptured(bool captured);

    QTimer m_timer;
    bool m_captured = false;
};
