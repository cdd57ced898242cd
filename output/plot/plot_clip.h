// Small geometry of the plot context, shared by its drawing, knife cutting
// and text.
#pragma once

#include "platform/types.h"

// Clips the segment to the rectangle (edges included) with Cohen-Sutherland,
// moving the outside ends onto the crossed edges; false when nothing of it
// is inside.
bool ClipPlotSegment(CPoint& a, CPoint& b, const CRect& r);
// Direction of (dx, dy) from +x towards +y, in [0, 2 pi).
double PlotDirectionAngle(double dx, double dy);
