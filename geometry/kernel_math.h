// Numeric helpers shared by the kernel's sources (not part of its interface).
#pragma once

#include <cmath>

#include "geometry/units.h"
#include "platform/types.h"

namespace geometry_detail {

// v is lost when added to 1 (|v| at most about 1.1e-16).
inline bool IsNegligible(double v) { return v + 1.0 == 1.0; }

// The smallest normal double: the kernel's "practically zero" for divisors.
constexpr double kTinyDouble = 2.2250738585072014e-308;

inline double Hypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// The distance of two points as most of the kernel measures it.
inline double PointDistance(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
// The distance the walks along polylines sum; its rounding differs from
// PointDistance in the last bit, and the points the walks reach depend on it.
inline double WalkDistance(CPoint a, CPoint b) { return Hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The offset v rounded half away from zero, kept in double: a step longer
// than the int range has offsets beyond it.
inline double RoundedOffset(double v) { return std::trunc(v >= 0 ? v + 0.5 : v - 0.5); }

// The point e units back from p1 toward p0 over a step of length len > 0,
// each offset rounded on its own before it is added to p1.
inline CPoint BackFrom(CPoint p1, CPoint p0, double e, double len) {
    return {RoundToInt(p1.x + RoundedOffset(e / len * (static_cast<double>(p0.x) - p1.x))),
            RoundToInt(p1.y + RoundedOffset(e / len * (static_cast<double>(p0.y) - p1.y)))};
}

}  // namespace geometry_detail
