// The X axis of angle grading can follow the tangent of a grade point's
// curve: the front tangent (from 1 mm before the point) or the back tangent
// (toward 1 mm after it), as the user sees it with the piece turned by its
// placement angle.
#pragma once

#include "platform/types.h"

// Degrees, with y down as the model has it; 0 when it cannot be worked out
// (fewer than two points, the point not on the polyline).
double GradeTangentAngle(const CPointList& polyline, bool closed, CPoint p, bool back, int unitsPerMM,
                         double placementDegrees);
