// Drawing and plotting drill holes and button holes: the elements output
// their computed marks of a size, tools output single marks as previews.
// On a symmetric piece shown folded each mark is output mirrored as well.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/arcs.h"
#include "geometry/draw_primitives.h"
#include "geometry/lines.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/marks/button_hole.h"
#include "model/marks/hole_text_common.h"
#include "model/marks/drill_hole.h"
#include "model/model_state.h"
#include "platform/plot_dc.h"
#include "model/plot_helpers.h"

namespace {

// Chord tolerance of the round parts as a share of the radius: about five
// degrees a step.
const double kArcShare = 1.0 - std::cos(0.08726646259972222);
constexpr double kPlotMarkPenMM = 0.35;
constexpr double kPlotPatternMM = 3.0;

float ScreenPen() { return 1.0f + CurveSettings().extraLineWidth; }

// How each drill operation is marked: a circle of the hole's radius, a cross
// (its half size as a share of the radius), and bars through the centre
// (0 none, 1 the circle's radius, 2 the radius plus 3 mm), and the kind of
// drill record a cutting table receives (0: none, the knife or pen marks it).
struct DrillMark {
    bool circle;
    double crossShare;
    int bars;
    int cutterKind;
};
constexpr DrillMark kDrillMarks[] = {
    {true, 0.5, 0, 0},    // 0 "钻孔"
    {false, 1.0, 0, 0},   // 1 "只画"
    {true, 0.0, 1, 2},    // 2 "Drill M43"
    {true, 0.0, 2, 3},    // 3 "Drill M44"
    {true, 0.0, 2, 5},    // 4 "Drill M45"
};
constexpr int kDrillOperations = static_cast<int>(std::size(kDrillMarks));

void DrawBars(CDrawContext* dc, CDPoint v, double half, float width, COLORREF colour) {
    DrawPolyline(dc, {{v.x - half, v.y}, {v.x + half, v.y}}, PS_SOLID, width, colour);
    DrawPolyline(dc, {{v.x, v.y - half}, {v.x, v.y + half}}, PS_SOLID, width, colour);
}

CPointList PlotCircle(CPoint centre, int radius) {
    CPointList circle;
    CircleToPolyline(centre, centre + CPoint(radius, 0), circle, std::max(0.5, radius * kArcShare));
    if (!circle.empty()) circle.push_back(circle.front());
    return circle;
}

void PlotCross(CPlotDC* plot, CPoint p, int k) {
    plot->DoMoveTo(SatSub(p.x, k), p.y);
    plot->DoLineTo(SatAdd(p.x, k), p.y);
    plot->DoMoveTo(p.x, SatSub(p.y, k));
    plot->DoLineTo(p.x, SatAdd(p.y, k));
}

// ---- Button-hole outlines ----

// The straight polylines of each kind, as point numbers.
const std::vector<std::vector<int>> kButtonHoleLines[CGPButtonHoleShape::kKindCount] = {
    {{0, 2}, {1, 4}, {3, 5}},
    {{3, 2}, {2, 1}, {4, 2}},
    {{3, 5, 7, 8, 6, 4}, {1, 2}, {5, 6}},
    {{3, 2, 4}, {1, 2}, {5, 7}},
    {{3, 6}, {2, 1}, {4, 7}, {5, 8}},
    {{4, 6}, {2, 1}, {5, 7}},
    {{0, 1}},
    {{2, 3, 5, 4, 2}, {0, 1}},
    {},
};

CPointList ClosedCircle(CPoint centre, CPoint through, double tol) {
    CPointList circle;
    CircleToPolyline(centre, through, circle, tol);
    if (!circle.empty()) circle.push_back(circle.front());
    return circle;
}

// The eye opposite the button hole's far end: the arc through the two side
// points and the eye's point at radius w away from `away`.
CPointList Eye(CPoint centre, CPoint away, CPoint side1, CPoint side2, int w) {
    const double dx = double(centre.x) - away.x, dy = double(centre.y) - away.y;
    const double n = std::max(std::hypot(dx, dy), 1.0);
    const CPoint m = centre + CPoint(RoundToInt(w * dx / n), RoundToInt(w * dy / n));
    CPointList arc;
    ArcThrough3PointsToPolylineEx(side1, m, side2, arc, w * kArcShare);
    return arc;
}

// The round parts of a computed button hole in model units.
std::vector<CPointList> RoundParts(const CGPButtonHoleShape& s) {
    const auto& p = s.m_aPoints;
    const int w = s.m_nWidth;
    switch (s.m_nKind) {
    case 1:
    case 2:
    case 3:
    case 4: {
        const int inner = s.m_nKind == 2 ? s.m_nSizeC : s.m_nKind == 4 ? s.m_nSizeB : s.m_nSizeA;
        return {Eye(p[0], p[2], p[3], p[4], w), ClosedCircle(p[0], p[1], inner * kArcShare)};
    }
    case 5:
        return {Eye(p[0], p[3], p[4], p[5], w), ClosedCircle(p[0], p[1], s.m_nSizeB * kArcShare),
                Eye(p[3], p[0], p[6], p[7], w), ClosedCircle(p[3], p[2], s.m_nSizeB * kArcShare)};
    case 8:
        return {ClosedCircle(p[0], p[2], s.m_nLength * kArcShare), ClosedCircle(p[0], p[1], w * kArcShare)};
    default:
        return {};
    }
}

// Every polyline of the button hole turned by the placement, round parts
// first; a second set mirrored when asked.
std::vector<CPointList> ButtonHoleLines(const CGPButtonHoleShape& s, int cx, int cy, double sinA, double cosA,
                                        int mirrored, double a, double b, double c) {
    std::vector<CPointList> lines = RoundParts(s);
    if (s.m_nKind >= 0 && s.m_nKind < CGPButtonHoleShape::kKindCount) {
        for (const std::vector<int>& numbers : kButtonHoleLines[s.m_nKind]) {
            CPointList line;
            for (int i : numbers) line.push_back(s.m_aPoints[i]);
            lines.push_back(line);
        }
    }
    constexpr double kTiny = 2.2250738585072014e-308;
    if (std::fabs(sinA) > kTiny || std::fabs(cosA - 1.0) > kTiny)
        for (CPointList& line : lines) RotatePointList(line, cx, cy, sinA, cosA, line);
    std::erase_if(lines, [](const CPointList& line) { return line.empty(); });
    if (mirrored) {
        const std::size_t n = lines.size();
        for (std::size_t i = 0; i < n; ++i) {
            CPointList image;
            MirrorPointList(lines[i], a, b, c, image);
            lines.push_back(image);
        }
    }
    return lines;
}

void SelectPlotPen(CPlotDC* plot, COLORREF colour) {
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, kPlotPatternMM);
    plot->SetPenColor(1, colour);
}

}  // namespace

std::vector<CPointList> ButtonHoleShapeLines(const CGPButtonHoleShape& shape) {
    return ButtonHoleLines(shape, 0, 0, 0.0, 1.0, 0, 0.0, 0.0, 0.0);
}

// ---- Drill holes ----

void CGPDrill::DrawShape(CDrawContext* dc, COLORREF colour, CPoint centre, const CLineStyleRec& hole, int unitsPerMM,
                         double scale, int ox, int oy) {
    if (!dc || scale <= 0 || hole.m_nOperation < 0 || hole.m_nOperation >= kDrillOperations) return;
    const DrillMark& mark = kDrillMarks[hole.m_nOperation];
    const CDPoint v = ModelToViewPtD(centre, scale, ox, oy);
    const double radius = hole.m_nRadius;
    const double r = std::max(radius / scale, 2.0);
    const float width = ScreenPen();
    if (mark.circle) DrawCircleOutline(dc, v, r, PS_SOLID, width, colour, true);
    if (mark.crossShare > 0) {
        const int n = std::max(RoundToInt(radius * mark.crossShare / scale), 2);
        DrawCrossMark(dc, centre.x, centre.y, colour, scale, ox, oy, n, true);
    }
    if (mark.bars == 1) DrawBars(dc, v, r, width, colour);
    if (mark.bars == 2) DrawBars(dc, v, std::max((radius + 3.0 * unitsPerMM) / scale, 3.0), width, colour);
}

void CGPDrill::PlotShape(CPlotDC* plot, CPoint centre, const CLineStyleRec& hole, int unitsPerMM, double scale,
                         int ox, int oy) {
    if (!plot || scale <= 0 || hole.m_nOperation < 0 || hole.m_nOperation >= kDrillOperations) return;
    const CPoint p = ModelToViewPt(centre, scale, CPoint(ox, oy));
    const double radius = hole.m_nRadius;
    const double m = unitsPerMM / scale;   // plot units per millimetre
    const int rc = std::max(RoundToInt(radius / scale), RoundToInt(2 * m));
    const CModelSettings& settings = ModelSettings();
    if (settings.plotPass == 1) {
        // A cutting table makes the holes of its drill tools itself.
        const int cutterKind = kDrillMarks[hole.m_nOperation].cutterKind;
        if (plot->IsCutter() && cutterKind != 0) {
            plot->DrillAt(p.x, p.y, cutterKind, rc);
            return;
        }
        // The knife cuts drilled holes only; the other marks were drawn before.
        if (hole.m_nOperation != 0) return;
        plot->SetPenClipMode(1, 0, kPlotMarkPenMM, kPlotPatternMM);
        PlotPointList(plot, PlotCircle(p, rc), 1.0, 0, 0);
        return;
    }
    plot->SetPen(1, 0, kPlotMarkPenMM, kPlotPatternMM);
    switch (hole.m_nOperation) {
    case 0:
        if (settings.plotCutOutline) return;   // left to the cutting pass
        PlotPointList(plot, PlotCircle(p, rc), 1.0, 0, 0);
        PlotCross(plot, p, std::max(RoundToInt(radius / 2.0 / scale), RoundToInt(m)));
        return;
    case 1: PlotCross(plot, p, rc); return;
    case 2:
        PlotPointList(plot, PlotCircle(p, rc), 1.0, 0, 0);
        PlotCross(plot, p, rc);
        return;
    default:
        PlotPointList(plot, PlotCircle(p, rc), 1.0, 0, 0);
        PlotCross(plot, p, std::max(RoundToInt((radius + 3.0 * unitsPerMM) / scale), RoundToInt(3 * m)));
        return;
    }
}

void CGPDrill::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!Fresh(size)) return;
    double a = 0, b = 0, c = 0;
    const bool mirror = FoldedAxisCoef(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA,
                                       place.turn.cosA, a, b, c);
    for (CPoint q : m_aHoles[size]) {
        RotatePoint(q, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
        DrawShape(dc, colour, q, m_hole, UnitsPerMM(), place.scale, place.origin.x, place.origin.y);
        if (mirror)
            DrawShape(dc, colour, MirrorPoint(q.x, q.y, a, b, c), m_hole, UnitsPerMM(), place.scale, place.origin.x,
                      place.origin.y);
    }
}

void CGPDrill::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !Fresh(size)) return;
    SelectPlotPen(plot, colour);
    double a = 0, b = 0, c = 0;
    const bool mirror = FoldedAxisCoef(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA,
                                       place.turn.cosA, a, b, c);
    for (CPoint q : m_aHoles[size]) {
        RotatePoint(q, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA);
        PlotShape(plot, q, m_hole, UnitsPerMM(), place.scale, place.origin.x, place.origin.y);
        if (mirror)
            PlotShape(plot, MirrorPoint(q.x, q.y, a, b, c), m_hole, UnitsPerMM(), place.scale, place.origin.x,
                      place.origin.y);
    }
}

// ---- Button holes ----

void CGPButtonHole::DrawShape(const CGPButtonHoleShape& shape, CDrawContext* dc, COLORREF colour, int cx, int cy,
                              double sinA, double cosA, double scale, int ox, int oy, int mirrored, double a,
                              double b, double c) {
    if (!dc) return;
    for (const CPointList& line : ButtonHoleLines(shape, cx, cy, sinA, cosA, mirrored, a, b, c))
        DrawModelPolyline(dc, line, PS_SOLID, ScreenPen(), colour, scale, ox, oy);
}

void CGPButtonHole::PlotShape(const CGPButtonHoleShape& shape, CPlotDC* plot, int cx, int cy, double sinA,
                              double cosA, double scale, int ox, int oy, int mirrored, double a, double b, double c) {
    if (!plot) return;
    for (const CPointList& line : ButtonHoleLines(shape, cx, cy, sinA, cosA, mirrored, a, b, c))
        PlotPointList(plot, line, scale, ox, oy);
}

void CGPButtonHole::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!Fresh(size)) return;
    double a = 0, b = 0, c = 0;
    const int mirror = FoldedAxisCoef(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA,
                                      place.turn.cosA, a, b, c)
                           ? 1
                           : 0;
    for (const CGPButtonHoleShape& shape : m_aShapes[size])
        DrawShape(shape, dc, colour, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA,
                  place.scale, place.origin.x, place.origin.y, mirror, a, b, c);
}

void CGPButtonHole::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || !Fresh(size)) return;
    SelectPlotPen(plot, colour);
    double a = 0, b = 0, c = 0;
    const int mirror = FoldedAxisCoef(GetPattern(), size, place.turn.centreX, place.turn.centreY, place.turn.sinA,
                                      place.turn.cosA, a, b, c)
                           ? 1
                           : 0;
    for (const CGPButtonHoleShape& shape : m_aShapes[size])
        PlotShape(shape, plot, place.turn.centreX, place.turn.centreY, place.turn.sinA, place.turn.cosA, place.scale,
                  place.origin.x, place.origin.y, mirror, a, b, c);
}
