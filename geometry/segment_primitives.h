// Small constructions on points and segments that the curve fitter, the
// distance measures and the tools share: feet of perpendiculars, parallel
// and turn tests, points at a ratio or distance, line crossings and the
// rotation between two directions. Results in whole units are rounded with
// RoundToInt.
#pragma once

#include <memory>

#include "platform/types.h"

// Foot of the perpendicular from q on the line through p and a; q itself
// when p == a or when q lies on that line.
void ProjectPointOnLine(CPoint p, CPoint a, CPoint q, CPoint& foot);
// True when either segment is a point, or their cross product is below 1 in
// magnitude (computed without overflow for any coordinates).
bool AreSegmentsParallel(CPoint p1, CPoint p2, CPoint p3, CPoint p4);
// Sign of the turn p0 -> p1 -> p2: 1 (increasing angle), -1 or 0.
int TurnDirection(CPoint p0, CPoint p1, CPoint p2);
// p1 + (p2 - p1) * t; returns out.
CPoint& PointAtRatio(CPoint& out, CPoint p1, CPoint p2, double t);
void MidPoint(CPoint p1, CPoint p2, CPoint& out);
// The point d along p1 -> p2 (backwards for negative d); p2 when p1 == p2.
void PointAtDistanceToward(CPoint p1, CPoint p2, double d, CPoint& out);
// Crossing of the lines p1p2 and p3p4; false (out untouched) when they are
// parallel or a line is a point.
bool IntersectLinesPP(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out);
// The rotation (cos, sin) that turns the direction a1->a2 onto b1->b2, in the
// sense of RotatePoint; false (outputs untouched) when either is a point.
bool GetRotationBetween(CPoint a1, CPoint a2, CPoint b1, CPoint b2, double& cosA, double& sinA);
// x of the line p1p2 at height y; p1.x for a vertical or horizontal line.
void SegmentXAtY(CPoint p1, CPoint p2, double y, double& x);
// Drops every middle point that lies on the line from the last kept point
// to its successor, spikes that turn back included.
void RemoveCollinearPoints(CPointList& list);
// A copy of the list as an array; false (no array, count 0) when empty.
bool PointListToArray(const CPointList& list, std::unique_ptr<CPoint[]>& array, int& count);
