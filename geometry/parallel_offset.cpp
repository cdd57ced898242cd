#include "geometry/parallel_offset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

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

namespace {

// Twice the signed area contribution of the edge p->q; 128 bits, so that
// sums over far mitre points cannot overflow.
using LoopArea = __int128;
LoopArea LoopCross(CPoint p, CPoint q) { return LoopArea(p.x) * q.y - LoopArea(q.x) * p.y; }
LoopArea LoopAbs(LoopArea v) { return v < 0 ? -v : v; }

// More cells than this make an edge "wide": it is checked against every query.
constexpr long long kMaxEdgeCells = 64;
bool SpansManyCells(long long x0, long long x1, long long y0, long long y1) {
    return x1 - x0 >= kMaxEdgeCells || y1 - y0 >= kMaxEdgeCells || (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxEdgeCells;
}

// The closed line as a linked ring of vertices with order keys, its edges in
// a grid of cells that is updated as the ring changes, and its doubled
// signed area kept up to date, so that each edge finds its first crossing
// among the later edges without pairing it with every one of them.
class CLoopRing {
public:
    explicit CLoopRing(const CPointList& list) { Build(list); }

    void Build(const CPointList& list) {
        const int n = static_cast<int>(list.size());
        pt_ = list;
        next_.resize(n);
        prev_.resize(n);
        key_.resize(n);
        alive_.assign(n, 1);
        sum_ = 0;
        for (int i = 0; i < n; ++i) {
            next_[i] = (i + 1) % n;
            prev_[i] = (i + n - 1) % n;
            key_[i] = static_cast<long long>(i) << 20;
            sum_ += LoopCross(list[i], list[(i + 1) % n]);
        }
        head_ = 0;
        count_ = n;
        long long minX = 0, minY = 0, maxX = 0, maxY = 0, length = 0;
        for (int i = 0; i < n; ++i) {
            const CPoint p = list[i];
            if (i == 0 || p.x < minX) minX = p.x;
            if (i == 0 || p.y < minY) minY = p.y;
            if (i == 0 || p.x > maxX) maxX = p.x;
            if (i == 0 || p.y > maxY) maxY = p.y;
            length += std::llabs((long long)list[(i + 1) % n].x - p.x) + std::llabs((long long)list[(i + 1) % n].y - p.y);
        }
        // Cells about two average edges wide.
        cell_ = std::max<long long>(1, n > 0 ? 2 * length / n : 1);
        cells_.clear();
        wide_.clear();
        stamp_.assign(n, 0);
        for (int i = 0; i < n; ++i) Index(i);
    }

    int Head() const { return head_; }
    int Tail() const { return prev_[head_]; }
    int Count() const { return count_; }
    int Next(int v) const { return next_[v]; }
    int Prev(int v) const { return prev_[v]; }
    CPoint At(int v) const { return pt_[v]; }

    // The first later edge (from the one after next) that a->b meets; -1.
    int FirstMeeting(int i, CPoint& x) {
        const int b = next_[i];
        const int from = next_[b];
        if (from == head_ || b == head_) return -1;
        const bool isHead = i == head_;
        const int tail = Tail();
        const CPoint pa = pt_[i], pb = pt_[b];
        int best = -1;
        CPoint bestX;
        Candidates(pa, pb, [&](int v) {
            if (!alive_[v] || key_[v] < key_[from] || (isHead && v == tail)) return;
            if (best >= 0 && key_[v] > key_[best]) return;
            const CPoint c = pt_[v], d = pt_[next_[v]];
            if (c == d) return;
            CPoint m;
            const int code = IntersectSegments(pa, pb, c, d, m);
            if (code != kSegCross && code != kSegTouchEnds && code != kSegShareEnd) return;
            if (code != kSegCross) m = d;
            if (d == pa && m == pa) return;
            best = v;
            bestX = m;
        });
        if (best >= 0) x = bestX;
        return best;
    }

    // Cuts out the chain after i up to v and closes the gap through x.
    // Returns d's vertex (the vertex after v before the cut) and fills the
    // cut loop, x first.
    int Cut(int i, int v, CPoint x, CPointList& loop, LoopArea& loopSum) {
        const int dv = next_[v];
        const CPoint a = pt_[i], d = pt_[dv];
        LoopArea chain = 0;
        loop.assign(1, x);
        for (int w = next_[i];; w = next_[w]) {
            loop.push_back(pt_[w]);
            alive_[w] = 0;
            --count_;
            if (w == v) break;
        }
        for (int w = i; w != v; w = next_[w]) chain += LoopCross(pt_[w], pt_[next_[w]]);
        chain += LoopCross(pt_[v], d);
        loopSum = 0;
        for (std::size_t k = 0; k < loop.size(); ++k) loopSum += LoopCross(loop[k], loop[(k + 1) % loop.size()]);
        Link(i, dv);
        if (x != a && x != d) {
            const int xv = AddVertex(x, i, dv);
            sum_ += -chain + LoopCross(a, x) + LoopCross(x, d);
            Index(i);
            Index(xv);
        } else {
            sum_ += -chain + LoopCross(a, d);
            if (a == d && count_ > 1) {
                const int p = prev_[i];
                alive_[i] = 0;
                --count_;
                Link(p, dv);
                if (i == head_) head_ = dv;
                Index(p);
            } else {
                Index(i);
            }
        }
        return dv;
    }

    LoopArea Sum() const { return sum_; }
    CPointList Points() const {
        CPointList out;
        if (count_ <= 0) return out;
        int v = head_;
        for (int k = 0; k < count_; ++k, v = next_[v]) out.push_back(pt_[v]);
        return out;
    }

private:
    void Link(int a, int b) {
        next_[a] = b;
        prev_[b] = a;
    }
    int AddVertex(CPoint p, int after, int before) {
        const int v = static_cast<int>(pt_.size());
        pt_.push_back(p);
        alive_.push_back(1);
        stamp_.push_back(0);
        next_.push_back(before);
        prev_.push_back(after);
        key_.push_back(0);
        const bool wraps = before == head_;
        if (!wraps && key_[before] - key_[after] < 2) Renumber();
        key_[v] = wraps ? key_[after] + (1LL << 20) : key_[after] + (key_[before] - key_[after]) / 2;
        next_[after] = v;
        prev_[before] = v;
        ++count_;
        return v;
    }
    void Renumber() {
        int v = head_;
        for (int k = 0; k < count_; ++k, v = next_[v]) key_[v] = static_cast<long long>(k) << 20;
    }
    long long CellOf(long long c) const { return c >= 0 ? c / cell_ : -((-c + cell_ - 1) / cell_); }
    static long long CellKey(long long cx, long long cy) { return (cx << 32) ^ (cy & 0xFFFFFFFFLL); }
    // Registers the edge starting at v in the cells its box covers.
    void Index(int v) {
        const CPoint a = pt_[v], b = pt_[next_[v]];
        const long long x0 = CellOf(std::min(a.x, b.x)), x1 = CellOf(std::max(a.x, b.x));
        const long long y0 = CellOf(std::min(a.y, b.y)), y1 = CellOf(std::max(a.y, b.y));
        if (SpansManyCells(x0, x1, y0, y1)) {
            wide_.push_back(v);
            return;
        }
        for (long long cx = x0; cx <= x1; ++cx)
            for (long long cy = y0; cy <= y1; ++cy) cells_[CellKey(cx, cy)].push_back(v);
    }
    template <class F> void Candidates(CPoint a, CPoint b, F&& visit) {
        ++query_;
        auto offer = [&](int v) {
            if (stamp_[v] == query_) return;
            stamp_[v] = query_;
            visit(v);
        };
        for (int v : wide_) offer(v);
        const long long x0 = CellOf(std::min(a.x, b.x)), x1 = CellOf(std::max(a.x, b.x));
        const long long y0 = CellOf(std::min(a.y, b.y)), y1 = CellOf(std::max(a.y, b.y));
        if (SpansManyCells(x0, x1, y0, y1)) {
            // A long edge: every live edge is a candidate.
            int v = head_;
            for (int k = 0; k < count_; ++k, v = next_[v]) offer(v);
            return;
        }
        for (long long cx = x0; cx <= x1; ++cx)
            for (long long cy = y0; cy <= y1; ++cy) {
                auto it = cells_.find(CellKey(cx, cy));
                if (it == cells_.end()) continue;
                for (int v : it->second) offer(v);
            }
    }

    CPointList pt_;
    std::vector<int> next_, prev_;
    std::vector<long long> key_;
    std::vector<char> alive_;
    std::vector<int> stamp_;
    int query_ = 0;
    int head_ = 0;
    int count_ = 0;
    LoopArea sum_ = 0;
    long long cell_ = 1;
    std::unordered_map<long long, std::vector<int>> cells_;
    std::vector<int> wide_;
};

}  // namespace

void CParallelOffset::RemoveLoopsClosed(CPointList& list) {
    if (list.size() <= 3) return;
    CLoopRing ring(list);
    int scan = ring.Head();
    // Every meeting shortens the ring, every other step advances the scan.
    std::size_t guard = 8 * list.size() + 16;
    while (scan != ring.Tail() && ring.Count() > 3 && guard-- > 0) {
        const int i = scan;
        scan = ring.Next(scan);
        if (ring.At(i) == ring.At(ring.Next(i))) continue;
        CPoint x;
        const int v = ring.FirstMeeting(i, x);
        if (v < 0) continue;
        CPointList loop;
        LoopArea loopSum = 0;
        const int dv = ring.Cut(i, v, x, loop, loopSum);
        if (LoopAbs(ring.Sum()) < LoopAbs(loopSum)) {
            RemoveDuplicatePointsClosed(loop);
            ring.Build(loop);
            scan = ring.Head();
            guard = std::min(guard, 8 * loop.size() + 16);
        } else {
            scan = dv;
            for (int k = 0; k < 2 && scan != ring.Head(); ++k) scan = ring.Prev(scan);
        }
    }
    list = ring.Points();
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

namespace {

// Where each point stands in the joined line, ascending, so that a segment's
// points are found without walking the line.
class CJoinedLineIndex {
public:
    explicit CJoinedLineIndex(const CPointList& w) {
        for (std::size_t k = 0; k < w.size(); ++k) m_positions[KeyOf(w[k])].push_back(static_cast<int>(k));
    }
    // The first position of p at or after base; -1 when none.
    int FirstAtOrAfter(CPoint p, int base) const {
        const auto it = m_positions.find(KeyOf(p));
        if (it == m_positions.end()) return -1;
        const auto at = std::lower_bound(it->second.begin(), it->second.end(), base);
        return at == it->second.end() ? -1 : *at;
    }

private:
    static unsigned long long KeyOf(CPoint p) {
        return (static_cast<unsigned long long>(static_cast<unsigned>(p.x)) << 32) | static_cast<unsigned>(p.y);
    }
    std::unordered_map<unsigned long long, std::vector<int>> m_positions;
};

// TakeSegmentPart on the part of w from base on; base moves past what was
// taken (to the end when fewer than two points remain).
void TakeIndexedSegmentPart(const CPointList& s, const CPointList& w, const CJoinedLineIndex& index,
                            std::size_t& base, CPointList& out) {
    out.clear();
    const std::size_t left = base < w.size() ? w.size() - base : 0;
    if (s.size() < 2 || left < 2) return;
    int lo = -1, hi = -1;
    for (CPoint p : s) {
        const int at = index.FirstAtOrAfter(p, static_cast<int>(base));
        if (at < 0) continue;
        const int idx = at - static_cast<int>(base);
        if (lo < 0 || idx < lo) lo = idx;
        if (hi < 0 || idx > hi) hi = idx;
    }
    const int last = static_cast<int>(left) - 1;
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
    out.assign(w.begin() + static_cast<long>(base) + lo, w.begin() + static_cast<long>(base) + hi + 1);
    base += static_cast<std::size_t>(hi);
    // A point of the segment lost in the clean-up may leave the part one
    // point short: take the next point when it lies on the segment's offset
    // (but not the point the part started from, on a closed line).
    if (static_cast<int>(s.size()) > hi + 1 && w.size() - base >= 2 && w[base + 1] != out.front() &&
        PointPolylineDistance(w[base + 1], s) < 3.0) {
        ++base;
        out.push_back(w[base]);
    }
    if (out.size() < 2) out.clear();
    if (w.size() - base < 2) base = w.size();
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
    const CJoinedLineIndex index(joined);
    std::size_t base = 0;
    for (std::size_t i = 0; i < work.size(); ++i) TakeIndexedSegmentPart(work[i], joined, index, base, result[i]);
}

void CParallelOffset::TakeSegmentPart(const CPointList& s, CPointList& w, CPointList& out) {
    const CJoinedLineIndex index(w);
    std::size_t base = 0;
    TakeIndexedSegmentPart(s, w, index, base, out);
    if (base >= w.size()) w.clear();
    else w.erase(w.begin(), w.begin() + static_cast<long>(base));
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
