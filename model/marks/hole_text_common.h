// Small helpers that the hole, text, picture and assistant-line elements
// share: the symmetry axis of a symmetric piece as a line (and, through
// model/per_size.h, per-size arrays kept in step with the sizes).
#pragma once

#include <vector>

#include "model/per_size.h"

class CGPattern;

// The pattern's symmetry axis in the size as a x + b y + c = 0; false
// without an axis.
bool SymmetryAxisCoef(const CGPattern* pattern, int size, double& a, double& b, double& c);
// The same for drawing: only a symmetric piece shown folded is mirrored,
// and the axis is turned with the piece's placement first.
bool FoldedAxisCoef(const CGPattern* pattern, int size, int cx, int cy, double sinA, double cosA, double& a,
                    double& b, double& c);
