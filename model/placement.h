// Where a piece's elements are drawn or plotted: the piece's turn about its
// centre, then the view mapping (scale and origin), and the one size whose
// shared grain line is shown.
#pragma once

#include "geometry/view_mapping.h"
#include "platform/types.h"

struct CPlacement {
    // Model points are turned about the centre by the placement angle first.
    CPlacementTurn turn;
    // Model units per view unit, and the model point at the view's (0, 0).
    double scale = 1.0;
    CPoint origin;
    // When a piece's grain line is the same in every size it is shown in
    // this size only; -1: every size shows its own.
    int grainLineSize = -1;

    CPoint Centre() const { return {turn.centreX, turn.centreY}; }
};
