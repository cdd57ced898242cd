#include "geometry/draw_primitives.h"

#include <cmath>

#include "geometry/angle_constants.h"
#include "geometry/units.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;

CPointList RoundedPoints(const CDPointList& points) {
    CPointList out;
    out.reserve(points.size() + 1);
    for (const CDPoint& p : points) out.emplace_back(RoundToInt(p.x), RoundToInt(p.y));
    return out;
}

// Printer pixels per millimetre; 1 in the preview, whose points are pixels.
double PixelsPerMillimetre(const CDrawContext& dc, int axis) {
    if (dc.GetKind() != DrawKind::Print) return 1.0;
    double ppm = dc.GetDeviceCaps(axis) / kMillimetresPerInch;
    return ppm > 0.0 ? ppm : 1.0;
}

// On a printer the drawing calls take millimetres: points are divided by the
// printer's pixels per millimetre. The page unit is put back afterwards.
class CPrinterUnits {
public:
    explicit CPrinterUnits(CDrawContext& dc)
        : m_dc(dc), m_px(PixelsPerMillimetre(dc, LOGPIXELSX)), m_py(PixelsPerMillimetre(dc, LOGPIXELSY)) {
        if (dc.GetKind() == DrawKind::Print) m_oldUnit = dc.SetPageUnit(UnitMillimeter);
    }
    ~CPrinterUnits() {
        if (m_dc.GetKind() == DrawKind::Print) m_dc.SetPageUnit(m_oldUnit);
    }
    CPrinterUnits(const CPrinterUnits&) = delete;
    CPrinterUnits& operator=(const CPrinterUnits&) = delete;

    CDPointList Convert(const CDPointList& points) const {
        CDPointList out;
        out.reserve(points.size());
        for (const CDPoint& p : points) {
            out.emplace_back(static_cast<float>(p.x / m_px), static_cast<float>(p.y / m_py));
        }
        return out;
    }
    double Px() const { return m_px; }

private:
    CDrawContext& m_dc;
    double m_px;
    double m_py;
    int m_oldUnit = UnitPixel;
};

void DrawPolylineGdi(CDrawContext& dc, const CDPointList& points, int style, float width, COLORREF colour) {
    CPointList pts = RoundedPoints(points);
    pts.push_back(CPoint(pts.back().x, pts.back().y + 1));
    CSelectObject<CPen> pen(dc, CPen{style, static_cast<float>(static_cast<int>(width)), colour});
    dc.Polyline(std::span<const CPoint>(pts));
}

void DrawPolylineSmooth(CDrawContext& dc, const CDPointList& points, int style, float width, COLORREF colour) {
    CSelectObject<CPen> pen(dc, CPen{style, width, colour});
    dc.Polyline(std::span<const CDPoint>(points));
}

void DrawPolylinePrint(CDrawContext& dc, const CDPointList& points, int style, float width, COLORREF colour) {
    CPrinterUnits units(dc);
    float w = dc.GetKind() == DrawKind::Print ? static_cast<float>(width / units.Px() * 1.5) : width;
    CSelectObject<CPen> pen(dc, CPen{style, w, colour});
    CDPointList converted = units.Convert(points);
    dc.Polyline(std::span<const CDPoint>(converted));
}

void FillPolygonGdi(CDrawContext& dc, const CDPointList& points, int style, float width, COLORREF lineColour,
                    COLORREF fillColour) {
    CPointList pts = RoundedPoints(points);
    CSelectObject<CBrush> brush(dc, CBrush{BS_SOLID, fillColour});
    CSelectObject<CPen> pen(dc, CPen{style, static_cast<float>(static_cast<int>(width)), lineColour});
    int oldMode = dc.SetPolyFillMode(ALTERNATE);
    dc.Polygon(std::span<const CPoint>(pts));
    dc.SetPolyFillMode(oldMode);
}

// Fills without an outline by the odd rule: one contour or several as one area.
void FillArea(CDrawContext& dc, std::span<const CDPointList> contours, COLORREF fillColour) {
    CSelectObject<CBrush> brush(dc, CBrush{BS_SOLID, fillColour});
    CSelectObject<CPen> pen(dc, CPen{PS_NULL, 0.0f, fillColour});
    int oldMode = dc.SetPolyFillMode(ALTERNATE);
    dc.PolyPolygon(contours);
    dc.SetPolyFillMode(oldMode);
}

void FillPolygonSmooth(CDrawContext& dc, const CDPointList& points, int style, float width, COLORREF lineColour,
                       COLORREF fillColour) {
    FillArea(dc, std::span<const CDPointList>(&points, 1), fillColour);
    DrawClosedPolyline(&dc, points, style, width, lineColour);
}

void FillPolygonPrint(CDrawContext& dc, const CDPointList& points, int style, float width, COLORREF lineColour,
                      COLORREF fillColour) {
    CPrinterUnits units(dc);
    CDPointList converted = units.Convert(points);
    FillArea(dc, std::span<const CDPointList>(&converted, 1), fillColour);
    // Outlines of filled areas are one and a half pen widths on paper and
    // in the preview alike.
    CSelectObject<CPen> pen(dc, CPen{style, static_cast<float>(width / units.Px() * 1.5), lineColour});
    CSelectObject<CBrush> hollow(dc, CBrush{BS_HOLLOW, fillColour});
    dc.Polygon(std::span<const CDPoint>(converted));
}

}  // namespace

void DrawPolyline(CDrawContext* dc, const CDPointList& points, int style, float width, COLORREF colour) {
    if (!dc || points.empty()) return;
    switch (dc->GetKind()) {
    case DrawKind::Plain: DrawPolylineGdi(*dc, points, style, width, colour); break;
    case DrawKind::Smooth: DrawPolylineSmooth(*dc, points, style, width, colour); break;
    case DrawKind::Print:
    case DrawKind::PrintPreview: DrawPolylinePrint(*dc, points, style, width, colour); break;
    }
}

void DrawClosedPolyline(CDrawContext* dc, const CDPointList& points, int style, float width, COLORREF colour) {
    if (points.empty()) return;
    CDPointList closed = points;
    closed.push_back(points.front());
    DrawPolyline(dc, closed, style, width, colour);
}

void DrawModelPolyline(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF colour,
                       double scale, int originX, int originY) {
    CDPointList view;
    ModelToViewList(points, scale, originX, originY, view);
    DrawPolyline(dc, view, style, width, colour);
}

void DrawModelClosedPolyline(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF colour,
                             double scale, int originX, int originY) {
    CDPointList view;
    ModelToViewList(points, scale, originX, originY, view);
    DrawClosedPolyline(dc, view, style, width, colour);
}

void DrawPlacedPolyline(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF colour,
                        const CPlacementTurn& turn, double scale, int originX, int originY) {
    CDPointList view;
    ModelToViewRotatedList(points, scale, originX, originY, turn, view);
    DrawPolyline(dc, view, style, width, colour);
}

void FillPolygon(CDrawContext* dc, const CDPointList& points, int style, float width, COLORREF lineColour,
                 COLORREF fillColour) {
    if (!dc || points.empty()) return;
    switch (dc->GetKind()) {
    case DrawKind::Plain: FillPolygonGdi(*dc, points, style, width, lineColour, fillColour); break;
    case DrawKind::Smooth: FillPolygonSmooth(*dc, points, style, width, lineColour, fillColour); break;
    case DrawKind::Print:
    case DrawKind::PrintPreview: FillPolygonPrint(*dc, points, style, width, lineColour, fillColour); break;
    }
}

void FillModelPolygon(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF lineColour,
                      COLORREF fillColour, double scale, int originX, int originY) {
    CDPointList view;
    ModelToViewList(points, scale, originX, originY, view);
    FillPolygon(dc, view, style, width, lineColour, fillColour);
}

void FillPlacedPolygon(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF lineColour,
                       COLORREF fillColour, const CPlacementTurn& turn, double scale, int originX, int originY) {
    CDPointList view;
    ModelToViewRotatedList(points, scale, originX, originY, turn, view);
    FillPolygon(dc, view, style, width, lineColour, fillColour);
}

void FillContours(CDrawContext* dc, std::span<const CDPointList> contours, int style, float width,
                  COLORREF lineColour, COLORREF fillColour) {
    if (!dc) return;
    if (dc->GetKind() != DrawKind::Smooth) {
        for (const CDPointList& c : contours) FillPolygon(dc, c, style, width, lineColour, fillColour);
        return;
    }
    FillArea(*dc, contours, fillColour);
    for (const CDPointList& c : contours) DrawClosedPolyline(dc, c, style, width, lineColour);
}

void FillModelContours(CDrawContext* dc, std::span<const CPointList> contours, int style, float width,
                       COLORREF lineColour, COLORREF fillColour, double scale, int originX, int originY) {
    std::vector<CDPointList> view(contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i) ModelToViewList(contours[i], scale, originX, originY, view[i]);
    FillContours(dc, view, style, width, lineColour, fillColour);
}

CDPointList CirclePoints(CDPoint centre, double radius) {
    int step = radius < 10 ? 18 : radius < 20 ? 10 : 5;
    double cx = RoundToInt(centre.x), cy = RoundToInt(centre.y);
    CDPointList points;
    points.reserve(360 / step + 1);
    for (int a = 0; a <= 360; a += step) {
        double r = a * kPi / 180.0;
        points.emplace_back(cx + std::cos(r) * radius, cy + std::sin(r) * radius);
    }
    return points;
}

void DrawCircleOutline(CDrawContext* dc, CDPoint centre, double radius, int style, float width, COLORREF colour,
                       bool smooth) {
    if (!dc) return;
    bool old = dc->GetSmoothing();
    if (dc->GetKind() == DrawKind::Smooth && !smooth) dc->SetSmoothing(false);
    DrawPolyline(dc, CirclePoints(centre, radius), style, width, colour);
    dc->SetSmoothing(old);
}
