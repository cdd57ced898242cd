// A point driven along a piece curve: the curve's length between two of its
// points is made to equal a target by moving the driven end (sliding) or by
// bulging the points between the two ends.
#pragma once

class CGDPoint;
class CGPPrimitive;

enum class CurveFit { Sliding, Bulging };

// Fits the curve of element between start and end to target (model units)
// for size and, on success, gives every point of the curve its fitted
// position of that size. point must be start or end. Returns false when
// nothing moved: a missing or foreign point, a curve without length, or a
// target that no factor between 0.1 and 10 reaches.
bool FitCurveLength(CGDPoint& point, int size, CGPPrimitive* element, CGDPoint* start, CGDPoint* end,
                    double target, CurveFit mode);
