// A grain line whose two ends are both graded keeps its base-size
// direction in every size: the second end follows the first end's
// grading unless it already lies on the line through the first end in
// that direction (within a tolerance).
#pragma once

#include <vector>

#include "platform/types.h"

// New positions of the second end, one per size; the sizes whose end lies
// farther than tolerance from the parallel line move onto it (the first
// end's move added to the base-size end). Empty when the lists do not fit.
std::vector<CPoint> ParallelGrainLineEnds(const std::vector<CPoint>& first, const std::vector<CPoint>& second,
                                          int baseSize, int tolerance);

class CGStyle;
class CGDPoint;
// Applies the rule to every grain line of the style's pieces whose two
// end points are both among the points; the pieces follow. Returns the
// number of ends moved.
int KeepGrainLinesParallel(CGStyle& style, const std::vector<CGDPoint*>& points);
