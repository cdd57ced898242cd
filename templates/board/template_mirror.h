// Mirroring template lines and the design curves they run on about the fold
// axis of a symmetric piece (the line through two design points, size by
// size), for boards made from symmetric pieces.
#pragma once

#include <vector>

#include "platform/types.h"

class CGDCurve;
class CGDPoint;
class CGPLaserTemplate;
class CGQuiltSegment;

// The position of a point mirrored about the axis of the size.
CPoint MirrorAboutAxis(CPoint p, const CGDPoint* a1, const CGDPoint* a2, int size);

// A mirrored copy of the design curve on its piece (new design points,
// the curve's settings copied; no assistant line); null for a null argument.
CGDCurve* MirrorDesignCurve(CGDCurve* curve, CGDPoint* a1, CGDPoint* a2);
// A second template element, the mirror image of t, last in the sewing order.
CGPLaserTemplate* MirrorTemplate(CGPLaserTemplate* t, CGDPoint* a1, CGDPoint* a2);
// Continues t's line list by its own mirror image, after the list when the
// chain ends nearer the axis than it starts, else before it. Design curves
// in mirrored (the curves the board made from the piece's curves) get a
// mirrored copy; the others are run on as they are.
void ExtendTemplateByMirror(CGPLaserTemplate* t, CGDPoint* a1, CGDPoint* a2, const std::vector<CGDCurve*>& mirrored);
// Puts each record's ends that are no control point of its design curve on
// the nearest control point (base size).
void SnapLineEndsToCurves(const std::vector<CGQuiltSegment*>& records, int baseSize);
