#include "geometry/polylines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/circles.h"
#include "geometry/kernel_math.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"

using geometry_detail::Hypot;
using geometry_detail::WalkDistance;

namespace {

// (b - a) x (p - a)
double SideCross(CPoint a, CPoint b, CPoint p) {
    return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}

double OpenLength(const CPointList& list) {
    double sum = 0.0;
    for (std::size_t i = 1; i < list.size(); ++i) sum += WalkDistance(list[i - 1], list[i]);
    return sum;
}

// Walks from index `from` in steps of `step` to the first point that differs
// from v; on a closed polyline (first point equal to last) the walk wraps
// once. Returns -1 when every point met equals v.
int FindDifferentNeighbour(const CPointList& list, int from, int step, CPoint v) {
    const int n = static_cast<int>(list.size());
    const bool closed = n >= 2 && list.front() == list.back();
    int i = from + step;
    for (int visited = 0; visited < n; ++visited, i += step) {
        if (i < 0 || i >= n) {
            if (!closed) return -1;
            i = i < 0 ? n - 1 : 0;
        }
        if (list[i] != v) return i;
    }
    return -1;
}

}  // namespace

bool IsClockwise(const CPointList& list) { return SignedArea(list) < 0; }

void ReverseClosedPointList(const CPointList& in, CPointList& out) {
    if (in.empty()) return;
    CPointList result;
    result.reserve(in.size());
    result.push_back(in.front());
    result.insert(result.end(), in.rbegin(), in.rend() - 1);
    out = std::move(result);
}

void ReversePointList(const CPointList& in, CPointList& out) {
    if (in.empty()) return;
    out = CPointList(in.rbegin(), in.rend());
}

void FlipPointList(const CPointList& in, int cx, bool flipX, int cy, bool flipY, CPointList& out) {
    CPointList result = in;
    for (CPoint& p : result) FlipPoint(p, cx, flipX, cy, flipY);
    out = std::move(result);
}

void FlipPoint(CPoint& p, int cx, bool flipX, int cy, bool flipY) {
    if (flipX) p.x = 2 * cx - p.x;
    if (flipY) p.y = 2 * cy - p.y;
}

void RemoveNearPoints(CPointList& list, double d) {
    if (list.empty()) return;
    CPointList kept{list.front()};
    for (std::size_t i = 1; i < list.size(); ++i)
        if (WalkDistance(kept.back(), list[i]) > d) kept.push_back(list[i]);
    list = std::move(kept);
}

void RemoveNearPointsClosed(CPointList& list, double d) {
    if (list.empty()) return;
    CPointList kept{list.front()};
    for (std::size_t i = 1; i < list.size(); ++i)
        if (WalkDistance(list[i - 1], list[i]) > d) kept.push_back(list[i]);
    if (kept.size() >= 2 && kept.back() == kept.front()) kept.pop_back();
    list = std::move(kept);
}

int Distance(CPoint p, CPoint q) { return RoundToInt(WalkDistance(p, q)); }

int DistanceD(CPoint p, CPoint q, double& out) {
    out = WalkDistance(p, q);
    return RoundToInt(out);
}

double DistancePointSegment(CPoint p, CPoint a, CPoint b) {
    CPoint foot;
    FootOnLineThrough(p.x, p.y, a, b, foot);
    if (IsPointInSegmentBox(foot.x, foot.y, a, b)) return DistancePointLineThrough(p, a, b);
    return std::min(WalkDistance(p, a), WalkDistance(p, b));
}

double DistancePointPolyline(CPoint p, const CPointList& list) {
    double best = std::numeric_limits<double>::max();
    if (list.empty()) return best;
    best = WalkDistance(p, list.front());
    for (std::size_t i = 1; i < list.size(); ++i)
        best = std::min(best, DistancePointSegment(p, list[i - 1], list[i]));
    return best;
}

bool OffsetLineCoef(CPoint p1, CPoint p2, int e, double& a, double& b, double& c) {
    if (p1 == p2) return false;
    const double dx = double(p2.x) - p1.x;
    const double dy = double(p2.y) - p1.y;
    const double len = Hypot(dx, dy);
    const double px = p1.x + e * dy / len;
    const double py = p1.y - e * dx / len;
    a = dy;
    b = -dx;
    c = -a * px - b * py;
    return true;
}

int PolylineLength(const CPointList& list) { return RoundToInt(OpenLength(list)); }

int PolylineLengthD(const CPointList& list, double& out) {
    out = OpenLength(list);
    return RoundToInt(out);
}

int ClosedPolylineLength(const CPointList& list) {
    double len = 0.0;
    return ClosedPolylineLengthD(list, len);
}

int ClosedPolylineLengthD(const CPointList& list, double& out) {
    out = OpenLength(list);
    if (list.size() >= 2) out += WalkDistance(list.back(), list.front());
    return RoundToInt(out);
}

bool IsPointInSegmentBox(int x, int y, CPoint a, CPoint b) {
    return std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= y &&
           y <= std::max(a.y, b.y);
}

bool IsPointInBox(int x, int y, CPoint a, CPoint b) { return IsPointInSegmentBox(x, y, a, b); }

bool AreOnSameSide(CPoint p, CPoint q, CPoint a, CPoint b) {
    const double cp = SideCross(a, b, p);
    const double cq = SideCross(a, b, q);
    return !(cp != 0 && cq != 0 && (cp > 0) != (cq > 0));
}

bool NoSegmentCrossesLine(const CPointList& list, CPoint a, CPoint b) {
    for (std::size_t i = 1; i < list.size(); ++i)
        if (!AreOnSameSide(list[i - 1], list[i], a, b)) return false;
    return true;
}

bool AreDirectionsClose(const DirectionPair& d) {
    if (d.p0 == d.p1 || d.q0 == d.q1) return true;
    const double ux = double(d.p1.x) - d.p0.x, uy = double(d.p1.y) - d.p0.y;
    const double vx = double(d.q1.x) - d.q0.x, vy = double(d.q1.y) - d.q0.y;
    const double u2 = ux * ux + uy * uy, v2 = vx * vx + vy * vy;
    const double w2 = (vx - ux) * (vx - ux) + (vy - uy) * (vy - uy);
    const double cosine = (u2 + v2 - w2) / 2 / std::sqrt(u2) / std::sqrt(v2);
    return cosine >= d.cosMin;
}

bool IsPointLeftOfLine(CPoint p, CPoint a, CPoint b) {
    const double angle = GetAngle(a, b);
    RotatePoint(p, a.x, a.y, std::sin(-angle), std::cos(-angle));
    return p.y <= a.y;
}

bool IsPointLeftOfPolyline(CPoint p, const CPointList& list) {
    if (list.size() < 2) return false;
    int best = 2147483647;
    bool found = false, left = false;
    for (std::size_t i = 1; i < list.size(); ++i) {
        CPoint foot;
        FootOnLineThrough(p.x, p.y, list[i - 1], list[i], foot);
        if (!IsPointInSegmentBox(foot.x, foot.y, list[i - 1], list[i])) continue;
        const int d = Distance(p, foot);
        if (d < best) {
            best = d;
            found = true;
            left = IsPointLeftOfLine(p, list[i - 1], list[i]);
        }
    }
    if (found) return left;

    int nearest = 0;
    int nearestDist = Distance(p, list[0]);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const int d = Distance(p, list[i]);
        if (d < nearestDist) {
            nearestDist = d;
            nearest = static_cast<int>(i);
        }
    }
    const CPoint v = list[nearest];
    const int prev = FindDifferentNeighbour(list, nearest, -1, v);
    if (prev >= 0) return IsPointLeftOfLine(p, list[prev], v);
    const int next = FindDifferentNeighbour(list, nearest, +1, v);
    if (next >= 0) return IsPointLeftOfLine(p, v, list[next]);
    return false;  // every point coincides: there is no direction to be left of
}

bool FindNearestPointInQuadrant(CPoint p1, CPoint p2, const CPointList& list, CPoint& out) {
    const bool xAhead = p2.x >= p1.x;
    const bool yAhead = p2.y >= p1.y;
    bool found = false;
    double best = 0.0;
    for (const CPoint& q : list) {
        if ((q.x >= p1.x) != xAhead || (q.y >= p1.y) != yAhead) continue;
        const double d = WalkDistance(q, p2);
        if (!found || d < best) {
            best = d;
            out = q;
            found = true;
        }
    }
    return found;
}

std::string TrimLeadingNewlines(const std::string& s) {
    const std::size_t first = s.find_first_not_of("\r\n");
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string TrimTrailingNewlines(const std::string& s) {
    const std::size_t last = s.find_last_not_of("\r\n");
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}
