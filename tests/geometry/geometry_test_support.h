// Small helpers that many of the geometry tests share.
#pragma once

#include <cmath>

#include "platform/types.h"

// The units per millimetre the tests draw in.
inline constexpr int kUpm = 100;

inline double Dist(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
