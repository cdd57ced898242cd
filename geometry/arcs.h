// Circles and circular arcs as point lists whose chords stay within tol of
// the curve (never finer than 3 degrees a step). Angles from GetAngle.
#pragma once

#include "platform/types.h"

// The circle through q around c as a closed list starting at q, growing angle.
bool CircleToPolyline(CPoint c, CPoint q, CPointList& out, double tol);
// The whole circle through the points, starting at p1 and passing p2, p3;
// false (out = p1, p2, p3) when they are collinear or coincide.
bool ArcThrough3PointsToPolyline(CPoint p1, CPoint p2, CPoint p3, CPointList& out, double tol);
// The open arc from p1 through p2 to p3; false (out = p1, p2, p3) as above.
bool ArcThrough3PointsToPolylineEx(CPoint p1, CPoint p2, CPoint p3, CPointList& out, double tol);
// The open arc from s around c through sweep radians (positive: toward
// decreasing angles), sweeps beyond a full turn reduced.
bool ArcToPolyline(CPoint c, CPoint s, double sweep, CPointList& out, double tol);
