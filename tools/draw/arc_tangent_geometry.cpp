#include "tools/draw/arc_tangent_geometry.h"

#include <cmath>

#include "geometry/circles.h"
#include "geometry/segment_primitives.h"
#include "geometry/point_lists.h"

namespace {

int TangentRoundedDistance(CPoint a, CPoint b) {
    return static_cast<int>(std::lround(std::hypot(double(b.x) - a.x, double(b.y) - a.y)));
}

// t mirrored across the line o-p; t itself when o == p.
CPoint TangentMirror(CPoint t, CPoint o, CPoint p) {
    if (o == p) return t;
    CPoint foot;
    ProjectPointOnLine(o, p, t, foot);
    return {2 * foot.x - t.x, 2 * foot.y - t.y};
}

// (dx, dy) turned by the angle whose cosine is c, rounded.
CPoint TangentTurn(double dx, double dy, double c) {
    const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
    return {static_cast<int>(std::lround(dx * c - dy * s)), static_cast<int>(std::lround(dx * s + dy * c))};
}

}  // namespace

bool TangentCircleOf(const CPointList& arcPoints, CTangentCircle& out) {
    if (arcPoints.size() != 3) return false;
    int cx = 0, cy = 0, r = 0;
    if (!CircleFrom3Points(arcPoints[0], arcPoints[1], arcPoints[2], cx, cy, r)) return false;
    out.centre = {cx, cy};
    out.radius = std::abs(r);
    return out.radius > 0;
}

bool IsOnTangentArc(const CPointList& arcPoints, bool fullCircle, CPoint t) {
    if (arcPoints.size() != 3) return false;
    if (fullCircle) return true;
    const CPoint a = arcPoints[0], b = arcPoints[1], c = arcPoints[2];
    if (b == t || AreSegmentsParallel(a, c, b, t)) return true;
    CPoint x;
    if (!IntersectLinesPP(a, c, b, t, x)) return true;
    const double ratio = GetSegmentRatio(x, a, c);
    return !(ratio > 0 && ratio < 1);
}

std::vector<CTangentLine> TangentsFromPoint(const CTangentCircle& circle, CPoint p) {
    const CPoint o = circle.centre;
    const int r = circle.radius;
    const int d = TangentRoundedDistance(o, p);
    if (d < r || d == 0) return {};
    const CPoint v = TangentTurn(double(p.x) - o.x, double(p.y) - o.y, double(r) / d);
    CPoint t1;
    PointAtRatio(t1, o, o + v, double(r) / d);
    return {{t1, p}, {TangentMirror(t1, o, p), p}};
}

std::vector<CTangentLine> CommonTangents(const CTangentCircle& c1, const CTangentCircle& c2) {
    const bool firstBig = c1.radius > c2.radius;
    const CTangentCircle& big = firstBig ? c1 : c2;
    const CTangentCircle& small = firstBig ? c2 : c1;
    const CPoint p = big.centre, q = small.centre;
    const int rb = big.radius, rs = small.radius;
    const int d = TangentRoundedDistance(p, q);
    // One centre (the same circle picked twice, or rings): no tangent.
    if (d == 0 || rb - rs > d) return {};
    std::vector<CTangentLine> out;
    auto add = [&](CPoint tb, CPoint ts) {
        out.push_back(firstBig ? CTangentLine{tb, ts} : CTangentLine{ts, tb});
        out.push_back(firstBig ? CTangentLine{TangentMirror(tb, p, q), TangentMirror(ts, p, q)}
                               : CTangentLine{TangentMirror(ts, p, q), TangentMirror(tb, p, q)});
    };
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    CPoint v = TangentTurn(dx, dy, double(rb - rs) / d);
    CPoint tb, ts;
    PointAtRatio(tb, p, p + v, double(rb) / d);
    PointAtRatio(ts, q, q + v, double(rs) / d);
    add(tb, ts);
    if (rb + rs < d) {
        v = TangentTurn(dx, dy, double(rb + rs) / d);
        PointAtRatio(tb, p, p + v, double(rb) / d);
        PointAtRatio(ts, q, q - v, double(rs) / d);
        add(tb, ts);
    }
    return out;
}
