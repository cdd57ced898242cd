#include "geometry/locate.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "geometry/kernel_math.h"
#include "geometry/segment_grid.h"
#include "geometry/units.h"

using geometry_detail::BackFrom;
using geometry_detail::SegmentMeetsSquare;
using geometry_detail::WalkDistance;

namespace {

// Tolerance the walks from a given point locate that point with.
constexpr double kWalkTolerance = 5.0;

int Count(const CPointList& list) { return static_cast<int>(list.size()); }

template <typename T>
void Put(T* out, const T& value) {
    if (out) *out = value;
}

// The segment a located vertex reports: the one starting there, or for the
// last vertex the one ending there.
void VertexSegment(const CPointList& list, int v, int* segStart, int* segEnd) {
    if (v < Count(list) - 1) {
        Put(segStart, v);
        Put(segEnd, v + 1);
    } else {
        Put(segStart, v - 1);
        Put(segEnd, v);
    }
}

// Result of walking a signed distance from a list position.
struct Walk {
    CPoint point;
    double walked = 0.0;
    bool reached = false;
};

Walk WalkFromPos(const CPointList& list, int start, double d) {
    Walk w;
    if (std::fabs(d) <= DBL_MIN) {
        w.point = list[start];
        w.walked = d;
        w.reached = true;
        return w;
    }
    const int n = Count(list);
    const int step = d > 0 ? 1 : -1;
    CPoint prev = list[start];
    CPoint p0 = prev, p1 = prev;
    double len = 0.0;
    for (int i = start; i >= 0 && i < n && (d > 0 ? w.walked < d : w.walked > d); i += step) {
        p0 = prev;
        p1 = list[i];
        len = WalkDistance(p0, p1);
        w.walked += step * len;
        prev = p1;
    }
    w.reached = d > 0 ? w.walked >= d : w.walked <= d;
    if (!w.reached) {
        w.point = d > 0 ? list[n - 1] : list[0];
        return w;
    }
    // A step that reaches the distance has a positive length.
    const double e = d > 0 ? w.walked - d : d - w.walked;
    w.point = BackFrom(p1, p0, e, len);
    return w;
}

// Copies the list, locates p on the copy and makes it a node: a point off
// the vertices is inserted after its segment's start. Returns the node.
int PinPoint(const CPointList& list, CPoint p, double tol, bool closed, CPointList& copy) {
    copy = list;
    int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
    const bool found = closed ? FindPointOnClosedPolyline(copy, tol, p, nullptr, nullptr,
                                                          &segStart, &vertex, &segEnd)
                              : FindPointOnPolyline(copy, tol, p, nullptr, nullptr, &segStart,
                                                    &vertex, &segEnd);
    if (!found) return kNoPos;
    if (vertex != kNoPos) return vertex;
    copy.insert(copy.begin() + segStart + 1, p);
    return segStart + 1;
}

// Walks d from p (at node `node` of the closed list) vertex by vertex,
// wrapping around. Returns the vertex reached and, for the point variant,
// the point interpolated back by the overshoot.
bool WalkClosed(const CPointList& ring, int node, CPoint p, double d, bool interpolate,
                CPoint* out) {
    if (std::fabs(d) <= DBL_MIN) {
        Put(out, p);
        return true;
    }
    const int n = Count(ring);
    const int step = d > 0 ? 1 : -1;
    double perimeter = 0.0;
    for (int i = 0; i < n; ++i) perimeter += WalkDistance(ring[i], ring[(i + 1) % n]);
    double walked = 0.0;
    // Whole turns are added at once so that a long distance costs no more
    // than a few turns; an outline of zero length can cover no distance.
    if (perimeter > 0.0 && std::fabs(d) > 2.0 * perimeter)
        walked = step * (std::floor(std::fabs(d) / perimeter) - 1.0) * perimeter;
    CPoint prev = p, p0 = p, p1 = p;
    double len = 0.0;
    int i = ((node + step) % n + n) % n;
    const long long maxSteps = 3LL * (n + 1);
    for (long long s = 0; s < maxSteps && (d > 0 ? walked < d : walked > d); ++s) {
        p0 = prev;
        p1 = ring[i];
        len = WalkDistance(p0, p1);
        walked += step * len;
        prev = p1;
        i = ((i + step) % n + n) % n;
    }
    const bool reached = d > 0 ? walked >= d : walked <= d;
    if (!reached || !interpolate || walked == d || len <= 0.0) {
        Put(out, p1);
        return reached;
    }
    const double e = d > 0 ? walked - d : d - walked;
    Put(out, BackFrom(p1, p0, e, len));
    return true;
}

}  // namespace

int FindVertex(const CPointList& list, CPoint pt) {
    for (int i = 0; i < Count(list); ++i)
        if (list[i] == pt) return i;
    return kNoPos;
}

int FindVertexNear(const CPointList& list, CPoint pt, double dist) {
    double best = dist * dist;
    int found = kNoPos;
    for (int i = 0; i < Count(list); ++i) {
        const double dx = static_cast<double>(list[i].x) - pt.x;
        const double dy = static_cast<double>(list[i].y) - pt.y;
        const double d2 = dx * dx + dy * dy;
        if (d2 < best) {
            best = d2;
            found = i;
        }
    }
    return found;
}

bool GetVertexNeighbours(const CPointList& list, CPoint pt, int* prev, int* vertex, int* next) {
    const int v = FindVertex(list, pt);
    Put(vertex, v);
    if (v == kNoPos) return false;
    Put(prev, v > 0 ? v - 1 : kNoPos);
    Put(next, v + 1 < Count(list) ? v + 1 : kNoPos);
    return true;
}

bool GetVertexSegment(const CPointList& list, CPoint pt, int* segStart, int* vertex,
                      int* segEnd) {
    const int v = FindVertex(list, pt);
    Put(vertex, v);
    if (v == kNoPos) return false;
    if (Count(list) < 2) {
        Put(segStart, v);
        Put(segEnd, v);
        return true;
    }
    VertexSegment(list, v, segStart, segEnd);
    return true;
}

bool NearestPointOnSegment(CPoint a, CPoint b, double limit, CPoint p, CPoint* nearest,
                           double* dist) {
    if (p == a || p == b) {
        Put(nearest, p);
        Put(dist, 0.0);
        return true;
    }
    CPoint cand = a;
    double d2 = 0.0;
    if (a == b) {
        d2 = WalkDistance(a, p) * WalkDistance(a, p);
    } else {
        const double la = static_cast<double>(b.y) - a.y;
        const double lb = static_cast<double>(a.x) - b.x;
        const double lc = -(la * a.x + lb * a.y);
        const double nn = la * la + lb * lb;
        const CPoint f{a.x == b.x ? a.x : RoundToInt((lb * lb * p.x - la * lb * p.y - la * lc) / nn),
                       a.y == b.y ? a.y : RoundToInt((la * la * p.y - la * lb * p.x - lb * lc) / nn)};
        const bool inX = f.x >= std::min(a.x, b.x) && f.x <= std::max(a.x, b.x);
        const bool inY = f.y >= std::min(a.y, b.y) && f.y <= std::max(a.y, b.y);
        if (inX && inY) {
            const double v = la * p.x + lb * p.y + lc;
            cand = f;
            d2 = v * v / nn;
        } else {
            const double da = WalkDistance(a, p), db = WalkDistance(b, p);
            cand = db < da ? b : a;
            d2 = std::min(da, db) * std::min(da, db);
        }
    }
    const double d = std::sqrt(d2);
    if (!(d <= limit)) return false;
    Put(nearest, cand);
    Put(dist, d);
    return true;
}

double FootAndDistanceOnLineThrough(CPoint a, CPoint b, CPoint p, CPoint* foot) {
    if (p == a || p == b) {
        Put(foot, p);
        return 0.0;
    }
    if (a == b) {
        Put(foot, a);
        return WalkDistance(a, p);
    }
    const double la = static_cast<double>(b.y) - a.y;
    const double lb = static_cast<double>(a.x) - b.x;
    const double lc = -(la * a.x + lb * a.y);
    const double nn = la * la + lb * lb;
    Put(foot, CPoint{a.x == b.x ? a.x : RoundToInt((lb * lb * p.x - la * lb * p.y - la * lc) / nn),
                     a.y == b.y ? a.y : RoundToInt((la * la * p.y - la * lb * p.x - lb * lc) / nn)});
    return std::fabs(la * p.x + lb * p.y + lc) / std::sqrt(nn);
}

bool FindPointOnPolyline(const CPointList& list, double tol, CPoint p, CPoint* nearest,
                         double* dist, int* segStart, int* vertex, int* segEnd) {
    const int n = Count(list);
    if (n < 2) return false;
    int v = FindVertex(list, p);
    if (v != kNoPos) {
        Put(nearest, p);
        Put(dist, 0.0);
        Put(vertex, v);
        VertexSegment(list, v, segStart, segEnd);
        return true;
    }
    const int r = RoundToInt(tol);
    double best = DBL_MAX;
    int bestSeg = kNoPos;
    CPoint bestPoint;
    for (int i = 0; i + 1 < n; ++i) {
        if (!SegmentMeetsSquare(list[i], list[i + 1], p, r)) continue;
        CPoint cand;
        double d = 0.0;
        if (NearestPointOnSegment(list[i], list[i + 1], tol, p, &cand, &d) && d <= best) {
            best = d;
            bestSeg = i;
            bestPoint = cand;
        }
    }
    if (bestSeg == kNoPos || best > tol) return false;
    Put(nearest, bestPoint);
    Put(dist, best);
    v = FindVertex(list, bestPoint);
    if (v != kNoPos) {
        Put(vertex, v);
        VertexSegment(list, v, segStart, segEnd);
        return true;
    }
    Put(vertex, kNoPos);
    Put(segStart, bestSeg);
    Put(segEnd, bestSeg + 1);
    return true;
}

bool FindPointOnClosedPolyline(const CPointList& list, double tol, CPoint p, CPoint* nearest,
                               double* dist, int* segStart, int* vertex, int* segEnd) {
    const int n = Count(list);
    if (n < 3) return false;
    CPointList ring(list);
    ring.push_back(list.front());
    int s = kNoPos, v = kNoPos, e = kNoPos;
    if (!FindPointOnPolyline(ring, tol, p, nearest, dist, &s, &v, &e)) return false;
    // The appended first vertex stands for the first node of the caller's list.
    auto wrap = [n](int pos) { return pos == n ? 0 : pos; };
    Put(segStart, wrap(s));
    Put(vertex, v == kNoPos ? kNoPos : wrap(v));
    Put(segEnd, wrap(e));
    return true;
}

bool PointAtDistanceFromPos(const CPointList& list, int startPos, double d, CPoint* out) {
    if (Count(list) < 2 || startPos < 0 || startPos >= Count(list)) return false;
    const Walk w = WalkFromPos(list, startPos, d);
    Put(out, w.point);
    return w.reached;
}

bool PointAtDistanceFromPosExtrapolated(int unitsPerMM, const CPointList& list, int startPos,
                                        double d, CPoint* out) {
    const int n = Count(list);
    if (n < 2 || startPos < 0 || startPos >= n) return false;
    const Walk w = WalkFromPos(list, startPos, d);
    CPoint result = w.point;
    if (!w.reached) {
        const double rest = std::fabs(d) - std::fabs(w.walked);
        const bool forward = d > 0;
        const CPoint end = forward ? list[n - 1] : list[0];
        CPoint ref = end;
        PointAtDistanceFromPos(list, forward ? n - 1 : 0, forward ? -unitsPerMM : unitsPerMM, &ref);
        const double len = WalkDistance(ref, end);
        // A polyline of zero length gives no direction: the end stays.
        if (len > 0.0) {
            result = {end.x + RoundToInt((static_cast<double>(end.x) - ref.x) / len * rest),
                      end.y + RoundToInt((static_cast<double>(end.y) - ref.y) / len * rest)};
        }
    }
    Put(out, result);
    return true;
}

bool PointAtDistanceOnPolyline(int unitsPerMM, const CPointList& list, CPoint p, double d,
                               CPoint* out) {
    if (Count(list) < 2) return false;
    CPointList copy;
    const int node = PinPoint(list, p, unitsPerMM * 0.05, false, copy);
    if (node == kNoPos) return false;
    return PointAtDistanceFromPos(copy, node, d, out);
}

bool PointAtDistanceExtrapolated(int unitsPerMM, const CPointList& list, CPoint p, double d,
                                 CPoint* out) {
    if (Count(list) < 2) return false;
    CPointList copy;
    const int node = PinPoint(list, p, kWalkTolerance, false, copy);
    if (node == kNoPos) return false;
    return PointAtDistanceFromPosExtrapolated(unitsPerMM, copy, node, d, out);
}

bool PointAtDistanceOnClosedPolyline(const CPointList& list, CPoint p, double d, CPoint* out) {
    if (Count(list) < 3) return false;
    CPointList ring;
    const int node = PinPoint(list, p, kWalkTolerance, true, ring);
    if (node == kNoPos) return false;
    return WalkClosed(ring, node, p, d, true, out);
}

bool VertexAtDistanceOnClosedPolyline(const CPointList& list, CPoint p, double d,
                                      CPoint* out) {
    if (Count(list) < 3) return false;
    CPointList ring;
    const int node = PinPoint(list, p, kWalkTolerance, true, ring);
    if (node == kNoPos) return false;
    return WalkClosed(ring, node, p, d, false, out);
}

bool VertexAtDistanceOnPolyline(const CPointList& list, CPoint p, double d, CPoint* out) {
    if (Count(list) < 2) return false;
    CPointList copy;
    const int node = PinPoint(list, p, kWalkTolerance, false, copy);
    if (node == kNoPos) return false;
    if (std::fabs(d) <= DBL_MIN) {
        Put(out, p);
        return true;
    }
    // The walk starts at p itself; its first step reaches the start node.
    const int step = d > 0 ? 1 : -1;
    double walked = 0.0;
    CPoint prev = p;
    for (int i = node; i >= 0 && i < Count(copy) && (d > 0 ? walked < d : walked > d); i += step) {
        walked += step * WalkDistance(prev, copy[i]);
        prev = copy[i];
    }
    Put(out, prev);
    return d > 0 ? walked >= d : walked <= d;
}

bool PointAtPolylineLength(const CPointList& list, double s, CPoint* pt, int* segStart,
                           int* vertex, int* segEnd) {
    const int n = Count(list);
    const bool forward = s >= 0;
    const double target = std::fabs(s);
    double walked = 0.0;
    for (int k = 0; k + 1 < n; ++k) {
        // Vertex indices of the pair: i0 is left, i1 reached.
        const int i0 = forward ? k : n - 1 - k;
        const int i1 = forward ? k + 1 : n - 2 - k;
        const CPoint p0 = list[i0], p1 = list[i1];
        if (p0 == p1) continue;
        const double len = WalkDistance(p0, p1);
        Put(segStart, std::min(i0, i1));
        Put(segEnd, std::max(i0, i1));
        if (walked + len >= target) {
            const double rest = target - walked;
            const CPoint q{p0.x + RoundToInt((static_cast<double>(p1.x) - p0.x) / len * rest),
                           p0.y + RoundToInt((static_cast<double>(p1.y) - p0.y) / len * rest)};
            Put(pt, q);
            Put(vertex, q == p0 ? i0 : (q == p1 ? i1 : kNoPos));
            return true;
        }
        walked += len;
    }
    if (n > 0 && target - walked < 0.1) {
        // Callers that ignore the result still get the end of the polyline.
        if (forward) {
            Put(pt, list[n - 1]);
            Put(vertex, n - 1);
            Put(segStart, n > 1 ? n - 2 : 0);
            Put(segEnd, n - 1);
        } else {
            Put(pt, list[0]);
            Put(vertex, 0);
            Put(segStart, 0);
            Put(segEnd, n > 1 ? 1 : 0);
        }
        return false;
    }
    Put(vertex, kNoPos);
    return false;
}

int InsertPointInOrder(CPointList& list, CPoint pt, int* pos) {
    const int n = Count(list);
    if (n < 2) {
        list.push_back(pt);
        Put(pos, n);
        return n;
    }
    const CPoint first = list.front(), last = list.back();
    const bool onX = std::abs(static_cast<long long>(last.x) - first.x) >=
                     std::abs(static_cast<long long>(last.y) - first.y);
    auto key = [onX](CPoint p) { return onX ? p.x : p.y; };
    // A point before the head in the list's own direction goes in front.
    const long long span = static_cast<long long>(key(last)) - key(first);
    if ((span > 0 && key(pt) < key(first)) || (span < 0 && key(pt) > key(first))) {
        list.insert(list.begin(), pt);
        Put(pos, 0);
        return 0;
    }
    for (int k = 0; k + 1 < n; ++k) {
        const int lo = std::min(key(list[k]), key(list[k + 1]));
        const int hi = std::max(key(list[k]), key(list[k + 1]));
        if (key(pt) >= lo && key(pt) <= hi) {
            list.insert(list.begin() + k + 1, pt);
            Put(pos, k + 1);
            return k + 1;
        }
    }
    list.push_back(pt);
    Put(pos, n);
    return n + 1;
}
