#include "model/marks/hole_text_common.h"

#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "model/design_element.h"
#include "model/pattern.h"

bool SymmetryAxisCoef(const CGPattern* pattern, int size, double& a, double& b, double& c) {
    CGDPoint *p1 = nullptr, *p2 = nullptr;
    if (!pattern) return false;
    pattern->GetSymmetryAxis(p1, p2);
    if (!p1 || !p2) return false;
    CalcLineCoef(p1->GetPosition(size), p2->GetPosition(size), a, b, c);
    return true;
}

bool FoldedAxisCoef(const CGPattern* pattern, int size, int cx, int cy, double sinA, double cosA, double& a,
                    double& b, double& c) {
    CGDPoint *p1 = nullptr, *p2 = nullptr;
    if (!pattern || !pattern->IsSymmetric() || pattern->IsUnfolded()) return false;
    pattern->GetSymmetryAxis(p1, p2);
    CPoint q1 = p1->GetPosition(size), q2 = p2->GetPosition(size);
    RotatePoint(q1, cx, cy, sinA, cosA);
    RotatePoint(q2, cx, cy, sinA, cosA);
    CalcLineCoef(q1, q2, a, b, c);
    return true;
}
