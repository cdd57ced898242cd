// Where the holes of a drill-hole or button-hole row lie once its curve is
// divided into several curves: per new curve, how many hole groups it
// carries and their distances from its ends, so that rows built on the new
// curves keep the holes where they were. Also the point-list and integer
// helpers the pleat tool uses for the same purpose.
#pragma once

#include <vector>

#include "platform/types.h"

// A distance along a curve of the given length, measured from the nearer
// end: folded back while it exceeds half the length.
int FoldDistanceOnCurve(int distance, int length);
// Reorders the points by their distance along the polyline from its first
// point; equal distances keep their order.
void SortPointsAlongPolyline(int upm, const CPointList& polyline, CPointList& points);
// The points lying on the polyline between its ends, in list order.
void KeepPointsOnPolyline(int upm, const CPointList& polyline, const CPointList& points, CPointList& out);
// One point per run of n (ten points with n 3 keep the 1st, 4th and 9th).
void ThinPointList(CPointList& points, int n);
int MaxOfIntArray(const std::vector<int>& values);
void CopyIntArray(const std::vector<int>& source, std::vector<int>& destination);

// The groups of one size on each new curve.
struct CHoleGroupsOnCurve {
    int count = 0;
    int start = 0;   // from the curve's first point to the first group
    int end = 0;     // from the last group to the curve's last point
};
// For one size: the anchor's polyline, the new curves' polylines, the hole
// positions in row order and the thinning run (holes per group less one for
// drill rows, holes per group for button-hole rows).
std::vector<CHoleGroupsOnCurve> LocateHoleGroupsOnCurves(int upm, const CPointList& anchor,
                                                         const std::vector<CPointList>& curves,
                                                         const CPointList& holes, int thinning);
