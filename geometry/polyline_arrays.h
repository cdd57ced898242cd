// Helpers over several polylines: appending arrays, the nearest polyline of
// an array, and carrying points from one polyline onto another.
#pragma once

#include <vector>

#include "platform/types.h"

// Appends a copy of every list of src to dst (dst is not emptied; src may be dst).
void AppendPolylineArray(const std::vector<CPointList>& src, std::vector<CPointList>& dst);

// Index of the list of the array nearest to the middle of the polyline
// (first of equally near); -1 for an empty array.
int FindNearestPolylineInArray(const CPointList& polyline, const std::vector<CPointList>& array);

// Carries the inner points of a point list lying on the reference polyline
// onto the target (consecutive duplicates are removed from it) at the same
// ratio of length from the start. out = target's first point, the carried
// points, target's last point; a copy of the target when a list is too short.
void MapPointsByLengthRatio(int unitsPerMM, const CPointList& reference, const CPointList& points,
                            CPointList& target, CPointList& out);
