#include "app/file_drop_filter.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {
QString FirstLocalFile(const QMimeData* data) {
    if (!data) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}
}  // namespace

CFileDropFilter::CFileDropFilter(QWidget& window, std::function<void(const std::string&)> open)
    : QObject(&window), m_open(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool CFileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (FirstLocalFile(enter->mimeData()).isEmpty()) return false;
        enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = FirstLocalFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        m_open(path.toStdString());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
