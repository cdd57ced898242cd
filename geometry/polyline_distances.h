// Distances between points and polylines: from a point to a polyline, the
// one-sided and the two-sided (Hausdorff) distance between two point lists,
// and the nearest point of a polyline. Distances are doubles; the largest
// double stands for "no data".
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

// Smallest distance to the segments; the largest double below two points.
double PointPolylineDistance(CPoint p, const CPointList& list);
// The same on an array; the largest double for no points, the distance to
// the point for one.
double PointPolylineDistanceArray(CPoint p, const CPoint* points, int count);
// The largest distance of a point of a from polyline b.
double DirectedDistance(const CPointList& a, const CPointList& b);
// The larger of the two directed distances.
double HausdorffDistance(const CPointList& a, const CPointList& b);
// The point of the polyline nearest to p and its distance (the first of
// equally near ones); false for an empty list.
bool NearestPointOnPolyline(const CPointList& list, CPoint p, CPoint& nearest, double& distance);

namespace geometry_detail {
class SegmentGrid;

// Many distance queries against one polyline, answered through an index of
// its segments with exactly the results of PointPolylineDistanceArray.
class PolylineDistanceIndex {
public:
    explicit PolylineDistanceIndex(const CPointList& polyline);
    ~PolylineDistanceIndex();
    double From(CPoint p);
    // From(p) <= limit, without finding the minimum.
    bool Within(CPoint p, double limit);

private:
    const CPointList& m_line;
    std::unique_ptr<SegmentGrid> m_grid;
    std::vector<int> m_found;
    double m_lastRadius = 16.0;
};
}  // namespace geometry_detail
