#include "model/document/pattern_shrinkage.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "geometry/units.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "model/curves/curve_settings.h"
#include "model/document/default_grain_line.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

bool IsUsableShrinkage(double s) { return s < 1.0; }

// Moves p along the axis through a and z so that its foot's distance from
// m is multiplied by `alongFactor`, then away from the moved foot so that
// its distance from the axis is multiplied by `acrossFactor`.
CPoint RescaleAboutAxis(CPoint p, CPoint a, CPoint z, CPoint m, double alongFactor, double acrossFactor) {
    CPoint foot;
    ProjectPointOnLine(a, z, p, foot);
    double alongDistance = 0;
    DistanceD(m, foot, alongDistance);
    CPoint moved;
    PointAtDistanceToward(m, foot, alongDistance * alongFactor, moved);
    p = p + (moved - foot);
    double acrossDistance = 0;
    DistanceD(moved, p, acrossDistance);
    CPoint out;
    PointAtDistanceToward(moved, p, acrossDistance * acrossFactor, out);
    return out;
}

}  // namespace

CPoint ShrinkPoint(CPoint p, CPoint a, CPoint z, double oldWeft, double oldWarp, double newWeft, double newWarp) {
    if (a == z) return p;
    for (double s : {oldWeft, oldWarp, newWeft, newWarp}) {
        if (!IsUsableShrinkage(s)) return p;
    }
    CPoint m;
    MidPoint(a, z, m);
    p = RescaleAboutAxis(p, a, z, m, 1.0 - oldWarp, 1.0 - oldWeft);
    return RescaleAboutAxis(p, a, z, m, 1.0 / (1.0 - newWarp), 1.0 / (1.0 - newWeft));
}

void ApplyShrinkage(CGPattern* pattern, double newWeft, double newWarp) {
    if (!pattern || !pattern->GetStyle() || !IsUsableShrinkage(newWeft) || !IsUsableShrinkage(newWarp)) return;
    CGStyle* style = pattern->GetStyle();
    CGPPrimitive* grain = nullptr;
    if (!pattern->FindSizeElementByType(style->GetBaseSize(), kGrainLine, grain) || !grain) return;
    CGDPPrimitive* e1 = nullptr;
    CGDPPrimitive* e2 = nullptr;
    if (!grain->GetEndElements(e1, e2) || !e1 || !e2 || e1->GetType() != kDesignPoint || e2->GetType() != kDesignPoint)
        return;
    auto* g1 = static_cast<CGDPoint*>(e1);
    auto* g2 = static_cast<CGDPoint*>(e2);
    std::vector<CGDPPrimitive*> elements;
    pattern->GetDesignElements(elements);
    std::vector<CGDPoint*> points;
    for (CGDPPrimitive* e : elements) {
        if (e->GetType() != kDesignPoint || e == g1 || e == g2) continue;
        auto* p = static_cast<CGDPoint*>(e);
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    }
    if (points.empty()) return;
    CGDPoint* x1 = nullptr;
    CGDPoint* x2 = nullptr;
    pattern->GetAlignmentPoints(x1, x2);
    const double oldWeft = pattern->GetWeftShrinkage(), oldWarp = pattern->GetWarpShrinkage();
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        const CPoint a0 = g1->GetPosition(s), z0 = g2->GetPosition(s);
        if (a0 == z0) continue;
        // The middle of the piece's box, alignment points left out.
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (CGDPoint* p : points) {
            if (p == x1 || p == x2) continue;
            const CPoint q = p->GetPosition(s);
            minX = std::min(minX, q.x);
            minY = std::min(minY, q.y);
            maxX = std::max(maxX, q.x);
            maxY = std::max(maxY, q.y);
        }
        if (minX > maxX) continue;
        const CPoint k(RoundToInt((static_cast<double>(minX) + maxX) / 2), RoundToInt((static_cast<double>(minY) + maxY) / 2));
        CPoint mid;
        MidPoint(a0, z0, mid);
        const CPoint a = a0 + (k - mid), z = z0 + (k - mid);
        for (CGDPoint* p : points) p->SetPosition(s, ShrinkPoint(p->GetPosition(s), a, z, oldWeft, oldWarp, newWeft, newWarp));
    }
    if (pattern->IsSymmetric()) {
        CGDPoint* axis1 = nullptr;
        CGDPoint* axis2 = nullptr;
        pattern->GetSymmetryAxis(axis1, axis2);
        pattern->SetSizeAlignment(2, axis1, axis2);
    }
    pattern->SetShrinkage(newWeft, newWarp);
    // The pieces are checked again once the caller has finished.
    int& check = CurveSettings().checkPatternErrors;
    const int wasChecking = check;
    check = 0;
    pattern->SetModified(-1);
    FitGrainLinesInside(pattern);
    check = wasChecking;
}
