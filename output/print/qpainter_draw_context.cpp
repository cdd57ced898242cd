#include "output/print/qpainter_draw_context.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMaxFontPixels = 1000.0;
constexpr double kMillimetresPerInch = 25.4;

// Dashes of the line styles 1 to 3 (dash, dot, dash-dot). On screen they are
// the same pixel lengths on the plain and the smooth path; on paper they are
// in pen widths, so that they grow with the line.
const QList<qreal> kScreenDashes[] = {{18, 6}, {3, 3}, {9, 6, 3, 6}};
const QList<qreal> kPaperDashes[] = {{10, 5}, {5, 4}, {15, 3, 3, 3}};

// Whole pixels that hold v, within the range of int.
int CeilToInt(double v) {
    return static_cast<int>(std::clamp(std::ceil(v), 0.0, 2147483646.0));
}

bool IsDashed(int style) { return style >= PS_DASH && style <= PS_DASHDOT; }

QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPolygonF ToPolygon(std::span<const CDPoint> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CDPoint& p : points) polygon.append(QPointF(p.x, p.y));
    return polygon;
}

Qt::FillRule ToFillRule(int mode) { return mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

QBrush MakeBrush(const CBrush& brush) {
    return brush.style == BS_SOLID ? QBrush(ToQColor(brush.color)) : QBrush(Qt::NoBrush);
}

// Counter-clockwise angle in degrees of the ray from the centre of box
// through p, on a screen whose y axis points down.
double RayAngle(const QRectF& box, const CPoint& p) {
    QPointF c = box.center();
    return std::atan2(c.y() - p.y, p.x - c.x()) * 180.0 / std::numbers::pi;
}

int QtAlignment(unsigned format) {
    int flags = format & DT_CENTER ? Qt::AlignHCenter : format & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    flags |= format & DT_VCENTER ? Qt::AlignVCenter : format & DT_BOTTOM ? Qt::AlignBottom : Qt::AlignTop;
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    return flags;
}

}  // namespace

QFont FontFromLogFont(const LOGFONT& lf, double* factor) {
    QFont font;
    if (!lf.lfFaceName.empty()) font.setFamily(QString::fromStdString(lf.lfFaceName));
    double height = lf.lfHeight == 0 ? kDefaultFontHeight : std::fabs(static_cast<double>(lf.lfHeight));
    double f = height > kMaxFontPixels ? height / kMaxFontPixels : 1.0;
    int pixels = std::max(1, static_cast<int>(std::lround(height / f)));
    font.setPixelSize(pixels);
    font.setWeight(lf.lfWeight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfHeight > 0) {
        // A cell height holds the line spacing above the characters too.
        double cell = QFontMetricsF(font).height();
        if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * pixels / cell))));
    }
    if (lf.lfWidth != 0) {
        double average = QFontMetricsF(font).averageCharWidth();
        double wanted = std::fabs(static_cast<double>(lf.lfWidth)) / f;
        if (average > 0) font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * wanted / average)), 1, 4000));
    }
    if (factor) *factor = f;
    return font;
}

CQPainterDrawContext::CQPainterDrawContext(QPainter& painter, DrawKind kind)
    : CDrawContext(kind), m_painter(painter) {
    m_painter.save();
    m_deviceTransform = m_painter.worldTransform();
    // Smooth drawing puts pixel centres on whole coordinates, so that a
    // one-pixel line on a whole coordinate covers one row of pixels.
    if (kind == DrawKind::Smooth) m_deviceTransform = QTransform::fromTranslate(0.5, 0.5) * m_deviceTransform;
    m_painter.setWorldTransform(m_deviceTransform);
}

CQPainterDrawContext::~CQPainterDrawContext() { m_painter.restore(); }

int CQPainterDrawContext::GetDeviceCaps(int index) const {
    const QPaintDevice* device = m_painter.device();
    if (!device) return 0;
    if (index == LOGPIXELSX) return device->logicalDpiX();
    if (index == LOGPIXELSY) return device->logicalDpiY();
    return 0;
}

void CQPainterDrawContext::OnPageUnitChanged() {
    QTransform unit;
    if (GetPageUnit() == UnitMillimeter) {
        unit = QTransform::fromScale(GetDeviceCaps(LOGPIXELSX) / kMillimetresPerInch,
                                     GetDeviceCaps(LOGPIXELSY) / kMillimetresPerInch);
    }
    m_painter.setWorldTransform(unit * m_deviceTransform);
}

QRectF CQPainterDrawContext::PixelBox(const CRect& box) const {
    double shift = GetKind() == DrawKind::Smooth ? -0.5 : 0.0;
    return QRectF(box.left + shift, box.top + shift, box.Width(), box.Height());
}

QRectF CQPainterDrawContext::ShapeBox(const CRect& box) const {
    if (GetCurrentPen().style == PS_NULL) return PixelBox(box);
    return QRectF(box.left, box.top, box.Width() - 1, box.Height() - 1);
}

void CQPainterDrawContext::IntersectClipRect(const CRect& rect) {
    m_painter.setClipRect(PixelBox(rect), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void CQPainterDrawContext::ResetClip() { m_painter.setClipping(false); }

QPen CQPainterDrawContext::MakePen() const {
    const CPen& pen = GetCurrentPen();
    if (pen.style == PS_NULL) return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.color));
    double width = 1.0;
    switch (GetKind()) {
    case DrawKind::Plain: {
        // Whole pixels: one-pixel lines leave out their end pixel, wider ones
        // have round ends and joins.
        int w = static_cast<int>(pen.width);
        if (w > 1) {
            width = w;
            q.setWidth(w);
            q.setCapStyle(Qt::RoundCap);
            q.setJoinStyle(Qt::RoundJoin);
        } else {
            q.setWidth(0);
            q.setCapStyle(Qt::FlatCap);
        }
        break;
    }
    case DrawKind::Smooth:
        width = pen.width > 0.0f ? pen.width : 1.0;
        q.setWidthF(width);
        q.setCosmetic(true);
        q.setCapStyle(Qt::FlatCap);
        break;
    case DrawKind::Print:
    case DrawKind::PrintPreview:
        q.setWidthF(std::max(0.0f, pen.width));
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        break;
    }
    if (IsDashed(pen.style)) {
        QList<qreal> dashes = kScreenDashes[pen.style - PS_DASH];
        if (IsPrinting()) {
            dashes = kPaperDashes[pen.style - PS_DASH];
        } else {
            for (qreal& d : dashes) d /= width;
        }
        q.setDashPattern(dashes);
        q.setCapStyle(Qt::FlatCap);
    }
    return q;
}

void CQPainterDrawContext::PrepareRasterOp() {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    int rop = GetROP2();
    bool rasterOps = m_painter.paintEngine() && m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (rasterOps && rop == R2_XORPEN) mode = QPainter::RasterOp_SourceXorDestination;
    if (rasterOps && rop == R2_NOT) mode = QPainter::RasterOp_NotDestination;
    m_painter.setCompositionMode(mode);
    // Smoothing blends edge pixels, which would keep an XOR drawn twice from
    // restoring what was there.
    bool smooth = GetKind() != DrawKind::Plain && GetSmoothing() && mode == QPainter::CompositionMode_SourceOver;
    m_painter.setRenderHint(QPainter::Antialiasing, smooth);
}

void CQPainterDrawContext::PrepareStroke() {
    PrepareRasterOp();
    m_painter.setPen(MakePen());
    m_painter.setBrush(Qt::NoBrush);
}

void CQPainterDrawContext::PrepareFill() {
    PrepareRasterOp();
    m_painter.setPen(MakePen());
    m_painter.setBrush(MakeBrush(GetCurrentBrush()));
}

void CQPainterDrawContext::DrawLine(const CPoint& from, const CPoint& to) {
    PrepareStroke();
    m_painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void CQPainterDrawContext::Polyline(std::span<const CDPoint> points) {
    if (points.size() < 2) return;
    PrepareStroke();
    m_painter.drawPolyline(ToPolygon(points));
}

void CQPainterDrawContext::Polygon(std::span<const CDPoint> points) {
    if (points.size() < 2) return;
    PrepareFill();
    m_painter.drawPolygon(ToPolygon(points), ToFillRule(GetPolyFillMode()));
}

void CQPainterDrawContext::PolyPolygon(std::span<const CDPointList> contours) {
    QPainterPath path;
    path.setFillRule(ToFillRule(GetPolyFillMode()));
    for (const CDPointList& contour : contours) {
        if (contour.size() < 2) continue;
        path.addPolygon(ToPolygon(contour));
        path.closeSubpath();
    }
    if (path.isEmpty()) return;
    PrepareFill();
    m_painter.drawPath(path);
}

void CQPainterDrawContext::Rectangle(const CRect& box) {
    PrepareFill();
    m_painter.drawRect(ShapeBox(box));
}

void CQPainterDrawContext::Ellipse(const CRect& box) {
    if (StampEllipse(box)) return;
    PrepareFill();
    m_painter.drawEllipse(ShapeBox(box));
}

void CQPainterDrawContext::Arc(const CRect& box, const CPoint& start, const CPoint& end) {
    QRectF shape = ShapeBox(box);
    double from = RayAngle(shape, start);
    double span = RayAngle(shape, end) - from;
    if (span <= 0.0) span += 360.0;   // equal rays: the whole ellipse
    PrepareStroke();
    m_painter.drawArc(shape, static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16)));
}

void CQPainterDrawContext::SetPixel(int x, int y, COLORREF color) {
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.fillRect(PixelBox(CRect(x, y, x + 1, y + 1)), ToQColor(color));
}

// The image the painter draws on when opaque whole pixels may be written
// into it straight: 32-bit pixels, no clipping, full opacity and a device
// mapping of the pixel boxes that moves them by whole pixels only (dx, dy).
QImage* CQPainterDrawContext::StraightPixelTarget(int& dx, int& dy) const {
    QPaintDevice* device = m_painter.device();
    if (!device || device->devType() != QInternal::Image || m_painter.hasClipping() || m_painter.opacity() != 1.0)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    // The move depends only on the world transform while no window or
    // viewport mapping is set (the painter then has no view transform).
    const bool keyed = !m_painter.viewTransformEnabled();
    CStraightMove& kept = m_straightMove;
    if (!keyed || kept.device != device || kept.world != m_painter.worldTransform()) {
        kept = CStraightMove{};
        const QTransform t = m_painter.combinedTransform();
        if (t.type() <= QTransform::TxTranslate) {
            const QPointF corner = t.map(PixelBox(CRect(0, 0, 1, 1)).topLeft());
            kept.dx = static_cast<int>(std::lround(corner.x()));
            kept.dy = static_cast<int>(std::lround(corner.y()));
            kept.straight = std::abs(corner.x() - kept.dx) <= 1e-9 && std::abs(corner.y() - kept.dy) <= 1e-9;
        }
        if (keyed) {
            kept.device = device;
            kept.world = m_painter.worldTransform();
        }
    }
    if (!kept.straight) return nullptr;
    dx = kept.dx;
    dy = kept.dy;
    return image;
}

void CQPainterDrawContext::SetPixelBoxes(std::span<const CRect> boxes, COLORREF color) {
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor fill = ToQColor(color);
    int dx = 0, dy = 0;
    QImage* image = fill.alpha() == 255 ? StraightPixelTarget(dx, dy) : nullptr;
    if (!image) {
        for (const CRect& box : boxes) m_painter.fillRect(PixelBox(box), fill);
        return;
    }
    // Opaque pixels replace what is there, as the fill would.
    const QRgb pixel = fill.rgba();
    const QRect bounds = image->rect();
    for (const CRect& box : boxes) {
        const QRect r = QRect(box.left + dx, box.top + dy, box.Width(), box.Height()).intersected(bounds);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image->scanLine(y));
            std::fill(row + r.left(), row + r.right() + 1, pixel);
        }
    }
}

// Point marks are thousands of small dots of one size: the pixels the
// painter sets for such an ellipse depend only on its size (its corner is on
// whole pixels and the painter moves by whole pixels), so they are found
// once per size by drawing it on a scratch image and then written straight.
bool CQPainterDrawContext::StampEllipse(const CRect& box) {
    constexpr int kLargestStamp = 24;
    const int w = box.Width(), h = box.Height();
    if (GetKind() != DrawKind::Plain || w < 1 || h < 1 || w > kLargestStamp || h > kLargestStamp) return false;
    const CPen& pen = GetCurrentPen();
    const CBrush& brush = GetCurrentBrush();
    if (pen.style != PS_SOLID || pen.width > 1.0f || brush.style != BS_SOLID || pen.color != brush.color ||
        GetROP2() != R2_COPYPEN)
        return false;
    const QColor colour = ToQColor(pen.color);
    int dx = 0, dy = 0;
    QImage* image = colour.alpha() == 255 ? StraightPixelTarget(dx, dy) : nullptr;
    if (!image) return false;

    // Marks come in runs of one size: the last stamp is kept at hand.
    if (!m_lastStamp || m_lastStampSize != std::pair{w, h}) {
        auto [found, fresh] = m_ellipseStamps.try_emplace({w, h});
        m_lastStamp = &found->second;
        m_lastStampSize = {w, h};
        if (fresh) MakeEllipseStamp(w, h, brush, found->second);
    }
    const std::vector<CEllipseRow>& rows = *m_lastStamp;
    const QRgb pixel = colour.rgba();
    const int left = box.left + dx, top = box.top + dy;
    const int width = image->width(), height = image->height();
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const CEllipseRow& row : rows) {
        const int y = top + row.y;
        if (y < 0 || y >= height) continue;
        const int x0 = std::max(0, left + row.x0), x1 = std::min(width - 1, left + row.x1);
        if (x0 > x1) continue;
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + x0, line + x1 + 1, pixel);
    }
    return true;
}

void CQPainterDrawContext::MakeEllipseStamp(int w, int h, const CBrush& brush, std::vector<CEllipseRow>& rows) {
    constexpr int kMargin = 2;
    QImage scratch(w + 2 * kMargin, h + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(MakePen());
        p.setBrush(MakeBrush(brush));
        p.drawEllipse(QRectF(kMargin, kMargin, w - 1, h - 1));
    }
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < scratch.width() && qAlpha(line[end + 1]) != 0) ++end;
            rows.push_back({y - kMargin, x - kMargin, end - kMargin});
            x = end + 1;
        }
    }
}

const QFont& CQPainterDrawContext::SelectedFont(double* factor) const {
    if (m_fontFactor == 0.0 || !(m_fontKey == GetCurrentFont())) {
        m_fontKey = GetCurrentFont();
        m_font = FontFromLogFont(m_fontKey, &m_fontFactor);
    }
    *factor = m_fontFactor;
    return m_font;
}

void CQPainterDrawContext::TextOut(int x, int y, const std::string& text) {
    double factor = 1.0;
    QFont font = SelectedFont(&factor);
    font.setLetterSpacing(QFont::AbsoluteSpacing, GetTextCharacterExtra() / factor);
    QString q = ToQString(text);
    QFontMetricsF metrics(font, m_painter.device());
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.translate(x, y);
    m_painter.rotate(-GetCurrentFont().lfEscapement / 10.0);
    m_painter.scale(factor, factor);
    if (GetBkMode() == OPAQUE) {
        m_painter.fillRect(QRectF(0, 0, metrics.horizontalAdvance(q), metrics.height()), ToQColor(GetBkColor()));
    }
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(GetTextColor()));
    m_painter.drawText(QPointF(0, metrics.ascent()), q);
    m_painter.restore();
}

int CQPainterDrawContext::DrawText(const std::string& text, const CRect& box, unsigned format) {
    double factor = 1.0;
    QFont font = SelectedFont(&factor);
    QRectF rect(box.left, box.top, box.Width(), box.Height());
    QString q = ToQString(text);
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(GetTextColor()));
    int flags = QtAlignment(format);
    QRectF used = m_painter.boundingRect(rect, flags, q);
    if (GetBkMode() == OPAQUE) m_painter.fillRect(used, ToQColor(GetBkColor()));
    m_painter.drawText(rect, flags, q);
    m_painter.restore();
    return CeilToInt(used.height());
}

CSize CQPainterDrawContext::GetTextExtent(const std::string& text) const {
    double factor = 1.0;
    const QFont& font = SelectedFont(&factor);
    QFontMetricsF metrics(font, m_painter.device());
    double width = metrics.horizontalAdvance(ToQString(text)) * factor;
    double height = metrics.height() * factor;
    return {CeilToInt(width), CeilToInt(height)};
}

void CQPainterDrawContext::DrawImage(const CDPoint& upperLeft, const CDPoint& upperRight, const CDPoint& lowerLeft,
                                     int width, int height, int stride, const std::uint8_t* pixels, bool useKey,
                                     COLORREF key) {
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return;
    // The rows are blue, green, red, alpha: QImage's 32-bit ARGB on a
    // little-endian machine. The copy keeps the caller's rows untouched.
    QImage image(pixels, width, height, stride, QImage::Format_ARGB32);
    image = image.copy();
    if (useKey) {
        const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                if ((row[x] & 0x00FFFFFF) == (keyRgb & 0x00FFFFFF)) row[x] = 0;
        }
    }
    // The unit square of the image onto the parallelogram.
    const QTransform place((upperRight.x - upperLeft.x) / width, (upperRight.y - upperLeft.y) / width,
                           (lowerLeft.x - upperLeft.x) / height, (lowerLeft.y - upperLeft.y) / height, upperLeft.x,
                           upperLeft.y);
    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, GetKind() != DrawKind::Plain);
    m_painter.setTransform(place, true);
    m_painter.drawImage(QPointF(0, 0), image);
    m_painter.restore();
}
