// The labels "1", "2" and "3" the seam tool shows beside the corners a
// dialog edits while it is open: "1" on the outline before the first corner,
// "2" after it (for one corner) or in the middle of the run, "3" after the
// run's last corner. Each stands a gap off the outline, turned outwards by
// half the angle the outline makes at its anchor.
#pragma once

#include <array>

#include "platform/types.h"

class CGPattern;

struct CSeamCornerLabels {
    CGPattern* pattern = nullptr;
    int count = 0;                 // 0 none, 2 for one corner, 3 for a run
    std::array<CPoint, 3> at{};    // pattern coordinates
};

// The labels on a closed outline polyline for the run from r to s (r == s:
// one corner, or a run around the whole curve), gap model units off it.
CSeamCornerLabels PlaceSeamCornerLabels(const CPointList& polyline, CPoint r, CPoint s, double gap, int unitsPerMM,
                                        bool run);
