// Fabric shrinkage of a piece: the piece is cut larger by its lengthwise
// (warp, along the grain line) and crosswise (weft, across it) shrinkage.
// A shrinkage s is a fraction: a finished length L becomes L / (1 - s).
// The piece remembers what was applied last, so new values replace the old
// ones instead of adding to them.
#pragma once

#include "platform/types.h"

class CGPattern;

// P rescaled about the axis through A and Z (about its midpoint along the
// axis): the old shrinkage is taken out, the new one put in. P unchanged
// when A = Z or when a shrinkage is 1 or more.
CPoint ShrinkPoint(CPoint p, CPoint a, CPoint z, double oldWeft, double oldWarp, double newWeft, double newWarp);

// Rescales every structure point of the piece but the grain line's ends, in
// every size, about an axis parallel to the grain line through the middle
// of the piece, and stores the new values. Nothing without a grain line in
// the base size or with a shrinkage of 1 or more.
void ApplyShrinkage(CGPattern* pattern, double newWeft, double newWarp);
