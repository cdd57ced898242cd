// Where the notch tool puts new notches: at a distance along a border span
// from its nearer end (measured at a click, or typed), on a control point,
// and corner notches beside corner points. Each adds the notch to its piece
// in every size its curve is drawn in and marks it changed; the caller
// records the undo step first.
#pragma once

#include "model/curves/pattern_curve.h"
#include "platform/types.h"

class CGDPoint;
class CGPattern;
class CGPNotch;
class CGPNotchBase;
struct CToolNotchDefaults;

// A span is measured from its first control point when the part after the
// point is at least as long as the part before it, else backwards from its
// last; closed single spans always from their first.
struct CNotchSpanMeasure {
    CGPCtrlPoint* reference = nullptr;
    int sign = 1;          // -1: measured backwards from the last control point
    double head = 0;       // from the span's start to the point
    double length = 0;     // the whole span
};
bool MeasureNotchSpan(const CGPCurve& curve, const CCtrlPointPtrs& span, int spanKind, int size, CPoint at,
                      CNotchSpanMeasure& out);

// The notch's shape from the defaults. Notches placed by distance on an
// inner outline face the other way (angle + 180, brought into 0..360).
void ApplyNotchDefaultShape(CGPNotchBase& notch, const CToolNotchDefaults& defaults, int upm, bool byDistance);

// A distance notch at a point of the span (piece coordinates, base size).
// With typed (a length) every size gets its absolute value from the nearer
// end; without, each size keeps the point's share of its span. Null when
// the span has no curve or fewer than two control points.
CGPNotch* AddNotchAtSpanPoint(CGPCurve* curve, const CCtrlPointPtrs& span, int spanKind, CPoint at,
                              const int* typed, const CToolNotchDefaults& defaults);
// A notch on a control point (distance 0); a group of notches around it
// when the defaults ask for one, except at a symmetry-axis point.
CGPNotch* AddNotchAtCtrlPoint(CGPCtrlPoint* point, const CToolNotchDefaults& defaults);

// Corner notches: side 0 on the span that begins at the point, side 1 on
// the span that ends at it. Allowed at a corner (kind 1 or 16) of the
// piece's outline whose seam on that side is not 0, whose neighbouring
// corners make an angle between 45 and 135 degrees, and which has no corner
// notch on that side yet.
bool CanAddCornerNotch(CGPattern* pattern, int size, CGDPoint* point, int side);
CGPNotch* AddCornerNotch(CGPCurve* curve, CGDPoint* point, int side, const CToolNotchDefaults& defaults);
// A click on a span in corner mode: in its first third a notch at its start,
// in its last third one at its end, between them both. The number added.
int AddCornerNotchesAtSpanPoint(CGPCurve* curve, const CCtrlPointPtrs& span, int spanKind, int size, CPoint at,
                                const CToolNotchDefaults& defaults);
