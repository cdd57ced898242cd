// Everyday point-list services: orientation, reversing and flipping, removal
// of near points, distances and lengths, side and direction predicates, and
// the newline trims of multi-line texts. Output lists may be the input list.
#pragma once

#include <string>

#include "platform/types.h"

// ---- Orientation, reversing, flipping -------------------------------------

// SignedArea < 0 (false below 3 points).
bool IsClockwise(const CPointList& list);
// First point kept first, the rest reversed; an empty in leaves out untouched.
void ReverseClosedPointList(const CPointList& in, CPointList& out);
// Reverse order; an empty in leaves out untouched.
void ReversePointList(const CPointList& in, CPointList& out);
// Every point through FlipPoint.
void FlipPointList(const CPointList& in, int cx, bool flipX, int cy, bool flipY, CPointList& out);
// x = 2*cx - x when flipX, y = 2*cy - y when flipY.
void FlipPoint(CPoint& p, int cx, bool flipX, int cy, bool flipY);

// ---- Near points ----------------------------------------------------------

// Removes points within d of the last kept point.
void RemoveNearPoints(CPointList& list, double d);
// Removes points within d of their predecessor in the original list, then a
// last point equal to the first.
void RemoveNearPointsClosed(CPointList& list, double d);

// ---- Distances and lengths ------------------------------------------------

int Distance(CPoint p, CPoint q);
// out = the distance; returns it rounded.
int DistanceD(CPoint p, CPoint q, double& out);
// Distance from a segment (the nearer end when the foot falls outside it).
double DistancePointSegment(CPoint p, CPoint a, CPoint b);
// Smallest segment distance; the largest double for an empty list.
double DistancePointPolyline(CPoint p, const CPointList& list);
// The parallel to p1p2 at distance e on the side of (dy, -dx); false when p1 == p2.
bool OffsetLineCoef(CPoint p1, CPoint p2, int e, double& a, double& b, double& c);
int PolylineLength(const CPointList& list);
// out = the unrounded sum; returns it rounded.
int PolylineLengthD(const CPointList& list, double& out);
// Open length plus the closing segment.
int ClosedPolylineLength(const CPointList& list);
int ClosedPolylineLengthD(const CPointList& list, double& out);

// ---- Side, box and direction predicates -----------------------------------

// Inside the segment's box, edges included.
bool IsPointInSegmentBox(int x, int y, CPoint a, CPoint b);
bool IsPointInBox(int x, int y, CPoint a, CPoint b);
// Not strictly on opposite sides of the line through a and b.
bool AreOnSameSide(CPoint p, CPoint q, CPoint a, CPoint b);
// No segment of the list strictly crosses the line through a and b.
bool NoSegmentCrossesLine(const CPointList& list, CPoint a, CPoint b);

// Two directions and the smallest cosine that counts as close.
struct DirectionPair {
    CPoint p0, p1;  // first direction p0->p1
    CPoint q0, q1;  // second direction q0->q1
    double cosMin = 1.0;
};
// A null direction, or the cosine of the angle between them >= cosMin.
bool AreDirectionsClose(const DirectionPair& d);

// (b - a) x (p - a) <= 0, tested by turning p about a (whole units).
bool IsPointLeftOfLine(CPoint p, CPoint a, CPoint b);
// Side of p against the nearest part of the polyline; false below 2 points.
bool IsPointLeftOfPolyline(CPoint p, const CPointList& list);
// Point of list on p2's side of p1 in x and y, nearest to p2; false when none.
bool FindNearestPointInQuadrant(CPoint p1, CPoint p2, const CPointList& list, CPoint& out);

// ---- Text trims -----------------------------------------------------------

std::string TrimLeadingNewlines(const std::string& s);
std::string TrimTrailingNewlines(const std::string& s);
