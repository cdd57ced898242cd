// Locating points along polylines: which vertex or segment a point lies on,
// which point lies at a given distance along a polyline, and which vertex a
// walk of a given length reaches.
//
// A list position is the index of a vertex in the point list; -1 stands for
// no position. Every out-parameter may be null; the functions write only the
// out-values their description names and leave the others as they were.
// Apart from InsertPointInOrder the caller's list is never changed.
#pragma once

#include "platform/types.h"

// No list position.
constexpr int kNoPos = -1;

// Index of the first vertex equal to pt, or kNoPos.
int FindVertex(const CPointList& list, CPoint pt);
// Index of the vertex nearest to pt among those strictly closer than dist
// (the first of equally near ones), or kNoPos.
int FindVertexNear(const CPointList& list, CPoint pt, double dist);
// When pt is a vertex: its neighbours' positions (kNoPos at either end, no
// wrap-around) and true. The vertex position is written in every case.
bool GetVertexNeighbours(const CPointList& list, CPoint pt, int* prev, int* vertex, int* next);
// When pt is a vertex: the segment that starts at it (or ends at the last
// vertex) and true. The vertex position is written in every case.
bool GetVertexSegment(const CPointList& list, CPoint pt, int* segStart, int* vertex,
                      int* segEnd);

// Nearest point of segment a-b to p; true (and written) when its distance
// is at most limit. p equal to an end is always found at distance 0.
bool NearestPointOnSegment(CPoint a, CPoint b, double limit, CPoint p, CPoint* nearest,
                           double* dist);
// Foot of the perpendicular from p on the line through a and b, and the
// distance of p from that line (from a when a == b).
double FootAndDistanceOnLineThrough(CPoint a, CPoint b, CPoint p, CPoint* foot);

// Locates p on an open polyline within tol: the nearest point, its distance,
// the segment holding it (start, end) and the vertex it equals (or kNoPos).
bool FindPointOnPolyline(const CPointList& list, double tol, CPoint p, CPoint* nearest,
                         double* dist, int* segStart, int* vertex, int* segEnd);
// The same on a closed outline (3 or more vertices); a point on the closing
// segment reports start = last vertex and end = first vertex.
bool FindPointOnClosedPolyline(const CPointList& list, double tol, CPoint p, CPoint* nearest,
                               double* dist, int* segStart, int* vertex, int* segEnd);

// Walks a signed distance from the vertex at startPos (forward for d >= 0).
// False, with the end vertex written, when the polyline ends first.
bool PointAtDistanceFromPos(const CPointList& list, int startPos, double d, CPoint* out);
// As PointAtDistanceFromPos, continuing in a straight line beyond the end
// along the direction of the last (or first) unitsPerMM units. Always true.
bool PointAtDistanceFromPosExtrapolated(int unitsPerMM, const CPointList& list, int startPos,
                                        double d, CPoint* out);
// Walks d from the point p located on the polyline within 0.05 mm.
bool PointAtDistanceOnPolyline(int unitsPerMM, const CPointList& list, CPoint p, double d,
                               CPoint* out);
// Walks d from p (located within 5 units), extrapolating beyond the ends.
bool PointAtDistanceExtrapolated(int unitsPerMM, const CPointList& list, CPoint p, double d,
                                 CPoint* out);
// Walks d from p (located within 5 units) around a closed outline, wrapping.
bool PointAtDistanceOnClosedPolyline(const CPointList& list, CPoint p, double d, CPoint* out);
// The vertex reached after walking d from p (located within 5 units).
bool VertexAtDistanceOnPolyline(const CPointList& list, CPoint p, double d, CPoint* out);
// The vertex reached after walking d from p around a closed outline.
bool VertexAtDistanceOnClosedPolyline(const CPointList& list, CPoint p, double d,
                                      CPoint* out);

// The point at length s from the first vertex (s >= 0) or |s| from the last
// (s < 0), with the segment holding it and the vertex it equals.
bool PointAtPolylineLength(const CPointList& list, double s, CPoint* pt, int* segStart,
                           int* vertex, int* segEnd);

// Inserts pt between the first pair of vertices that enclose it on the
// list's main axis (or at the tail); returns its index.
int InsertPointInOrder(CPointList& list, CPoint pt, int* pos);
