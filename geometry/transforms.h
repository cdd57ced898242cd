// Operations on whole point lists: the similarity and stretch that carry a
// reference point onto another about a fixed point, area, nearest points,
// straightness, axis snapping, a tolerant record sort and bound widening.
#pragma once

#include <vector>

#include "platform/types.h"

// Absolute area of the closed list; 0 for 2 points or fewer.
double PolygonArea(const CPointList& list);
// Turn and scale about o so that a lands on b; out a copy of in when a == b,
// o == a or o == b. out may be in.
void ScaleRotatePointList(CPoint o, CPoint a, CPoint b, const CPointList& in, CPointList& out);
// As ScaleRotatePointList but only the component along o->a is scaled.
void StretchRotatePointList(CPoint o, CPoint a, CPoint b, const CPointList& in, CPointList& out);
// One point as ScaleRotatePointList; q == a gives exactly b.
void ScaleRotatePoint(CPoint o, CPoint a, CPoint b, CPoint q, CPoint& out);

// Point of list nearest to p (first of equals), dist its rounded distance;
// (0, 0) and 2147483647 for an empty list.
CPoint NearestListPoint(CPoint p, const CPointList& list, int& dist);
// Smallest distance between the lists and the pair; 2147483647 (outputs
// untouched) when either is empty.
int NearestPointPair(const CPointList& list1, const CPointList& list2, CPoint& out1, CPoint& out2);

// Every point within tol of the line through the first and last; false below 2 points.
bool IsPolylineStraight(const CPointList& list, double tol);
// When p->q lies within maxAngle degrees of an axis, out = q projected on
// that axis line through p.
bool SnapToAxisLine(CPoint p, CPoint q, double maxAngle, CPoint& out);

// Records sorted ascending by the third field, then the fourth, values closer
// than tol counting as equal; stable otherwise. The fields of a CRect serve
// as plain record fields (left, top, right, bottom = first..fourth).
void SortRecordsWithTolerance(const std::vector<CRect>& in, int tol, std::vector<CRect>& out);
// Widens the bounds to include (x, y).
void ExtendBounds(int x, int y, int& minX, int& minY, int& maxX, int& maxY);
