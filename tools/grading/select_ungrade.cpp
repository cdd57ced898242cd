// A control point that stops being a grade point: only the span that now
// runs over it, from the grade point before it to the one after, is regraded
// in every size; the spans beyond keep their shape. And Shift with the right
// button turns a control point from a corner into a smooth point and back.
#include <algorithm>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/document/grade_spans.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/select_tool.h"

namespace {

// The control points from the grade point before `at` to the one after it,
// walking the list (wrapping when closed); empty without both.
template <class Ctrl, class Flag>
std::vector<Ctrl*> UngradeSpanAround(const std::vector<Ctrl*>& cps, const Ctrl* at, bool closed, Flag flagged) {
    const int n = static_cast<int>(cps.size());
    auto it = std::find(cps.begin(), cps.end(), at);
    if (it == cps.end() || n < 3) return {};
    const int k = static_cast<int>(it - cps.begin());
    auto walk = [&](int dir) {
        for (int step = 1; step < n; ++step) {
            const int j = k + dir * step;
            if (!closed && (j < 0 || j >= n)) return -1;
            const int w = ((j % n) + n) % n;
            if (flagged(cps[static_cast<std::size_t>(w)])) return j;
        }
        return -1;
    };
    const int before = walk(-1), after = walk(1);
    if (before == -1 || after == -1) return {};
    std::vector<Ctrl*> span;
    for (int j = before; j <= after; ++j) span.push_back(cps[static_cast<std::size_t>(((j % n) + n) % n)]);
    return span;
}

}  // namespace

void CTSelect::UngradePatternCurvePoint(CGPCurve* curve, CGPCtrlPoint* point) {
    CGStyle* style = GetStyle();
    if (!curve || !point || point->m_bGraded || !style || style->GetSizeCount() < 2) return;
    CCtrlPointPtrs cps;
    curve->GetCtrlPoints(cps);
    const std::vector<CGPCtrlPoint*> span =
        UngradeSpanAround(cps, point, true, [](const CGPCtrlPoint* c) { return c->m_bGraded != 0; });
    if (span.size() <= 2) return;
    CGradeSpan points;
    for (CGPCtrlPoint* c : span) points.push_back(c->m_pPoint);
    RegradeSpan(-1, points, span.front()->m_nAttr1, span.back()->m_nAttr1);
    curve->SetModified(-1);
    if (CGPattern* pattern = curve->GetPattern())
        for (CGDPoint* p : points) pattern->OnDesignElementChanged(p);
}

void CTSelect::UngradeDesignCurvePoint(CGPPrimitive* line, CGDCtrlPoint* point) {
    CGStyle* style = GetStyle();
    CGDPPrimitive* d = line ? line->GetDesignElement() : nullptr;
    if (!d || d->GetType() != kDesignCurve || !point || point->isGradePoint || !style || style->GetSizeCount() < 2)
        return;
    auto* curve = static_cast<CGDCurve*>(d);
    CtrlPointList cps;
    curve->GetCtrlPoints(cps);
    const std::vector<CGDCtrlPoint*> span = UngradeSpanAround(cps, point, curve->IsClosed() != 0,
                                                              [](const CGDCtrlPoint* c) { return c->isGradePoint != 0; });
    if (span.size() <= 2) return;
    CGradeSpan points;
    for (CGDCtrlPoint* c : span) points.push_back(c->designPoint);
    RegradeSpan(-1, points, span.front()->extraFlag, span.back()->extraFlag);
    curve->SetModified(-1);
    line->SetModified(-1);
    if (CGPattern* pattern = line->GetPattern())
        for (CGDPoint* p : points) pattern->OnDesignElementChanged(p);
}

int CTSelect::ToggleCtrlPointKind(const CPickResult& pick) {
    CGPPrimitive* element = pick.m_link.m_pPieceElement;
    CGPattern* pattern = element ? element->GetPattern() : nullptr;
    if (!pattern) return 0;
    if (CGDCtrlPoint* dc = pick.m_link.m_pDesignCtrlPoint) {
        // Corners and smooth points switch; arc points keep their kind.
        if (dc->kind != 1 && dc->kind != 2) return 0;
        PushUndo();
        dc->kind = dc->kind == 1 ? 2 : 1;
        if (CGDPPrimitive* d = element->GetDesignElement()) d->SetModified(-1);
        element->SetModified(-1);
    } else if (CGPCtrlPoint* pc = pick.m_link.m_pPieceCtrlPoint) {
        if (pc->m_nKind != CPK_CORNER && pc->m_nKind != CPK_CURVE) return 0;
        PushUndo();
        pc->m_nKind = pc->m_nKind == CPK_CORNER ? CPK_CURVE : CPK_CORNER;
        element->SetModified(-1);
    } else {
        return 0;
    }
    pattern->OnDesignElementChanged(pick.m_link.GetDesignPoint());
    CommitUndo();
    if (m_pHost) m_pHost->SetSelectedPatterns({pattern});
    return 1;
}
