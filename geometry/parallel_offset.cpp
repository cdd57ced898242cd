#include "geometry/parallel_offset.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"

namespace {

// Where the edge a->b meets the edge c->e: the crossing of their lines, or
// the midpoint of the touching ends b and c when they are parallel.
CPoint ParallelJoinPoint(CPoint a, CPoint b, CPoint c, CPoint e) {
    CPoint x;
    if (AreSegmentsParallel(a, b, c, e) || !IntersectLinesPP(a, b, c, e, x)) MidPoint(b, c, x);
    return x;
}

double ParallelTolerance(int upm) { return 0.1 * upm; }

}  // namespace

void CParallelOffset::OffsetEdge(CPoint a, CPoint b, int side, double distance, CPointList& out) {
    distance = std::fabs(distance);
    if (a == b || distance == 0.0) return;
    CPoint turned = b;
    RotatePoint(turned, a.x, a.y, side == 0 ? 1.0 : -1.0, 0.0);
    CPoint start;
    PointAtDistanceToward(a, turned, distance, start);
    out.push_back(start);
    out.push_back(CPoint(b.x + (start.x - a.x), b.y + (start.y - a.y)));
}

void CParallelOffset::OffsetPolyline(int upm, const CPointList& in, int side, double distance, CPointList& out) {
    distance = std::fabs(distance);
    CPointList line = in;
    RemoveDuplicatePoints(line);
    out.clear();
    if (line.size() <= 1 || distance == 0.0) return;
    CPointList edges;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) OffsetEdge(line[i], line[i + 1], side, distance, edges);
    if (edges.size() < 2) return;
    out.push_back(edges[0]);
    out.push_back(edges[1]);
    for (std::size_t i = 2; i + 1 < edges.size(); i += 2) {
        const std::size_t n = out.size();
        const CPoint x = ParallelJoinPoint(out[n - 2], out[n - 1], edges[i], edges[i + 1]);
        out[n - 1] = x;
        out.push_back(x);
        out.push_back(edges[i + 1]);
    }
    RemoveDuplicatePoints(out);
    if (out.size() > 3 && Distance(out.front(), out.back()) < ParallelTolerance(upm)) RemoveLoopsClosed(out);
}

void CParallelOffset::RemoveLoopsClosed(CPointList& list) {
    if (list.size() <= 3) return;
    std::size_t scan = 0;
    // Every meeting shortens the list, every other step advances the scan,
    // so the walk ends; the guard only bounds it against a fault.
    std::size_t guard = 4 * list.size() * list.size() + 16;
    while (scan + 1 < list.size() && list.size() > 3 && guard-- > 0) {
        const std::size_t i = scan++;
        const CPoint a = list[i];
        const CPoint b = list[i + 1];
        if (a == b) continue;
        const std::size_t n = list.size();
        const std::size_t jEnd = i == 0 ? n - 2 : n - 1;
        for (std::size_t j = i + 2; j <= jEnd; ++j) {
            const CPoint c = list[j];
            const CPoint d = list[(j + 1) % n];
            if (c == d) continue;
            CPoint x;
            const int code = IntersectSegments(a, b, c, d, x);
            if (code != kSegCross && code != kSegTouchEnds && code != kSegShareEnd) continue;
            if (code != kSegCross) x = d;
            // The edge that closes a list repeating its first point only
            // touches the first edge at that point.
            if (d == a && x == a) continue;
            CPointList loop;
            loop.push_back(x);
            loop.insert(loop.end(), list.begin() + static_cast<long>(i) + 1, list.begin() + static_cast<long>(j) + 1);
            list.erase(list.begin() + static_cast<long>(i) + 1, list.begin() + static_cast<long>(j) + 1);
            // d now follows a (at i + 1, or at the front when it wrapped).
            std::size_t dIndex = (i + 1) % list.size();
            if (x != a && x != d) {
                list.insert(list.begin() + static_cast<long>(i) + 1, x);
                dIndex = i + 2;
            } else if (a == d && list.size() > 1) {
                list.erase(list.begin() + static_cast<long>(i));
                dIndex = i < list.size() ? i : 0;
            }
            if (PolygonArea(list) < PolygonArea(loop)) {
                RemoveDuplicatePointsClosed(loop);
                list = loop;
                scan = 0;
            } else {
                scan = dIndex >= 2 ? dIndex - 2 : 0;
            }
            break;
        }
    }
}

void CParallelOffset::CutAtFirstCrossing(int upm, const CPointList& polyline, const CPointList& crossings,
                                         CPointList& out) {
    out = polyline;
    for (CPoint x : crossings) {
        CPointList head;
        if (GetPolylineHead(upm, out, x, head) && !head.empty()) out = head;
    }
}

void CParallelOffset::CutAtLastCrossing(int upm, const CPointList& polyline, const CPointList& crossings,
                                        CPointList& out) {
    out = polyline;
    for (CPoint x : crossings) {
        CPointList tail;
        if (GetPolylineTail(upm, out, x, tail) && !tail.empty()) out = tail;
    }
}

int CParallelOffset::FirstValidIndex(const std::vector<CPointList>& lists) { return NextValidIndex(lists, -1); }

int CParallelOffset::NextValidIndex(const std::vector<CPointList>& lists, int index) {
    for (int i = index + 1; i < static_cast<int>(lists.size()); ++i)
        if (lists[i].size() >= 2) return i;
    return -1;
}

int CParallelOffset::LastValidIndex(const std::vector<CPointList>& lists) {
    for (int i = static_cast<int>(lists.size()) - 1; i >= 0; --i)
        if (lists[i].size() >= 2) return i;
    return -1;
}

namespace {

// Joins the end of list l to the start of list m or, for the closing join,
// the end of list m to the start of list l. Where the two offsets cross they
// are cut at the crossing nearest to the source's joint (on a closed line
// the start of one offset may also cross the other's far end). Returns
// whether m was emptied, so that the caller moves on to the next list.
bool JoinOffsetLists(int upm, CPointList& l, CPointList& m, bool closing, CPoint joint) {
    CPointList crossings;
    IntersectPolylines(l, m, crossings);
    if (!crossings.empty()) {
        CPoint nearest = crossings.front();
        for (CPoint x : crossings)
            if (Distance(x, joint) < Distance(nearest, joint)) nearest = x;
        const CPointList at{nearest};
        CPointList lCut, mCut;
        if (!closing) {
            CParallelOffset::CutAtFirstCrossing(upm, l, at, lCut);
            CParallelOffset::CutAtLastCrossing(upm, m, at, mCut);
        } else {
            CParallelOffset::CutAtLastCrossing(upm, l, at, lCut);
            CParallelOffset::CutAtFirstCrossing(upm, m, at, mCut);
        }
        l = lCut.size() >= 2 ? lCut : CPointList();
        m = mCut.size() >= 2 ? mCut : CPointList();
        if (l.size() >= 2 && m.size() >= 2) {
            CPoint mid;
            if (!closing) {
                MidPoint(l.back(), m.front(), mid);
                l.back() = mid;
                m.front() = mid;
            } else {
                MidPoint(l.front(), m.back(), mid);
                l.front() = mid;
                m.back() = mid;
            }
        }
        return m.empty();
    }
    if (!closing) {
        const std::size_t n = l.size();
        const CPoint x = ParallelJoinPoint(l[n - 2], l[n - 1], m[0], m[1]);
        l[n - 1] = x;
        m[0] = x;
    } else {
        const std::size_t n = m.size();
        const CPoint x = ParallelJoinPoint(m[n - 2], m[n - 1], l[0], l[1]);
        m[n - 1] = x;
        l[0] = x;
    }
    return false;
}

// The source point where segment i starts (or ends).
CPoint JointOf(const std::vector<CPointList>& segments, int i, bool start) {
    const CPointList& s = segments[static_cast<std::size_t>(i)];
    if (s.empty()) return CPoint();
    return start ? s.front() : s.back();
}

}  // namespace

void CParallelOffset::OffsetSegments(int upm, int side, double distance, const std::vector<CPointList>& segments,
                                     std::vector<CPointList>& result) {
    result.clear();
    distance = std::fabs(distance);
    if (segments.empty() || distance == 0.0) return;
    const double tol = ParallelTolerance(upm);
    bool closed = false;
    if (segments.size() > 1 && !segments.front().empty() && !segments.back().empty())
        closed = Distance(segments.front().front(), segments.back().back()) < tol;

    std::vector<CPointList> work(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) OffsetPolyline(upm, segments[i], side, distance, work[i]);

    int l = FirstValidIndex(work);
    while (l >= 0) {
        int m = NextValidIndex(work, l);
        if (m <= l) break;
        // A list m cut away entirely hands the join on to the next list.
        while (m > l && work[l].size() >= 2 &&
               JoinOffsetLists(upm, work[l], work[m], false, JointOf(segments, m, true)))
            m = NextValidIndex(work, l);
        l = m;
    }
    if (closed) {
        const int first = FirstValidIndex(work);
        const int last = LastValidIndex(work);
        if (first >= 0 && last > first) JoinOffsetLists(upm, work[first], work[last], true, JointOf(segments, first, true));
    }
    CPointList joined;
    for (CPointList& w : work) {
        RemoveDuplicatePoints(w);
        if (w.size() < 2) w.clear();
        joined.insert(joined.end(), w.begin(), w.end());
    }
    RemoveDuplicatePoints(joined);
    if (closed) RemoveLoopsClosed(joined);
    result.resize(work.size());
    for (std::size_t i = 0; i < work.size(); ++i) TakeSegmentPart(work[i], joined, result[i]);
}

void CParallelOffset::TakeSegmentPart(const CPointList& s, CPointList& w, CPointList& out) {
    out.clear();
    if (s.size() < 2 || w.size() < 2) return;
    int lo = -1, hi = -1;
    for (CPoint p : s) {
        for (std::size_t k = 0; k < w.size(); ++k) {
            if (w[k] != p) continue;
            const int idx = static_cast<int>(k);
            if (lo < 0 || idx < lo) lo = idx;
            if (hi < 0 || idx > hi) hi = idx;
            break;
        }
    }
    const int last = static_cast<int>(w.size()) - 1;
    if (lo < 0) {
        if (s.size() != 2) return;
        lo = 0;
        hi = 1;
    }
    if (lo > 0) lo = 0;
    if (lo == hi) {
        if (hi == 0 || hi != last) hi = last;
        else lo = 0;
    }
    out.assign(w.begin() + lo, w.begin() + hi + 1);
    w.erase(w.begin(), w.begin() + hi);
    // A point of the segment lost in the clean-up may leave the part one
    // point short: take the next point when it lies on the segment's offset
    // (but not the point the part started from, on a closed line).
    if (static_cast<int>(s.size()) > hi + 1 && w.size() >= 2 && w[1] != out.front() &&
        PointPolylineDistance(w[1], s) < 3.0) {
        w.erase(w.begin());
        out.push_back(w.front());
    }
    if (out.size() < 2) out.clear();
    if (w.size() < 2) w.clear();
}

bool CParallelOffset::FindNearestSegment(CPoint p, const CPointList& polyline, CPoint& segStart, CPoint& segEnd,
                                         double& distance) {
    CPointList line = polyline;
    RemoveDuplicatePoints(line);
    if (line.size() < 2) return false;
    double best = std::numeric_limits<double>::max();
    bool found = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const CPoint a = line[i];
        const CPoint b = line[i + 1];
        CPoint foot;
        ProjectPointOnLine(a, b, p, foot);
        const double t = GetSegmentRatio(foot, a, b);
        double d;
        if (t >= 0.0 && t <= 1.0) d = std::hypot(double(foot.x) - p.x, double(foot.y) - p.y);
        else d = std::min(std::hypot(double(a.x) - p.x, double(a.y) - p.y), std::hypot(double(b.x) - p.x, double(b.y) - p.y));
        if (d < best) {
            best = d;
            segStart = a;
            segEnd = b;
            found = true;
        }
    }
    if (found) distance = best;
    return found;
}

int CParallelOffset::DistanceToSource(CPoint p, const std::vector<CPointList>& segments) {
    CPointList joined;
    for (const CPointList& s : segments) joined.insert(joined.end(), s.begin(), s.end());
    RemoveDuplicatePoints(joined);
    CPoint a, b;
    double d = 0.0;
    if (!FindNearestSegment(p, joined, a, b, d)) return 0;
    CPoint foot;
    ProjectPointOnLine(a, b, p, foot);
    return Distance(p, foot);
}
