#include "tools/draw/distance_point_tool.h"

#include <cmath>

#include "geometry/lines.h"
#include "geometry/segment_primitives.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/construction_dialog_requests.h"

namespace {

constexpr int kDistancePointCursor = 671;

int DistancePointRound(double v) { return static_cast<int>(std::lround(v)); }

// The point at distance d from the foot f toward p (from a toward p when a
// and b coincide); p itself when it lies on the line.
CPoint DistancePointPlaced(CPoint a, CPoint b, CPoint p, int d) {
    CPoint from = a;
    if (a != b) ProjectPointOnLine(a, b, p, from);
    CPoint out;
    PointAtDistanceToward(from, p, d, out);
    return out;
}

}  // namespace

void CTDistancePoint::Reset() {
    m_first = CPointRef();
    m_second = CPointRef();
    m_pPattern = nullptr;
    CKRVTool::Reset();
}

bool CTDistancePoint::SnapAttempt(unsigned flags, CPoint point, unsigned kinds, unsigned pieceTypes) {
    CPickContext& ctx = m_pickContext;
    ctx.m_nPickWhat = kPickWhatPieces;
    ctx.m_nPickKinds = kinds;
    ctx.m_nPieceTypes = pieceTypes;
    if (!CKRVTool::OnMouseMove(flags, point)) return false;
    if (ctx.m_pick.m_nKind == kPickPoint) return TurnIntoCtrlPointPick();
    return true;
}

bool CTDistancePoint::TurnIntoCtrlPointPick() {
    CPickResult& pick = m_pickContext.m_pick;
    CGDPoint* point = pick.m_pDesignPoint;
    CGPattern* pattern = pick.m_pPattern;
    if (!point || !pattern) return false;
    const int base = GetStyle()->GetBaseSize();
    for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
        const int type = e->GetType();
        if (type == kOutline || type == kInnerOutline) {
            if (CGPCtrlPoint* cp = static_cast<CGPCurve*>(e)->FindCtrlPointByPoint(point)) {
                pick.m_link.m_pPieceCtrlPoint = cp;
            } else {
                continue;
            }
        } else if (type == kAssistantLine) {
            auto* curve = dynamic_cast<CGDCurve*>(e->GetDesignElement());
            CGDCtrlPoint* cp = curve ? curve->FindCtrlPointAt(point) : nullptr;
            if (!cp) continue;
            pick.m_link.m_pDesignCtrlPoint = cp;
        } else {
            continue;
        }
        pick.m_nKind = kPickGradePoint;
        pick.m_pt = point->GetPosition(base);
        pick.m_pPieceElement = e;
        pick.m_link.m_pPieceElement = e;
        pick.m_link.m_nSize = base;
        return true;
    }
    pick.Clear();
    return false;
}

CTDistancePoint::CPointRef CTDistancePoint::RefOfPick() const {
    const CPickResult& pick = m_pickContext.m_pick;
    CPointRef ref;
    if (pick.m_nKind != kPickGradePoint) return ref;
    ref.point = pick.m_pDesignPoint ? pick.m_pDesignPoint : pick.m_link.GetDesignPoint();
    ref.element = pick.m_pPieceElement;
    ref.pieceCtrl = pick.m_link.m_pPieceCtrlPoint;
    ref.designCtrl = pick.m_link.m_pDesignCtrlPoint;
    if (ref.element && ref.element->GetType() == kAssistantLine)
        ref.curve = dynamic_cast<CGDCurve*>(ref.element->GetDesignElement());
    ref.size = pick.m_nSize;
    return ref;
}

bool CTDistancePoint::IsGraded(const CPointRef& ref) const {
    if (ref.designCtrl) return ref.designCtrl->isGradePoint != 0;
    if (ref.pieceCtrl) return ref.pieceCtrl->m_bGraded != 0;
    return false;
}

int CTDistancePoint::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kDistancePointCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    CPickContext& ctx = m_pickContext;
    ctx.m_pick.Clear();
    ctx.m_nPickSize = style->GetBaseSize();
    ctx.m_pPickPattern = m_pPattern;
    const int base = style->GetBaseSize();
    auto differs = [&](const CPointRef& ref) {
        return ref.Empty() || ctx.m_pick.m_pt != ref.point->GetPosition(base);
    };
    bool found = false;
    if (m_nStep == 0) {
        found = SnapAttempt(flags, point, 0xF000, 0x203) || SnapAttempt(flags, point, kSnapPieceElements, kGrainLine) ||
                SnapAttempt(flags, point, kSnapPoints, 0x203);
    } else if (m_nStep == 1) {
        found = (SnapAttempt(flags, point, 0xF000, 0x203) && differs(m_first)) ||
                (SnapAttempt(flags, point, kSnapPoints, 0x203) && differs(m_first));
    } else {
        found = SnapAttempt(flags, point, 0x5000, 0x203) && differs(m_first) && differs(m_second);
        if (!found && !ToolSettings().showGradePoints)
            found = SnapAttempt(flags, point, kSnapPoints, 0x203) && differs(m_first) && differs(m_second) &&
                    IsGraded(RefOfPick());
    }
    if (!found) ctx.m_pick.Clear();
    if (m_pHost) m_pHost->InvalidateView();
    return found ? 1 : 0;
}

int CTDistancePoint::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CGStyle* style = GetStyle();
    const CPickResult& pick = m_pickContext.m_pick;
    int taken = 0;
    if (style && m_nStep == 0 && pick.m_nKind == kPickPieceElement && pick.m_pPieceElement &&
        pick.m_pPieceElement->GetType() == kGrainLine) {
        CGDPPrimitive* e1 = nullptr;
        CGDPPrimitive* e2 = nullptr;
        pick.m_pPieceElement->GetEndElements(e1, e2);
        auto* a = dynamic_cast<CGDPoint*>(e1);
        auto* b = dynamic_cast<CGDPoint*>(e2);
        const int base = style->GetBaseSize();
        if (a && b && a->GetPosition(base) != b->GetPosition(base)) {
            m_first = {a, pick.m_pPieceElement, nullptr, nullptr, nullptr, pick.m_nSize};
            m_second = {b, pick.m_pPieceElement, nullptr, nullptr, nullptr, pick.m_nSize};
            m_pPattern = pick.m_pPattern;
            m_nStep = 2;
            taken = 1;
        }
    } else if (pick.m_nKind == kPickGradePoint) {
        if (m_nStep == 0) {
            m_first = RefOfPick();
            m_pPattern = pick.m_pPattern;
            m_nStep = 1;
            taken = 1;
        } else if (m_nStep == 1) {
            m_second = RefOfPick();
            m_nStep = 2;
            taken = 1;
        } else {
            EndOperation();
            taken = 1;
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return taken;
}

int CTDistancePoint::OnLButtonUp(unsigned flags, CPoint point) {
    CKRVTool::OnLButtonUp(flags, point);
    return 1;
}

int CTDistancePoint::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_nStep == 0) return CKRVTool::OnRButtonDown(flags, point);
    return 1;
}

int CTDistancePoint::OnRButtonUp(unsigned flags, CPoint point) {
    CKRVTool::OnRButtonUp(flags, point);
    return 1;
}

void CTDistancePoint::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTDistancePoint::UndoStep() {
    Reset();
    return 1;
}

void CTDistancePoint::FindNeighbours(const CPointRef& ref, CGDPoint*& prev, CGDPoint*& next) const {
    prev = next = nullptr;
    if (ref.curve && ref.designCtrl) {
        const int n = ref.curve->GetCtrlPointCount();
        const int at = ref.curve->FindCtrlPoint(ref.designCtrl);
        const bool closed = ref.curve->IsClosed() != 0;
        for (int dir : {-1, 1}) {
            CGDPoint*& out = dir < 0 ? prev : next;
            for (int k = 1; k < n && at >= 0; ++k) {
                int i = at + dir * k;
                if (!closed && (i < 0 || i >= n)) break;
                i = ((i % n) + n) % n;
                CGDCtrlPoint* cp = ref.curve->GetCtrlPointAt(i);
                if (!cp || cp->designPoint == ref.point) break;
                if (cp->isGradePoint) {
                    out = cp->designPoint;
                    break;
                }
            }
        }
    } else if (ref.pieceCtrl && ref.element) {
        auto* outline = dynamic_cast<CGPCurve*>(ref.element);
        if (!outline) return;
        for (int dir : {-1, 1}) {
            CGDPoint*& out = dir < 0 ? prev : next;
            const CGPCtrlPoint* cp = ref.pieceCtrl;
            for (int k = 1; k < outline->GetCtrlPointCount(); ++k) {
                CGPCtrlPoint* step = nullptr;
                // The neighbour is set whatever kind it has.
                if (dir < 0) outline->GetPrevCtrlPointCyclic(cp, step);
                else outline->GetNextCtrlPointCyclic(cp, step);
                if (!step || step == ref.pieceCtrl) break;
                if (step->m_bGraded) {
                    out = step->m_pPoint;
                    break;
                }
                cp = step;
            }
        }
    }
}

void CTDistancePoint::EndOperation() {
    CGStyle* style = GetStyle();
    const CPointRef target = RefOfPick();
    const int base = style ? style->GetBaseSize() : 0;
    if (!style || m_first.Empty() || m_second.Empty() || target.Empty() || !IsGraded(target) ||
        m_first.point->GetPosition(base) == m_second.point->GetPosition(base) ||
        target.point->GetPosition(base) == m_first.point->GetPosition(base) ||
        target.point->GetPosition(base) == m_second.point->GetPosition(base)) {
        Reset();
        return;
    }
    CGDPoint* a = m_first.point;
    CGDPoint* b = m_second.point;
    CGDPoint* p = target.point;
    const int sizes = style->GetSizeCount();
    CShoulderSlopeRequest request;
    request.style = style;
    request.mode = m_nReferenceMode;
    for (int s = 0; s < sizes; ++s) {
        const CPoint as = a->GetPosition(s), bs = b->GetPosition(s), ps = p->GetPosition(s);
        const double d = as != bs ? DistancePointLineThrough(ps, as, bs)
                                  : std::hypot(double(ps.x) - as.x, double(ps.y) - as.y);
        request.distances.push_back(DistancePointRound(d));
    }
    const bool ok = m_pHost && m_pHost->RunToolDialog(request) &&
                    static_cast<int>(request.distances.size()) == sizes;
    if (ok) {
        m_nReferenceMode = request.mode;
        PushUndo();
        CGDPoint* prev = nullptr;
        CGDPoint* next = nullptr;
        FindNeighbours(target, prev, next);
        CGDPoint* neighbour = request.mode == 0 ? prev : request.mode == 1 ? next : nullptr;
        p->SetPosition(base, DistancePointPlaced(a->GetPosition(base), b->GetPosition(base), p->GetPosition(base),
                                                 request.distances[base]));
        const CPoint pBase = p->GetPosition(base);
        for (int s = 0; s < sizes; ++s) {
            if (s == base) continue;
            const CPoint as = a->GetPosition(s), bs = b->GetPosition(s);
            CPoint placed = DistancePointPlaced(as, bs, p->GetPosition(s), request.distances[s]);
            if (neighbour) {
                // Slide along the parallel to the reference line until the
                // segment from the neighbour keeps its base-size direction.
                const CPoint ns = neighbour->GetPosition(s);
                const CPoint l1b = placed + (bs - as);
                const CPoint l2b = pBase + (ns - neighbour->GetPosition(base));
                CPoint meet;
                if (l1b != placed && l2b != ns && !AreSegmentsParallel(placed, l1b, ns, l2b) &&
                    IntersectLinesPP(placed, l1b, ns, l2b, meet))
                    placed = meet;
            }
            p->SetPosition(s, placed);
        }
        if (target.curve) target.curve->Recalc();
        if (m_pPattern && target.element) m_pPattern->NotifyElementChanged(target.element, 1);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTDistancePoint::Draw(CDrawContext* dc) {
    const CPickResult& pick = m_pickContext.m_pick;
    if (m_nStep < 2 || pick.m_nKind != kPickNone) CKRVTool::Draw(dc);
    CGStyle* style = GetStyle();
    if (!dc || !style || m_nStep == 0) return;
    const int base = style->GetBaseSize();
    const COLORREF colour = ToolSettings().operationMarkColor1;
    const CPoint q = pick.m_nKind != kPickNone ? pick.m_pt
                     : m_pPattern                ? m_pPattern->ViewToPattern(m_ptCursor)
                                                 : m_ptCursor;
    const CPoint a = m_first.point->GetPosition(base);
    if (m_nStep == 1) {
        DrawMarkLine(dc, m_pPattern, {a, q}, colour);
        DrawMarkDot(dc, m_pPattern, a, colour);
        return;
    }
    const CPoint b = m_second.point->GetPosition(base);
    CPoint f = a;
    if (a != b) ProjectPointOnLine(a, b, q, f);
    DrawMarkLine(dc, m_pPattern, {a, b}, colour);
    DrawMarkLine(dc, m_pPattern, {q, f}, colour);
}
