// Cutting a segment to a rectangle without lengthening it.
#pragma once

#include "platform/types.h"

// Clips the segment to the rectangle (edges included) with Cohen-Sutherland,
// moving the outside ends onto the crossed edges (crossings rounded half
// away from zero); false when nothing of it is inside.
bool ClipSegmentEnds(CPoint& a, CPoint& b, const CRect& r);
