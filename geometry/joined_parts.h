// Parts of a polyline between two points that may lie off it, and whether a
// point lies inside the run of a polyline.
#pragma once

#include "platform/types.h"

// list becomes its part from a to b; a point off the list is joined to the
// list's nearer end. joined receives the whole list with the joined points.
// Unchanged (joined a copy) when a == b or the list has under 2 points.
void GetPolylinePartJoined(int unitsPerMM, CPoint a, CPoint b, CPointList& list,
                           CPointList& joined);

// The point is a vertex of the list, or cuts it into a head and a tail of
// two or more points each.
bool IsPointOnPolylineInterior(int unitsPerMM, CPoint p, const CPointList& list);
