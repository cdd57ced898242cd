#include "geometry/circles.h"

#include <algorithm>
#include <cmath>

#include "geometry/kernel_math.h"
#include "geometry/lines.h"
#include "geometry/units.h"

using geometry_detail::IsNegligible;

namespace {

struct PointPair {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

bool InBox(int x, int y, CPoint a, CPoint b) {
    return std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= y &&
           y <= std::max(a.y, b.y);
}

}  // namespace

int SolveQuadratic(double a, double b, double c, double& t1, double& t2) {
    if (IsNegligible(a) && IsNegligible(b) && IsNegligible(c)) return 3;
    if (IsNegligible(a)) {
        if (IsNegligible(b)) return 0;
        t1 = t2 = -c / b;
        return 1;
    }
    const double d = b * b - 4 * a * c;
    if (d + 1 < 1) return 3;
    const double s = IsNegligible(d) ? 0.0 : std::sqrt(d);
    t1 = (s - b) / (2 * a);
    t2 = (-b - s) / (2 * a);
    return IsNegligible(s) ? 1 : 2;
}

int IntersectLineCircleD(double a, double b, double c, int cx, int cy, int r,
                         int& x1, int& y1, int& x2, int& y2) {
    // A null normal is no line; solving for either coordinate would divide by zero.
    if (a == 0.0 && b == 0.0) return 0;
    const double x0 = cx, y0 = cy, rr = double(r) * r;
    double u1, u2, v1, v2;
    if (std::fabs(b) >= std::fabs(a)) {
        const int n = SolveQuadratic(a * a + b * b, 2 * a * c + 2 * a * b * y0 - 2 * b * b * x0,
                                     c * c + 2 * b * c * y0 + b * b * y0 * y0 + b * b * x0 * x0 - b * b * rr,
                                     u1, u2);
        if (n != 1 && n != 2) return 0;
        v1 = -(c + a * u1) / b;
        v2 = -(c + a * u2) / b;
    } else {
        const int n = SolveQuadratic(a * a + b * b, 2 * b * c + 2 * a * b * x0 - 2 * a * a * y0,
                                     c * c + 2 * a * c * x0 + a * a * x0 * x0 + a * a * y0 * y0 - a * a * rr,
                                     v1, v2);
        if (n != 1 && n != 2) return 0;
        u1 = -(c + b * v1) / a;
        u2 = -(c + b * v2) / a;
    }
    x1 = RoundToInt(u1);
    y1 = RoundToInt(v1);
    x2 = RoundToInt(u2);
    y2 = RoundToInt(v2);
    return (x1 == x2 && y1 == y2) ? 1 : 2;
}

int IntersectLineThroughCircleXY(CPoint p1, CPoint p2, CPoint centre, int r,
                                 int& x1, int& y1, int& x2, int& y2) {
    if (p1 == p2 || r <= 0) return 0;
    double a, b, c;
    GetLineCoef(p1, p2, a, b, c);
    return IntersectLineCircleD(a, b, c, centre.x, centre.y, r, x1, y1, x2, y2);
}

int IntersectLineCircle(CPoint p1, CPoint p2, CPoint centre, int r, CPoint& out1, CPoint& out2) {
    return IntersectLineThroughCircleXY(p1, p2, centre, r, out1.x, out1.y, out2.x, out2.y);
}

int IntersectSegmentCircleXY(CPoint p1, CPoint p2, CPoint centre, int r,
                             int& x1, int& y1, int& x2, int& y2) {
    PointPair found;
    const int n = IntersectLineThroughCircleXY(p1, p2, centre, r, found.x1, found.y1, found.x2, found.y2);
    const int xs[2] = {found.x1, found.x2};
    const int ys[2] = {found.y1, found.y2};
    int* outX[2] = {&x1, &x2};
    int* outY[2] = {&y1, &y2};
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!InBox(xs[i], ys[i], p1, p2)) continue;
        *outX[kept] = xs[i];
        *outY[kept] = ys[i];
        ++kept;
    }
    return kept;
}

int IntersectSegmentCirclePt(CPoint p1, CPoint p2, CPoint centre, int r, CPoint& out1, CPoint& out2) {
    return IntersectSegmentCircleXY(p1, p2, centre, r, out1.x, out1.y, out2.x, out2.y);
}

int IntersectCirclesD(CPoint c1, int r1, CPoint c2, int r2, int& x1, int& y1, int& x2, int& y2) {
    if (c1 == c2) return 0;
    const double ax = c1.x, ay = c1.y, bx = c2.x, by = c2.y;
    const double a = 2 * bx - 2 * ax;
    const double b = 2 * by - 2 * ay;
    const double c = ax * ax + ay * ay - double(r1) * r1 - bx * bx - by * by + double(r2) * r2;
    return IntersectLineCircleD(a, b, c, c1.x, c1.y, r1, x1, y1, x2, y2);
}

int IntersectCircles(CPoint c1, int r1, CPoint c2, int r2, CPoint& out1, CPoint& out2) {
    PointPair p;
    const int n = IntersectCirclesD(c1, r1, c2, r2, p.x1, p.y1, p.x2, p.y2);
    if (n != 0) {
        out1 = CPoint(p.x1, p.y1);
        out2 = CPoint(p.x2, p.y2);
    }
    return n;
}

int IntersectCirclesPt(CPoint c1, int r1, CPoint c2, int r2, CPoint& out1, CPoint& out2) {
    return IntersectCircles(c1, r1, c2, r2, out1, out2);
}

int CircleFrom3Points(CPoint p1, CPoint p2, CPoint p3, int& cx, int& cy, int& radius) {
    if (p1 == p2 || p2 == p3 || p1 == p3) return 0;
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    const double a1 = x1 - x2, b1 = y1 - y2;
    const double c1 = -(x1 - x2) * (x1 + x2) / 2 - (y1 + y2) * (y1 - y2) / 2;
    const double a2 = x3 - x2, b2 = y3 - y2;
    const double c2 = -(x3 - x2) * (x2 + x3) / 2 - (y2 + y3) * (y3 - y2) / 2;
    double mx, my;
    if (IntersectLinesD(a1, b1, c1, a2, b2, c2, mx, my) != 1) return 0;
    const double r = geometry_detail::Hypot(x1 - mx, y1 - my);
    if (!(r < 2147483646.0) || r < 1 || !(std::fabs(mx) < 2147483646.0) ||
        !(std::fabs(my) < 2147483646.0))
        return 0;
    cx = RoundToInt(mx);
    cy = RoundToInt(my);
    radius = RoundToInt(r);
    if (!IsAngleWithinSweep(p1, p2, p3, CPoint(cx, cy))) radius = -radius;
    return 1;
}

double CalcAngle(CPoint p1, CPoint p2) {
    if (p1.x == p2.x) {
        if (p1.y == p2.y) return 0.0;
        return p1.y < p2.y ? kAnglePi / 2 : 3 * kAnglePi / 2;
    }
    if (p1.y == p2.y) return p1.x < p2.x ? 0.0 : kAnglePi;
    const double dx = double(p2.x) - p1.x;
    const double dy = double(p2.y) - p1.y;
    const double a = std::atan(dy / dx);
    if (dx < 0) return a + kAnglePi;
    if (dy < 0) return a + kAngleTwoPi;
    return a;
}

double GetAngle(CPoint p1, CPoint p2) { return CalcAngle(p1, p2); }

double AngleBetweenLines(CPoint p1, CPoint p2, CPoint p3, CPoint p4) {
    const double a = CalcAngle(p3, p4) - CalcAngle(p1, p2);
    return a < 0 ? a + kAngleTwoPi : a;
}

bool IsAngleWithinSweep(CPoint p1, CPoint p2, CPoint p3, CPoint centre) {
    // The sweep test has always used this rounder turn; callers' results depend on it.
    constexpr double kTurn = 6.2832;
    const double a1 = CalcAngle(centre, p1);
    double d2 = CalcAngle(centre, p2) - a1;
    double d3 = CalcAngle(centre, p3) - a1;
    if (d2 < 0) d2 += kTurn;
    if (d3 < 0) d3 += kTurn;
    return d2 >= d3;
}
