// The largest distance from the origin, in internal units, that an imported
// point may have: 10^8 units is a kilometre at 100 units per millimetre.
// Farther points come from damaged files; the pieces holding them are not
// built, so that the model's integer geometry never overflows.
#pragma once

#include <cmath>

constexpr double kImportMaxModelCoordinate = 1e8;

inline bool IsImportCoordinateInRange(double v) { return std::fabs(v) <= kImportMaxModelCoordinate; }
