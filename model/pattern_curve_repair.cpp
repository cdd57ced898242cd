// The parts of the clean-up after a read that work on piece curves: clean
// seam corners where a symmetric piece's outline meets its symmetry axis,
// and merging control points that lie on top of each other.
#include "geometry/polylines.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// A seam record is plain when it is one width of type 1.
bool IsPlain(const CGPSeamRec& r) { return r.m_nWidthIn == r.m_nWidthOut && r.m_nType == 1; }

struct AxisCorner {
    CGPCtrlPoint* a = nullptr;
    CGPCtrlPoint* b = nullptr;
    int version = kNewestSeamVersion;
    bool uniform = true;
    bool hasWidth = false;
    int width = 0;
};

AxisCorner FindAxisCorner(const CCtrlPointPtrs& points, const CGDPoint* axis1, const CGDPoint* axis2) {
    AxisCorner c;
    for (CGPCtrlPoint* p : points) {
        if (p->m_pPoint == axis1) c.a = p;
        if (p->m_pPoint == axis2) c.b = p;
        const CGPSeamRec* r = p->m_pSeamRec.get();
        if (!r) continue;
        c.version = r->m_nVersion;
        if (r->m_nWidthIn != r->m_nWidthOut || (c.hasWidth && r->m_nWidthIn != c.width)) c.uniform = false;
        if (!c.hasWidth) c.width = r->m_nWidthIn;
        c.hasWidth = true;
    }
    return c;
}

void MendAxisCorner(CGPCurve* curve, const CGDPoint* axis1, const CGDPoint* axis2) {
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    AxisCorner c = FindAxisCorner(points, axis1, axis2);
    if (!c.a || !c.b) return;
    for (CGPCtrlPoint* p : {c.a, c.b})
        if (p->m_pSeamRec && p->m_pSeamRec->m_nType != 1) p->m_pSeamRec->m_nType = 1;
    const bool both = c.a->m_pSeamRec && c.b->m_pSeamRec;
    if (!both && !(c.uniform && c.hasWidth)) return;
    for (CGPCtrlPoint* p : {c.a, c.b}) {
        if (p->m_pSeamRec) continue;
        auto rec = std::make_unique<CGPSeamRec>(p, c.width, c.width, 1, 0, 0, 0, nullptr);
        rec->m_nVersion = c.version;
        p->SetSeamRec(std::move(rec));
    }
    // The seam runs into the fold with no width.
    c.b->m_pSeamRec->m_nWidthIn = 0;
    c.a->m_pSeamRec->m_nWidthOut = 0;
    curve->SetModified(-1);
}

bool OnAxis(const CGPCtrlPoint* p, const CGDPoint* axis1, const CGDPoint* axis2) {
    return p->m_pPoint && (p->m_pPoint == axis1 || p->m_pPoint == axis2);
}

bool IsOpeningEnd(int kind) { return kind == CPK_OPENING_START || kind == CPK_OPENING_END; }

// Which of two coincident control points stays: true for P.
bool KeepFirst(const CGPCtrlPoint* p, const CGPCtrlPoint* q, const CGDPoint* axis1, const CGDPoint* axis2) {
    if (OnAxis(p, axis1, axis2)) return true;
    if (OnAxis(q, axis1, axis2)) return false;
    if (IsOpeningEnd(p->m_nKind)) return true;
    if (IsOpeningEnd(q->m_nKind)) return false;
    if ((p->m_nAttr1 != 0) != (q->m_nAttr1 != 0)) return p->m_nAttr1 != 0;
    const CGPSeamRec* ps = p->m_pSeamRec.get();
    const CGPSeamRec* qs = q->m_pSeamRec.get();
    if ((ps != nullptr) != (qs != nullptr)) return ps != nullptr;
    if (ps && qs) {
        if (qs->m_nWidthIn != qs->m_nWidthOut) return false;
        return ps->m_nWidthIn != ps->m_nWidthOut;
    }
    if (p->m_nKind == CPK_SEGMENT_END) return true;
    if (q->m_nKind == CPK_SEGMENT_END) return false;
    return p->m_nKind == CPK_CORNER;
}

void MergeInto(CGPattern& pattern, CGPCurve* curve, CGPCtrlPoint* keep, CGPCtrlPoint* drop) {
    CGPSeamRec* k = keep->m_pSeamRec.get();
    const CGPSeamRec* d = drop->m_pSeamRec.get();
    if (k && d && !IsPlain(*d)) {
        k->m_nWidthIn = d->m_nWidthIn;
        k->m_nWidthOut = d->m_nWidthOut;
        k->m_nType = d->m_nType;
        k->m_nExtend = d->m_nExtend;
        k->m_pLinkedRec = d->m_pLinkedRec;
        k->m_nVersion = d->m_nVersion;
    } else if (d && !k) {
        keep->m_pSeamRec = std::move(drop->m_pSeamRec);
        keep->m_pSeamRec->m_pCtrlPoint = keep;
    }
    CGDPoint* own = drop->m_pPoint;
    if (own && own != keep->m_pPoint) {
        pattern.ReplaceElementReferences(own, keep->m_pPoint);
        drop->m_pPoint = own;
    } else if (own) {
        // Both sit on one structure point: what hangs on that point (notches,
        // quilts, assistant line ends) stays with the kept control point.
        drop->m_pPoint = nullptr;
    }
    curve->RemoveCtrlPoint(drop);
}

// One merge on the curve; false when no pair is close enough.
bool MergeOnePair(CGPattern& pattern, CGPCurve* curve, int base, double threshold) {
    CGDPoint *axis1 = nullptr, *axis2 = nullptr;
    pattern.GetSymmetryAxis(axis1, axis2);
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    const size_t n = points.size();
    if (n < 2) return false;
    for (size_t i = 0; i < n; ++i) {
        CGPCtrlPoint* p = points[i];
        CGPCtrlPoint* q = points[(i + 1) % n];
        if (p->m_nKind == CPK_OPENING_START && q->m_nKind == CPK_OPENING_END) continue;
        if (axis1 && axis2 && ((p->m_pPoint == axis1 && q->m_pPoint == axis2) ||
                               (p->m_pPoint == axis2 && q->m_pPoint == axis1)))
            continue;
        double distance = 0;
        DistanceD(p->GetPos(base), q->GetPos(base), distance);
        if (distance >= threshold) continue;
        if (KeepFirst(p, q, axis1, axis2)) MergeInto(pattern, curve, p, q);
        else MergeInto(pattern, curve, q, p);
        return true;
    }
    return false;
}

}  // namespace

void CGPattern::RepairCurvesAfterRead() {
    if (IsSymmetric())
        for (const auto& e : m_elements)
            if (e->GetType() == kOutline || e->GetType() == kOutlineEx)
                if (auto* curve = dynamic_cast<CGPCurve*>(e.get())) MendAxisCorner(curve, m_axis1, m_axis2);
    if (!m_style) return;
    const double threshold = 0.5 * m_style->GetUnitsPerMM();
    const int base = m_style->GetBaseSize();
    // A merge can delete elements (notches at a dropped point): the curves
    // are collected first and the element list is not walked while it changes.
    std::vector<CGPPrimitive*> curves;
    for (const auto& e : m_elements)
        if (e->GetType() == kOutline || e->GetType() == kInnerOutline) curves.push_back(e.get());
    for (CGPPrimitive* e : curves) {
        if (GetElementIndex(e) < 0) continue;
        auto* curve = dynamic_cast<CGPCurve*>(e);
        // Each merge removes a point, so this ends.
        while (curve && MergeOnePair(*this, curve, base, threshold)) {}
    }
}
