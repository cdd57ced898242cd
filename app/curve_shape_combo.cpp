#include "app/curve_shape_combo.h"

#include <QPainter>
#include <QtMath>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "app/line_combo_rules.h"
#include "settings/config_values.h"

namespace {

// One drawing step of a motif, relative to the period's start x and the
// guide's height y: a line to (a, b), a move to (a, b), or an arc in the box
// (a, b)-(c, d) counter-clockwise from (e, f) to (g, h).
struct ShapeStep {
    enum Kind { Line, Move, Arc } kind;
    int a, b, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
};

struct ShapeMotif {
    int dy;            // guide height relative to the middle
    int period;
    bool moveOnce;     // the pen starts once at (left + 1, y), not per period
    std::vector<ShapeStep> steps;
};

const std::vector<ShapeMotif>& Motifs() {
    using S = ShapeStep;
    static const std::vector<ShapeMotif> motifs = {
        {0, 0, false, {}},
        {3, 16, false, {{S::Arc, 0, -9, 9, 0, 0, -5, 8, -5}, {S::Arc, 8, -9, 17, 0, 16, -5, 8, -5}}},
        {0, 20, false, {{S::Arc, 0, -5, 11, 6, 0, 0, 10, 0}, {S::Arc, 10, -5, 21, 6, 20, 0, 10, 0}}},
        {-3, 16, false, {{S::Arc, 0, 1, 9, 10, 0, 5, 8, 5}, {S::Arc, 8, 1, 17, 10, 16, 5, 8, 5}}},
        {2, 12, true, {{S::Line, 6, -6}, {S::Line, 12, 0}}},
        {0, 16, true, {{S::Line, 4, 4}, {S::Line, 12, -4}, {S::Line, 16, 0}}},
        {-2, 12, true, {{S::Line, 6, 6}, {S::Line, 12, 0}}},
        {2, 16, false, {{S::Move, 0, 0}, {S::Line, 0, -8}, {S::Line, 8, -8}, {S::Line, 8, 0}}},
        {0, 12, true, {{S::Line, 0, -6}, {S::Line, 6, -6}, {S::Line, 6, 6}, {S::Line, 12, 6}, {S::Line, 12, 0}}},
        {-2, 16, false, {{S::Move, 0, 0}, {S::Line, 0, 8}, {S::Line, 8, 8}, {S::Line, 8, 0}}},
        {2, 14, false, {{S::Arc, 0, -7, 15, 8, 14, 0, 0, 0}}},
        {-2, 14, false, {{S::Arc, 0, -7, 15, 8, 0, 0, 14, 0}}},
    };
    return motifs;
}

// The angle of a point seen from a box's centre, counter-clockwise on screen.
double AngleFrom(const QRectF& box, QPointF point) {
    return qRadiansToDegrees(std::atan2(box.center().y() - point.y(), point.x() - box.center().x()));
}

// An arc of the ellipse in the box (x1, y1)-(x2, y2), right and bottom
// outside, counter-clockwise from the direction of start to that of end.
void DrawArcCCW(QPainter& p, QPoint topLeft, QPoint bottomRight, QPoint start, QPoint end) {
    QRectF box(QPointF(topLeft), QPointF(bottomRight - QPoint(1, 1)));
    double from = AngleFrom(box, start);
    double span = AngleFrom(box, end) - from;
    while (span <= 0) span += 360;
    p.drawArc(box, qRound(from * 16), qRound(span * 16));
}

void DrawMotif(QPainter& p, const ShapeMotif& motif, int left, int right, int y) {
    QPoint pen(left + 1, y);
    for (int x = left + 1; x < right - 1; x += motif.period) {
        for (const ShapeStep& s : motif.steps) {
            QPoint to(x + s.a, y + s.b);
            switch (s.kind) {
            case ShapeStep::Line: p.drawLine(pen, to); pen = to; break;
            case ShapeStep::Move: pen = to; break;
            case ShapeStep::Arc:
                DrawArcCCW(p, to, QPoint(x + s.c, y + s.d), QPoint(x + s.e, y + s.f), QPoint(x + s.g, y + s.h));
                break;
            }
        }
    }
}

}  // namespace

void DrawCurveShape(QPainter& p, const QRect& rect, int item, QColor background, QColor guide, QColor shape) {
    if (item < 0 || item >= kCurveShapeItemCount) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect, background);
    const int left = rect.left(), right = rect.left() + rect.width();
    const int m = (rect.top() + rect.top() + rect.height()) / 2;
    const ShapeMotif& motif = Motifs()[static_cast<std::size_t>(item)];
    const int y = m + motif.dy;
    if (item == 0) {
        p.setPen(QPen(shape, 1));
        p.drawLine(left + 1, y, right - 1, y);
    } else {
        p.setPen(QPen(guide, 1));
        p.drawLine(left + 1, y, right - 1, y);
        p.setPen(QPen(shape, 1));
        DrawMotif(p, motif, left, right, y);
    }
    p.restore();
}

CCurveShapeCombo::CCurveShapeCombo(QWidget* parent) : COwnerDrawCombo(kCurveShapeItemCount, 360, parent) {
    setCurrentIndex(CurveShapeSelection(Config().CurveShapeKind, Config().CurveShapeSide));
    connect(this, &QComboBox::currentIndexChanged, this, [](int item) { OnSelChange(item); });
}

void CCurveShapeCombo::OnSelChange(int item) {
    if (item < 0) return;
    CCurveShapeItem shape = CurveShapeOfItem(item);
    Config().CurveShapeKind = shape.kind;
    if (shape.side != 0) Config().CurveShapeSide = shape.side;
}

void CCurveShapeCombo::DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const {
    const QPalette& pal = palette();
    const QColor window = pal.color(QPalette::Base), caption = pal.color(QPalette::Highlight);
    if (selected) {
        const QColor xored = QColor::fromRgb((window.rgb() ^ caption.rgb()) | 0xFF000000u);
        DrawCurveShape(p, rect, item, caption, xored, window);
    } else {
        DrawCurveShape(p, rect, item, window, caption, pal.color(QPalette::Text));
    }
}
