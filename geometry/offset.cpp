#include "geometry/offset.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"

namespace {

// Offset ends nearer than this (squared units) are joined at their midpoint.
constexpr double kJoinGapSquared = 25.0;
// A miter sharper than 5 degrees would run far out: it is cut to the midpoint.
const double kSpikeCos = std::cos(0.08726646259972222);

double SquaredDistance(CPoint a, CPoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

// Cosine of the angle at x between the rays to p and q; 0 (no spike) when
// either ray is null.
double CosineAt(CPoint x, CPoint p, CPoint q) {
    const double a = SquaredDistance(p, x), b = SquaredDistance(q, x), c = SquaredDistance(p, q);
    const double denom = 2.0 * std::sqrt(a * b);
    return denom > 0.0 ? (a + b - c) / denom : 0.0;
}

// The segment ends prevEnd and nextStart either fall together at their
// midpoint (true) or cannot be joined simply (false, crossing needed).
bool JoinNearEnds(CPoint& prevEnd, CPoint& nextStart) {
    if (SquaredDistance(prevEnd, nextStart) >= kJoinGapSquared) return false;
    CPoint mid;
    MidPoint(prevEnd, nextStart, mid);
    prevEnd = nextStart = mid;
    return true;
}

bool CannotMiter(CPoint a0, CPoint a1, CPoint b0, CPoint b1) {
    return a0 == a1 || b0 == b1 || AreSegmentsParallel(a0, a1, b0, b1);
}

// Corner between A[l]->A[l+1] and A[m]->A[m+1], m = l + 2.
void JoinInterior(std::vector<CPoint>& a, std::size_t l) {
    const std::size_t m = l + 2;
    if (JoinNearEnds(a[l + 1], a[m])) return;
    if (CannotMiter(a[l], a[l + 1], a[m], a[m + 1])) return;
    CPoint x;
    if (!IntersectLinesPP(a[l], a[l + 1], a[m], a[m + 1], x)) return;
    const double t1 = GetSegmentRatio(x, a[l], a[l + 1]);
    const double t2 = GetSegmentRatio(x, a[m], a[m + 1]);
    if (!(t1 > 0.0 && t2 < 1.0)) return;
    if (CosineAt(x, a[l], a[m + 1]) > kSpikeCos) MidPoint(a[l + 1], a[m], x);
    a[l + 1] = a[m] = x;
}

// Corner between the last offset segment and the first of a closed offset.
void JoinClosing(std::vector<CPoint>& a) {
    const std::size_t m = a.size() - 2;
    if (JoinNearEnds(a[m + 1], a[0])) return;
    if (CannotMiter(a[0], a[1], a[m], a[m + 1])) return;
    CPoint x;
    if (!IntersectLinesPP(a[0], a[1], a[m], a[m + 1], x)) return;
    const double t1 = GetSegmentRatio(x, a[0], a[1]);
    const double t2 = GetSegmentRatio(x, a[m], a[m + 1]);
    // Only a crossing before the first segment and beyond the last closes the gap.
    if (!((x == a[0] || t1 < 0.0) && (x == a[m + 1] || t2 > 1.0))) return;
    if (CosineAt(x, a[1], a[m]) > kSpikeCos) MidPoint(a[m + 1], a[0], x);
    a[0] = a[m + 1] = x;
}

double SegmentLength(CPoint a, CPoint b) { return std::sqrt(SquaredDistance(a, b)); }

}  // namespace

void OffsetSegment(CPoint p1, CPoint p2, double d1, double d2, bool side, CPoint& o1, CPoint& o2) {
    if (p1 == p2) {
        o1 = p1;
        o2 = p2;
        return;
    }
    const double s = side ? -1.0 : 1.0;
    CPoint turned2 = p2;
    RotatePoint(turned2, p1.x, p1.y, s, 0.0);
    CPoint turned1 = p1;
    RotatePoint(turned1, p2.x, p2.y, -s, 0.0);
    PointAtDistanceToward(p1, turned2, std::fabs(d1), o1);
    PointAtDistanceToward(p2, turned1, std::fabs(d2), o2);
}

void OffsetPolylineVarWidth(CPointList& polyline, double startWidth, double endWidth, bool side,
                            CPointList& out, double closeDistance) {
    RemoveDuplicatePoints(polyline);
    if (polyline.size() < 2) {
        out = polyline;
        return;
    }
    const bool closed = polyline.front() == polyline.back() ||
                        closeDistance * closeDistance > SquaredDistance(polyline.front(), polyline.back());
    double total = 0.0;
    PolylineLengthD(polyline, total);

    std::vector<CPoint> a(2 * (polyline.size() - 1));
    double walked = 0.0, width = startWidth;
    for (std::size_t k = 0; k + 1 < polyline.size(); ++k) {
        walked += SegmentLength(polyline[k], polyline[k + 1]);
        const double next = total > 0.0 ? startWidth + (endWidth - startWidth) * walked / total : endWidth;
        OffsetSegment(polyline[k], polyline[k + 1], width, next, side, a[2 * k], a[2 * k + 1]);
        width = next;
    }
    for (std::size_t l = 0; l + 3 < a.size(); l += 2) JoinInterior(a, l);
    if (closed && a.size() >= 4) JoinClosing(a);

    CPointList result{a[0]};
    for (std::size_t k = 1; k < a.size(); ++k)
        if (a[k] != a[k - 1]) result.push_back(a[k]);
    RemoveSelfLoops(result, closed);
    out = std::move(result);
}
