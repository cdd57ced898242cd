#include "app/picture_window.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/units.h"

namespace {

QColor PictureQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

int PictureFileType(const QString& path) {
    if (path.isEmpty()) return -1;
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf('.');
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    static const struct {
        const char* ext;
        int type;
    } kTypes[] = {{"bmp", 1},  {"gif", 2},  {"jpg", 3},  {"jpeg", 3}, {"png", 4},  {"ico", 5},  {"tif", 6},
                  {"tiff", 6}, {"tga", 7},  {"pcx", 8},  {"wbmp", 9}, {"wmf", 10}, {"emf", 10}, {"jp2", 11},
                  {"j2k", 11}, {"jpc", 12}, {"j2c", 12}, {"pgx", 13}, {"pnm", 14}, {"pgm", 14}, {"ppm", 14},
                  {"ras", 15}};
    for (const auto& t : kTypes) {
        if (ext == QLatin1String(t.ext)) return t.type;
    }
    return 0;
}

CPictureFit FitPicture(QSize image, QSize client) {
    CPictureFit fit;
    const int cw = client.width(), ch = client.height();
    if (image.isEmpty() || cw <= 0 || ch <= 0) return fit;
    const double rx = double(image.width()) / cw, ry = double(image.height()) / ch;
    int w = cw, h = ch;
    if (rx > ry) {
        h = RoundToInt(image.height() / rx);
    } else {
        w = RoundToInt(image.width() / ry);
    }
    fit.drawn = QRect((cw - w) / 2, (ch - h) / 2, w, h);
    fit.zoom = rx > ry ? rx : ry;
    fit.centre = QPoint(RoundToInt(image.width() / 2.0), RoundToInt(image.height() / 2.0));
    return fit;
}

CPictureWnd::CPictureWnd(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

bool CPictureWnd::LoadPicture(const QString& path) {
    m_image = QImage();
    m_outlines.clear();
    // Qt's readers take the format from the contents, whatever the extension.
    if (PictureFileType(path) != -1) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        m_image = reader.read();
    }
    update();
    return !m_image.isNull() && (m_image.width() != 0 || m_image.height() != 0);
}

void CPictureWnd::SetOutlines(COLORREF background, const CPolylineRecList& outlines) {
    m_outlineBackground = background;
    m_outlines = outlines;
    m_image = QImage();
    update();
}

QPoint CPictureWnd::ToImage(QPoint window) const {
    return QPoint(RoundToInt((window.x() - width() / 2.0) * m_dZoom) + m_ptCentre.x(),
                  RoundToInt((window.y() - height() / 2.0) * m_dZoom) + m_ptCentre.y());
}

QPoint CPictureWnd::ToWindow(QPoint image) const {
    return QPoint(RoundToInt(width() / 2.0 + (image.x() - m_ptCentre.x()) / m_dZoom),
                  RoundToInt(height() / 2.0 + (image.y() - m_ptCentre.y()) / m_dZoom));
}

void CPictureWnd::Paint(QPainter& p) {
    const QRect client = rect();
    const bool outlines = m_image.isNull() && !m_outlines.empty();
    p.fillRect(client, outlines ? PictureQColor(m_outlineBackground) : palette().color(QPalette::Base));
    if (!m_image.isNull()) {
        if (m_bFit) {
            const CPictureFit fit = FitPicture(m_image.size(), client.size());
            p.drawImage(fit.drawn, m_image);
            m_dZoom = fit.zoom;
            m_ptCentre = fit.centre;
        } else if (m_dZoom > 0) {
            const int halfW = RoundToInt(width() / 2.0 * m_dZoom), halfH = RoundToInt(height() / 2.0 * m_dZoom);
            const QPoint from(std::max(0, m_ptCentre.x() - halfW), std::max(0, m_ptCentre.y() - halfH));
            const QPoint to(std::min(m_image.width(), m_ptCentre.x() + halfW),
                            std::min(m_image.height(), m_ptCentre.y() + halfH));
            const QPoint a = ToWindow(from), b = ToWindow(to);
            const QRect target(a, QSize(b.x() - a.x(), b.y() - a.y()));
            if (target.width() > 0 && target.height() > 0 && to.x() > from.x() && to.y() > from.y()) {
                p.save();
                p.setClipRect(client);
                p.drawImage(target, m_image, QRect(from, QSize(to.x() - from.x(), to.y() - from.y())));
                p.restore();
            }
        }
        if (m_bDragging) {
            p.setPen(QPen(QColor(255, 0, 0), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(m_ptDragStart, m_ptDragEnd).normalized());
        }
    } else if (!outlines) {
        p.setPen(Qt::black);
        p.drawLine(client.topLeft(), client.bottomRight());
        p.drawLine(client.topRight(), client.bottomLeft());
    } else {
        for (const CPolylineRec& line : m_outlines) {
            if (line.points.size() < 2) continue;
            p.setPen(QPen(PictureQColor(line.colour), 1));
            QPolygon polygon;
            for (const CPoint& point : line.points) polygon << QPoint(point.x, point.y);
            p.drawPolyline(polygon);
        }
    }
}

void CPictureWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

QImage CPictureWnd::Render() {
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    Paint(p);
    return image;
}

void CPictureWnd::mousePressEvent(QMouseEvent* event) {
    if (m_image.isNull()) return;
    if (event->button() == Qt::RightButton) {
        m_bFit = true;
        update();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    m_ptDragStart = m_ptDragEnd = event->position().toPoint();
    m_bDragging = true;
}

void CPictureWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bDragging) return;
    m_ptDragEnd = event->position().toPoint();
    update();
}

void CPictureWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDragging || event->button() != Qt::LeftButton) return;
    m_bDragging = false;
    const QPoint end = event->position().toPoint();
    // A click: zoom mode at the zoom and centre of the picture as it is.
    if (std::abs(end.x() - m_ptDragStart.x()) < 2 && std::abs(end.y() - m_ptDragStart.y()) < 2) {
        m_bFit = false;
        return;
    }
    const QRect r = QRect(m_ptDragStart, end).normalized();
    const QPoint a = ToImage(r.topLeft()), b = ToImage(QPoint(r.left() + r.width(), r.top() + r.height()));
    const double zoom = std::max(double(b.x() - a.x()) / std::max(width(), 1), double(b.y() - a.y()) / std::max(height(), 1));
    if (std::fabs(zoom) >= 0.001) {
        m_dZoom = zoom;
        m_ptCentre = QPoint(RoundToInt((a.x() + b.x()) / 2.0), RoundToInt((a.y() + b.y()) / 2.0));
    }
    m_bFit = false;
    update();
}
