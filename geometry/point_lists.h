// The small point-list helpers that every other kernel function builds on:
// repeated-point removal, signed area, direction and ratio tests, and the
// rectangle of two points. A closed list does not repeat its first point.
#pragma once

#include "platform/types.h"

// Drops every point equal to the point before it (each run keeps its first).
void RemoveDuplicatePoints(CPointList& list);
// As RemoveDuplicatePoints, then drops a last point equal to the first (2+ points left).
void RemoveDuplicatePointsClosed(CPointList& list);

// A-B and C-D agree in the sign of x and of y differences (zero agrees with either).
bool IsSameDirection(CPoint a, CPoint b, CPoint c, CPoint d);
// Position of pt along p1->p2 measured on the dominant axis; 0 when p1 == p2.
double GetSegmentRatio(CPoint pt, CPoint p1, CPoint p2);
// Shoelace area with cyclic neighbours; positive for increasing angle; 0 below 3 points.
double SignedArea(const CPointList& list);
// (min x, min y, max x + 1, max y + 1).
CRect RectFrom2Points(CPoint p1, CPoint p2);
