// Reshaping a piece outline across an opening bounded by two legs (two
// polylines that start on the outline and run into the piece): the outline
// between the leg heads takes the shape it has when the opening is folded
// shut, a peak on the opening's middle line.
#pragma once

#include "platform/types.h"

// The outline must run from leg 1's head across the opening to leg 2's head.
// The opening is folded onto leg 2 (foldOntoLeg2) or leg 1 about the fold
// line (the line through the midpoints of the legs' heads and tails when it
// has fewer than 2 points). On success the outline is reshaped, the legs'
// heads are carried onto the new outline, foldPoint is the peak and the
// result is true; otherwise nothing changes but foldPoint, set to (0, 0).
bool ShapeFoldedOpening(int unitsPerMM, CPointList& leg1, CPointList& leg2,
                        const CPointList& foldLine, CPointList& outline, bool foldOntoLeg2,
                        double tolerance, CPoint& foldPoint);

// Folds both sides of the opening: the outline next to each leg is mirrored
// about that leg's line and the two mirrored parts meet between the heads.
bool ShapeFoldedOpeningBothSides(int unitsPerMM, CPointList& leg1, CPointList& leg2,
                                 CPointList& outline, double tolerance);
