// Whether points lie inside closed outlines, with a narrow band along the
// edges that counts as the boundary, and whether two outlines overlap.
#pragma once

#include "platform/types.h"

// Points nearer to an edge than this (in units) are on the boundary.
constexpr double kOutlineBoundaryBand = 3.0;

// 1 inside, 0 on the boundary, -1 outside, for a closed outline (the first
// point is not repeated). Repeated and collinear points are ignored; fewer
// than three corners is outside.
int PointInPolygon(CPoint p, const CPointList& outline);
// The same on an array whose last point repeats the first; -1 for no array
// or fewer than three points.
int PointInPolygonArray(CPoint p, const CPoint* points, int count);
// Inside or on the boundary.
bool IsPointInPolygon(int x, int y, const CPointList& outline);
// The closed outlines touch or cross, or one holds a corner of the other.
bool PolylinesOverlap(const CPointList& a, const CPointList& b);
