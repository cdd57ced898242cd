#include "app/timer_dialog.h"

#include <QCursor>
#include <QMouseEvent>

namespace {
// The state follows the cursor with at most this delay.
constexpr int kTickMs = 100;
}  // namespace

CTimerDialog::CTimerDialog(QWidget* parent) : QDialog(parent) {
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimerTick(QCursor::pos()); });
    m_timer.start();
}

void CTimerDialog::OnTimerTick(QPoint globalPos) { SetCaptured(!frameGeometry().contains(globalPos)); }

void CTimerDialog::SetCaptured(bool captured) {
    if (captured == m_captured) return;
    m_captured = captured;
    if (!isVisible()) return;
    if (captured) grabMouse();
    else releaseMouse();
}

void CTimerDialog::mousePressEvent(QMouseEvent* event) {
    // A click outside ends the dialog only after a tick has seen the cursor
    // leave it; clicks inside reach the controls.
    if (m_captured && event->button() == Qt::LeftButton) accept();
    else if (m_captured && event->button() == Qt::RightButton) reject();
    else QDialog::mousePressEvent(event);
}

void CTimerDialog::hideEvent(QHideEvent* event) {
    SetCaptured(false);
    QDialog::hideEvent(event);
}
