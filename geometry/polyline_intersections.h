// Crossings of segments, lines and circles with polylines, walking a
// polyline to a length before meeting a line, and the nearest crossing to a
// point within a distance limit. Functions with an out list empty it first.
#pragma once

#include "platform/types.h"

// Results 1, 4, 5 of IntersectSegments for each polyline segment whose box
// overlaps the segment's; a point equal to the one found before is dropped.
int IntersectSegmentPolyline(CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out);
// As IntersectSegmentPolyline, also keeping result 2.
int IntersectSegmentPolylineAll(CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out);
// Result-1 crossings of every segment pair (polyline 1 outer, polyline 2 inner).
int IntersectPolylines(const CPointList& polyline1, const CPointList& polyline2, CPointList& out);
// Result-1 crossings of a line with each segment, then RemoveDuplicatePointsClosed.
int IntersectLinePolyline(double a, double b, double c, const CPointList& polyline, CPointList& out);
int IntersectLineThroughPolyline(CPoint l1, CPoint l2, const CPointList& polyline, CPointList& out);
// Crossings of the line through p1, p2 that do not lie behind p1.
int IntersectRayPolyline(CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out);
// Crossings of each segment with a circle, each point once.
int IntersectPolylineCircle(const CPointList& polyline, CPoint centre, int radius, CPointList& out);

// Walk the polyline from its start until the length is reached and meet the
// line with the last segment's line: 1 when the crossing lies behind that
// segment's start (out written), 0 otherwise (out may still hold the crossing).
int IntersectLineAtLengthFromStart(double a, double b, double c, const CPointList& polyline,
                                   double length, CPoint& out);
int IntersectLineThroughAtLengthFromStart(CPoint l1, CPoint l2, const CPointList& polyline,
                                          double length, CPoint& out);
// The same walking from the end.
int IntersectLineAtLengthFromEnd(double a, double b, double c, const CPointList& polyline,
                                 double length, CPoint& out);
int IntersectLineThroughAtLengthFromEnd(CPoint l1, CPoint l2, const CPointList& polyline,
                                        double length, CPoint& out);
// Points of the runs of segments whose boxes meet the square of half-side d
// around (x, y); out's contents are replaced.
void CollectSegmentsNearPoint(int x, int y, int d, const CPointList& polyline, CPointList& out);

// ---- Nearest crossing within a limit (out written only on success) --------

// Common point of two segments (result 1, 4 or 5) within limit of p.
bool IntersectSegmentsNear(CPoint p, double limit, CPoint a1, CPoint b1, CPoint a2, CPoint b2,
                           CPoint& out, double& dist);
// Nearer of the segment-circle crossings within limit of p.
bool IntersectSegmentCircleNear(CPoint p, double limit, CPoint a, CPoint b, CPoint centre,
                                int radius, CPoint& out, double& dist);
// Nearer of the circle-circle crossings within limit of p.
bool IntersectCirclesNear(CPoint p, double limit, CPoint c1, int r1, CPoint c2, int r2,
                          CPoint& out, double& dist);
// Nearest crossing of a segment with a polyline; of equals the last wins;
// index numbers the crossing from 1.
bool IntersectSegmentPolylineNear(CPoint p, double limit, CPoint a, CPoint b,
                                  const CPointList& polyline, CPoint& out, double& dist, int& index);
// Nearest crossing of two polylines, as IntersectSegmentPolylineNear.
bool NearestPolylineIntersection(CPoint p, double limit, const CPointList& l1, const CPointList& l2,
                                 CPoint& out, double& dist, int& index);
