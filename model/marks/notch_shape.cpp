#include "model/marks/notch_shape.h"

#include <cmath>

#include "geometry/arcs.h"
#include "geometry/circles.h"
#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/plot_helpers.h"

CGPShapePoints CalcNotchShapePoints(CPoint base, CPoint tip, int width) {
    CGPShapePoints s(base, tip, base, base, base, base);
    const double dx = double(base.x) - tip.x;
    const double dy = double(base.y) - tip.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) return s;
    const double hx = width / 2.0 * dx / length;
    const double hy = width / 2.0 * dy / length;
    s.m_ptInnerA = {RoundToInt(tip.x - hy), RoundToInt(tip.y + hx)};
    s.m_ptInnerB = {RoundToInt(tip.x + hy), RoundToInt(tip.y - hx)};
    const CPoint d = base - tip;
    s.m_ptOuterA = s.m_ptInnerA + d;
    s.m_ptOuterB = s.m_ptInnerB + d;
    return s;
}

bool CalcNotchShapeToward(CPoint base, CPoint toward, int depth, int width, CGPShapePoints& out) {
    const double dx = double(toward.x) - base.x;
    const double dy = double(toward.y) - base.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        out = CGPShapePoints(base, base, base, base, base, base);
        return false;
    }
    const CPoint tip(base.x + RoundToInt(dx / length * depth), base.y + RoundToInt(dy / length * depth));
    out = CalcNotchShapePoints(base, tip, width);
    return true;
}

namespace {

// The U: two sides ending half a width above the tip and a half circle
// through the tip; at small output sizes a stroke or a single arc.
void UShapePolylines(const CGPShapePoints& s, int width, double scale, std::vector<CPointList>& out) {
    const double depth = std::hypot(double(s.m_ptTip.x) - s.m_ptBase.x, double(s.m_ptTip.y) - s.m_ptBase.y);
    const double half = width / 2.0;
    const int depthOut = RoundToInt(depth / scale);
    const int halfOut = RoundToInt(half / scale);
    CPointList arc;
    if (depthOut < halfOut && halfOut >= 2) {
        int cx = 0, cy = 0, r = 0;
        if (CircleFrom3Points(s.m_ptOuterB, s.m_ptTip, s.m_ptOuterA, cx, cy, r))
            ArcThrough3PointsToPolylineEx(s.m_ptOuterB, s.m_ptTip, s.m_ptOuterA, arc, 0.2 * scale);
        else
            arc = {s.m_ptOuterB, s.m_ptTip, s.m_ptOuterA};
        out.push_back(arc);
        return;
    }
    if (halfOut < 2 || depth == 0) {
        out.push_back({s.m_ptBase, s.m_ptTip});
        return;
    }
    const CPoint v(RoundToInt((s.m_ptOuterA.x - s.m_ptInnerA.x) * half / depth),
                   RoundToInt((s.m_ptOuterA.y - s.m_ptInnerA.y) * half / depth));
    const CPoint innerB = s.m_ptInnerB + v;
    const CPoint innerA = s.m_ptInnerA + v;
    ArcThrough3PointsToPolylineEx(innerB, s.m_ptTip, innerA, arc, 0.2 * scale);
    out.push_back(arc);
    out.push_back({s.m_ptOuterB, innerB});
    out.push_back({s.m_ptOuterA, innerA});
}

}  // namespace

void NotchShapePolylines(const CGPShapePoints& s, int kind, int width, double scale, std::vector<CPointList>& out) {
    out.clear();
    if (!(scale > 0)) scale = 1.0;
    switch (kind) {
    case kNotchT:
        out.push_back({s.m_ptBase, s.m_ptTip});
        out.push_back({s.m_ptInnerA, s.m_ptInnerB});
        break;
    case kNotchV: out.push_back({s.m_ptOuterB, s.m_ptTip, s.m_ptOuterA}); break;
    case kNotchU: UShapePolylines(s, width, scale, out); break;
    case kNotchI: out.push_back({s.m_ptBase, s.m_ptTip}); break;
    case kNotchBox: out.push_back({s.m_ptOuterB, s.m_ptInnerB, s.m_ptInnerA, s.m_ptOuterA}); break;
    default: break;
    }
}

void DrawNotchShape(CDrawContext* dc, const CGPShapePoints& shape, int kind, int width, int style, COLORREF colour,
                    double scale, int originX, int originY) {
    std::vector<CPointList> lines;
    NotchShapePolylines(shape, kind, width, scale, lines);
    const float pen = 1.0f + CurveSettings().extraLineWidth;
    for (const CPointList& line : lines) DrawModelPolyline(dc, line, style, pen, colour, scale, originX, originY);
}

void DrawNotchShapeRotated(CDrawContext* dc, const CGPShapePoints& shape, int kind, int width, int style,
                           COLORREF colour, int cx, int cy, double sinA, double cosA, double scale, int originX,
                           int originY) {
    DrawNotchShape(dc, RotateShape(shape, cx, cy, sinA, cosA), kind, width, style, colour, scale, originX, originY);
}

void PlotNotchShape(CPlotDC* plot, const CGPShapePoints& shape, int kind, int width, double scale, int originX,
                    int originY) {
    std::vector<CPointList> lines;
    NotchShapePolylines(shape, kind, width, scale, lines);
    for (const CPointList& line : lines) PlotPointList(plot, line, scale, originX, originY);
}

CGPShapePoints RotateShape(const CGPShapePoints& shape, int cx, int cy, double sinA, double cosA) {
    CPointList p = shape.Points();
    RotatePointList(p, cx, cy, sinA, cosA, p);
    return CGPShapePoints::FromPoints(p);
}

CGPShapePoints MirrorShape(const CGPShapePoints& shape, double a, double b, double c) {
    CPointList p = shape.Points();
    MirrorPointList(p, a, b, c, p);
    return CGPShapePoints::FromPoints(p);
}
