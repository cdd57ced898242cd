// A structure point driven by a made-to-measure record takes, in a size,
// the base-size position moved so that it keeps the record's rules: x from
// rule A's reference, y from rule B's, the straight distance from rule C's,
// each by the value of the rule's formula in that size, and the length
// along a piece curve from rule D's.
#pragma once

#include "platform/types.h"

class CGDPoint;

// Sets the point's position of the size from its record and returns it. A
// point without record or pattern, or one the placement has put on a curve
// between driven points, keeps its stored position. Driven reference points
// are recomputed first. The along-a-curve rule then fits its curve's length
// (which moves the curve's other points with it).
CPoint RecalcMTMPoint(CGDPoint& point, int size);
