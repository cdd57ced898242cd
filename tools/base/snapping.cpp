// Cursor snapping of the tool base: the mouse-move driver and the searches
// over the structure drawing, in their fixed order. Every search uses the
// grab radius times the view scale as tolerance; a candidate replaces the
// one found so far only when it is strictly nearer, so that on equal
// distance the earlier search wins.
#include <cmath>
#include <limits>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/structure/guide_line.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/base/krv_tool.h"
#include "tools/base/snap_helpers.h"
#include "tools/base/snap_index.h"
#include "tools/base/tool_settings.h"

namespace {

CRect SnapBoxAround(CPoint p, double tolerance) {
    const int r = RoundToInt(tolerance) + 1;
    return {p.x - r, p.y - r, p.x + r, p.y + r};
}

double PointGap(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

CGDCurve* AsDesignCurve(CGDPPrimitive* e) {
    return e && e->GetType() == kDesignCurve ? static_cast<CGDCurve*>(e) : nullptr;
}

// The reference end of a point on a curve by the normal rule: the nearer
// end along the polyline (the first on a tie) with its control point.
void ApplyNormalReference(int upm, int size, CGDCurve* curve, const CPointList& polyline, CPickResult& pick,
                          bool storeDesignPoint) {
    double total = 0;
    const double headLength = PolylineHeadLength(upm, polyline, pick.m_pt, total);
    const double tail = total - headLength;
    CGDPoint* end = nullptr;
    if (curve && curve->GetCtrlPointCount() > 0) {
        CGDCtrlPoint* cp = curve->GetCtrlPointAt(headLength <= tail ? 0 : curve->GetCtrlPointCount() - 1);
        end = cp ? cp->designPoint : nullptr;
    }
    if (headLength <= tail) {
        pick.m_bForward = 1;
        pick.m_nDistance = RoundToInt(headLength);
        pick.m_ptRef = end ? end->GetPosition(size) : polyline.front();
    } else {
        pick.m_bForward = 0;
        pick.m_nDistance = RoundToInt(tail);
        pick.m_ptRef = end ? end->GetPosition(size) : polyline.back();
    }
    if (storeDesignPoint) pick.m_pDesignPoint = end;
}

}  // namespace

int CKRVTool::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!m_bSnapOn) return 1;
    CGStyle* style = GetStyle();
    CPickResult& pick = m_pickContext.m_pick;
    if (m_bRubberBand) {
        m_ptBandEnd = point;
        m_bandDesignElements.clear();
        m_bandPieceElements.clear();
        m_bandPieceSizes.clear();
        m_bandSpans.clear();
        m_bandSpanSizes.clear();
        int found = 0;
        if (m_pickContext.m_nPickWhat & kPickWhatDesign) found = CollectDesignElementsInRect();
        if (!found && (m_pickContext.m_nPickWhat & kPickWhatPieces) && (m_pickContext.m_nPickKinds & kSnapBandSpans))
            found = CollectSpansInRect();
        if (!found && (m_pickContext.m_nPickWhat & kPickWhatPieces)) found = CollectPatternElementsInRect();
        return found;
    }
    if ((m_bEnterHeld && m_bMoveDialogOpen) || m_bPositionDialogOpen) {
        pick.m_pt = point;
        return 1;
    }
    pick.Clear();
    if (!style) return 0;
    const bool ctrl = (flags & MK_CONTROL) != 0;
    int found = 0;
    if ((m_pickContext.m_nPickWhat & kPickWhatDesign) && !ctrl) found = SnapToDesignElements(point);
    if (!found && (m_pickContext.m_nPickWhat & kPickWhatPieces) && !ctrl) found = SnapToPatterns(point);
    if (!found && (m_pickContext.m_nPickKinds & kSnapArea)) found = SnapToArea(point);
    if (!ctrl) {
        if (pick.m_nKind == kPickFree) SnapToGuideLineCrossing(point);
        else if (pick.m_nKind == kPickOnCurve) SnapCurvePointToGuideLine(point);
    }
    MakeTypedTips(point);
    return found;
}

void CKRVTool::MakeTypedTips(CPoint point) {
    const CPickResult& pick = m_pickContext.m_pick;
    ClearTipTexts();
    const CPoint at = ViewToModel(point);
    if ((pick.m_nKind == kPickOnCurve || pick.m_nKind == kPickOnCurveRatio) && !m_strTyped.empty()) {
        AddTipText(at.x, at.y, CToolTipText(0, 0, " D=" + m_strTyped, 1));
    } else if ((pick.m_nKind == kPickPoint || pick.m_nKind == kPickCrossing || pick.m_nKind == kPickDivision) &&
               !m_strTypedX.empty()) {
        AddTipText(at.x, at.y, CToolTipText(0, 0, " CX=" + m_strTypedX, 1));
        AddTipText(at.x, at.y, CToolTipText(0, 0, m_strTypedY.empty() ? " CY=?" : " CY=" + m_strTypedY, 1));
    }
}

bool CKRVTool::SnapToEqualParts(CPoint p, const CPointList& polyline, int count, double tolerance, CPoint& out,
                                double& distance) {
    if (count < 2 || polyline.size() < 2) return false;
    double total = 0;
    PolylineLengthD(polyline, total);
    if (!(total > 0)) return false;
    const double step = total / count;
    double covered = 0;
    std::size_t seg = 0;
    double best = std::numeric_limits<double>::max();
    CPoint bestPoint;
    for (int i = 1; i < count; ++i) {
        const double target = i * step;
        double segLength = PointGap(polyline[seg], polyline[seg + 1]);
        while (target > covered + segLength && seg + 2 < polyline.size()) {
            covered += segLength;
            ++seg;
            segLength = PointGap(polyline[seg], polyline[seg + 1]);
        }
        // Measured back from the segment's end by the overshoot.
        const double overshoot = covered + segLength - target;
        const CPoint a = polyline[seg], b = polyline[seg + 1];
        CPoint q = b;
        if (segLength > 0) {
            q.x = RoundToInt(b.x - (double(b.x) - a.x) * overshoot / segLength);
            q.y = RoundToInt(b.y - (double(b.y) - a.y) * overshoot / segLength);
        }
        const double d = PointGap(p, q);
        if (d < best) {
            best = d;
            bestPoint = q;
        }
    }
    if (best > tolerance) return false;
    out = bestPoint;
    distance = best;
    return true;
}

int CKRVTool::SnapToDesignElements(CPoint point) {
    CGStyle* style = GetStyle();
    if (!style) return 0;
    const CToolSettings& settings = ToolSettings();
    CPickContext& ctx = m_pickContext;
    CPickResult& pick = ctx.m_pick;
    const unsigned kinds = ctx.m_nPickKinds;
    const double tol = GetSnapTolerance();
    const CPoint c = style->ViewToModel(point);
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    double best = tol + 1.0;
    int found = 0;

    CSnapIndex& index = SharedSnapIndex();
    index.Update(style);
    std::vector<CGDPPrimitive*> near;
    index.Query(SnapBoxAround(c, tol), near);

    // A kind-4 pick on curve k at hit, with its reference end.
    auto takeCurvePoint = [&](CGDCurve* k, CPoint hit, bool contextStep) {
        CPointList polyline;
        k->CalcPoints(base, polyline);
        pick.m_nKind = kPickOnCurve;
        pick.m_pt = hit;
        pick.m_pDesignPoint = nullptr;
        pick.m_item1.Clear();
        pick.m_item1.m_pDesignElement = k;
        CPointList section;
        CPoint picked;
        double before = 0, after = 0;
        if (settings.smallestSegment &&
            style->GetCurveSectionAt(k, c, tol, picked, section, before, after) && section.size() >= 2) {
            pick.m_pt = picked;
            pick.m_bForward = before <= after ? 1 : 0;
            pick.m_ptRef = before <= after ? section.front() : section.back();
            pick.m_nDistance = RoundToInt(before <= after ? before : after);
            pick.m_item1.m_polyline = section;
        } else {
            ApplyNormalReference(upm, base, k, polyline, pick, contextStep);
            pick.m_item1.m_polyline = polyline;
        }
    };

    const bool designShown = settings.showDesignLines != 0;
    if (designShown) {
        // Context steps on the target curve.
        CGDCurve* target = AsDesignCurve(ctx.m_target.m_pDesignElement);
        if (target && (kinds & (kSnapOnTarget | kSnapTargetPoints | kSnapTargetCrossings | kSnapTargetDivisions))) {
            int part = -1;
            double d = 0;
            if ((kinds & kSnapTargetPoints) && target->IsVisible() &&
                target->FindNearestPoint(c, tol, base, part, d) && d < best) {
                if (CGDCtrlPoint* cp = target->GetCtrlPointAt(part); cp && cp->designPoint) {
                    best = d;
                    found = 1;
                    pick.m_nKind = kPickPoint;
                    pick.m_item1.Clear();
                    pick.m_item1.m_pDesignElement = target;
                    pick.m_pDesignPoint = cp->designPoint;
                    pick.m_pt = pick.m_ptRef = cp->designPoint->GetPosition(base);
                }
            }
            CPoint hit;
            if ((kinds & kSnapTargetDivisions) && settings.divisionCount > 1 && target->IsVisible() &&
                target->HitTest(c, tol, base, hit, d)) {
                CPointList polyline;
                target->CalcPoints(base, polyline);
                CPoint q;
                if (SnapToEqualParts(c, polyline, settings.divisionCount, tol, q, d) && d < best) {
                    best = d;
                    found = 1;
                    pick.m_nKind = kPickDivision;
                    pick.m_pt = q;
                    pick.m_pDesignPoint = nullptr;
                    pick.m_item1.Clear();
                    pick.m_item1.m_pDesignElement = target;
                    pick.m_item1.m_polyline = polyline;
                }
            }
            if (kinds & kSnapTargetCrossings) {
                CPointList a;
                target->CalcPoints(base, a);
                for (CGDPPrimitive* e : near) {
                    if (e == target || e->GetType() != kDesignCurve) continue;
                    CPointList b;
                    e->CalcPoints(base, b);
                    CPoint at;
                    int idx = 0;
                    if (NearestPolylineIntersection(c, tol, a, b, at, d, idx) && d < best) {
                        best = d;
                        found = 1;
                        pick.m_nKind = kPickCrossing;
                        pick.m_pt = at;
                        pick.m_pDesignPoint = nullptr;
                        pick.m_item1.Clear();
                        pick.m_item1.m_pDesignElement = target;
                        pick.m_item2.Clear();
                        pick.m_item2.m_pDesignElement = e;
                    }
                }
            }
            if (!found && (kinds & kSnapOnTarget) && target->HitTest(c, tol, base, hit, d) && d < best) {
                const double before = best;
                best = d;
                found = 1;
                takeCurvePoint(target, hit, true);
                CPoint q;
                double dq = 0;
                if ((kinds & kSnapTargetDivisions) &&
                    SnapToEqualParts(c, pick.m_item1.m_polyline, settings.divisionCount, tol, q, dq) && dq < before) {
                    pick.m_nKind = kPickDivision;
                    pick.m_pt = q;
                    best = dq;
                }
            }
        }
        // Existing points and crossings of any two curves.
        if (!found && (kinds & (kSnapPoints | kSnapCrossings))) {
            if (kinds & kSnapPoints) {
                for (CGDPPrimitive* e : near) {
                    double d = 0;
                    if (e->GetType() == kDesignPoint) {
                        auto* p = static_cast<CGDPoint*>(e);
                        d = PointGap(c, p->GetPosition(base));
                        if (d <= tol && d < best) {
                            best = d;
                            found = 1;
                            pick.m_nKind = kPickPoint;
                            pick.m_pDesignPoint = p;
                            pick.m_pt = pick.m_ptRef = p->GetPosition(base);
                            pick.m_item1.Clear();
                        }
                    } else if (e->GetType() == kDesignCurve) {
                        auto* k = static_cast<CGDCurve*>(e);
                        int part = -1;
                        if (k->FindNearestPoint(c, tol, base, part, d) && d < best) {
                            CGDCtrlPoint* cp = k->GetCtrlPointAt(part);
                            if (!cp || !cp->designPoint) continue;
                            best = d;
                            found = 1;
                            pick.m_nKind = kPickPoint;
                            pick.m_pDesignPoint = cp->designPoint;
                            pick.m_pt = pick.m_ptRef = cp->designPoint->GetPosition(base);
                            pick.m_item1.Clear();
                            pick.m_item1.m_pDesignElement = k;
                        }
                    }
                }
            }
            if (kinds & kSnapCrossings) {
                std::vector<std::pair<CGDPPrimitive*, CPointList>> curves;
                for (CGDPPrimitive* e : near) {
                    if (e->GetType() != kDesignCurve) continue;
                    curves.emplace_back(e, CPointList());
                    e->CalcPoints(base, curves.back().second);
                }
                for (std::size_t i = 0; i < curves.size(); ++i) {
                    for (std::size_t j = i + 1; j < curves.size(); ++j) {
                        CPoint at;
                        double d = 0;
                        int idx = 0;
                        if (NearestPolylineIntersection(c, tol, curves[i].second, curves[j].second, at, d, idx) &&
                            d < best) {
                            best = d;
                            found = 1;
                            pick.m_nKind = kPickCrossing;
                            pick.m_pt = at;
                            pick.m_pDesignPoint = nullptr;
                            pick.m_item1.Clear();
                            pick.m_item1.m_pDesignElement = curves[i].first;
                            pick.m_item2.Clear();
                            pick.m_item2.m_pDesignElement = curves[j].first;
                        }
                    }
                }
            }
        }
        // Whole point elements.
        if (!found && (kinds & kSnapDesignElements) && (ctx.m_nDesignTypes & kDesignPoint)) {
            double bestPoint = std::min(best, tol);
            for (CGDPPrimitive* e : near) {
                if (e->GetType() != kDesignPoint) continue;
                const CPoint at = static_cast<CGDPoint*>(e)->GetPosition(base);
                const double d = PointGap(c, at);
                if (d < bestPoint) {
                    bestPoint = best = d;
                    found = 1;
                    pick.m_nKind = kPickDesignElement;
                    pick.m_pElement = e;
                    pick.m_pt = at;
                }
            }
        }
        // Points on curves; whole curves and texts.
        if (!found && (kinds & (kSnapOnCurves | kSnapDesignElements))) {
            if ((kinds & kSnapOnCurves) || (ctx.m_nDesignTypes & kDesignCurve)) {
                CGDCurve* nearest = nullptr;
                CPoint nearestHit;
                double bestCurve = tol;
                for (CGDPPrimitive* e : near) {
                    if (e->GetType() != kDesignCurve) continue;
                    CPoint hit;
                    double d = 0;
                    if (e->HitTest(c, tol, base, hit, d) && d < bestCurve) {
                        bestCurve = d;
                        nearest = static_cast<CGDCurve*>(e);
                        nearestHit = hit;
                    }
                }
                if (nearest && bestCurve < best) {
                    const double before = best;
                    best = bestCurve;
                    found = 1;
                    if (kinds & kSnapOnCurves) {
                        takeCurvePoint(nearest, nearestHit, false);
                        pick.m_pElement = nearest;
                        CPoint q;
                        double dq = 0;
                        if ((kinds & kSnapDivisions) &&
                            SnapToEqualParts(c, pick.m_item1.m_polyline, settings.divisionCount, tol, q, dq) &&
                            dq < before) {
                            pick.m_nKind = kPickDivision;
                            pick.m_pt = q;
                            best = dq;
                        }
                    } else {
                        pick.m_nKind = kPickDesignElement;
                        pick.m_pElement = nearest;
                        pick.m_pt = nearestHit;
                    }
                }
            }
            if (!found && (kinds & kSnapDesignElements) && (ctx.m_nDesignTypes & kDesignText)) {
                for (CGDPPrimitive* e : near) {
                    if (e->GetType() == kDesignText && e->ContainsPoint(c.x, c.y)) {
                        best = 0;
                        found = 1;
                        pick.m_nKind = kPickDesignElement;
                        pick.m_pElement = e;
                        pick.m_pt = c;
                        break;
                    }
                }
            }
        }
    }
    // Whole guide lines compete by distance even with structure lines hidden.
    if (settings.showDatumLines && (kinds & kSnapDesignElements) && (ctx.m_nDesignTypes & kDesignGuideLine)) {
        const int n = style->GetDesignElementCount();
        for (int i = 0; i < n; ++i) {
            CGDPPrimitive* e = style->GetDesignElementAt(i);
            if (e->GetType() != kDesignGuideLine || !e->IsVisible()) continue;
            CPoint hit;
            double d = 0;
            if (e->HitTest(c, tol, base, hit, d) && d < tol && d < best) {
                best = d;
                found = 1;
                pick.Clear();
                pick.m_nKind = kPickDesignElement;
                pick.m_pElement = e;
                pick.m_pt = hit;
            }
        }
    }
    if (found) {
        pick.m_nSize = base;
        pick.m_pPattern = nullptr;
    }
    return found;
}

int CKRVTool::SnapToArea(CPoint point) {
    CGStyle* style = GetStyle();
    if (!style) return 0;
    const CToolSettings& settings = ToolSettings();
    CPickContext& ctx = m_pickContext;
    CPickResult& pick = ctx.m_pick;
    const int base = style->GetBaseSize();
    const int r = RoundToInt(GetSnapTolerance());
    auto sizeShown = [style](int s) {
        const CGSizeItem* item = style->GetSize(s);
        return item && item->IsShown();
    };
    auto inflatedHolds = [&](CGPattern* p, int s, CPoint q) {
        CRect rect = p->GetSizeBoundRect(s);
        rect.NormalizeRect();
        return q.x >= rect.left - r && q.x <= rect.right + r && q.y >= rect.top - r && q.y <= rect.bottom + r;
    };
    auto take = [&](CGPattern* p, int s, CPoint q) {
        pick.m_nKind = kPickFree;
        pick.m_pPattern = p;
        pick.m_nSize = s;
        pick.m_pt = q;
        return 1;
    };
    if (settings.showPieces && (ctx.m_nPickWhat & kPickWhatPieces) && ctx.m_pPickPattern) {
        CGPattern* p = ctx.m_pPickPattern;
        const CPoint q = p->ViewToPattern(point);
        if (sizeShown(base) && inflatedHolds(p, base, q)) return take(p, base, q);
        for (int s = 0; s < style->GetSizeCount(); ++s)
            if (s != base && sizeShown(s) && inflatedHolds(p, s, q)) return take(p, s, q);
        return take(p, base, q);
    }
    if (settings.showPieces && (ctx.m_nPickWhat & kPickWhatPieces)) {
        for (int i = 0; i < style->GetPatternCount(); ++i) {
            CGPattern* p = style->GetPatternAt(i);
            if (!p || !p->IsInWorkArea()) continue;
            const CPoint q = p->ViewToPattern(point);
            if (sizeShown(base) && inflatedHolds(p, base, q) && p->IsPointInPiece(base, q)) return take(p, base, q);
            for (int s = 0; s < style->GetSizeCount(); ++s)
                if (s != base && sizeShown(s) && inflatedHolds(p, s, q) && p->IsPointInPiece(s, q))
                    return take(p, s, q);
        }
    }
    if (ctx.m_nPickWhat & kPickWhatDesign) return take(nullptr, base, style->ViewToModel(point));
    return 0;
}

int CKRVTool::SnapToGuideLineCrossing(CPoint point) {
    CGStyle* style = GetStyle();
    if (!style) return 0;
    CPickResult& pick = m_pickContext.m_pick;
    const double tol = GetSnapTolerance();
    const CPoint c = style->ViewToModel(point);
    std::vector<CGDGuideLine*> lines;
    for (int i = 0; i < style->GetDesignElementCount(); ++i) {
        CGDPPrimitive* e = style->GetDesignElementAt(i);
        if (e->GetType() == kDesignGuideLine) lines.push_back(static_cast<CGDGuideLine*>(e));
    }
    double best = tol;
    int found = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CPoint a1, a2;
        lines[i]->GetEnds(a1, a2);
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            CPoint b1, b2, at;
            lines[j]->GetEnds(b1, b2);
            if (IntersectSegments(a1, a2, b1, b2, at) != 1) continue;
            const double d = PointGap(c, at);
            if (d < best) {
                best = d;
                found = 1;
                pick.m_pt = pick.m_pPattern ? pick.m_pPattern->ModelToPattern(at) : at;
                pick.m_pGuideLine1 = lines[i];
                pick.m_pGuideLine2 = lines[j];
            }
        }
    }
    return found;
}

int CKRVTool::SnapCurvePointToGuideLine(CPoint point) {
    CGStyle* style = GetStyle();
    CPickResult& pick = m_pickContext.m_pick;
    if (!style || pick.m_nKind != kPickOnCurve) return 0;
    const double tol = GetSnapTolerance();
    const CPoint c = ViewToPoint(pick.m_pPattern, point);
    const CPointList& polyline = pick.m_item1.m_polyline;
    double best = tol;
    int found = 0;
    for (int i = 0; i < style->GetDesignElementCount(); ++i) {
        CGDPPrimitive* e = style->GetDesignElementAt(i);
        if (e->GetType() != kDesignGuideLine) continue;
        CPoint a, b;
        static_cast<CGDGuideLine*>(e)->GetEnds(a, b);
        if (pick.m_pPattern) {
            a = pick.m_pPattern->ModelToPattern(a);
            b = pick.m_pPattern->ModelToPattern(b);
        }
        CPoint at;
        double d = 0;
        int idx = 0;
        if (IntersectSegmentPolylineNear(c, best, a, b, polyline, at, d, idx) && d < best) {
            best = d;
            found = 1;
            pick.m_pt = at;
            pick.m_pGuideLine1 = e;
        }
    }
    if (found) {
        double total = 0;
        const double headLength = PolylineHeadLength(style->GetUnitsPerMM(), polyline, pick.m_pt, total);
        pick.m_nDistance = RoundToInt(pick.m_bForward ? headLength : total - headLength);
    }
    return found;
}
