#include "geometry/point_transforms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/circles.h"
#include "geometry/units.h"

namespace {

template <typename Fn>
void TransformList(const CPointList& in, CPointList& out, Fn fn) {
    CPointList result;
    result.reserve(in.size());
    for (const CPoint& p : in) result.push_back(fn(p));
    out = std::move(result);
}

}  // namespace

void RotatePointXY(int x, int y, int cx, int cy, double sinA, double cosA, int& outX, int& outY) {
    const double dx = double(x) - cx;
    const double dy = double(y) - cy;
    outX = AddRoundedOffset(cx, dx * cosA - dy * sinA);
    outY = AddRoundedOffset(cy, dx * sinA + dy * cosA);
}

int AddRoundedOffset(int c, double v) {
    // The offset is rounded on its own, then added in 64 bits: far points
    // land at the ends of the int range instead of wrapping.
    if (std::isnan(v)) return SatAdd(c, RoundToInt(v));
    return SaturateInt(c + static_cast<std::int64_t>(std::clamp(std::round(v), -4e18, 4e18)));
}

void RotatePointD(double x, double y, double cx, double cy, double sinA, double cosA,
                  double& outX, double& outY) {
    const double dx = x - cx;
    const double dy = y - cy;
    outX = cx + dx * cosA - dy * sinA;
    outY = cy + dx * sinA + dy * cosA;
}

void RotatePoint(CPoint& p, int cx, int cy, double sinA, double cosA) {
    RotatePointXY(p.x, p.y, cx, cy, sinA, cosA, p.x, p.y);
}

void RotatePointList(const CPointList& in, int cx, int cy, double sinA, double cosA, CPointList& out) {
    TransformList(in, out, [&](CPoint p) {
        RotatePoint(p, cx, cy, sinA, cosA);
        return p;
    });
}

void OffsetPointList(const CPointList& in, int dx, int dy, CPointList& out) {
    TransformList(in, out, [&](CPoint p) { return CPoint(p.x + dx, p.y + dy); });
}

CPoint ScalePoint(int x, int y, double f) { return CPoint(RoundToInt(x * f), RoundToInt(y * f)); }

CPoint LerpPoint(CPoint a, CPoint b, double t) {
    return CPoint(RoundToInt(b.x + t * (double(a.x) - b.x)), RoundToInt(b.y + t * (double(a.y) - b.y)));
}

CPoint ScaleVector(CPoint p, int dx, int dy, double f) {
    return CPoint(RoundToInt((double(p.x) + dx) * f), RoundToInt((double(p.y) + dy) * f));
}

CPoint StretchPointAlongLine(CPoint p, CPoint p1, CPoint p2, double f) {
    const double theta = GetAngle(p1, p2);
    RotatePoint(p, p1.x, p1.y, std::sin(-theta), std::cos(-theta));
    p.x = RoundToInt((double(p.x) - p1.x) * f + p1.x);
    RotatePoint(p, p1.x, p1.y, std::sin(theta), std::cos(theta));
    return p;
}

namespace {

// The turn of MovePointBySegments: from direction c->(b moved by c - a) to c->d.
double SegmentTurn(CPoint a, CPoint c, CPoint b, CPoint d) {
    const CPoint moved = b + (c - a);
    return GetAngle(c, d) - GetAngle(c, moved);
}

CPoint MoveByTurn(CPoint p, CPoint a, CPoint c, double sinD, double cosD) {
    p += c - a;
    RotatePoint(p, c.x, c.y, sinD, cosD);
    return p;
}

}  // namespace

CPoint MovePointBySegments(CPoint p, CPoint a, CPoint c, CPoint b, CPoint d) {
    const double delta = SegmentTurn(a, c, b, d);
    return MoveByTurn(p, a, c, std::sin(delta), std::cos(delta));
}

void MovePointListBySegments(const CPointList& in, CPoint a, CPoint c, CPoint b, CPoint d,
                             CPointList& out) {
    const double delta = SegmentTurn(a, c, b, d);
    const double s = std::sin(delta), co = std::cos(delta);
    // Built aside so that passing the same list twice is harmless too.
    TransformList(in, out, [&](CPoint p) { return MoveByTurn(p, a, c, s, co); });
}

CPoint VectorOfLength(CPoint p1, double length, CPoint p2) {
    const double vx = double(p2.x) - p1.x;
    const double vy = double(p2.y) - p1.y;
    const double norm = std::sqrt(vx * vx + vy * vy);
    if (norm == 0.0) return CPoint(0, 0);
    const double k = length / norm;
    return CPoint(RoundToInt(vx * k), RoundToInt(vy * k));
}
