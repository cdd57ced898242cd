// Small geometry of the plot context, shared by its drawing, knife cutting
// and text; segments are clipped by ClipSegmentEnds (geometry/segment_clip.h).
#pragma once

#include "platform/types.h"

// Direction of (dx, dy) from +x towards +y, in [0, 2 pi).
double PlotDirectionAngle(double dx, double dy);
