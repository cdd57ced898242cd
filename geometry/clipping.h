// Cutting a polyline by a closed outline: the pieces that lie inside it.
#pragma once

#include <vector>

#include "platform/types.h"

// The pieces of the polyline (consecutive duplicates are removed from it
// first) that lie inside the outline, cut at every crossing with it. Pieces
// running along the outline are dropped. A closed polyline is not cut where
// its ends meet, so one that starts on the outline gives one piece inside
// for each pair of crossings. An outline of fewer than three
// distinct points, or a polyline of fewer than two, gives no piece.
void ClipPolylineToOutline(int unitsPerMM, CPointList& polyline, const CPointList& outline,
                           std::vector<CPointList>& out);
