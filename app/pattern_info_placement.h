// Where the piece information window opens: beside its piece inside the
// design view, under it, over it, or else in the middle of the view. All
// values are view client pixels.
#pragma once

#include "platform/types.h"

struct CInfoPlacementInput {
    CRect piece;         // the piece's placed rectangle of the base size
    int clientWidth = 0; // the window's client size
    int clientHeight = 0;
    int windowWidth = 0; // the window's outer size
    int windowHeight = 0;
    int viewRight = 0;   // the view's client rectangle is (0, 0, right, bottom)
    int viewBottom = 0;
};

// The window's top-left corner.
CPoint PlaceInfoBesidePattern(const CInfoPlacementInput& in);
