#include "tools/grading/parallel_point_tool.h"

#include <algorithm>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/parallel_corner.h"

namespace {

// The design point of the first flagged entry from `at` going `dir`.
template <class Ctrl, class Flag, class Point>
CGDPoint* ParallelWalkToGradePoint(const std::vector<Ctrl*>& list, const Ctrl* at, int dir, Flag flag, Point point) {
    auto it = std::find(list.begin(), list.end(), at);
    if (it == list.end()) return nullptr;
    const int n = static_cast<int>(list.size());
    const int start = static_cast<int>(it - list.begin());
    for (int k = 1; k < n; ++k) {
        const Ctrl* c = list[((start + dir * k) % n + n) % n];
        if (flag(c)) return point(c);
    }
    return nullptr;
}

int ParallelPointGradeCount(const CGPPrimitive* element) {
    if (!element) return 0;
    if (auto* curve = dynamic_cast<const CGPCurve*>(element)) {
        CCtrlPointPtrs cps;
        curve->GetCtrlPoints(cps);
        return static_cast<int>(std::count_if(cps.begin(), cps.end(), [](auto* c) { return c->m_bGraded != 0; }));
    }
    CGDPPrimitive* d = element->GetDesignElement();
    if (!d || d->GetType() != kDesignCurve) return 0;
    CtrlPointList cps;
    static_cast<CGDCurve*>(d)->GetCtrlPoints(cps);
    return static_cast<int>(std::count_if(cps.begin(), cps.end(), [](auto* c) { return c->isGradePoint != 0; }));
}

}  // namespace

bool FindGradeNeighbours(const CPickLink& link, CGDPoint*& before, CGDPoint*& after) {
    before = after = nullptr;
    if (CGPCtrlPoint* pc = link.m_pPieceCtrlPoint) {
        auto* curve = dynamic_cast<CGPCurve*>(link.m_pPieceElement);
        if (!curve) return false;
        CCtrlPointPtrs cps;
        curve->GetCtrlPoints(cps);
        auto flag = [](const CGPCtrlPoint* c) { return c->m_bGraded != 0; };
        auto point = [](const CGPCtrlPoint* c) { return c->m_pPoint; };
        before = ParallelWalkToGradePoint(cps, pc, -1, flag, point);
        after = ParallelWalkToGradePoint(cps, pc, 1, flag, point);
    } else if (CGDCtrlPoint* dc = link.m_pDesignCtrlPoint) {
        CGDPPrimitive* d = link.m_pPieceElement ? link.m_pPieceElement->GetDesignElement() : nullptr;
        if (!d || d->GetType() != kDesignCurve) return false;
        CtrlPointList cps;
        static_cast<CGDCurve*>(d)->GetCtrlPoints(cps);
        auto flag = [](const CGDCtrlPoint* c) { return c->isGradePoint != 0; };
        auto point = [](const CGDCtrlPoint* c) { return c->designPoint; };
        before = ParallelWalkToGradePoint(cps, dc, -1, flag, point);
        after = ParallelWalkToGradePoint(cps, dc, 1, flag, point);
    }
    return before && after;
}

int CTParallelPoint::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kParallelPointCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    CPickContext& ctx = m_pickContext;
    SetGradePickContext(ctx, 0x5000, kOutline | kInnerOutline | kAssistantLine, style->GetBaseSize(), nullptr);
    int found = CKRVTool::OnMouseMove(flags, point);
    if (found && ParallelPointGradeCount(ctx.m_pick.m_link.m_pPieceElement) < 3) {
        ctx.m_pick.Clear();
        found = 0;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTParallelPoint::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    const CPickResult pick = m_pickContext.m_pick;
    if (pick.m_nKind != kPickGradePoint) return 0;
    CGDPoint* a = nullptr;
    CGDPoint* c = nullptr;
    CGDPoint* b = pick.m_link.GetDesignPoint();
    if (!FindGradeNeighbours(pick.m_link, a, c) || !b || a == b || b == c || a == c) return 0;
    CGStyle* style = GetStyle();
    PushUndo();
    GradeParallelCorner(a, b, c);
    CGradeSelectedPoint record{b, pick.m_link.m_pPieceElement, pick.m_link.m_pPieceCtrlPoint,
                               pick.m_link.m_pDesignCtrlPoint, nullptr, style->GetBaseSize()};
    if (record.designCtrlPoint && record.pieceElement) {
        CGDPPrimitive* d = record.pieceElement->GetDesignElement();
        if (d && d->GetType() == kDesignCurve) record.designCurve = static_cast<CGDCurve*>(d);
    }
    UpdatePatternGrading(b->GetOwnerPattern() ? b->GetOwnerPattern() : pick.m_pPattern, {record});
    EndOperation();
    return 1;
}

void CTParallelPoint::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTParallelPoint::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}
