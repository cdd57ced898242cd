// The frame of a component group being moved, turned and resized: four
// corners in the order left-top, right-top, right-bottom, left-bottom and
// the centre. A working frame is rebuilt from the start frame by a scale
// per axis about the start centre, a turn about it and a shift to the new
// centre; the items follow by the same mapping, so the frame always holds
// them. An axis of zero start length keeps its scale of 1: a flat
// component (a line drawn across) moves and turns, and is stretched only
// along the axis it has.
#pragma once

#include "platform/types.h"

struct CGroupWareFrame {
    CPoint lt, rt, rb, lb;
    CPoint centre;
    double Width() const;    // left-top to right-top
    double Height() const;   // left-top to left-bottom
};

// The start frame of a bounding rectangle.
CGroupWareFrame GroupWareFrameOf(const CRect& rect);

// The scale factors of the working frame against the start frame: the
// ratio of the widths and of the heights, 1 for an axis of zero start length.
void GroupWareScale(const CGroupWareFrame& start, const CGroupWareFrame& work, double& sx, double& sy);

// The working frame for width w and height h (w and h are ignored on an
// axis of zero start length), turned by angle about the start centre and
// moved so that its centre is at centre.
CGroupWareFrame RebuildGroupWareFrame(const CGroupWareFrame& start, CPoint centre, double angle, double w, double h);
