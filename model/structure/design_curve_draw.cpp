// How a structure curve draws and plots itself: its plain polyline, its
// decorated stitch line or its separate pieces, and in the full placed form
// the marks of its control points and tangent lines.
#include <algorithm>

#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "model/structure/design_curve.h"
#include "model/structure/structure_settings.h"
#include "model/style.h"
#include "model/plot_helpers.h"

namespace {

bool IsPiecesStyle(int penStyle) { return penStyle >= kPenDashes && penStyle <= kPenMotif; }
bool IsPlainStyle(int penStyle) { return penStyle >= 0 && penStyle <= 3; }

CDPointList ToView(const CPointList& points, double scale, CPoint origin) {
    CDPointList out;
    ModelToViewList(points, scale, origin.x, origin.y, out);
    return out;
}

}  // namespace

float CGDCurve::DrawWidth() const { return m_penWidth + CurveSettings().extraLineWidth; }

void CGDCurve::MakeViewCache(int size, double scale, CPoint origin) {
    if (m_viewCacheValid && m_viewScale == scale && m_viewOrigin == origin) return;
    CPointList points;
    CalcPoints(size, points);
    m_viewPoints = ToView(points, scale, origin);
    m_viewDecorated = ToView(m_decorated[size], scale, origin);
    m_viewStored = ToView(m_storedPolyline, scale, origin);
    ResizeCaches();
    std::vector<CDPointList>& pieces = m_viewPieces[size];
    pieces.clear();
    for (const CPointList& piece : m_pieces[size])
        if (!piece.empty()) pieces.push_back(ToView(piece, scale, origin));
    m_viewCacheValid = 1;
    m_viewScale = scale;
    m_viewOrigin = origin;
}

void CGDCurve::DrawAt(int size, CDrawContext* dc, double scale, CPoint origin) {
    if (!IsVisible() || size < 0 || size >= GetSizeCount()) return;
    CPointList points, decorated;
    CalcPoints(size, points);
    GetDecoratedPoints(size, decorated);
    const CGStyle* style = GetStyle();
    const float width = DrawWidth();
    if (style && size == style->GetBaseSize()) {
        MakeViewCache(size, scale, origin);
        if (IsPiecesStyle(m_penStyle)) {
            for (const CDPointList& piece : m_viewPieces[size]) DrawPolyline(dc, piece, 0, width, GetColor());
            return;
        }
        if (StructureSettings().showStoredPolylines)
            DrawPolyline(dc, m_viewStored, 0, width, StructureSettings().storedPolylineColour);
        DrawPolyline(dc, m_decorKind == kDecorNone ? m_viewPoints : m_viewDecorated, m_penStyle, width, GetColor());
        return;
    }
    if (IsPlainStyle(m_penStyle)) {
        DrawModelPolyline(dc, m_decorKind == kDecorNone ? points : decorated, m_penStyle, width, GetColor(), scale,
                          origin.x, origin.y);
    } else if (IsPiecesStyle(m_penStyle)) {
        for (const CPointList& piece : m_pieces[size])
            DrawModelPolyline(dc, piece, 0, width, GetColor(), scale, origin.x, origin.y);
    }
}

void CGDCurve::DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) {
    if (size < 0 || size >= GetSizeCount()) return;
    CPointList points, decorated;
    CalcPoints(size, points);
    GetDecoratedPoints(size, decorated);
    const float width = DrawWidth();
    if (IsPlainStyle(m_penStyle)) {
        DrawPlacedPolyline(dc, m_decorKind == kDecorNone ? points : decorated, m_penStyle, width, colour, place.turn,
                           place.scale, place.origin.x, place.origin.y);
    } else if (IsPiecesStyle(m_penStyle)) {
        for (const CPointList& piece : m_pieces[size])
            DrawPlacedPolyline(dc, piece, 0, width, colour, place.turn, place.scale, place.origin.x, place.origin.y);
    }
}

void CGDCurve::DrawPlacedFull(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) {
    if (size < 0 || size >= GetSizeCount()) return;
    CPointList points, decorated;
    CalcPoints(size, points);
    GetDecoratedPoints(size, decorated);
    const float width = DrawWidth();
    DrawPlacedPolyline(dc, points, m_penStyle, width, colour, place.turn, place.scale, place.origin.x, place.origin.y);
    if (IsPiecesStyle(m_penStyle)) {
        for (const CPointList& piece : m_pieces[size])
            DrawPlacedPolyline(dc, piece, 0, width, colour, place.turn, place.scale, place.origin.x, place.origin.y);
    } else if (m_decorKind != kDecorNone) {
        DrawPlacedPolyline(dc, decorated, m_penStyle, width, colour, place.turn, place.scale, place.origin.x,
                           place.origin.y);
    }
    const CCurveSettings& s = CurveSettings();
    const int dot = StructureSettings().pointDotRadius;
    for (const auto& cp : m_ctrlPoints) {
        if (!cp->designPoint) continue;
        const CPoint p = cp->designPoint->GetPosition(size);
        if (cp->kind == 1)
            DrawSquareDot(dc, p.x, p.y, colour, place.turn, place.scale, place.origin.x, place.origin.y,
                          s.squareMarkerSize);
        else
            DrawRoundDotRotated(dc, p.x, p.y, colour, place.turn, place.scale, place.origin.x, place.origin.y, dot);
        for (const CGDPoint* t : {cp->startTangentPoint, cp->endTangentPoint}) {
            if (!t) continue;
            const CPoint q = t->GetPosition(size);
            DrawPlacedPolyline(dc, {p, q}, m_penStyle == 0 ? PS_DOT : 0, width, colour, place.turn, place.scale,
                               place.origin.x, place.origin.y);
            DrawRoundDotRotated(dc, q.x, q.y, colour, place.turn, place.scale, place.origin.x, place.origin.y, dot);
        }
    }
}

void CGDCurve::PlotAt(int size, CPlotDC* plot, double scale, CPoint origin) {
    if (!IsVisible() || !plot || size < 0 || size >= GetSizeCount()) return;
    const CModelSettings& m = ModelSettings();
    const int lineType = IsPiecesStyle(m_penStyle) ? 0 : m_penStyle;
    double pattern = 3.0;
    if (m_penStyle == 1) pattern = m.plotDashLength / 10000.0;
    else if (m_penStyle == 2) pattern = m.plotDashLength2 / 10000.0;
    else if (m_penStyle == 3) pattern = m.plotDashLength3 / 10000.0;
    pattern = std::max(pattern, 1.0);
    plot->SetPen(1, lineType, m.plotLineWidth / 10000.0 * m_penWidth, pattern);
    plot->SetPenColor(1, GetColor());
    // Plotting uses the caches as they stand.
    if (m_decorKind != kDecorNone) {
        PlotPointList(plot, m_decorated[size], scale, origin.x, origin.y);
    } else if (IsPiecesStyle(m_penStyle)) {
        for (const CPointList& piece : m_pieces[size]) PlotPointList(plot, piece, scale, origin.x, origin.y);
    } else {
        PlotPointList(plot, m_points[size], scale, origin.x, origin.y);
    }
}
