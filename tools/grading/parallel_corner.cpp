#include "tools/grading/parallel_corner.h"

#include <cmath>

#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "model/design_element.h"
#include "model/style.h"

namespace {

// sin(3 degrees): sides closer than this to parallel are not crossed.
const double kParallelCornerMinSine = std::sin(0.05235987755983334);

}  // namespace

bool ParallelCornerPosition(CPoint aBase, CPoint bBase, CPoint cBase, CPoint aSize, CPoint cSize, CPoint& out) {
    const CPoint a1 = aSize, a2 = bBase + (aSize - aBase);
    const CPoint c1 = cSize, c2 = bBase + (cSize - cBase);
    if (a1 == a2 || c1 == c2 || a1 == c1) return false;
    double cosA = 1, sinA = 0;
    if (GetRotationBetween(a1, a2, c1, c2, cosA, sinA) && std::abs(sinA) >= kParallelCornerMinSine &&
        IntersectLinesPP(a1, a2, c2, c1, out))
        return true;
    double ab = 0, bc = 0;
    DistanceD(aBase, bBase, ab);
    DistanceD(bBase, cBase, bc);
    if (ab + bc <= 0) return false;
    PointAtRatio(out, aSize, cSize, ab / (ab + bc));
    return true;
}

int GradeParallelCorner(CGDPoint* a, CGDPoint* b, CGDPoint* c) {
    CGStyle* style = b ? b->GetStyle() : nullptr;
    if (!a || !c || !style || a == b || b == c || a == c) return 0;
    const int base = style->GetBaseSize();
    int changed = 0;
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        if (s == base) continue;
        CPoint at;
        if (!ParallelCornerPosition(a->GetPosition(base), b->GetPosition(base), c->GetPosition(base),
                                    a->GetPosition(s), c->GetPosition(s), at))
            continue;
        if (b->GetPosition(s) != at) ++changed;
        b->SetPosition(s, at);
    }
    return changed;
}
