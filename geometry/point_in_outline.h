// Whether points lie inside closed outlines, with a narrow band along the
// edges that counts as the boundary, and whether two outlines overlap.
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

namespace geometry_detail {
class SegmentGrid;
}

// Points nearer to an edge than this (in units) are on the boundary.
constexpr double kOutlineBoundaryBand = 3.0;

// 1 inside, 0 on the boundary, -1 outside, for a closed outline (the first
// point is not repeated). Repeated and collinear points are ignored; fewer
// than three corners is outside.
int PointInPolygon(CPoint p, const CPointList& outline);
// The same on an array whose last point repeats the first; -1 for no array
// or fewer than three points.
int PointInPolygonArray(CPoint p, const CPoint* points, int count);
// PointInPolygonArray for many points against one ring (last point repeating
// the first), with the ring's edges indexed once so that each point costs
// about the edges near it and those its ray passes instead of every edge.
class IndexedRing {
public:
    IndexedRing(const CPoint* points, int count);
    ~IndexedRing();
    IndexedRing(const IndexedRing&) = delete;
    IndexedRing& operator=(const IndexedRing&) = delete;
    // The same answer as PointInPolygonArray on the ring.
    int Classify(CPoint p);

private:
    CPointList ring_;
    std::unique_ptr<geometry_detail::SegmentGrid> grid_;
    std::vector<int> near_;
};
// Inside or on the boundary.
bool IsPointInPolygon(int x, int y, const CPointList& outline);
// The closed outlines touch or cross, or one holds a corner of the other.
bool PolylinesOverlap(const CPointList& a, const CPointList& b);
