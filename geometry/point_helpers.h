// Small point constructions along a direction, and the time between two
// tick counts that the design view and a piece tool measure.
#pragma once

#include "platform/types.h"

// Parameter t of the projection of p on the line a->b (0 at a, 1 at b);
// the largest double when a == b.
double ProjectParam(CPoint a, CPoint b, CPoint p);
// p1 + (p2 - p1) * d / |p1p2|, rounded; p1 when p1 == p2.
void PointAtDistance(CPoint& out, CPoint p1, CPoint p2, double d);
// (end - start) / 1000 seconds for two millisecond tick counts.
double MillisToSeconds(int start, int end);
