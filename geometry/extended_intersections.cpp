#include "geometry/extended_intersections.h"

#include <cmath>

#include "geometry/kernel_math.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/segment_primitives.h"

using geometry_detail::PointDistance;

namespace {

// The short extension of a list beyond its head (or tail): 0.1 mm straight on.
CPoint Extension(int unitsPerMM, const CPointList& list, bool atTail) {
    const int n = static_cast<int>(list.size());
    CPoint ext = atTail ? list.back() : list.front();
    PointAtDistanceFromPosExtrapolated(unitsPerMM, list, atTail ? n - 1 : 0,
                                       (atTail ? 0.1 : -0.1) * unitsPerMM, &ext);
    return ext;
}

// A hit of the ray leaving one end of `from` with `to`, and its distance from that end.
struct EndHit {
    bool found = false;
    CPoint point;
    double distance = 0.0;
};

// The nearer hit of the rays from the two ends of `from` with `to`, the head's on ties.
EndHit ExtendEnds(int unitsPerMM, const CPointList& from, const CPointList& to) {
    EndHit best;
    for (bool atTail : {false, true}) {
        const CPoint end = atTail ? from.back() : from.front();
        CPoint hit;
        if (!IntersectRayPolylineExtended(unitsPerMM, end, Extension(unitsPerMM, from, atTail), to, hit)) continue;
        const double d = PointDistance(end, hit);
        if (!best.found || d < best.distance) best = {true, hit, d};
    }
    return best;
}

}  // namespace

bool IntersectRayPolylineExtended(int unitsPerMM, CPoint start, CPoint direction,
                                  const CPointList& list, CPoint& out) {
    CPointList line = list;
    RemoveDuplicatePoints(line);
    if (start == direction || line.size() < 2) return false;
    CPointList crossings;
    if (IntersectRayPolyline(start, direction, line, crossings) > 0 &&
        GetSegmentRatio(crossings.front(), start, direction) > 0) {
        out = crossings.front();
        return true;
    }
    bool found = false;
    CPoint best;
    for (bool atTail : {false, true}) {
        const CPoint end = atTail ? line.back() : line.front();
        const CPoint ext = Extension(unitsPerMM, line, atTail);
        if (ext == end || AreSegmentsParallel(start, direction, end, ext)) continue;
        CPoint x;
        if (!IntersectLinesPP(start, direction, end, ext, x)) continue;
        if (!(GetSegmentRatio(x, end, ext) > 0 && GetSegmentRatio(x, start, direction) > 0)) continue;
        if (!found || PointDistance(start, x) < PointDistance(start, best)) best = x;
        found = true;
    }
    if (found) out = best;
    return found;
}

bool IntersectPolylinesExtended(int unitsPerMM, const CPointList& a, const CPointList& b,
                                CPoint& out) {
    CPointList la = a, lb = b;
    RemoveDuplicatePoints(la);
    RemoveDuplicatePoints(lb);
    if (la.size() < 2 || lb.size() < 2) return false;
    CPointList crossings;
    if (IntersectPolylines(la, lb, crossings) > 0) {
        out = crossings.front();
        return true;
    }
    const EndHit fromB = ExtendEnds(unitsPerMM, lb, la);
    const EndHit fromA = ExtendEnds(unitsPerMM, la, lb);
    if (!fromA.found && !fromB.found) return false;
    if (fromA.found && (!fromB.found || fromA.distance <= fromB.distance)) out = fromA.point;
    else out = fromB.point;
    return true;
}
