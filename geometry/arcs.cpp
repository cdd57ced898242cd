#include "geometry/arcs.h"

#include <algorithm>
#include <cmath>

#include "geometry/circles.h"
#include "geometry/kernel_math.h"
#include "geometry/point_lists.h"
#include "geometry/units.h"

namespace {

constexpr double kMinStep = 0.05235987755983333;       // 3 degrees
constexpr double kHalfMinStep = 0.026179938779916666;  // 1.5 degrees

// The angle whose chord lies tol inside a circle of radius r, never below 3
// degrees (a radius near the tolerance, or acos of a value above 1, falls back).
double StepAngle(double r, double tol) {
    if (std::fabs((r - tol) / r) > std::cos(kHalfMinStep)) return kMinStep;
    const double step = 2 * std::acos(std::fabs(r - tol) / r);
    return step >= kMinStep ? step : kMinStep;  // also catches NaN
}

int Parts(double sweep, double step) { return RoundToInt(std::fabs(sweep) / step) + 1; }

// A point of the circle; the offsets are rounded either with the centre
// (circle functions) or on their own (open arcs) as the outlines always were.
CPoint OnCircle(CPoint c, double r, double a) {
    return CPoint(RoundToInt(c.x + r * std::cos(a)), RoundToInt(c.y + r * std::sin(a)));
}
CPoint OnCircleOffset(CPoint c, double r, double a) {
    return CPoint(SatAdd(c.x, RoundToInt(r * std::cos(a))), SatAdd(c.y, RoundToInt(r * std::sin(a))));
}

double Radius(CPoint c, CPoint p) { return geometry_detail::Hypot(double(p.x) - c.x, double(p.y) - c.y); }

// Appends `from`, then the points at angle start - i*s for i = 1 .. parts-1.
void AppendArc(CPointList& out, CPoint from, CPoint c, double r, double start, double sweep, int parts,
               bool offsetRounding) {
    out.push_back(from);
    const double s = sweep / parts;
    for (int i = 1; i < parts; ++i)
        out.push_back(offsetRounding ? OnCircleOffset(c, r, start - i * s) : OnCircle(c, r, start - i * s));
}

int EvenParts(double sweep, double step) {
    const int k = Parts(sweep, step);
    return k % 2 ? k + 1 : k;
}

// The circle through three points and the angle step of its polyline.
struct ArcCircle {
    CPoint c;
    double r = 0.0;
    double step = 0.0;
    bool negative = false;   // the sign of the radius CircleFrom3Points gives
};

// False, with out = the three points, when no circle passes through them.
bool CircleThrough3Points(CPoint p1, CPoint p2, CPoint p3, double tol, ArcCircle& circle, CPointList& out) {
    int cx = 0, cy = 0, signedR = 0;
    if (!CircleFrom3Points(p1, p2, p3, cx, cy, signedR)) {
        out = {p1, p2, p3};
        return false;
    }
    out.clear();
    circle.c = CPoint(cx, cy);
    circle.r = std::abs(signedR);
    circle.step = StepAngle(circle.r, tol);
    circle.negative = signedR < 0;
    return true;
}

}  // namespace

bool CircleToPolyline(CPoint c, CPoint q, CPointList& out, double tol) {
    out.clear();
    const double r = Radius(c, q);
    const int parts = Parts(kAngleTwoPi, StepAngle(r, tol));
    const double s = kAngleTwoPi / parts;
    const double a0 = GetAngle(c, q);
    out.push_back(q);
    for (int i = 1; i < parts; ++i) out.push_back(OnCircle(c, r, a0 + i * s));
    RemoveDuplicatePointsClosed(out);
    if (out.empty()) out.push_back(q);
    return true;
}

bool ArcThrough3PointsToPolyline(CPoint p1, CPoint p2, CPoint p3, CPointList& out, double tol) {
    ArcCircle circle;
    if (!CircleThrough3Points(p1, p2, p3, tol, circle, out)) return false;
    const CPoint c = circle.c;
    const double r = circle.r, step = circle.step;
    double t = GetAngle(c, p1);
    const double m = GetAngle(c, p2);
    double e = GetAngle(c, p3);
    const bool growing = circle.negative;  // P2 is met before P3 turning by growing angle
    if (growing) {
        while (t > m) t -= kAngleTwoPi;
        while (e < m) e += kAngleTwoPi;
    } else {
        while (t < m) t += kAngleTwoPi;
        while (e > m) e -= kAngleTwoPi;
    }
    AppendArc(out, p1, c, r, t, t - m, EvenParts(t - m, step), false);
    AppendArc(out, p2, c, r, m, m - e, EvenParts(m - e, step), false);
    const double back = growing ? -(kAngleTwoPi - (e - t)) : (e - t) + kAngleTwoPi;
    AppendArc(out, p3, c, r, e, back, EvenParts(back, step), false);
    RemoveDuplicatePointsClosed(out);
    if (out.empty()) out = {p1, p2, p3};
    return true;
}

bool ArcThrough3PointsToPolylineEx(CPoint p1, CPoint p2, CPoint p3, CPointList& out, double tol) {
    ArcCircle circle;
    if (!CircleThrough3Points(p1, p2, p3, tol, circle, out)) return false;
    const CPoint c = circle.c;
    const double r = circle.r, step = circle.step;
    const bool reversed = circle.negative;
    const CPoint s = reversed ? p3 : p1, e = reversed ? p1 : p3;
    double b = GetAngle(c, s);
    const double m = GetAngle(c, p2);
    double en = GetAngle(c, e);
    while (b < m) b += kAngleTwoPi;
    while (en > m) en -= kAngleTwoPi;
    if (std::fabs(en - b) > geometry_detail::kTinyDouble) {
        AppendArc(out, s, c, r, b, b - m, Parts(b - m, step), true);
        AppendArc(out, p2, c, r, m, m - en, Parts(m - en, step), true);
        out.push_back(e);
    } else {
        out = {p1, p2, p3};
    }
    RemoveDuplicatePoints(out);
    if (reversed) std::reverse(out.begin(), out.end());
    return true;
}

bool ArcToPolyline(CPoint c, CPoint s, double sweep, CPointList& out, double tol) {
    out.clear();
    out.push_back(s);
    if (!std::isfinite(sweep)) return true;  // no arc to draw; avoids an endless reduction
    // Many turns are cut down at once; the last few go one by one as always.
    if (std::fabs(sweep) > 1000 * kAngleTwoPi) sweep = std::fmod(sweep, kAngleTwoPi) + std::copysign(kAngleTwoPi, sweep);
    if (sweep >= 0) {
        while (sweep > kAngleTwoPi) sweep -= kAngleTwoPi;
    } else {
        while (sweep < -kAngleTwoPi) sweep += kAngleTwoPi;
    }
    const double r = Radius(c, s);
    const int parts = Parts(sweep, StepAngle(r, tol));
    const double step = sweep / parts;
    const double a0 = GetAngle(c, s);
    for (int i = 1; i <= parts; ++i) out.push_back(OnCircleOffset(c, r, a0 - i * step));
    RemoveDuplicatePoints(out);
    return true;
}
