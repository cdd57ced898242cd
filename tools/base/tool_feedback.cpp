// The base feedback drawn over the style: the rubber band with what it
// caught, the highlight of the picked element or curve, the division points
// of the curve under the cursor, the mark of the pick, the preview of typed
// values and the tip texts next to the cursor.
#include <algorithm>
#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/locate.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_settings.h"

CDPoint CKRVTool::PointToViewD(CGPattern* pattern, CPoint p) const {
    if (pattern) {
        double x = 0, y = 0;
        pattern->PatternToViewD(p, x, y);
        return {x, y};
    }
    const CGStyle* style = GetStyle();
    if (!style) return {double(p.x), double(p.y)};
    double x = 0, y = 0;
    style->ModelToViewPtD(p, x, y);
    return {x, y};
}

CDPointList CKRVTool::ListToView(CGPattern* pattern, const CPointList& points) const {
    CDPointList out;
    out.reserve(points.size());
    for (CPoint p : points) out.push_back(PointToViewD(pattern, p));
    return out;
}

void CKRVTool::Draw(CDrawContext* dc) {
    if (!dc || !GetStyle()) return;
    DrawBandFeedback(dc);
    DrawPickFeedback(dc);
    DrawTipTexts(dc);
}

void CKRVTool::DrawMarkLine(CDrawContext* dc, CGPattern* pattern, const CPointList& points, COLORREF colour) const {
    if (points.size() < 2) return;
    CToolDrawing(GetStyle()).DrawPolyline(pattern, dc, points, 0, ToolSettings().lineThickness + 1.0f, colour);
}

void CKRVTool::DrawMarkDot(CDrawContext* dc, CGPattern* pattern, CPoint at, COLORREF colour) const {
    CToolDrawing(GetStyle()).DrawRoundDot(pattern, dc, at.x, at.y, colour, ToolSettings().pointHintSize1);
}

void CKRVTool::DrawMarkCross(CDrawContext* dc, CGPattern* pattern, CPoint at, COLORREF colour) const {
    CToolDrawing(GetStyle()).DrawDiagonalCross(pattern, dc, at.x, at.y, colour, ToolSettings().pointHintSize2);
}

void CKRVTool::DrawMarkTarget(CDrawContext* dc, CGPattern* pattern, CPoint at, COLORREF colour) const {
    const CToolSettings& settings = ToolSettings();
    CToolDrawing(GetStyle()).DrawTargetMark(pattern, dc, at.x, at.y, colour, settings.pointHintSize1,
                                            settings.pointHintSize2);
}

void CKRVTool::DrawBandFeedback(CDrawContext* dc) {
    if (!m_bRubberBand) return;
    CGStyle* style = GetStyle();
    const COLORREF mark = ToolSettings().operationMarkColor1;
    const int base = style->GetBaseSize();
    for (CGDPPrimitive* e : m_bandDesignElements) {
        CPointList list;
        if (e->GetType() == kDesignPoint) {
            DrawMarkDot(dc, e->GetOwnerPattern(), static_cast<CGDPoint*>(e)->GetPosition(base), mark);
            continue;
        }
        e->CalcPoints(base, list);
        DrawMarkLine(dc, e->GetOwnerPattern(), list, mark);
    }
    for (std::size_t i = 0; i < m_bandPieceElements.size(); ++i) {
        CGPPrimitive* e = m_bandPieceElements[i];
        const int size = i < m_bandPieceSizes.size() ? m_bandPieceSizes[i] : base;
        CPointList list;
        if (e->GetType() == kAssistantLine && e->GetDesignElement()) e->GetDesignElement()->CalcPoints(size, list);
        else e->GetPoints(size, list);
        DrawMarkLine(dc, e->GetPattern(), list, mark);
    }
    for (const CPickItem& span : m_bandSpans) {
        CGPattern* pattern = span.m_pPieceElement ? span.m_pPieceElement->GetPattern() : nullptr;
        DrawMarkLine(dc, pattern, span.m_polyline, mark);
    }
    const CRect r(std::min(m_ptBandStart.x, m_ptBandEnd.x), std::min(m_ptBandStart.y, m_ptBandEnd.y),
                  std::max(m_ptBandStart.x, m_ptBandEnd.x), std::max(m_ptBandStart.y, m_ptBandEnd.y));
    DrawClosedPolyline(dc,
                       {{double(r.left), double(r.top)}, {double(r.right), double(r.top)},
                        {double(r.right), double(r.bottom)}, {double(r.left), double(r.bottom)}},
                       0, ToolSettings().lineThickness + 1.0f, mark);
}

void CKRVTool::DrawPickFeedback(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    const CToolSettings& settings = ToolSettings();
    const CPickResult& pick = m_pickContext.m_pick;
    const COLORREF mark = settings.operationMarkColor1;
    CGPattern* pattern = pick.m_pPattern;
    const int kind = pick.m_nKind;
    if (kind == kPickDesignElement && pick.m_pElement) {
        CPointList list;
        if (pick.m_pElement->GetType() == kDesignPoint)
            list = {static_cast<CGDPoint*>(pick.m_pElement)->GetPosition(style->GetBaseSize())};
        else pick.m_pElement->CalcPoints(style->GetBaseSize(), list);
        if (list.size() == 1) DrawMarkDot(dc, pick.m_pElement->GetOwnerPattern(), list[0], mark);
        else DrawMarkLine(dc, pick.m_pElement->GetOwnerPattern(), list, mark);
    } else if (kind == kPickPieceElement && pick.m_pPieceElement) {
        CPointList list;
        CGPPrimitive* e = pick.m_pPieceElement;
        if (e->GetType() == kAssistantLine && e->GetDesignElement()) e->GetDesignElement()->CalcPoints(pick.m_nSize, list);
        else e->GetPoints(pick.m_nSize, list);
        if ((e->GetType() == kOutline || e->GetType() == kInnerOutline) && !list.empty()) list.push_back(list.front());
        DrawMarkLine(dc, pattern, list, mark);
    } else if (kind == kPickOnCurve || kind == kPickOnCurveRatio || kind == kPickDivision) {
        DrawMarkLine(dc, pattern, pick.m_item1.m_polyline, mark);
    }
    // Equal-division points of the curve under the cursor.
    if ((kind == kPickOnCurve || kind == kPickOnCurveRatio || kind == kPickDivision) &&
        (m_pickContext.m_nPickKinds & (kSnapDivisions | kSnapTargetDivisions)) && settings.divisionCount >= 2) {
        double length = 0;
        PolylineLengthD(pick.m_item1.m_polyline, length);
        if (length > 0) {
            for (int i = 1; i < settings.divisionCount; ++i) {
                CPoint at;
                if (PointAtPolylineLength(pick.m_item1.m_polyline, i * length / settings.divisionCount, &at, nullptr,
                                          nullptr, nullptr))
                    DrawMarkDot(dc, pattern, at, settings.operationMarkColor2);
            }
        }
    }
    const CPoint at = pick.m_pt;
    switch (kind) {
    case kPickFree:
        if (pick.m_pGuideLine1) DrawMarkDot(dc, pattern, at, mark);
        else DrawMarkCross(dc, pattern, at, mark);
        break;
    case kPickPoint:
    case kPickCrossing:
    case kPickDivision:
    case kPickPointOffset:
    case kPickCrossingOffset:
    case kPickDivisionOffset:
    case kPickGradePoint:
        DrawMarkTarget(dc, pattern, at, mark);
        break;
    case kPickOnCurve:
    case kPickOnCurveRatio: {
        DrawMarkTarget(dc, pattern, pick.m_ptRef, mark);
        if (pick.m_pGuideLine1) DrawMarkDot(dc, pattern, at, mark);
        else DrawMarkCross(dc, pattern, at, mark);
        if (kind == kPickOnCurve && !m_strTyped.empty()) {
            CPickResult preview = pick;
            if (ApplyTypedDistance(preview))
                DrawMarkCross(dc, pattern, preview.m_pt, settings.operationMarkColor2);
        }
        break;
    }
    default:
        break;
    }
    // A typed offset from a point.
    if ((kind == kPickPoint || kind == kPickCrossing || kind == kPickDivision) && !m_strTypedX.empty() &&
        !m_strTypedY.empty()) {
        const int upm = style->GetUnitsPerMM();
        const CPoint moved = pick.m_pt + CPoint(ParseToolLength(m_strTypedX, upm), ParseToolLength(m_strTypedY, upm));
        DrawMarkCross(dc, pattern, moved, mark);
    }
}

void CKRVTool::DrawTipTexts(CDrawContext* dc) {
    const CGStyle* style = GetStyle();
    if (!dc || !style || m_pickContext.m_tipTexts.empty()) return;
    const CToolSettings& settings = ToolSettings();
    LOGFONT font = dc->GetCurrentFont();
    font.lfHeight = settings.tipFontHeight;
    font.lfEscapement = 0;
    CSelectObject<LOGFONT> selectFont(*dc, font);
    const double step = std::abs(settings.tipFontHeight);
    double below = 20.0;
    const int oldMode = dc->SetBkMode(1);   // transparent
    for (const CToolTipText& tip : m_pickContext.m_tipTexts) {
        CDPoint anchor = PointToViewD(nullptr, CPoint(tip.m_x, tip.m_y));
        const int x = RoundToInt(anchor.x);
        const int y = RoundToInt(anchor.y + below);
        dc->SetTextColor(tip.m_bTyped ? settings.operationMarkColor1 : settings.sizeHintColor);
        dc->TextOut(x, y, tip.m_strText);
        if (tip.m_bTyped) {
            const CSize extent = dc->GetTextExtent(tip.m_strText);
            const double w = extent.cx + 6.0, t = extent.cy + 2.0;
            DrawClosedPolyline(dc, {{double(x), double(y)}, {x + w, double(y)}, {x + w, y + t}, {double(x), y + t}}, 0,
                               ToolSettings().lineThickness + 1.0f, settings.operationMarkColor1);
            below += step + 4.0;
        } else {
            below += step;
        }
    }
    dc->SetBkMode(oldMode);
}
