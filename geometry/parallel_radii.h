// Two points on two circles whose radii to them are parallel.
#pragma once

#include "platform/types.h"

// onA on the circle about a (radius |r1|) and onB on the circle about b
// (radius |r2|) with parallel radii, on the side that otherSide selects.
// a == b or both radii 0 give the centres. When the radii differ by more
// than twice the distance of the centres, the radii point along a->b.
void PointsOnParallelRadii(CPoint a, CPoint b, int r1, int r2, bool otherSide, CPoint& onA,
                           CPoint& onB);
