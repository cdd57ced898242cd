// Numeric helpers shared by the kernel's sources (not part of its interface).
#pragma once

#include <cmath>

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

}  // namespace geometry_detail
