// Picking on the style's structure drawing and on the work-area patterns.
// Structure elements are picked at the base size; a curve whose bounding
// rectangle misses the pick box is skipped before any polyline is computed.
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr double kNoPickDistance = 1.7976931348623157e308;

bool PassesFilter(const CGDPPrimitive* e, int typeMask) { return typeMask == -1 || (e->GetType() & typeMask); }

CRect PickBox(CPoint p, double tolerance) {
    const int r = RoundToInt(tolerance);
    return {p.x - r, p.y - r, p.x + r, p.y + r};
}

bool RectsMeet(const CRect& a, const CRect& b, CRect* common = nullptr) {
    CRect r;
    // Touching rectangles of zero width still meet: compare the edges directly.
    const bool meets = a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    if (meets && common) {
        r.SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
        *common = r;
    }
    return meets;
}

// Takes the crossing of the points a with curve b nearest to p when it is
// nearer than best.
bool NearerPickCrossing(CPoint p, double tolerance, const CPointList& a, CGDPPrimitive* b, int size, double& best,
                    CPoint& crossing) {
    CPointList bPoints;
    b->CalcPoints(size, bPoints);
    CPoint at;
    double d = 0;
    int index = 0;
    if (!NearestPolylineIntersection(p, tolerance, a, bPoints, at, d, index) || d >= best) return false;
    best = d;
    crossing = at;
    return true;
}

}  // namespace

int CGStyle::FindDesignElementAt(CPoint p, double tolerance, int typeMask, CGDPPrimitive*& element,
                                 CPoint& hitPoint, double& distance) {
    double best = kNoPickDistance;
    const CRect box = PickBox(p, tolerance);
    const int base = m_baseSize;
    for (const auto& e : m_designElements) {
        if (!e->IsVisible() || !PassesFilter(e.get(), typeMask)) continue;
        CPoint hit;
        double d = kNoPickDistance;
        if (e->GetType() == kDesignPoint) {
            hit = static_cast<CGDPoint*>(e.get())->GetPosition(base);
            DistanceD(p, hit, d);
        } else if (e->GetType() == kDesignCurve) {
            if (!RectsMeet(e->GetBoundRect(base), box) || !e->HitTest(p, tolerance, base, hit, d)) continue;
        } else {
            continue;
        }
        if (d < best) {
            best = d;
            element = e.get();
            hitPoint = hit;
        }
    }
    for (const auto& e : m_designElements) {
        if (best < tolerance) break;
        if (e->GetType() == kDesignText && e->IsVisible() && PassesFilter(e.get(), typeMask) && e->ContainsPoint(p.x, p.y)) {
            best = 0;
            element = e.get();
            hitPoint = p;
        }
    }
    for (const auto& e : m_designElements) {
        if (best < tolerance) break;
        CPoint hit;
        double d = 0;
        // Guide lines are picked even while hidden.
        if (e->GetType() == kDesignGuideLine && PassesFilter(e.get(), typeMask) && e->HitTest(p, tolerance, base, hit, d)) {
            best = d;
            element = e.get();
            hitPoint = hit;
        }
    }
    if (best >= tolerance) return 0;
    distance = best;
    return 1;
}

int CGStyle::FindCurveCrossingAt(CPoint p, double tolerance, CGDPPrimitive*& curveA, CGDPPrimitive*& curveB,
                                 CPoint& crossing, double& distance) {
    double best = kNoPickDistance;
    const CRect box = PickBox(p, tolerance);
    const int base = m_baseSize;
    for (size_t i = 0; i < m_designElements.size(); ++i) {
        CGDPPrimitive* a = m_designElements[i].get();
        CRect aBox;
        if (a->GetType() != kDesignCurve || !a->IsVisible() || !RectsMeet(a->GetBoundRect(base), box, &aBox)) continue;
        CPointList aPoints;
        a->CalcPoints(base, aPoints);
        for (size_t j = i + 1; j < m_designElements.size(); ++j) {
            CGDPPrimitive* b = m_designElements[j].get();
            if (b->GetType() != kDesignCurve || !b->IsVisible() || !RectsMeet(b->GetBoundRect(base), aBox)) continue;
            if (NearerPickCrossing(p, tolerance, aPoints, b, base, best, crossing)) {
                curveA = a;
                curveB = b;
            }
        }
    }
    if (best >= tolerance) return 0;
    distance = best;
    return 1;
}

int CGStyle::FindCurveCrossingOn(CGDPPrimitive* curve, CPoint p, double tolerance, CGDPPrimitive*& other,
                                 CPoint& crossing, double& distance) {
    if (!curve) return 0;
    double best = kNoPickDistance;
    const CRect box = PickBox(p, tolerance);
    const int base = m_baseSize;
    const CRect curveBox = curve->GetBoundRect(base);
    CPointList aPoints;
    curve->CalcPoints(base, aPoints);
    for (const auto& b : m_designElements) {
        if (b.get() == curve || b->GetType() != kDesignCurve || !b->IsVisible()) continue;
        const CRect bBox = b->GetBoundRect(base);
        if (!RectsMeet(bBox, box) || !RectsMeet(bBox, curveBox)) continue;
        if (NearerPickCrossing(p, tolerance, aPoints, b.get(), base, best, crossing)) other = b.get();
    }
    if (best >= tolerance) return 0;
    distance = best;
    return 1;
}

int CGStyle::FindNearestElementPoint(CPoint p, double tolerance, CGDPPrimitive*& element, int& part, double& distance) {
    double best = kNoPickDistance;
    int found = 0;
    for (const auto& e : m_designElements) {
        int where = 0;
        double d = 0;
        if (e->IsVisible() && e->FindNearestPoint(p, tolerance, m_baseSize, where, d) && d < best) {
            best = d;
            element = e.get();
            part = where;
            found = 1;
        }
    }
    if (found) distance = best;
    return found;
}

int CGStyle::FindPatternCurveAt(CPoint viewPoint, double tolerance, CGPCtrlPoint*& part, CGPattern*& pattern,
                                CGPPrimitive*& element, double& distance) {
    double best = kNoPickDistance;
    for (CGPattern* candidate : GetWorkAreaPatterns()) {
        const CPoint q = candidate->ViewToPattern(viewPoint);
        CGDCtrlPoint* designCtrl = nullptr;
        CGPCtrlPoint* pieceCtrl = nullptr;
        CGPPrimitive* hit = nullptr;
        double d = 0;
        if (!candidate->HitTest(m_baseSize, kOutlineOrInner, q, tolerance, 1, 1, designCtrl, pieceCtrl, hit, d)) continue;
        // Of equal distances the later pattern wins.
        if (d <= best) {
            best = d;
            part = pieceCtrl;
            pattern = candidate;
            element = hit;
        }
    }
    if (best > tolerance) return 0;
    distance = best;
    return 1;
}
