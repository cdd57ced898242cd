// Snapping to the elements of pieces in the work area (positions in the
// piece's own coordinates, the cursor mapped through its placement), and
// the rubber band that collects the elements it touches.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/structure/guide_line.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/base/krv_tool.h"
#include "tools/base/snap_helpers.h"
#include "tools/base/tool_settings.h"

namespace {

bool PointInBand(CPoint p, const CRect& r) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// A segment with an end inside the band or crossing one of its edges.
bool BandSegmentMeets(CPoint a, CPoint b, const CRect& r) {
    if (PointInBand(a, r) || PointInBand(b, r)) return true;
    const CPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (int i = 0; i < 4; ++i) {
        CPoint at;
        const int kind = IntersectSegments(a, b, corners[i], corners[(i + 1) % 4], at);
        if (kind == 1 || kind == 4 || kind == 5) return true;
    }
    return false;
}

bool BandPolylineMeets(const CPointList& list, const CRect& r) {
    if (list.size() == 1) return PointInBand(list[0], r);
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (BandSegmentMeets(list[i], list[i + 1], r)) return true;
    return false;
}

// The nearer end of a polyline from the picked point (the first on a tie).
void PieceReference(int upm, const CPointList& polyline, CPickResult& pick) {
    double total = 0;
    const double headLength = PolylineHeadLength(upm, polyline, pick.m_pt, total);
    const bool forward = headLength <= total - headLength;
    pick.m_bForward = forward ? 1 : 0;
    pick.m_nDistance = RoundToInt(forward ? headLength : total - headLength);
    pick.m_ptRef = forward ? polyline.front() : polyline.back();
}

}  // namespace

void CKRVTool::BeginRubberBand(CPoint point) {
    m_bRubberBand = 1;
    m_ptBandStart = m_ptBandEnd = point;
}

void CKRVTool::EndRubberBand() { m_bRubberBand = 0; }

int CKRVTool::SnapToPatterns(CPoint point) {
    CGStyle* style = GetStyle();
    const CToolSettings& settings = ToolSettings();
    if (!style || !settings.showPieces) return 0;
    CPickContext& ctx = m_pickContext;
    CPickResult& pick = ctx.m_pick;
    const unsigned kinds = ctx.m_nPickKinds;
    const double tol = GetSnapTolerance();
    const int r = RoundToInt(tol);
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    double best = tol + 1.0;

    auto visit = [&](CGPattern* p, int s) -> bool {
        const CGSizeItem* item = style->GetSize(s);
        if (!item || !item->IsShown()) return false;
        const CPoint q = p->ViewToPattern(point);
        CRect rect = p->GetSizeBoundRect(s);
        rect.NormalizeRect();
        if (q.x < rect.left - r || q.x > rect.right + r || q.y < rect.top - r || q.y > rect.bottom + r) return false;
        bool found = false;
        auto start = [&](int kind, CPoint at) {
            pick.Clear();
            pick.m_nKind = kind;
            pick.m_pPattern = p;
            pick.m_nSize = s;
            pick.m_pt = at;
            found = true;
        };
        const bool wantGrade = settings.showGradePoints && (kinds & 0x5000);
        const bool wantPlain = settings.showNonGradePoints && (kinds & 0xA000);
        if ((kinds & 0xF000) && (wantGrade || wantPlain)) {
            int mask = 0;
            if (kinds & 0x3000) mask |= ctx.m_nPieceTypes & (kOutline | kInnerOutline);
            if (kinds & 0xC000) mask |= ctx.m_nPieceTypes & kAssistantLine;
            CGDCtrlPoint* dc = nullptr;
            CGPCtrlPoint* pc = nullptr;
            CGPPrimitive* e = nullptr;
            double d = 0;
            if (mask && p->HitTest(s, mask, q, tol, wantGrade, wantPlain, dc, pc, e, d) && d < best) {
                CGDPoint* dp = pc ? pc->m_pPoint : dc ? dc->designPoint : nullptr;
                if (dp) {
                    best = d;
                    start(kPickGradePoint, dp->GetPosition(s));
                    pick.m_pDesignPoint = dp;
                    pick.m_pElement = dp;
                    pick.m_pPieceElement = e;
                    pick.m_link.m_pPieceCtrlPoint = pc;
                    pick.m_link.m_pDesignCtrlPoint = dc;
                    pick.m_link.m_pPieceElement = e;
                    pick.m_link.m_nSize = s;
                }
            }
        }
        if (!found && (kinds & (kSnapPoints | kSnapOnCurves | kSnapCrossings | kSnapDivisions))) {
            if (kinds & kSnapPoints) {
                CGDPPrimitive* dpe = nullptr;
                CGPPrimitive* e = nullptr;
                double d = 0;
                if (p->FindNearestDesignPoint(s, q, tol, 1003, dpe, e, d) && d < best && dpe &&
                    dpe->GetType() == kDesignPoint) {
                    auto* dp = static_cast<CGDPoint*>(dpe);
                    best = d;
                    start(kPickPoint, dp->GetPosition(s));
                    pick.m_ptRef = pick.m_pt;
                    pick.m_pDesignPoint = dp;
                    pick.m_pElement = dp;
                    pick.m_pPieceElement = e;
                }
            }
            if (kinds & kSnapCrossings) {
                CPoint at;
                double d = 0;
                CGPPrimitive* e1 = nullptr;
                CGPPrimitive* e2 = nullptr;
                if (p->FindNearestIntersection(s, q, tol, at, d, e1, e2) && d < best) {
                    best = d;
                    start(kPickCrossing, at);
                    for (auto [item, e] : {std::pair{&pick.m_item1, e1}, std::pair{&pick.m_item2, e2}}) {
                        if (e && e->GetType() == kAssistantLine) item->m_pDesignElement = e->GetDesignElement();
                        else item->m_pPieceElement = e;
                    }
                    pick.m_pPieceElement = e1 && e1->GetType() == kAssistantLine ? e1 : e2;
                }
            }
            if (!found && (kinds & (kSnapOnCurves | kSnapDivisions))) {
                int mask = ctx.m_nPieceTypes & (kOutline | kInnerOutline | kAssistantLine);
                if (!mask) mask = kOutline | kInnerOutline | kAssistantLine;
                CGPPrimitive* e = nullptr;
                CPoint hit;
                double d = 0;
                if (p->FindNearestElementPoint(s, q, tol, mask, e, hit, d) && e && d < best) {
                    CPointList polyline;
                    CGDPPrimitive* curve = e->GetType() == kAssistantLine ? e->GetDesignElement() : nullptr;
                    if (curve) curve->CalcPoints(s, polyline);
                    else e->GetPoints(s, polyline);
                    if (polyline.size() >= 2) {
                        const double before = best;
                        best = d;
                        start(kPickOnCurve, hit);
                        pick.m_pPieceElement = e;
                        pick.m_item1.m_pDesignElement = curve;
                        pick.m_item1.m_pPieceElement = e;
                        pick.m_item1.m_polyline = polyline;
                        PieceReference(upm, polyline, pick);
                        CPoint div;
                        double dd = 0;
                        if ((kinds & kSnapDivisions) &&
                            SnapToEqualParts(q, polyline, settings.divisionCount, tol, div, dd) && dd < before) {
                            pick.m_nKind = kPickDivision;
                            pick.m_pt = div;
                            best = dd;
                        } else if (!(kinds & kSnapOnCurves)) {
                            found = false;
                            pick.Clear();
                            best = before;
                        }
                    }
                }
            }
        }
        if (!found && (kinds & kSnapPieceElements)) {
            CGPPrimitive* e = nullptr;
            void* detail = nullptr;
            double d = 0;
            if (p->FindNearestElement(s, q, tol, static_cast<int>(ctx.m_nPieceTypes), e, detail, d) && e && d < best) {
                const bool outline = e->GetType() == kOutline || e->GetType() == kInnerOutline;
                if (!(outline && (kinds & kSnapBandSpans))) {
                    best = d;
                    start(kPickPieceElement, q);
                    pick.m_pPieceElement = e;
                }
            }
        }
        return found;
    };

    std::vector<CGPattern*> patterns;
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (!p || !p->IsInWorkArea() || p->IsLinkedTwin()) continue;
        if (ctx.m_pPickPattern && p != ctx.m_pPickPattern) continue;
        patterns.push_back(p);
    }
    bool found = false;
    if (ctx.m_nPickSize == -1 || ctx.m_nPickSize == base)
        for (CGPattern* p : patterns) found = visit(p, base) || found;
    if (!found) {
        for (CGPattern* p : patterns) {
            for (int s = 0; s < style->GetSizeCount(); ++s) {
                if (s == base || (ctx.m_nPickSize != -1 && ctx.m_nPickSize != s)) continue;
                found = visit(p, s) || found;
            }
        }
    }
    return found ? 1 : 0;
}

int CKRVTool::CollectDesignElementsInRect() {
    CGStyle* style = GetStyle();
    if (!style || !ToolSettings().showDesignLines) return 0;
    const CRect band = RectFrom2Points(style->ViewToModel(m_ptBandStart), style->ViewToModel(m_ptBandEnd));
    const int base = style->GetBaseSize();
    for (int i = 0; i < style->GetDesignElementCount(); ++i) {
        CGDPPrimitive* e = style->GetDesignElementAt(i);
        const int type = e->GetType();
        if (!(type & static_cast<int>(m_pickContext.m_nDesignTypes))) continue;
        if (type == kDesignGuideLine) {
            CPoint a, b;
            static_cast<CGDGuideLine*>(e)->GetEnds(a, b);
            if (BandSegmentMeets(a, b, band)) m_bandDesignElements.push_back(e);
            continue;
        }
        if (!e->IsVisible()) continue;
        CRect rect = e->GetBoundRect(base);
        rect.NormalizeRect();
        if (rect.right < band.left || rect.left > band.right || rect.bottom < band.top || rect.top > band.bottom)
            continue;
        bool caught = false;
        if (type == kDesignPoint) {
            caught = PointInBand(static_cast<CGDPoint*>(e)->GetPosition(base), band);
        } else if (type == kDesignCurve) {
            CPointList list;
            e->CalcPoints(base, list);
            caught = BandPolylineMeets(list, band);
        } else if (type == kDesignText) {
            const CPointList box = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                                    {rect.left, rect.bottom}, {rect.left, rect.top}};
            caught = BandPolylineMeets(box, band);
        }
        if (caught) m_bandDesignElements.push_back(e);
    }
    return m_bandDesignElements.empty() ? 0 : 1;
}

int CKRVTool::CollectPatternElementsInRect() {
    CGStyle* style = GetStyle();
    if (!style || !ToolSettings().showPieces) return 0;
    const CRect band = RectFrom2Points(m_ptBandStart, m_ptBandEnd);
    ForEachBandPatternSize(style, m_pickContext, [&](CGPattern* p, int s) {
            for (CGPPrimitive* e : p->GetSizeElements(s)) {
                const int type = e->GetType();
                if (!(type & static_cast<int>(m_pickContext.m_nPieceTypes))) continue;
                if (std::find(m_bandPieceElements.begin(), m_bandPieceElements.end(), e) != m_bandPieceElements.end())
                    continue;
                bool caught = false;
                CPointList list;
                if (type == kAssistantLine && CGPattern::IsElementVisible(e) && e->GetDesignElement()) {
                    e->GetDesignElement()->CalcPoints(s, list);
                } else if (type == kPiecePoint) {
                    e->GetPoints(s, list);
                    if (list.size() > 1) list.resize(1);
                } else {
                    continue;
                }
                for (CPoint& q : list) q = p->PatternToView(q);
                caught = BandPolylineMeets(list, band);
                if (caught) {
                    m_bandPieceElements.push_back(e);
                    m_bandPieceSizes.push_back(s);
                }
            }
    });
    return m_bandPieceElements.empty() ? 0 : 1;
}

int CKRVTool::CollectSpansInRect() {
    CGStyle* style = GetStyle();
    if (!style || !ToolSettings().showPieces) return 0;
    const CRect band = RectFrom2Points(m_ptBandStart, m_ptBandEnd);
    // Each outline is collected as one span over its whole polyline.
    ForEachBandPatternSize(style, m_pickContext, [&](CGPattern* p, int s) {
            for (CGPPrimitive* e : p->GetSizeElements(s)) {
                if (e->GetType() != kOutline && e->GetType() != kInnerOutline) continue;
                CPickItem span;
                span.m_pPieceElement = e;
                e->GetPoints(s, span.m_polyline);
                if (span.m_polyline.size() < 2) continue;
                CPointList view = span.m_polyline;
                view.push_back(view.front());
                for (CPoint& q : view) q = p->PatternToView(q);
                if (!BandPolylineMeets(view, band)) continue;
                m_bandSpans.push_back(std::move(span));
                m_bandSpanSizes.push_back(s);
            }
    });
    return m_bandSpans.empty() ? 0 : 1;
}
