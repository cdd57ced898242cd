#include "app/help_video_filter.h"

#include <QMouseEvent>
#include <QProcess>
#include <QWidget>

#include "app/video_tool_bar.h"

bool CHelpVideoClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!HelpVideoMode()) return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Enter && widget) widget->setCursor(Qt::WhatsThisCursor);
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    // The button never sees the press, so its release runs nothing.
    SetHelpVideoMode(false);
    if (widget) widget->unsetCursor();
    QProcess::startDetached(VideoProgramPath(m_nCommand), {});   // a missing program is not reported
    return true;
}
