// Reference lines made from another one by the reference-line dialog: a
// horizontal or vertical line at a distance, or an angled line through a
// point at a distance across the picked line.
#pragma once

#include "platform/types.h"

// A reference line: kind 1 horizontal, 2 vertical, 3 angled (angle in radians).
struct CReferenceLine {
    int mode = 1;
    CPoint point;
    double angle = 0.0;
    bool operator==(const CReferenceLine&) const = default;
};

// The line the dialog's mode, distance (model units) and angle make from
// the picked line: mode 1 a horizontal line distance above its anchor, mode
// 2 a vertical line distance to its right, mode 3 an angled line through the
// anchor moved distance across the picked line.
CReferenceLine OffsetReferenceLine(const CReferenceLine& picked, int mode, int distance, double angle);

// The dialog's angle: typed degrees brought into [0, 180), counted the way
// the view's y axis runs, in radians.
double ReferenceLineAngleFromDegrees(double degrees);
