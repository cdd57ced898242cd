#include "tools/grading/grade_line_pick.h"

#include "geometry/locate.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

CPointList AssistantLinePolyline(const CGPPrimitive* line, int size) {
    CPointList out;
    CGDPPrimitive* d = line ? line->GetDesignElement() : nullptr;
    if (!d || d->GetType() != kDesignCurve) return out;
    d->CalcPoints(size, out);
    if (static_cast<CGDCurve*>(d)->IsClosed() && out.size() > 2 && out.back() != out.front()) out.push_back(out.front());
    return out;
}

bool FindGradeLineAt(const CGStyle* style, CPoint view, double tol, int size, CGradeLinePick& out, int types,
                     const CGPattern* only) {
    if (!style) return false;
    double best = tol;
    bool found = false;
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin() || (only && pattern != only)) continue;
        const CPoint q = pattern->ViewToPattern(view);
        for (int i = 0; i < pattern->GetElementCount(); ++i) {
            CGPPrimitive* e = pattern->GetElementAt(i);
            if (!e || !(e->GetType() & types)) continue;
            if (e->GetType() & kOutlineOrInner) {
                auto* curve = dynamic_cast<CGPCurve*>(e);
                CGPCtrlPoint* before = nullptr;
                CGPCtrlPoint* after = nullptr;
                CPoint nearest;
                double dist = 0;
                int kind = 0;
                CCtrlPointPtrs ctrl;
                if (curve && curve->FindPointSpan(size, q, tol, before, after, nearest, dist, kind, ctrl) &&
                    dist < best && ctrl.size() >= 2) {
                    best = dist;
                    out = {e, ctrl, kind, {}};
                    curve->BuildSpanPoints(kind, size, ctrl, out.polyline);
                    found = true;
                }
            } else if (e->GetType() == kAssistantLine) {
                const CPointList list = AssistantLinePolyline(e, size);
                CPoint nearest;
                double dist = 0;
                int s1 = 0, v = 0, s2 = 0;
                if (list.size() >= 2 && FindPointOnPolyline(list, tol, q, &nearest, &dist, &s1, &v, &s2) &&
                    dist < best) {
                    best = dist;
                    out = {e, {}, 0, list};
                    found = true;
                }
            }
        }
    }
    return found;
}
