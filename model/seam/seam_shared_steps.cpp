// Seam-line steps the builders and other parts of the program share: the
// plain seam line (intersecting corners only), the outline and plain seam
// line of a curve computed without its caches, and the dependency of curves
// through linked seam records.
#include <algorithm>

#include "geometry/point_lists.h"
#include "model/curves/pattern_curve.h"

void CGPCurve::BuildPlainSeamLine(int size, const CSeamVertexList& vertices, CPointList& seam) {
    seam.clear();
    if (vertices.size() < 3) return;
    CSeamVertexList v = vertices;
    const int s0 = InterpolateSeamWidths(v);
    if (s0 < 0) {
        for (const CSeamVertex& x : v) seam.push_back(x.m_pt);
        RemoveDuplicatePointsClosed(seam);
        return;
    }
    const size_t n = v.size();
    const CPointList none;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (s0 + k) % n;
        const CSeamVertex& u = v[(i + n - 1) % n];
        const CSeamVertex& w = v[(i + 1) % n];
        CornerIntersectV100(size, CCornerArgs{u.m_pt, u.m_nWidthOut, v[i].m_pt, v[i].m_nWidthIn, v[i].m_nWidthOut, 0,
                                              w.m_pt, w.m_nWidthIn},
                            none, seam);
    }
    RemoveDuplicatePointsClosed(seam);
    RemoveClosedLoops(seam);
    RemoveDuplicatePointsClosed(seam);
    RemoveSpikes(seam);
    RemoveDuplicatePointsClosed(seam);
}

void CGPCurve::CalcPlainLines(int size, CPointList& outline, CPointList& seam) const {
    outline.clear();
    seam.clear();
    BuildSpanOutline(size, outline);
    RemoveDuplicatePointsClosed(outline);
    const bool anyRecord = std::any_of(m_listCtrlPoints.begin(), m_listCtrlPoints.end(),
                                       [](const auto& p) { return p->m_pSeamRec != nullptr; });
    if (!anyRecord) {
        seam = outline;
        return;
    }
    CSeamVertexList v = MakeSeamVertices(outline);
    for (const auto& p : m_listCtrlPoints) {
        const CGPSeamRec* r = p->m_pSeamRec.get();
        if (!r) continue;
        const auto it = std::find(outline.begin(), outline.end(), p->GetPos(size));
        if (it == outline.end()) continue;
        CSeamVertex& x = v[it - outline.begin()];
        x.m_nType = r->m_nType;
        x.m_nWidthIn = r->m_nWidthIn;
        x.m_nWidthOut = r->m_nWidthOut;
        x.m_nExtend = r->m_nExtend;
    }
    // The builder's plain step reads nothing of the caches.
    const_cast<CGPCurve*>(this)->BuildPlainSeamLine(size, v, seam);
}

namespace {
// Curves that the curve's seam records link to.
void LinkedCurves(const CGPCurve* curve, std::vector<const CGPCurve*>& out) {
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    for (const CGPCtrlPoint* p : points) {
        const CGPSeamRec* r = p->m_pSeamRec.get();
        const CGPCtrlPoint* lp = r && r->m_pLinkedRec ? r->m_pLinkedRec->m_pCtrlPoint : nullptr;
        if (lp && lp->m_pCurve) out.push_back(lp->m_pCurve);
    }
}
}  // namespace

bool CGPCurve::DependsOnCurve(const CGPCurve* other) const {
    if (!other || other == this) return false;
    // Breadth of the link graph from other; each curve is expanded once.
    std::vector<const CGPCurve*> known, next;
    LinkedCurves(other, next);
    for (size_t i = 0; i < next.size(); ++i) {
        const CGPCurve* c = next[i];
        if (c == this) return true;
        if (std::find(known.begin(), known.end(), c) != known.end()) continue;
        known.push_back(c);
        LinkedCurves(c, next);
    }
    return false;
}
