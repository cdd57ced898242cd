#include "app/ruler_bar.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "geometry/units.h"

namespace {

constexpr double kLabelSpacing = 60.0;   // pixels between numbered marks, at least
constexpr double kTickSpacing = 5.0;     // pixels between small marks, at least

// The smallest of 1, 2, 5 times a power of ten that is at least `least`.
double NiceStep(double least) {
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        if (f * power >= least * (1 - 1e-9)) return f * power;
    }
    return 10 * power;
}

QString NumberText(double value) {
    if (std::fabs(value) < 1e-9) value = 0;
    return QString::number(value, 'g', 10);
}

}  // namespace

std::vector<CRulerMark> RulerMarks(const CRulerScale& s) {
    std::vector<CRulerMark> marks;
    // Internal units per display unit, unrounded.
    const double unitsInAMillion = InternalToUnit(1000000, s.unitsPerMM, s.unit);
    const double unitLength = unitsInAMillion > 0 ? 1000000.0 / unitsInAMillion : 0.0;
    if (s.scale <= 0 || unitLength <= 0 || s.length <= 0) return marks;
    const double pixelsPerUnit = unitLength / s.scale;
    const double labelStep = NiceStep(kLabelSpacing / pixelsPerUnit);
    double tickStep = labelStep;
    for (double divisor : {10.0, 5.0, 2.0}) {
        if (labelStep / divisor * pixelsPerUnit >= kTickSpacing) {
            tickStep = labelStep / divisor;
            break;
        }
    }
    // Display units at view pixel p: (origin + p * scale - zero) / unitLength.
    auto unitsAt = [&](double p) { return (s.origin + p * s.scale - s.zero) / unitLength; };
    const long long first = static_cast<long long>(std::floor(unitsAt(0) / tickStep));
    const long long last = static_cast<long long>(std::ceil(unitsAt(s.length) / tickStep));
    const long long perLabel = std::llround(labelStep / tickStep);
    for (long long k = first; k <= last; ++k) {
        const double units = k * tickStep;
        const double pixel = (units * unitLength + s.zero - s.origin) / s.scale;
        if (pixel < 0 || pixel > s.length) continue;
        const bool numbered = k % perLabel == 0;
        const bool half = !numbered && perLabel % 2 == 0 && k % (perLabel / 2) == 0;
        marks.push_back({static_cast<int>(std::lround(pixel)), numbered ? 10 : half ? 6 : 3,
                         numbered ? NumberText(s.upward ? -units : units) : QString()});
    }
    return marks;
}

CRulerBar::CRulerBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), m_orientation(orientation) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(kThickness);
    } else {
        setFixedWidth(kThickness);
        m_scale.upward = true;
    }
    setAutoFillBackground(true);
    ResetPen();
}

void CRulerBar::SetScaleAndOrigin(double scale, int origin) {
    if (scale == m_scale.scale && origin == m_scale.origin) return;
    m_scale.scale = scale;
    m_scale.origin = origin;
    Recalc();
    update();
}

void CRulerBar::SetZero(int zero) {
    if (zero == m_scale.zero) return;
    m_scale.zero = zero;
    Recalc();
    update();
}

void CRulerBar::SetUnits(int unitsPerMM, int unit) {
    if (unitsPerMM == m_scale.unitsPerMM && unit == m_scale.unit) return;
    m_scale.unitsPerMM = unitsPerMM;
    m_scale.unit = unit;
    Recalc();
    update();
}

void CRulerBar::SetCursorPos(int pixel) {
    if (pixel == m_nCursor) return;
    m_nCursor = pixel;
    update();
}

int CRulerBar::ViewOffset() const {
    if (!m_pView) return 0;
    QPoint d = mapFromGlobal(m_pView->mapToGlobal(QPoint(0, 0)));
    return m_orientation == Qt::Horizontal ? d.x() : d.y();
}

void CRulerBar::Recalc() {
    int along = m_orientation == Qt::Horizontal ? width() : height();
    if (m_pView) along = m_orientation == Qt::Horizontal ? m_pView->width() : m_pView->height();
    m_scale.length = along;
    m_marks = RulerMarks(m_scale);
}

void CRulerBar::ResetPen(QColor colour) { m_pen = colour.isValid() ? colour : palette().color(QPalette::WindowText); }

void CRulerBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftPressed(m_orientation);
    QWidget::mousePressEvent(event);
}

void CRulerBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Recalc();
}

void CRulerBar::DrawMark(QPainter& p, int at, int length, const QString& label) const {
    if (m_orientation == Qt::Horizontal) {
        p.drawLine(at, kThickness - 1, at, kThickness - 1 - length);
        if (!label.isEmpty()) p.drawText(at + 2, 10, label);
        return;
    }
    p.drawLine(kThickness - 1, at, kThickness - 1 - length, at);
    if (label.isEmpty()) return;
    p.save();
    p.translate(10, at + 2);
    p.rotate(90);
    p.drawText(0, 0, label);
    p.restore();
}

void CRulerBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(m_pen);
    const int offset = ViewOffset();
    // The horizontal ruler ends in the unit's name; a number that would run
    // into it is left out, its mark stays.
    int labelsEnd = height();
    if (m_orientation == Qt::Horizontal) {
        const QString unit = QString::fromStdString(GetUnitName(m_scale.unit));
        const int unitWidth = p.fontMetrics().horizontalAdvance(unit);
        labelsEnd = width() - unitWidth - 3;
        p.drawText(width() - unitWidth - 1, 10, unit);
    }
    for (const CRulerMark& mark : m_marks) {
        const int at = mark.pixel + offset;
        const bool fits = m_orientation != Qt::Horizontal || at + 2 + p.fontMetrics().horizontalAdvance(mark.label) < labelsEnd;
        DrawMark(p, at, mark.length, fits ? mark.label : QString());
    }
    if (m_nCursor >= 0) {
        p.setPen(Qt::red);
        DrawMark(p, m_nCursor + offset, kThickness, QString());
    }
}
