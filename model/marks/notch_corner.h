// Where a corner notch meets the seam line: the seam corner's direction
// point and, for the corners that extend the seam past the corner, the seam
// corner point itself, by the corner type of the seam record.
#pragma once

#include <optional>

#include "platform/types.h"

// a is the point 1 mm back along the line, b the corner, c the point 1 mm
// forward; reverse is the notch's reversed flag, length the corner's
// extension. False for a corner type without a rule (and for type 13
// without a positive length).
bool CalcCornerDirection(CPoint a, CPoint b, CPoint c, bool reverse, int type, int length, CPoint& d,
                         std::optional<CPoint>& k);
