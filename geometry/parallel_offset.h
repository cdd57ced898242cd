// The parallel of a line made of segments (the straight, curved and arc runs
// of a structure curve, each given as its polyline): every segment is offset
// edge by edge with mitred corners, consecutive segments are cut back or
// extended to meet, the loops a closed result makes are removed, and the
// cleaned line is split again into one polyline per source segment, so that
// a curve rebuilt from it keeps the source's sequence of segment kinds.
//
// Side 0 puts the offset on the left of each edge direction (dx, dy), that is
// along (-dy, dx); side 1 along (dy, -dx). Distances are model units and are
// taken as their absolute value. Tolerances given "in mm" are converted with
// the style's units per millimetre (upm). Degenerate input (no segments,
// segments of fewer than two distinct points, a zero distance) gives empty
// results, never an error.
#pragma once

#include <vector>

#include "platform/types.h"

struct CParallelOffset {
    // The two points of the edge a->b moved by the distance to the side,
    // appended to out; nothing for a == b or a zero distance.
    static void OffsetEdge(CPoint a, CPoint b, int side, double distance, CPointList& out);

    // One polyline: consecutive duplicates dropped, every edge offset, the
    // edges joined at the crossing of their lines (the midpoint of the two
    // touching ends where they are parallel). An offset whose ends come
    // within 0.1 mm of each other loses its loops as a closed line. Empty
    // for fewer than two distinct points or a zero distance.
    static void OffsetPolyline(int upm, const CPointList& in, int side, double distance, CPointList& out);

    // A whole line of segments; result holds one polyline per segment, in
    // order, empty where the segment vanished in the clean-up. The source is
    // closed when it has several segments and its ends lie within 0.1 mm.
    static void OffsetSegments(int upm, int side, double distance, const std::vector<CPointList>& segments,
                               std::vector<CPointList>& result);

    // Removes the self-crossing loops of a closed line, keeping the part of
    // larger area each time; lines of 3 points or fewer stay as they are.
    static void RemoveLoopsClosed(CPointList& list);

    // The polyline from its start to the first of the crossings met along
    // it; from the last crossing met along it to its end.
    static void CutAtFirstCrossing(int upm, const CPointList& polyline, const CPointList& crossings,
                                   CPointList& out);
    static void CutAtLastCrossing(int upm, const CPointList& polyline, const CPointList& crossings,
                                  CPointList& out);

    // Indices of lists with at least two points: the first, the next after
    // index, the last; -1 when there is none.
    static int FirstValidIndex(const std::vector<CPointList>& lists);
    static int NextValidIndex(const std::vector<CPointList>& lists, int index);
    static int LastValidIndex(const std::vector<CPointList>& lists);

    // Takes from the front of the joined line w the part that the offset s
    // of one segment covers; w keeps the rest, starting at the last point
    // taken.
    static void TakeSegmentPart(const CPointList& s, CPointList& w, CPointList& out);

    // The edge of the polyline nearest to the point (to the foot of the
    // perpendicular inside the edge, else to the nearer end); false when the
    // polyline has no edge.
    static bool FindNearestSegment(CPoint p, const CPointList& polyline, CPoint& segStart, CPoint& segEnd,
                                   double& distance);
    // Distance of the point from the line through the nearest edge of the
    // joined segments, rounded; 0 when they have no edge.
    static int DistanceToSource(CPoint p, const std::vector<CPointList>& segments);
};
