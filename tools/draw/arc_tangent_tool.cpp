#include "tools/draw/arc_tangent_tool.h"

#include <cmath>
#include <limits>

#include "geometry/polyline_distances.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/base/curve_part_builder.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/arc_tangent_geometry.h"

namespace {

constexpr int kArcTangentCursor = 692;

int ArcTangentGap(CPoint a, CPoint b) {
    return static_cast<int>(std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y)));
}

// The vertex of the polyline nearest to p (the first of equals); p itself
// for an empty polyline.
CPoint ArcTangentNearestVertex(const CPointList& polyline, CPoint p) {
    CPoint best = p;
    double bestGap = std::numeric_limits<double>::max();
    for (CPoint v : polyline) {
        const double g = std::hypot(double(v.x) - p.x, double(v.y) - p.y);
        if (g < bestGap) {
            bestGap = g;
            best = v;
        }
    }
    return best;
}

CGDCurve* ArcTangentCurveOf(const CPickResult& pick) {
    CGDPPrimitive* e = pick.m_item1.m_pDesignElement;
    if (!e && pick.m_item1.m_pPieceElement) e = pick.m_item1.m_pPieceElement->GetDesignElement();
    if (!e) e = pick.m_pElement;
    return e && e->GetType() == kDesignCurve ? static_cast<CGDCurve*>(e) : nullptr;
}

}  // namespace

void CTArcTangent::Reset() {
    CKRVTool::Reset();
    m_nFirstSize = -1;
    m_pFirstPattern = nullptr;
    m_pickFirst.Clear();
    for (int i = 0; i < 2; ++i) {
        m_arcPoints[i].clear();
        m_arcPolylines[i].clear();
    }
    m_tangent.clear();
}

void CTArcTangent::FindArcSegment(int size, CPoint at, CGDCurve* curve, CtrlPointList& points, CPointList& polyline) {
    points.clear();
    polyline.clear();
    if (!curve) return;
    int single = 0;
    if (curve->IsSingleSegment(single)) {
        if (single == kSegArc || single == kSegCircle) {
            curve->GetCtrlPoints(points);
            curve->CalcPoints(size, polyline);
        }
        return;
    }
    std::vector<int> kinds;
    std::vector<CtrlPointList> segments;
    std::vector<CPointList> polylines;
    CollectCurveSegments(size, curve, kinds, segments, polylines);
    int best = -1;
    double bestGap = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        const double g = PointPolylineDistance(at, polylines[i]);
        if (g < bestGap) {
            bestGap = g;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0 && (kinds[best] == kSegArc || kinds[best] == kSegCircle)) {
        points = segments[best];
        polyline = polylines[best];
    }
}

CPointList CTArcTangent::ArcPositions(const CtrlPointList& points) const {
    CPointList out;
    for (const CGDCtrlPoint* cp : points)
        if (cp && cp->designPoint) out.push_back(cp->designPoint->GetPosition(m_nFirstSize < 0 ? 0 : m_nFirstSize));
    return out;
}

CPoint CTArcTangent::PickPoint(const CPickResult& pick) const {
    if (pick.m_nKind == kPickPoint && pick.m_pDesignPoint)
        return pick.m_pDesignPoint->GetPosition(m_nFirstSize < 0 ? pick.m_nSize : m_nFirstSize);
    return pick.m_pt;
}

bool CTArcTangent::PointTangent(const CtrlPointList& arc, const CPickResult& pick) {
    m_tangent.clear();
    const CPointList positions = ArcPositions(arc);
    CTangentCircle circle;
    if (!TangentCircleOf(positions, circle)) return false;
    const bool full = !arc.empty() && arc.front()->kind == 8;
    std::vector<CTangentLine> kept;
    for (const CTangentLine& line : TangentsFromPoint(circle, PickPoint(pick)))
        if (IsOnTangentArc(positions, full, line.first)) kept.push_back(line);
    if (kept.empty()) return false;
    CTangentLine chosen = kept.front();
    if (kept.size() == 2) {
        const CPoint ref = m_pickFirst.m_pt;
        chosen = ArcTangentGap(kept[0].first, ref) < ArcTangentGap(kept[1].first, ref) ? kept[0] : kept[1];
    }
    // A point on the circle itself touches it at that point: no line.
    if (chosen.first == chosen.second) return false;
    m_tangent = {chosen.first, chosen.second};
    return true;
}

bool CTArcTangent::CircleTangent() {
    m_tangent.clear();
    const CPointList a = ArcPositions(m_arcPoints[0]), b = ArcPositions(m_arcPoints[1]);
    CTangentCircle c1, c2;
    if (!TangentCircleOf(a, c1) || !TangentCircleOf(b, c2)) return false;
    const bool full1 = m_arcPoints[0].front()->kind == 8, full2 = m_arcPoints[1].front()->kind == 8;
    const CPoint s1 = m_pickFirst.m_pt, s2 = m_pickContext.m_pick.m_pt;
    int bestSum = std::numeric_limits<int>::max();
    for (const CTangentLine& line : CommonTangents(c1, c2)) {
        if (!IsOnTangentArc(a, full1, line.first) || !IsOnTangentArc(b, full2, line.second)) continue;
        const int sum = ArcTangentGap(s1, line.first) + ArcTangentGap(s2, line.second);
        if (sum < bestSum) {
            bestSum = sum;
            m_tangent = {line.first, line.second};
        }
    }
    return !m_tangent.empty();
}

int CTArcTangent::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kArcTangentCursor);
    if (!GetStyle()) return 0;
    CPickContext& ctx = m_pickContext;
    ctx.Reset();
    if (m_nStep == 1) {
        ctx.m_nPickWhat = m_pFirstPattern ? kPickWhatPieces : kPickWhatDesign;
        ctx.m_pPickPattern = m_pFirstPattern;
    }
    const int result = CKRVTool::OnMouseMove(flags, point);
    m_tangent.clear();
    const CPickResult& pick = ctx.m_pick;
    const int kind = pick.m_nKind;
    const bool onLine = kind == kPickOnCurve || kind == kPickOnCurveRatio;
    if (m_nStep == 0) {
        m_arcPoints[0].clear();
        m_arcPolylines[0].clear();
        if (onLine) FindArcSegment(pick.m_nSize, pick.m_pt, ArcTangentCurveOf(pick), m_arcPoints[0], m_arcPolylines[0]);
    } else {
        m_arcPoints[1].clear();
        m_arcPolylines[1].clear();
        if (kind == kPickFree || kind == kPickPoint || kind == kPickCrossing) {
            if (m_arcPoints[0].size() == 3) PointTangent(m_arcPoints[0], pick);
        } else if (onLine) {
            FindArcSegment(m_nFirstSize, pick.m_pt, ArcTangentCurveOf(pick), m_arcPoints[1], m_arcPolylines[1]);
            if (m_arcPoints[0].size() == 3 && m_arcPoints[1].size() == 3) {
                if (!CircleTangent()) PointTangent(m_arcPoints[0], pick);
            } else if (m_arcPoints[0].empty() && m_arcPoints[1].size() == 3) {
                PointTangent(m_arcPoints[1], m_pickFirst);
            }
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTArcTangent::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (m_nStep == 0) {
        const CPickResult& pick = m_pickContext.m_pick;
        const bool onLine = pick.m_nKind == kPickOnCurve || pick.m_nKind == kPickOnCurveRatio;
        if (pick.m_nKind == kPickNone) return 1;
        if (onLine && m_arcPoints[0].empty() && !CKRVTool::OnLButtonDown(flags, point)) return 1;
        m_pickFirst = m_pickContext.m_pick;
        m_nFirstSize = m_pickFirst.m_nSize;
        m_pFirstPattern = m_pickFirst.m_pPattern;
        m_nStep = 1;
    } else if (m_tangent.size() == 2) {
        EndOperation();
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTArcTangent::OnLButtonUp(unsigned flags, CPoint point) {
    CKRVTool::OnLButtonUp(flags, point);
    return 1;
}

int CTArcTangent::OnRButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_RBUTTON, point);
    int result = 1;
    if (m_nStep == 0) result = CKRVTool::OnRButtonDown(flags, point);
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTArcTangent::OnRButtonUp(unsigned flags, CPoint point) {
    CKRVTool::OnRButtonUp(flags, point);
    return 1;
}

void CTArcTangent::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTArcTangent::UndoStep() {
    Cancel();
    return 1;
}

void CTArcTangent::EndOperation() {
    CGStyle* style = GetStyle();
    if (!style || m_tangent.size() != 2) {
        Reset();
        return;
    }
    PushUndo();
    CPointList ends = m_tangent;
    // The ends touch the arcs as drawn: each moves onto a vertex of its arc.
    for (int i = 0; i < 2; ++i) {
        const CPointList& arc = m_arcPolylines[i];
        if (m_arcPoints[i].size() != 3 || arc.empty()) continue;
        const bool first = PointPolylineDistance(ends.back(), arc) > PointPolylineDistance(ends.front(), arc);
        CPoint& end = first ? ends.front() : ends.back();
        end = ArcTangentNearestVertex(arc, end);
    }
    const CToolSettings& settings = ToolSettings();
    CCurvePartBuilder builder(style);
    CtrlPointOwnedList points;
    builder.MakeCtrlPoints(m_nFirstSize, m_pFirstPattern, ends, kSegStraight, points);
    std::unique_ptr<CGDCurve> curve = m_pFirstPattern
                                          ? std::make_unique<CGDCurve>(m_pFirstPattern, settings.currentLineColor, 1)
                                          : std::make_unique<CGDCurve>(style, settings.currentLineColor, 1);
    curve->SetCtrlPoints(std::move(points));
    curve->SetLineStyle(settings.currentLineType);
    curve->SetLineWidth(settings.currentLineWidth);
    curve->Recalc();
    CGDCurve* raw = curve.get();
    if (m_pFirstPattern) {
        m_pFirstPattern->AddDesignElement(std::move(curve));
        CGPPrimitive* line = m_pFirstPattern->AddElement(std::make_unique<CGPAssistantLine>(m_pFirstPattern, raw));
        m_pFirstPattern->AddSizeElement(-1, line);
    } else {
        style->AddDesignElement(std::move(curve));
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTArcTangent::Draw(CDrawContext* dc) {
    if (m_bPositionDialogOpen || m_nStep == 1) CKRVTool::Draw(dc);
    if (!dc) return;
    const COLORREF red = RGB(255, 0, 0);
    const CPickResult& pick = m_pickContext.m_pick;
    CGPattern* frame = m_nStep == 0 ? pick.m_pPattern : m_pFirstPattern;
    if (m_nStep == 0) {
        if (pick.m_nKind == kPickPoint) DrawMarkDot(dc, frame, PickPoint(pick), red);
        else if (pick.m_nKind == kPickCrossing || pick.m_nKind == kPickDivision) DrawMarkDot(dc, frame, pick.m_pt, red);
        else if (m_arcPolylines[0].size() > 1) DrawMarkLine(dc, frame, m_arcPolylines[0], red);
        return;
    }
    if (m_pickFirst.m_nKind == kPickFree || m_pickFirst.m_nKind == kPickPoint)
        DrawMarkDot(dc, frame, PickPoint(m_pickFirst), red);
    if (pick.m_nKind == kPickPoint || pick.m_nKind == kPickCrossing) DrawMarkDot(dc, frame, PickPoint(pick), red);
    for (const CPointList& arc : m_arcPolylines)
        if (arc.size() > 1) DrawMarkLine(dc, frame, arc, red);
    if (m_tangent.size() == 2) DrawMarkLine(dc, frame, m_tangent, red);
    else if (m_arcPoints[0].empty() && m_arcPoints[1].empty())
        DrawMarkLine(dc, frame, {PickPoint(m_pickFirst), pick.m_pt}, red);
}
