#include "geometry/segment_primitives.h"

#include "geometry/units.h"

#include <algorithm>
#include <cmath>

namespace {

CPoint Rounded(double x, double y) { return {RoundToInt(x), RoundToInt(y)}; }

}  // namespace

void ProjectPointOnLine(CPoint p, CPoint a, CPoint q, CPoint& foot) {
    if (p == a || AreSegmentsParallel(p, a, p, q)) {
        foot = q;
        return;
    }
    const double dx = static_cast<double>(a.x) - p.x;
    const double dy = static_cast<double>(a.y) - p.y;
    const double t = ((static_cast<double>(q.x) - p.x) * dx + (static_cast<double>(q.y) - p.y) * dy) /
                     (dx * dx + dy * dy);
    foot = Rounded(p.x + dx * t, p.y + dy * t);
}

bool AreSegmentsParallel(CPoint p1, CPoint p2, CPoint p3, CPoint p4) {
    if (p1 == p2 || p3 == p4) return true;
    // Differences need 33 bits and their products 66: exact in 128 bits.
    using Wide = __int128;
    const Wide cross = Wide(Wide(p2.y) - p1.y) * (Wide(p4.x) - p3.x) - Wide(Wide(p2.x) - p1.x) * (Wide(p4.y) - p3.y);
    return cross == 0;
}

int TurnDirection(CPoint p0, CPoint p1, CPoint p2) {
    const double v = (static_cast<double>(p1.x) - p0.x) * (static_cast<double>(p2.y) - p0.y) -
                     (static_cast<double>(p2.x) - p0.x) * (static_cast<double>(p1.y) - p0.y);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

CPoint& PointAtRatio(CPoint& out, CPoint p1, CPoint p2, double t) {
    if (p1 == p2) {
        out = p1;
        return out;
    }
    out = Rounded(p1.x + (static_cast<double>(p2.x) - p1.x) * t, p1.y + (static_cast<double>(p2.y) - p1.y) * t);
    return out;
}

void MidPoint(CPoint p1, CPoint p2, CPoint& out) {
    out = Rounded((static_cast<double>(p1.x) + p2.x) / 2.0, (static_cast<double>(p1.y) + p2.y) / 2.0);
}

void PointAtDistanceToward(CPoint p1, CPoint p2, double d, CPoint& out) {
    if (p1 == p2) {
        out = p2;
        return;
    }
    const double len = std::hypot(static_cast<double>(p2.x) - p1.x, static_cast<double>(p2.y) - p1.y);
    PointAtRatio(out, p1, p2, d / len);
}

bool IntersectLinesPP(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out) {
    // a x + b y = c for each line.
    const double a1 = static_cast<double>(p2.y) - p1.y, b1 = static_cast<double>(p1.x) - p2.x;
    const double a2 = static_cast<double>(p4.y) - p3.y, b2 = static_cast<double>(p3.x) - p4.x;
    const double c1 = a1 * p1.x + b1 * p1.y;
    const double c2 = a2 * p3.x + b2 * p3.y;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0.0) return false;
    out = Rounded((c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det);
    return true;
}

bool GetRotationBetween(CPoint a1, CPoint a2, CPoint b1, CPoint b2, double& cosA, double& sinA) {
    if (a1 == a2 || b1 == b2) return false;
    const double ux = static_cast<double>(a2.x) - a1.x, uy = static_cast<double>(a2.y) - a1.y;
    const double vx = static_cast<double>(b2.x) - b1.x, vy = static_cast<double>(b2.y) - b1.y;
    const double norm = std::hypot(ux, uy) * std::hypot(vx, vy);
    double c = (ux * vx + uy * vy) / norm;
    double s = (ux * vy - uy * vx) / norm;
    // Rounding can push a value just past +-1; the direction is then exact.
    if (s < -1.0) { c = 0.0; s = -1.0; }
    else if (s > 1.0) { c = 0.0; s = 1.0; }
    else if (c < -1.0) { c = -1.0; s = 0.0; }
    else if (c > 1.0) { c = 1.0; s = 0.0; }
    cosA = c;
    sinA = s;
    return true;
}

void SegmentXAtY(CPoint p1, CPoint p2, double y, double& x) {
    if (p1.x == p2.x || p1.y == p2.y) {
        x = p1.x;
        return;
    }
    x = p1.x + (y - p1.y) * (static_cast<double>(p2.x) - p1.x) / (static_cast<double>(p2.y) - p1.y);
}

void RemoveCollinearPoints(CPointList& list) {
    if (list.size() < 3) return;
    CPointList kept{list[0]};
    CPoint prev = list[0];
    CPoint cur = list[1];
    for (std::size_t next = 2; next < list.size(); ++next) {
        if (!AreSegmentsParallel(prev, cur, prev, list[next])) {
            kept.push_back(cur);
            prev = cur;
        }
        cur = list[next];
    }
    kept.push_back(cur);
    list = std::move(kept);
}

bool PointListToArray(const CPointList& list, std::unique_ptr<CPoint[]>& array, int& count) {
    count = static_cast<int>(list.size());
    if (list.empty()) {
        array.reset();
        return false;
    }
    array = std::make_unique<CPoint[]>(list.size());
    std::copy(list.begin(), list.end(), array.get());
    return true;
}
