// Parallel offsets of polylines at a width that may change linearly from the
// start to the end, with their corner joins and the removal of the loops an
// offset makes at tight corners.
#pragma once

#include "platform/types.h"

// o1 = p1 moved |d1|, o2 = p2 moved |d2|, both along the normal of p1->p2
// turned +90 degrees (side false) or -90 degrees (side true). p1 == p2 gives
// the points themselves.
void OffsetSegment(CPoint p1, CPoint p2, double d1, double d2, bool side, CPoint& o1, CPoint& o2);

// The offset of the polyline (consecutive duplicates are removed from it
// first) at a width going from startWidth to endWidth along its length. The
// polyline counts as closed when its ends are equal or nearer than
// closeDistance. Corners are joined by miters, sharp spikes cut to the
// midpoint of the two offset ends, and the loops of tight corners removed.
void OffsetPolylineVarWidth(CPointList& polyline, double startWidth, double endWidth, bool side,
                            CPointList& out, double closeDistance);

// Removes self-crossings: an open list loses the loop between two crossing
// segments (the farthest partner first); a closed list keeps whichever of
// loop and rest has the larger absolute area.
void RemoveSelfLoops(CPointList& list, bool closed);
