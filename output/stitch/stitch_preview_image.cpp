#include "output/stitch/stitch_preview_image.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <cmath>

#include "templates/stitch/stitch_preview.h"

namespace {

constexpr double kStitchThreadWidth = 2.0;   // pixels

QColor StitchQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// One thread: the gradient runs across it, edge to centre to edge.
void DrawStitchThread(QPainter& painter, const CStitchStroke& s) {
    const CStitchShade shade = StitchShade(s.colour);
    const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-6) return;
    const double h = kStitchThreadWidth / 2;
    const QPointF mid((s.from.x + s.to.x) / 2.0, (s.from.y + s.to.y) / 2.0);
    const QPointF normal(-dy / length * h, dx / length * h);
    QLinearGradient across(mid - normal, mid + normal);
    across.setColorAt(0.0, StitchQColor(shade.edge));
    across.setColorAt(0.5, StitchQColor(shade.centre));
    across.setColorAt(1.0, StitchQColor(shade.edge));
    QPen pen(QBrush(across), kStitchThreadWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPoint(s.from.x, s.from.y), QPoint(s.to.x, s.to.y));
}

}  // namespace

QImage MakeStitchPreviewImage(const std::string& path, int dotsPerInch) {
    const CStitchPreviewPlan plan = PlanStitchPreviewFile(path, dotsPerInch);
    QImage image(std::max(plan.width, 1), std::max(plan.height, 1), QImage::Format_RGB888);
    image.setDotsPerMeterX(plan.pixelsPerMetre);
    image.setDotsPerMeterY(plan.pixelsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const CStitchStroke& s : plan.strokes) DrawStitchThread(painter, s);
    return image;
}
