#include "tools/draw/set_square_tool.h"

#include <cmath>
#include <cstdlib>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

constexpr int kSetSquareCursor = 583;

double SquareGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The foot of p on the line through a along direction (dx, dy).
CPoint FootAlong(CPoint a, double dx, double dy, CPoint p) {
    const double n = dx * dx + dy * dy;
    if (n <= 0) return a;
    const double t = ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / n;
    return {RoundToInt(a.x + t * dx), RoundToInt(a.y + t * dy)};
}

// The whole polyline of the line a pick lies on.
CPointList WholeLineOf(const CPickResult& pick) {
    CPointList line;
    if (CGDPPrimitive* e = pick.m_item1.m_pDesignElement) e->CalcPoints(pick.m_nSize, line);
    else if (CGPPrimitive* p = pick.m_item1.m_pPieceElement) p->GetPoints(pick.m_nSize, line);
    return line;
}

}  // namespace

void CTSetsqure::Reset() {
    CKRVTool::Reset();
    m_pickBase1.Clear();
    m_pickBase2.Clear();
    m_pickStart.Clear();
    m_pickEnd.Clear();
    m_bStartOnBase = 0;
    m_nEndSnap = 0;
    m_bPerpendicular = 1;
    m_bLengthDialogOpen = 0;
    m_snapCurve.clear();
}

void CTSetsqure::MoveEnd(unsigned flags, CPoint point) {
    CGStyle* style = GetStyle();
    m_nEndSnap = 0;
    m_snapCurve.clear();
    const CPoint p = m_bLengthDialogOpen ? point : ViewToPoint(Frame(), point);
    const CPoint f = m_pickStart.m_pt;
    const double dx = double(m_ptBaseEnd.x) - m_ptBaseStart.x, dy = double(m_ptBaseEnd.y) - m_ptBaseStart.y;
    const CPoint onPerpendicular = FootAlong(f, -dy, dx, p);
    const CPoint onParallel = FootAlong(f, dx, dy, p);
    m_bPerpendicular = SquareGap(p, onParallel) >= SquareGap(p, onPerpendicular) ? 1 : 0;
    CPoint d = m_bPerpendicular ? onPerpendicular : onParallel;
    CPickResult& pick = m_pickContext.m_pick;
    if (!(flags & MK_CONTROL) && !m_bLengthDialogOpen && style) {
        const double t = GetSnapTolerance();
        const CPoint g = FootAlong(m_ptBaseStart, dx, dy, f);
        if (m_bPerpendicular && SquareGap(d, g) <= t && SquareGap(f, g) > 0.5 * style->GetUnitsPerMM()) {
            d = g;
            m_nEndSnap = 1;
        } else {
            m_pickContext.Reset();
            m_pickContext.SetPatternMode(Frame());
            m_pickContext.m_nPickSize = m_pickBase1.m_nSize;
            m_pickContext.m_nPickKinds = kSnapOnCurves;
            if (CKRVTool::OnMouseMove(flags, point) && pick.m_nKind == kPickOnCurve && f != d) {
                CPointList crossings;
                IntersectPolylines({f, d}, pick.m_item1.m_polyline, crossings);
                double best = t;
                for (CPoint c : crossings) {
                    if (SquareGap(c, d) <= best && c != f) {
                        best = SquareGap(c, d);
                        d = c;
                        m_nEndSnap = 2;
                        m_snapCurve = pick.m_item1.m_polyline;
                    }
                }
            }
        }
    }
    CPickResult end = pick;
    end.m_nKind = kPickFree;
    end.m_pPattern = Frame();
    end.m_nSize = m_pickBase1.m_nSize;
    end.m_pt = d;
    pick = end;
}

int CTSetsqure::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kSetSquareCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    CPickContext& ctx = m_pickContext;
    CPickResult& pick = ctx.m_pick;
    int result = 1;
    switch (m_nStep) {
    case 0:
        ctx.Reset();
        ctx.m_nPickKinds = 0xC6;
        result = CKRVTool::OnMouseMove(flags, point);
        if (pick.m_nKind == kPickOnCurve || pick.m_nKind == kPickOnCurveRatio) {
            // Only a straight two-point line is taken whole.
            CPointList line = WholeLineOf(pick);
            if (line.size() == 2) {
                pick.m_item1.m_polyline = line;
            } else {
                ctx.m_nPickKinds = 0xC2;
                result = CKRVTool::OnMouseMove(flags, point);
            }
        }
        break;
    case 1:
        ctx.Reset();
        ctx.SetPatternMode(Frame());
        ctx.m_nPickSize = m_pickBase1.m_nSize;
        ctx.m_nPickKinds = 0xC6;
        result = CKRVTool::OnMouseMove(flags, point);
        if (!result) {
            ctx.m_nPickKinds = kSnapArea;
            result = CKRVTool::OnMouseMove(flags, point);
        }
        m_ptBaseEnd = pick.m_pt;
        if (SquareGap(m_ptBaseStart, m_ptBaseEnd) < style->GetUnitsPerMM()) result = 0;
        break;
    case 2:
        if (m_bPositionDialogOpen) {
            pick.m_pt = point;
            pick.m_nKind = kPickFree;
            return 1;
        }
        m_bStartOnBase = 0;
        ctx.Reset();
        ctx.SetPatternMode(Frame());
        ctx.m_nPickSize = m_pickBase1.m_nSize;
        ctx.m_nPickKinds = 0xC6;
        result = CKRVTool::OnMouseMove(flags, point);
        if (!result) {
            const CPoint c = ViewToPoint(Frame(), point);
            CPoint nearest;
            double d = 0;
            if (NearestPointOnSegment(m_ptBaseStart, m_ptBaseEnd, GetSnapTolerance(), c, &nearest, &d)) {
                pick.Clear();
                pick.m_nKind = kPickFree;
                pick.m_pPattern = Frame();
                pick.m_nSize = m_pickBase1.m_nSize;
                pick.m_pt = nearest;
                m_bStartOnBase = 1;
                result = 1;
            } else {
                ctx.m_nPickKinds = kSnapArea;
                result = CKRVTool::OnMouseMove(flags | MK_CONTROL, point);
            }
        }
        break;
    default:
        MoveEnd(flags, point);
        result = 1;
        break;
    }
    if (m_nStep == 2 || m_nStep == 3) {
        ClearTipTexts();
        if (!m_strTyped.empty()) {
            const CPoint at = style->ViewToModel(point);
            AddTipText(at.x, at.y, CToolTipText(0, 0, " D=" + m_strTyped, 1));
        }
    }
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

int CTSetsqure::OnLButtonDown(unsigned flags, CPoint point) {
    if (!OnMouseMove(flags & ~MK_LBUTTON, point)) return 0;
    CGStyle* style = GetStyle();
    const int upm = style ? style->GetUnitsPerMM() : 10;
    CPickResult pick = m_pickContext.m_pick;
    switch (m_nStep) {
    case 0:
        if ((pick.m_nKind == kPickOnCurve || pick.m_nKind == kPickOnCurveRatio) &&
            pick.m_item1.m_polyline.size() == 2) {
            m_pickBase1 = pick;
            m_ptBaseStart = pick.m_item1.m_polyline.front();
            m_ptBaseEnd = pick.m_item1.m_polyline.back();
            // The line's own ends carry the base line per size.
            if (auto* curve = dynamic_cast<CGDCurve*>(pick.m_item1.m_pDesignElement);
                curve && curve->GetCtrlPointCount() == 2) {
                m_pickBase1.m_nKind = kPickPoint;
                m_pickBase1.m_pDesignPoint = curve->GetCtrlPointAt(0)->designPoint;
                m_pickBase2 = m_pickBase1;
                m_pickBase2.m_pDesignPoint = curve->GetCtrlPointAt(1)->designPoint;
            }
            m_nStep = 2;
            m_pickContext.Reset();
        } else if (CKRVTool::OnLButtonDown(flags, point)) {
            m_pickBase1 = m_pickContext.m_pick;
            m_ptBaseStart = m_ptBaseEnd = m_pickBase1.m_pt;
            m_nStep = 1;
            m_pickContext.Reset();
        }
        break;
    case 1:
        if (CKRVTool::OnLButtonDown(flags, point)) {
            m_ptBaseEnd = m_pickContext.m_pick.m_pt;
            m_pickBase2 = m_pickContext.m_pick;
            m_nStep = 2;
            m_pickContext.Reset();
        }
        break;
    case 2:
        if (m_bStartOnBase) {
            const CPoint nearer =
                SquareGap(pick.m_pt, m_ptBaseStart) <= SquareGap(pick.m_pt, m_ptBaseEnd) ? m_ptBaseStart : m_ptBaseEnd;
            const CPoint other = nearer == m_ptBaseStart ? m_ptBaseEnd : m_ptBaseStart;
            if (m_strTyped.empty()) {
                CPointPositionRequest request;
                request.unitsPerMM = upm;
                request.polyline = {m_ptBaseStart, m_ptBaseEnd};
                request.picked = pick.m_pt;
                request.reference = nearer;
                request.onMove = [this](CPoint p) { OnMouseMove(0, p); };
                m_bPositionDialogOpen = 1;
                const bool ok = m_pHost && m_pHost->RunToolDialog(request);
                m_bPositionDialogOpen = 0;
                if (!ok) {
                    Reset();
                    break;
                }
                pick.m_pt = m_pickContext.m_pick.m_pt;
            } else {
                const double d = std::abs(ParseToolLength(m_strTyped, upm));
                const double length = SquareGap(nearer, other);
                if (length > 0)
                    pick.m_pt = {RoundToInt(nearer.x + (double(other.x) - nearer.x) * d / length),
                                 RoundToInt(nearer.y + (double(other.y) - nearer.y) * d / length)};
                m_strTyped.clear();
            }
            pick.m_nKind = kPickFree;
            m_pickStart = m_pickEnd = pick;
            m_nStep = 3;
        } else if (CKRVTool::OnLButtonDown(flags, point)) {
            m_pickStart = m_pickEnd = m_pickContext.m_pick;
            m_nStep = 3;
            OnMouseMove(flags & ~MK_LBUTTON, point);
        }
        break;
    case 3: {
        m_pickEnd = pick;
        if (m_nEndSnap) {
            m_nStep = 4;
        } else {
            double g = 0;
            const CPoint f = m_pickStart.m_pt;
            if (m_strTyped.empty()) {
                if (pick.m_pt != f) {
                    CLengthRequest request;
                    request.unitsPerMM = upm;
                    request.length = RoundToInt(SquareGap(f, pick.m_pt));
                    const CPoint toward = pick.m_pt;
                    request.onEdit = [this, f, toward](int length) {
                        const double n = SquareGap(f, toward);
                        if (n <= 0) return;
                        m_pickEnd.m_pt = {RoundToInt(f.x + (double(toward.x) - f.x) * length / n),
                                          RoundToInt(f.y + (double(toward.y) - f.y) * length / n)};
                        if (m_pHost) m_pHost->InvalidateView();
                    };
                    m_bLengthDialogOpen = 1;
                    const bool ok = m_pHost && m_pHost->RunToolDialog(request);
                    m_bLengthDialogOpen = 0;
                    if (ok) g = std::abs(request.length);
                }
            } else {
                g = std::abs(ParseToolLength(m_strTyped, upm));
                if (g <= upm * 0.1) g = 0;
                m_strTyped.clear();
            }
            const double n = SquareGap(f, pick.m_pt);
            if (g > 0 && n > 0) {
                m_pickEnd.m_pt = {RoundToInt(f.x + (double(pick.m_pt.x) - f.x) * g / n),
                                  RoundToInt(f.y + (double(pick.m_pt.y) - f.y) * g / n)};
                m_nStep = 4;
            } else {
                // No length (cancelled, too short, or the end on the start): nothing is drawn.
                Reset();
                SetPrompt(kIdlePrompt);
                break;
            }
        }
        m_pickEnd.m_nKind = kPickFree;
        if (m_nStep == 4) {
            if (m_pickEnd.m_pt != m_pickStart.m_pt) EndOperation();
            else m_nStep = 3;   // an end on the start makes no line: the end is asked again
        }
        break;
    }
    default:
        break;
    }
    if (m_nStep == 2 && SquareGap(m_ptBaseStart, m_ptBaseEnd) < upm * 0.1) Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTSetsqure::OnLButtonUp(unsigned flags, CPoint point) {
    if (m_nStep != 1) return 1;
    if (!OnMouseMove(flags, point)) return 0;
    if (CKRVTool::OnLButtonDown(flags, point)) {
        m_ptBaseEnd = m_pickContext.m_pick.m_pt;
        m_pickBase2 = m_pickContext.m_pick;
        m_nStep = 2;
        m_pickContext.Reset();
    }
    return 1;
}

int CTSetsqure::ApplyTypedInput() {
    if ((m_nStep == 2 && m_bStartOnBase) || (m_nStep == 3 && m_nEndSnap == 0)) OnLButtonDown(0, m_ptCursor);
    CKRVTool::ApplyTypedInput();
    return 1;
}

void CTSetsqure::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTSetsqure::UndoStep() {
    if (m_nStep >= 3) {
        m_pickStart.Clear();
        m_bStartOnBase = 0;
        m_nEndSnap = 0;
        --m_nStep;
        if (m_pHost) m_pHost->InvalidateView();
        return 0;
    }
    Cancel();
    return 1;
}

CPoint CTSetsqure::BasePoint(const CPickResult& pick, CPoint fallback, int size) const {
    if ((pick.m_nKind == kPickPoint || pick.m_nKind == kPickGradePoint) && pick.m_pDesignPoint)
        return pick.m_pDesignPoint->GetPosition(size);
    return fallback;
}

void CTSetsqure::GradeLine(CGDPoint* start, CGDPoint* end) {
    CGStyle* style = GetStyle();
    const int s0 = m_pickBase1.m_nSize;
    const CPoint a0 = BasePoint(m_pickBase1, m_ptBaseStart, s0), b0 = BasePoint(m_pickBase2, m_ptBaseEnd, s0);
    const double base0 = SquareGap(a0, b0);
    if (base0 <= 0) return;
    const CPoint f0 = start->GetPosition(s0), e0 = end->GetPosition(s0);
    const double r = SquareGap(a0, f0) / base0;
    const double length = SquareGap(f0, e0);
    // The end's side of the base line, and of the perpendicular through the start.
    const double ux0 = (double(b0.x) - a0.x) / base0, uy0 = (double(b0.y) - a0.y) / base0;
    const double along = (double(e0.x) - f0.x) * ux0 + (double(e0.y) - f0.y) * uy0;
    const double across = -(double(e0.x) - f0.x) * uy0 + (double(e0.y) - f0.y) * ux0;
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        if (s == s0) continue;
        const CPoint a = BasePoint(m_pickBase1, m_ptBaseStart, s), b = BasePoint(m_pickBase2, m_ptBaseEnd, s);
        const double base = SquareGap(a, b);
        if (base <= 0) continue;
        const double ux = (double(b.x) - a.x) / base, uy = (double(b.y) - a.y) / base;
        CPoint f = start->GetPosition(s);
        if (m_bStartOnBase) {
            f = {RoundToInt(a.x + ux * r * base), RoundToInt(a.y + uy * r * base)};
            start->SetPosition(s, f);
        }
        CPoint e;
        if (m_nEndSnap == 1 && m_bPerpendicular) {
            e = FootAlong(a, ux, uy, f);
        } else {
            // The same length along the same direction relative to the base line.
            const double n = std::hypot(along, across);
            const double k = n > 0 ? length / n : 0.0;
            e = {RoundToInt(f.x + (along * ux - across * uy) * k), RoundToInt(f.y + (along * uy + across * ux) * k)};
        }
        end->SetPosition(s, e);
    }
}

void CTSetsqure::EndOperation() {
    CGStyle* style = GetStyle();
    if (!style) return;
    PushUndo();
    CGPattern* pattern = Frame();
    m_pickStart.m_pPattern = pattern;
    m_pickEnd.m_pPattern = pattern;
    const COLORREF colour = ToolSettings().currentLineColor;
    CGDPoint* f = m_pickStart.GetOrCreatePoint(style, colour);
    CGDPoint* e = m_pickEnd.GetOrCreatePoint(style, colour);
    if (pattern && f && e) GradeLine(f, e);
    AddDraftLine(style, pattern, {{f}, {e}}, false);
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTSetsqure::Draw(CDrawContext* dc) {
    if (!dc) return;
    const COLORREF mark = ToolSettings().operationMarkColor1;
    const CPickResult& pick = m_pickContext.m_pick;
    if (m_nStep == 0) {
        if (pick.m_item1.m_polyline.size() == 2) {
            DrawMarkLine(dc, pick.m_pPattern, pick.m_item1.m_polyline, mark);
            DrawTipTexts(dc);
        } else {
            CKRVTool::Draw(dc);
        }
        return;
    }
    DrawMarkLine(dc, Frame(), {m_ptBaseStart, m_ptBaseEnd}, mark);
    if (m_nStep == 3) {
        DrawMarkLine(dc, Frame(), {m_pickStart.m_pt, pick.m_pt}, mark);
        if (m_nEndSnap == 2) DrawMarkLine(dc, Frame(), m_snapCurve, mark);
        DrawTipTexts(dc);
    } else if (m_nStep == 2 && m_bStartOnBase) {
        const CPoint nearer =
            SquareGap(pick.m_pt, m_ptBaseStart) <= SquareGap(pick.m_pt, m_ptBaseEnd) ? m_ptBaseStart : m_ptBaseEnd;
        DrawMarkTarget(dc, Frame(), nearer, mark);
        DrawMarkCross(dc, Frame(), pick.m_pt, mark);
        DrawTipTexts(dc);
    } else {
        CKRVTool::Draw(dc);
    }
}
