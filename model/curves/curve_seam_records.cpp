// Placing seam records the way the seam tools do: a seam between two control
// points, and records on the symmetry axis of a symmetric piece.
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/pattern.h"

namespace {
bool HasWidth(const CGPSeamRec* r) { return r && (r->m_nWidthIn != 0 || r->m_nWidthOut != 0); }
}  // namespace

void CGPCurve::DropSeamRecsWithoutWidth() {
    const bool any = std::any_of(m_listCtrlPoints.begin(), m_listCtrlPoints.end(),
                                 [](const auto& p) { return HasWidth(p->m_pSeamRec.get()); });
    if (!any)
        for (auto& p : m_listCtrlPoints) DeleteSeamRec(p.get());
}

void CGPCurve::LinkSeamRecs(CGPSeamRec* a, CGPSeamRec* b) {
    std::unique_ptr<CGPSeamRec> ownA(a), ownB(a == b ? nullptr : b);
    if (!a || !b || !a->m_pCtrlPoint || !b->m_pCtrlPoint) return;
    if (a == b) {
        AlignSeamRecToAxis(ownA.release());
        return;
    }
    const int from = GetCtrlPointIndex(a->m_pCtrlPoint), to = GetCtrlPointIndex(b->m_pCtrlPoint);
    if (from < 0 || to < 0) return;
    const int n = GetCtrlPointCount();
    for (int k = from;; k = (k + 1) % n) {
        DeleteSeamRec(m_listCtrlPoints[k].get());
        if (k == to) break;
    }
    a->m_pCtrlPoint->SetSeamRec(std::move(ownA));
    b->m_pCtrlPoint->SetSeamRec(std::move(ownB));
    DropSeamRecsWithoutWidth();
    SetModified(-1);
}

void CGPCurve::AlignSeamRecToAxis(CGPSeamRec* rec) {
    std::unique_ptr<CGPSeamRec> own(rec);
    if (!rec || GetCtrlPointIndex(rec->m_pCtrlPoint) < 0) return;
    CGPattern* pattern = GetPattern();
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    if (pattern) pattern->GetSymmetryAxis(a1, a2);
    if (pattern && pattern->IsSymmetric()) {
        for (auto& p : m_listCtrlPoints) DeleteSeamRec(p.get());
        if (!HasWidth(rec)) {
            SetModified(-1);
            return;
        }
        CGPCtrlPoint* p = FindCtrlPointByPoint(a1);
        CGPCtrlPoint* q = FindCtrlPointByPoint(a2);
        CGPCtrlPoint* self = rec->m_pCtrlPoint;
        if (p && q && p != q) {
            if (p != self) p->SetSeamRec(std::make_unique<CGPSeamRec>(p, rec->m_nWidthIn, 0, 1, 0, 0, 0, nullptr));
            if (q != self) q->SetSeamRec(std::make_unique<CGPSeamRec>(q, 0, rec->m_nWidthOut, 1, 0, 0, 0, nullptr));
            if (self == p) rec->m_nWidthOut = 0;
            if (self == q) rec->m_nWidthIn = 0;
        }
    }
    rec->m_pCtrlPoint->SetSeamRec(std::move(own));
    SetModified(-1);
}

void CGPCurve::SetSeamTypeAtAxis(CGPSeamRec* rec) {
    std::unique_ptr<CGPSeamRec> own(rec);
    if (!rec || GetCtrlPointIndex(rec->m_pCtrlPoint) < 0) return;
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    if (GetPattern()) GetPattern()->GetSymmetryAxis(a1, a2);
    const CGDPoint* at = rec->m_pCtrlPoint->m_pPoint;
    if (at && at == a1) {
        rec->m_nType = 1;
        rec->m_nWidthOut = 0;
    } else if (at && at == a2) {
        rec->m_nType = 1;
        rec->m_nWidthIn = 0;
    }
    for (auto& p : m_listCtrlPoints)
        if (p->m_pPoint == at) DeleteSeamRec(p.get());
    rec->m_pCtrlPoint->SetSeamRec(std::move(own));
    DropSeamRecsWithoutWidth();
    SetModified(-1);
}

void CGPCurve::OnElementChanged(int size, CGPPrimitive* changed) {
    if (!changed || !GetPattern() || !(changed->GetType() & (kDart | kPleat))) return;
    std::vector<CGPPrimitive*> hosts;
    changed->GetHostCurves(hosts);
    if (std::find(hosts.begin(), hosts.end(), this) != hosts.end())
        GetPattern()->NotifyElementChangedForSize(size, this, 0);
}

bool CGPCurve::FindNearestCtrlPointEx(int size, CPoint p, double tolerance, CGPCtrlPoint*& pieceCtrl,
                                      CGDCtrlPoint*& designCtrl, double& distance, int gradePoints,
                                      int otherPoints) {
    designCtrl = nullptr;
    double best = std::numeric_limits<double>::max();
    CGPCtrlPoint* found = nullptr;
    for (const auto& c : m_listCtrlPoints) {
        const bool shown = c->m_bGraded ? gradePoints && ModelSettings().showGradePoints
                                        : otherPoints && ModelSettings().showNonGradePoints;
        if (!c->m_pPoint || !shown) continue;
        const CPoint q = c->GetPos(size);
        const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        if (d < best) {
            best = d;
            found = c.get();
        }
    }
    if (!found || best > tolerance) return false;
    pieceCtrl = found;
    distance = best;
    return true;
}
