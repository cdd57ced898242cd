// Motif lines: a small figure repeated along a path in place of a plain line.
#pragma once

#include <vector>

#include "platform/types.h"

// Lays copies of the motif (polylines in motif coordinates; the anchor's y
// is its base line and the anchor counts in its extent) one after another
// along the path, gap units apart. Each copy is turned to the direction of
// the path where it sits and stretched to span the chord between its ends.
// height > 0 scales the motif to that height first; fit scales it so that a
// whole number of copies fills the path. out is emptied first and receives,
// for copy i, the motif's polylines at indices i * motif.size() + e.
void RepeatMotifAlongPolyline(const CPointList& path, bool closed,
                              const std::vector<CPointList>& motif, CPoint anchor, int height,
                              int gap, bool fit, std::vector<CPointList>& out);
