// Numeric helpers shared by the kernel's sources (not part of its interface).
#pragma once

#include <cmath>

namespace geometry_detail {

// v is lost when added to 1 (|v| at most about 1.1e-16).
inline bool IsNegligible(double v) { return v + 1.0 == 1.0; }

// The smallest normal double: the kernel's "practically zero" for divisors.
constexpr double kTinyDouble = 2.2250738585072014e-308;

inline double Hypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

}  // namespace geometry_detail
