// The bounding rectangle of smallest area of a piece outline, tried in steps
// of 5 degrees.
#pragma once

#include "platform/types.h"

// Turns the outline (closing duplicates removed from it) about its first
// point in steps of 5 degrees and returns in rect the bounding rectangle of
// smallest area, in the turned frame. Empty for fewer than 2 points.
void GetMinAreaRotation(CRect& rect, CPointList& outline);
