#include "dialogs/tools/button_hole_pictures.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <vector>

#include "model/marks/button_hole_shape.h"

namespace {

// Sizes in model units (10 per mm) that keep every kind within its rules:
// length, width, A, B, C.
std::array<int, 5> PictureDimensions(int kind) {
    switch (kind) {
    case 2: return {200, 50, 60, 30, 25};
    case 4: return {60, 50, 40, 25, 60};
    case 8: return {120, 60, 0, 0, 0};
    default: return {200, 60, 50, 40, 40};
    }
}

std::vector<CPointList> PictureShapeLines(int kind, const std::array<int, 5>& d) {
    CGPButtonHoleShape shape(kind, 0.0, d[0], d[1], d[2], d[3], d[4]);
    shape.CalcPoints(CPoint(0, 0));
    return ButtonHoleShapeLines(shape);
}

// More than a shift: the points moved by different amounts, or their count changed.
bool IsLineReshaped(const CPointList& before, const CPointList& after) {
    if (before.size() != after.size()) return true;
    for (std::size_t k = 1; k < before.size(); ++k)
        if (after[k] - before[k] != after[0] - before[0]) return true;
    return false;
}

// Draws the lines fitted into the picture, those flagged in red.
QPixmap DrawButtonHolePicture(const std::vector<CPointList>& lines, const std::vector<bool>& red, QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const CPointList& line : lines)
        for (const CPoint& p : line) {
            if (first) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                first = false;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    if (first || size.width() < 8 || size.height() < 8) return picture;
    const double margin = 3.0;
    const double spanX = std::max(maxX - minX, 1), spanY = std::max(maxY - minY, 1);
    const double scale = std::min((size.width() - 2 * margin) / spanX, (size.height() - 2 * margin) / spanY);
    const double ox = (size.width() - spanX * scale) / 2.0, oy = (size.height() - spanY * scale) / 2.0;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QPolygonF polygon;
        for (const CPoint& p : lines[i]) polygon << QPointF(ox + (p.x - minX) * scale, oy + (maxY - p.y) * scale);
        const bool marked = i < red.size() && red[i];
        painter.setPen(QPen(marked ? kButtonHoleMeasureColour : QColor(Qt::black), marked ? 2.0 : 1.0));
        painter.drawPolyline(polygon);
    }
    return picture;
}

}  // namespace

QPixmap ButtonHoleKindPicture(int kind, QSize size) {
    kind = std::clamp(kind, 0, CGPButtonHoleShape::kKindCount - 1);
    return DrawButtonHolePicture(PictureShapeLines(kind, PictureDimensions(kind)), {}, size);
}

QPixmap ButtonHoleDimensionPicture(int kind, int dimension, QSize size) {
    kind = std::clamp(kind, 0, CGPButtonHoleShape::kKindCount - 1);
    const std::array<int, 5> dims = PictureDimensions(kind);
    const std::vector<CPointList> lines = PictureShapeLines(kind, dims);
    std::vector<bool> red(lines.size(), false);
    if (dimension >= 0 && dimension < 5) {
        // The lines that change shape when the dimension grows; when every
        // line only moves (a start offset), the lines that move.
        std::array<int, 5> grown = dims;
        grown[static_cast<std::size_t>(dimension)] += std::max(grown[static_cast<std::size_t>(dimension)] / 4, 10);
        const std::vector<CPointList> moved = PictureShapeLines(kind, grown);
        bool reshaped = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool changed = i < moved.size() && IsLineReshaped(lines[i], moved[i]);
            red[i] = changed;
            reshaped = reshaped || changed;
        }
        if (!reshaped)
            for (std::size_t i = 0; i < lines.size(); ++i) red[i] = i >= moved.size() || moved[i] != lines[i];
    }
    return DrawButtonHolePicture(lines, red, size);
}
