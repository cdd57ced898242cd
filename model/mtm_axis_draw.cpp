// Drawing and plotting a made-to-measure axis.
#include <algorithm>

#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_transforms.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/mark_settings.h"
#include "model/model_state.h"
#include "model/mtm_axis.h"
#include "model/piece_element.h"
#include "model/plot_helpers.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

void CGMTMAxis::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    if (!dc || size < 0 || size >= static_cast<int>(m_lines.size())) return;
    const std::vector<CPoint>& line = GetLine(size);
    const CPlacementTurn& turn = place.turn;
    CDPointList view;
    ModelToViewRotatedList(line, place.scale, place.origin.x, place.origin.y, turn, view);
    DrawPolyline(dc, view, PS_SOLID, 1.0f + CurveSettings().extraLineWidth, colour);
    if (line.size() == 2)
        for (const CPoint& p : line)
            DrawRoundDotRotated(dc, p.x, p.y, colour, turn, place.scale, place.origin.x, place.origin.y,
                                MarkSettings().pointDotRadius);
    // The listed points show on the lines that use them.
    const std::size_t n = std::min(m_points.size(), m_elements.size());
    for (std::size_t i = 0; i < n; ++i) {
        CGDPoint* p = m_points[i];
        CGPPrimitive* e = m_elements[i];
        if (!p || !e) continue;
        if (e->GetType() == kOutline || e->GetType() == kInnerOutline) {
            const auto* curve = dynamic_cast<const CGPCurve*>(e);
            if (const CGPCtrlPoint* cp = curve ? curve->FindCtrlPointByPoint(p) : nullptr)
                cp->DrawMarker(dc, size, turn, colour, place.scale, place.origin.x, place.origin.y);
        } else if (e->GetType() == kAssistantLine) {
            const auto* shown = dynamic_cast<const CGDCurve*>(e->GetDesignElement());
            if (const CGDCtrlPoint* cp = shown ? shown->FindCtrlPointAt(p) : nullptr)
                cp->DrawMark(dc, size, turn, colour, place.scale, place.origin);
        }
    }
}

void CGMTMAxis::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF colour) {
    if (!plot || size < 0 || size >= static_cast<int>(m_lines.size())) return;
    const std::vector<CPoint>& line = GetLine(size);
    if (ModelSettings().plotPass == 1 || line.size() < 2) return;
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
    plot->SetPenColor(1, colour);
    CPointList turned;
    RotatePointList(line, place.Centre().x, place.Centre().y, place.turn.sinA, place.turn.cosA, turned);
    PlotPointList(plot, turned, place.scale, place.origin.x, place.origin.y);
    const CGStyle* style = GetStyle();
    const double mark = (style ? style->GetUnitsPerMM() : 1) * (MarkSettings().plotPointSize / 10000.0);
    PlotPointMark(plot, turned.front(), mark, place.scale, place.origin.x, place.origin.y);
    PlotPointMark(plot, turned.back(), mark, place.scale, place.origin.x, place.origin.y);
}
