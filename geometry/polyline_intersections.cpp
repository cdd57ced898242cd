#include "geometry/polyline_intersections.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "geometry/circles.h"
#include "geometry/kernel_math.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/segment_grid.h"

using geometry_detail::SegmentBox;
using geometry_detail::SegmentGrid;
using geometry_detail::PointDistance;

namespace {

// Appends a crossing unless it repeats the one found just before it.
void AppendCrossing(CPointList& out, CPoint p) {
    if (out.empty() || out.back() != p) out.push_back(p);
}

// Crossings of a segment with each polyline segment whose box meets its box,
// keeping the result codes that `keep` accepts.
template <typename Keep>
int SegmentPolylineCrossings(CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out, Keep keep) {
    CPointList result;
    const SegmentBox box = SegmentBox::Of(p1, p2);
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        if (!SegmentBox::Of(polyline[i - 1], polyline[i]).Meets(box)) continue;
        CPoint x;
        if (keep(IntersectSegments(p1, p2, polyline[i - 1], polyline[i], x))) AppendCrossing(result, x);
    }
    out = std::move(result);
    return static_cast<int>(out.size());
}

// Below this many segment pairs the plain double loop is quicker than a grid.
constexpr long long kGridPairThreshold = 4096;

// The walk of IntersectLineAtLength*: from the first point of the de-duplicated
// polyline (reversed for a walk from the end) until the length is reached.
int LineAtLength(double a, double b, double c, CPointList pts, double length, bool fromEnd, CPoint& out) {
    RemoveDuplicatePoints(pts);
    if (pts.size() < 2) return 0;
    if (fromEnd) std::reverse(pts.begin(), pts.end());
    std::size_t i = 1;
    double walked = PointDistance(pts[0], pts[1]);
    while (walked < length && i + 1 < pts.size()) {
        walked += PointDistance(pts[i], pts[i + 1]);
        ++i;
    }
    const CPoint s = pts[i - 1], t = pts[i];
    double sa, sb, sc;
    GetLineCoef(s, t, sa, sb, sc);
    CPoint x;
    if (IntersectLines(a, b, c, sa, sb, sc, x.x, x.y) != 1) return 0;
    out = x;
    return IsSameDirection(t, s, s, x) ? 1 : 0;
}

// The nearer of up to two candidate points within the limit.
bool NearerOfTwo(CPoint p, double limit, int count, CPoint c1, CPoint c2, CPoint& out, double& dist) {
    bool taken = false;
    double best = 0.0;
    CPoint chosen;
    const CPoint cands[2] = {c1, c2};
    for (int i = 0; i < count && i < 2; ++i) {
        const double d = PointDistance(p, cands[i]);
        if (d > limit || (taken && !(d < best))) continue;
        taken = true;
        best = d;
        chosen = cands[i];
    }
    if (taken) {
        out = chosen;
        dist = best;
    }
    return taken;
}

// The last of the nearest crossings within the limit, numbered from 1.
bool NearestInList(CPoint p, double limit, const CPointList& crossings, CPoint& out, double& dist,
                   int& index) {
    int taken = 0;
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const double d = PointDistance(p, crossings[i]);
        if (d <= limit) {
            limit = d;
            taken = static_cast<int>(i) + 1;
        }
    }
    if (taken == 0) return false;
    out = crossings[taken - 1];
    dist = limit;
    index = taken;
    return true;
}

}  // namespace

int IntersectSegmentPolyline(CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out) {
    return SegmentPolylineCrossings(p1, p2, polyline, out,
                                    [](int code) { return code == 1 || code == 4 || code == 5; });
}

int IntersectSegmentPolylineAll(CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out) {
    return SegmentPolylineCrossings(p1, p2, polyline, out,
                                    [](int code) { return code == 1 || code == 2 || code == 4 || code == 5; });
}

int IntersectPolylines(const CPointList& polyline1, const CPointList& polyline2, CPointList& out) {
    CPointList result;
    const long long pairs = static_cast<long long>(polyline1.size()) * static_cast<long long>(polyline2.size());
    auto test = [&](std::size_t i, std::size_t j) {
        CPoint x;
        if (IntersectSegments(polyline1[i - 1], polyline1[i], polyline2[j], polyline2[j + 1], x) == 1)
            AppendCrossing(result, x);
    };
    if (pairs <= kGridPairThreshold) {
        for (std::size_t i = 1; i < polyline1.size(); ++i) {
            const SegmentBox box = SegmentBox::Of(polyline1[i - 1], polyline1[i]);
            for (std::size_t j = 0; j + 1 < polyline2.size(); ++j)
                if (SegmentBox::Of(polyline2[j], polyline2[j + 1]).Meets(box)) test(i, j);
        }
    } else {
        // Same pairs in the same order as the double loop, found through a grid.
        SegmentGrid grid(polyline2);
        std::vector<int> candidates;
        for (std::size_t i = 1; i < polyline1.size(); ++i) {
            grid.Query(SegmentBox::Of(polyline1[i - 1], polyline1[i]), candidates);
            for (int j : candidates) test(i, static_cast<std::size_t>(j));
        }
    }
    out = std::move(result);
    return static_cast<int>(out.size());
}

int IntersectLinePolyline(double a, double b, double c, const CPointList& polyline, CPointList& out) {
    CPointList result;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        CPoint x;
        if (IntersectLineSegment(a, b, c, polyline[i - 1], polyline[i], x) == 1) result.push_back(x);
    }
    RemoveDuplicatePointsClosed(result);
    out = std::move(result);
    return static_cast<int>(out.size());
}

int IntersectLineThroughPolyline(CPoint l1, CPoint l2, const CPointList& polyline, CPointList& out) {
    double a, b, c;
    GetLineCoef(l1, l2, a, b, c);
    return IntersectLinePolyline(a, b, c, polyline, out);
}

int IntersectRayPolyline(CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out) {
    CPointList all;
    IntersectLineThroughPolyline(p1, p2, polyline, all);
    CPointList result;
    for (const CPoint& x : all)
        if (GetSegmentRatio(x, p1, p2) >= 0) result.push_back(x);
    out = std::move(result);
    return static_cast<int>(out.size());
}

int IntersectPolylineCircle(const CPointList& polyline, CPoint centre, int radius, CPointList& out) {
    CPointList result;
    // Points already in the output, so that a long polyline winding round the
    // circle does not search the output for every crossing.
    std::unordered_set<std::uint64_t> seen;
    auto key = [](CPoint p) { return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y); };
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        CPoint x[2];
        const int n = IntersectSegmentCirclePt(polyline[i - 1], polyline[i], centre, radius, x[0], x[1]);
        for (int k = 0; k < n; ++k)
            if (seen.insert(key(x[k])).second) result.push_back(x[k]);
    }
    out = std::move(result);
    return static_cast<int>(out.size());
}

int IntersectLineAtLengthFromStart(double a, double b, double c, const CPointList& polyline,
                                   double length, CPoint& out) {
    return LineAtLength(a, b, c, polyline, length, false, out);
}

int IntersectLineThroughAtLengthFromStart(CPoint l1, CPoint l2, const CPointList& polyline,
                                          double length, CPoint& out) {
    double a, b, c;
    GetLineCoef(l1, l2, a, b, c);
    return IntersectLineAtLengthFromStart(a, b, c, polyline, length, out);
}

int IntersectLineAtLengthFromEnd(double a, double b, double c, const CPointList& polyline,
                                 double length, CPoint& out) {
    return LineAtLength(a, b, c, polyline, length, true, out);
}

int IntersectLineThroughAtLengthFromEnd(CPoint l1, CPoint l2, const CPointList& polyline,
                                        double length, CPoint& out) {
    double a, b, c;
    GetLineCoef(l1, l2, a, b, c);
    return IntersectLineAtLengthFromEnd(a, b, c, polyline, length, out);
}

void CollectSegmentsNearPoint(int x, int y, int d, const CPointList& polyline, CPointList& out) {
    CPointList result;
    const SegmentBox square{x - d, y - d, x + d, y + d};
    bool previousMet = false;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const bool met = SegmentBox::Of(polyline[i - 1], polyline[i]).Meets(square);
        if (met) {
            if (!previousMet) result.push_back(polyline[i - 1]);
            result.push_back(polyline[i]);
        }
        previousMet = met;
    }
    out = std::move(result);
}

bool IntersectSegmentsNear(CPoint p, double limit, CPoint a1, CPoint b1, CPoint a2, CPoint b2,
                           CPoint& out, double& dist) {
    CPoint x;
    const int code = IntersectSegments(a1, b1, a2, b2, x);
    if (code != 1 && code != 4 && code != 5) return false;
    const double dx = double(x.x) - p.x, dy = double(x.y) - p.y;
    if (dx * dx + dy * dy > limit * limit) return false;
    out = x;
    dist = std::sqrt(dx * dx + dy * dy);
    return true;
}

bool IntersectSegmentCircleNear(CPoint p, double limit, CPoint a, CPoint b, CPoint centre,
                                int radius, CPoint& out, double& dist) {
    CPoint x1, x2;
    const int n = IntersectSegmentCirclePt(a, b, centre, radius, x1, x2);
    return NearerOfTwo(p, limit, n, x1, x2, out, dist);
}

bool IntersectCirclesNear(CPoint p, double limit, CPoint c1, int r1, CPoint c2, int r2,
                          CPoint& out, double& dist) {
    CPoint x1, x2;
    const int n = IntersectCircles(c1, r1, c2, r2, x1, x2);
    return NearerOfTwo(p, limit, n, x1, x2, out, dist);
}

bool IntersectSegmentPolylineNear(CPoint p, double limit, CPoint a, CPoint b,
                                  const CPointList& polyline, CPoint& out, double& dist, int& index) {
    if (polyline.size() < 2) return false;
    CPointList crossings;
    IntersectSegmentPolyline(a, b, polyline, crossings);
    return NearestInList(p, limit, crossings, out, dist, index);
}

bool NearestPolylineIntersection(CPoint p, double limit, const CPointList& l1, const CPointList& l2,
                                 CPoint& out, double& dist, int& index) {
    if (l1.size() < 2 || l2.size() < 2) return false;
    CPointList crossings;
    IntersectPolylines(l1, l2, crossings);
    return NearestInList(p, limit, crossings, out, dist, index);
}
