// Bounding rectangles of point lists and elliptical arcs, and whether a
// segment or polyline meets a rectangle. A bounding rectangle of points is
// (min x, min y, max x + 1, max y + 1).
#pragma once

#include "platform/types.h"

// Bounding rectangle; (0, 0, 0, 0) for an empty list.
CRect GetPointListRect(const CPointList& list);
CRect GetPolylineRect(const CPointList& list);
// 1 (x >= 0, y >= 0), 2 (x < 0, y >= 0), 3 (x <= 0, y < 0), 4 (x > 0, y < 0).
int GetQuadrant(int x, int y);
// Bounds of the arc from s to e of the ellipse inscribed in (left, top, right, bottom).
CRect GetArcBoundingRect(int left, int top, int right, int bottom, CPoint s, CPoint e);

// Whether the segment meets r; on success the points are overwritten with
// the clipped ends (for an oblique segment, its line's crossings with the
// two sides across its main direction).
bool ClipSegmentToRect(CRect r, CPoint& p1, CPoint& p2);
bool ClipSegmentToRectXY(CRect r, int& x1, int& y1, int& x2, int& y2);
// Whether the polyline touches r.
bool PolylineMeetsRect(CRect r, const CPointList& list);
bool PolylineMeetsPointRect(const CPointList& list, CPoint p1, CPoint p2);
