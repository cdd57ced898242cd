#include "geometry/parallel_radii.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/lines.h"
#include "geometry/point_transforms.h"
#include "geometry/segment_primitives.h"

namespace {

// B turned about A by (sinA, cosA) and brought to distance r from A.
CPoint TurnedAt(CPoint a, CPoint b, double sinA, double cosA, int r) {
    CPoint turned = b;
    RotatePoint(turned, a.x, a.y, sinA, cosA);
    CPoint out;
    PointAtDistanceToward(a, turned, r, out);
    return out;
}

// The centre plus the radius vector of the other circle, at distance r.
CPoint Parallel(CPoint centre, CPoint otherCentre, CPoint otherPoint, int r) {
    const CPoint towards = centre + (otherPoint - otherCentre);
    CPoint out;
    PointAtDistanceToward(centre, towards, r, out);
    return out;
}

}  // namespace

void PointsOnParallelRadii(CPoint a, CPoint b, int r1, int r2, bool otherSide, CPoint& onA,
                           CPoint& onB) {
    r1 = std::abs(r1);
    r2 = std::abs(r2);
    if (a == b || (r1 == 0 && r2 == 0)) {
        onA = a;
        onB = b;
        return;
    }
    const double d = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    if (r1 == r2) {
        onA = TurnedAt(a, b, otherSide ? -1.0 : 1.0, 0.0, r1);
        onB = b + (onA - a);
        return;
    }
    // Beyond twice the distance of the centres no tangent direction exists;
    // the radii then lie along the line of the centres.
    const double c = std::min(1.0, std::abs(r1 - r2) / 2.0 / d);
    const double s = std::sqrt(1.0 - c * c);
    if (r1 > r2) {
        onA = TurnedAt(a, b, s, c, r1);
        onB = Parallel(b, a, onA, r2);
    } else {
        onB = TurnedAt(b, a, -s, c, r2);
        onA = Parallel(a, b, onB, r1);
    }
    if (otherSide) {
        onA = MirrorPointAboutLine(onA.x, onA.y, a, b);
        onB = MirrorPointAboutLine(onB.x, onB.y, a, b);
    }
}
