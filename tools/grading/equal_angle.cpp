#include "tools/grading/equal_angle.h"

#include <cmath>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/point_helpers.h"
#include "geometry/point_transforms.h"
#include "model/design_element.h"
#include "model/style.h"

namespace {

constexpr double kEqualAnglePi = 3.14159265359;
// Sizes whose angle is within a hundredth of a degree are left alone.
constexpr double kEqualAngleTolerance = 0.00017453292519944446;

}  // namespace

bool SolveEqualAngleTriangle(CPoint s, CPoint ai, CPoint bi, double a0, CPoint& out) {
    double e = AngleBetweenLines(ai, s, ai, bi);
    // Angles are measured turning one way; a triangle that turns the other
    // way (an outline drawn in the other direction) is solved mirrored.
    const bool mirrored = a0 > kEqualAnglePi;
    if (mirrored) {
        a0 = 2 * kEqualAnglePi - a0;
        e = 2 * kEqualAnglePi - e;
    }
    const double f = kEqualAnglePi - e - a0;
    if (f < 0) return false;
    CPoint r = ai;
    RotatePoint(r, bi.x, bi.y, mirrored ? -std::sin(f) : std::sin(f), std::cos(f));
    return IntersectLinesByPoints(s, ai, r, bi, out) == 1;
}

int KeepAngleAtPoint(CGDPoint* c, const CGDPoint* a, const CGDPoint* b) {
    CGStyle* style = c ? c->GetStyle() : nullptr;
    if (!style || !a || !b) return 0;
    const int base = style->GetBaseSize();
    const CPoint p = c->GetPosition(base), a0p = a->GetPosition(base), b0p = b->GetPosition(base);
    const double a0 = AngleBetweenLines(p, b0p, p, a0p);
    int changed = 0;
    for (int i = 0; i < style->GetSizeCount(); ++i) {
        if (i == base) continue;
        const CPoint ai = a->GetPosition(i), bi = b->GetPosition(i), pi = c->GetPosition(i);
        if (std::abs(AngleBetweenLines(pi, bi, pi, ai) - a0) <= kEqualAngleTolerance) continue;
        const CPoint s = p + (ai - a0p);
        CPoint at;
        if (!SolveEqualAngleTriangle(s, ai, bi, a0, at)) continue;
        if (at != pi) ++changed;
        c->SetPosition(i, at);
    }
    c->SetModified(-1);
    return changed;
}

bool EqualAngleOnAxis(CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, CPoint axis, CPoint& out) {
    if (ei == vi && ei == oi) return false;
    CPoint r = oi;
    RotatePoint(r, vi.x, vi.y, sinA, cosA);
    return IntersectLinesByPoints(ei, ei + axis, vi, r, out) == 1;
}

CPoint EqualAngleAtDistance(CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, int d) {
    if (ei == vi && ei == oi) return ei;
    if (d == 0) return vi;
    CPoint r = oi;
    RotatePoint(r, vi.x, vi.y, sinA, cosA);
    CPoint out;
    PointAtDistance(out, vi, r, d);
    return out;
}
