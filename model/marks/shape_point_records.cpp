#include "model/marks/shape_point_records.h"

#include "geometry/bounds.h"
#include "geometry/locate.h"

CRect CGPShapePoints::GetBoundRect() const { return GetPolylineRect(Points()); }

void CGPShapePoints::GetHitPolylines(int kind, CPointList& a, CPointList& b) const {
    a.clear();
    b.clear();
    switch (kind) {
    case kNotchT:
        a = {m_ptBase, m_ptTip};
        b = {m_ptInnerA, m_ptInnerB};
        break;
    case kNotchV: a = {m_ptOuterA, m_ptTip, m_ptOuterB}; break;
    // The U is picked as its box; only its drawing rounds the bottom.
    case kNotchU:
    case kNotchBox: a = {m_ptOuterA, m_ptInnerA, m_ptInnerB, m_ptOuterB}; break;
    case kNotchI: a = {m_ptBase, m_ptTip}; break;
    default: break;
    }
}

bool CGPShapePoints::HitTest(int kind, CPoint p, double tol, CPoint& nearest, double& distance) const {
    CPointList a, b;
    GetHitPolylines(kind, a, b);
    double best = tol + 1.0;
    bool hit = false;
    for (const CPointList* line : {&a, &b}) {
        if (line->size() < 2) continue;
        CPoint at;
        double d = 0;
        if (FindPointOnPolyline(*line, tol, p, &at, &d, nullptr, nullptr, nullptr) && d < best) {
            best = d;
            nearest = at;
            distance = d;
            hit = true;
        }
    }
    return hit;
}
