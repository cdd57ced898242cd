// The part of a closed outline or an open polyline between points that lie
// on it (within upm * 0.05, i.e. 0.05 mm), and the replacement of one part of
// an outline by a cutting polyline. A point found on a segment rather than at
// a vertex is inserted as its projection in whole units. upm is the style's
// units per millimetre. Failures return false.
#pragma once

#include "platform/types.h"

// From p1 forward (list order, wrapping) to p2; out unchanged on failure.
bool GetClosedOutlinePartFwd(int upm, const CPointList& outline, CPoint p1, CPoint p2, CPointList& out);
// From p1 backward to p2; out unchanged on failure.
bool GetClosedOutlinePartBack(int upm, const CPointList& outline, CPoint p1, CPoint p2, CPointList& out);
// Forward in the direction of non-negative signed area.
bool GetClosedOutlinePart(int upm, const CPointList& outline, CPoint p1, CPoint p2, CPointList& out);
// From a to c in the direction that passes b; repeated points kept.
bool GetClosedOutlinePartVia(int upm, const CPointList& outline, CPoint a, CPoint b, CPoint c,
                             CPointList& out);
// Part of an open polyline, always ordered p1 to p2; out empty on failure.
bool GetPolylinePart(int upm, const CPointList& polyline, CPoint p1, CPoint p2, CPointList& out);
// From the start of the polyline to p; out empty on failure.
bool GetPolylineHead(int upm, const CPointList& polyline, CPoint p, CPointList& out);
// From p to the end of the polyline; out empty on failure.
bool GetPolylineTail(int upm, const CPointList& polyline, CPoint p, CPointList& out);
// From p1 to whichever end lies beyond p2 as seen from p1; out empty on failure.
bool GetPolylineFromPointToward(int upm, CPoint p1, CPoint p2, const CPointList& polyline,
                                CPointList& out);
// Rounded length of GetPolylinePart(a, b); 0 when a point cannot be located.
int GetPolylinePartLength(int upm, CPoint a, CPoint b, const CPointList& polyline);
// out = GetPolylinePart(a, b); true when that worked and p lies on the part.
bool FindPointOnPolylinePart(int upm, CPoint p, CPoint a, CPoint b, const CPointList& polyline,
                             CPointList& out);
// Puts the polyline in place of the shorter part of the outline between its
// ends (trimmed at their first crossings when they lie off the outline).
bool ReplaceClosedOutlinePart(int upm, CPointList& outline, const CPointList& polyline);
