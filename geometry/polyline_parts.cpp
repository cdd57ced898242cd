#include "geometry/polyline_parts.h"

#include <algorithm>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/segment_grid.h"

using geometry_detail::SegmentBox;
using geometry_detail::SegmentGrid;

namespace {

// Where a given point lies on a working list.
struct Location {
    bool found = false;
    CPoint point;     // the vertex, or the nearest point of the segment in whole units
    int start = -1;   // segment start index
    int vertex = -1;  // index of the vertex equal to point, or -1
    int end = -1;     // segment end index
};

double Tolerance(int upm) { return upm * 0.05; }

Location Locate(const CPointList& list, double tol, CPoint p, bool closed) {
    Location loc;
    double dist = 0.0;
    loc.found = closed ? FindPointOnClosedPolyline(list, tol, p, &loc.point, &dist, &loc.start, &loc.vertex, &loc.end)
                       : FindPointOnPolyline(list, tol, p, &loc.point, &dist, &loc.start, &loc.vertex, &loc.end);
    return loc;
}

// Inserts p at index at, moving the earlier pinned nodes that lie at or after it.
int InsertNode(CPointList& w, int at, CPoint p, std::vector<int*> pinned) {
    w.insert(w.begin() + at, p);
    for (int* node : pinned)
        if (*node >= at) ++*node;
    return at;
}

// Makes the located point a node of the working list and returns its index;
// -1 when it cannot be located. Outline pinning also reuses a segment end
// that equals the located point.
int Pin(CPointList& w, double tol, CPoint p, bool closed, std::vector<int*> pinned, CPoint* located = nullptr) {
    const Location loc = Locate(w, tol, p, closed);
    if (!loc.found) return -1;
    if (located) *located = loc.point;
    if (loc.vertex >= 0) return loc.vertex;
    if (closed) {
        if (w[loc.start] == loc.point) return loc.start;
        if (w[loc.end] == loc.point) return loc.end;
    }
    return InsertNode(w, loc.start + 1, loc.point, std::move(pinned));
}

int Step(int i, int n, bool forward) { return forward ? (i + 1) % n : (i + n - 1) % n; }

// The nodes from `from` to `to` around the outline; once round when they are equal.
// When via is given, it is set to whether that node was met before a step.
CPointList WalkOutline(const CPointList& w, int from, int to, bool forward, int viaNode = -1, bool* via = nullptr) {
    const int n = static_cast<int>(w.size());
    CPointList out{w[from]};
    if (via) *via = from == viaNode;
    for (int cur = Step(from, n, forward); cur != to; cur = Step(cur, n, forward)) {
        out.push_back(w[cur]);
        if (via && cur == viaNode) *via = true;
    }
    out.push_back(w[to]);
    return out;
}

bool OutlinePart(int upm, CPointList w, CPoint p1, CPoint p2, bool forward, CPointList& out) {
    const double tol = Tolerance(upm);
    int n1 = Pin(w, tol, p1, true, {});
    if (n1 < 0) return false;
    const int n2 = Pin(w, tol, p2, true, {&n1});
    if (n2 < 0) return false;
    out = WalkOutline(w, n1, n2, forward);
    RemoveDuplicatePoints(out);
    return true;
}

// Pins p1 and p2 on a copy of an open polyline; false when either is off it.
bool PinOpenPair(CPointList& w, double tol, CPoint p1, CPoint p2, int& n1, int& n2, CPoint& located2) {
    n1 = Pin(w, tol, p1, false, {});
    if (n1 < 0) return false;
    n2 = Pin(w, tol, p2, false, {&n1}, &located2);
    return n2 >= 0;
}

// Pins p1 and p2 on a copy w of an open polyline and makes the part that
// take(w, node1, node2, located p2) builds, without repeated points.
template <typename Take>
bool PinnedOpenPart(int upm, const CPointList& polyline, CPoint p1, CPoint p2, CPointList& out, Take take) {
    out.clear();
    CPointList w = polyline;
    int n1 = -1, n2 = -1;
    CPoint located2;
    if (!PinOpenPair(w, Tolerance(upm), p1, p2, n1, n2, located2)) return false;
    CPointList part = take(w, n1, n2, located2);
    RemoveDuplicatePoints(part);
    out = std::move(part);
    return true;
}

// The first crossing of IntersectSegmentPolyline(a, b, w), found through an
// index of w's segments so that a long cut against a long outline does not
// pair every segment with every other.
bool FirstSegmentCrossing(SegmentGrid& grid, const CPointList& w, CPoint a, CPoint b, CPoint& x) {
    std::vector<int> near;
    grid.Query(SegmentBox::Of(a, b), near);
    for (int j : near) {
        const int code = IntersectSegments(a, b, w[j], w[j + 1], x);
        if (code == kSegCross || code == kSegTouchEnds || code == kSegShareEnd) return true;
    }
    return false;
}

// Moves the first crossing of the cut with the outline to the cut's end
// (fromStart: its first point), dropping the cut points beyond it. False when
// no segment of the cut crosses the outline.
bool TrimCutAtCrossing(const CPointList& w, CPointList& cut, bool fromStart, CPoint& x) {
    const int n = static_cast<int>(cut.size());
    SegmentGrid grid(w);
    for (int k = 0; k + 1 < n; ++k) {
        const int i = fromStart ? k : n - 1 - k;
        const int j = fromStart ? i + 1 : i - 1;
        if (!FirstSegmentCrossing(grid, w, cut[i], cut[j], x)) continue;
        if (fromStart) {
            cut.erase(cut.begin(), cut.begin() + j);
            if (cut.front() != x) cut.insert(cut.begin(), x);
        } else {
            cut.erase(cut.begin() + j + 1, cut.end());
            if (cut.back() != x) cut.push_back(x);
        }
        return true;
    }
    return false;
}

// Locates an end of the cut on the outline (trimming the cut at its first
// crossing when the end lies off it) and makes it a node of w.
bool PinCutEnd(CPointList& w, double tol, CPointList& cut, bool atStart) {
    Location loc = Locate(w, tol, atStart ? cut.front() : cut.back(), true);
    if (!loc.found) {
        CPoint x;
        if (!TrimCutAtCrossing(w, cut, atStart, x)) return false;
        loc = Locate(w, tol, x, false);
        if (!loc.found) return false;
    }
    if (loc.vertex >= 0) return true;
    if (atStart)
        w.insert(w.begin() + loc.start + 1, cut.front());
    else
        w.insert(w.begin() + loc.end, cut.back());
    return true;
}

// The part of the polyline from its start to p (head) or from p to its end.
// On a polyline whose ends are equal, p at the ends gives the whole of it.
bool PolylineSideOf(int upm, const CPointList& polyline, CPoint p, bool head, CPointList& out) {
    out.clear();
    const Location loc = Locate(polyline, Tolerance(upm), p, false);
    if (!loc.found) return false;
    CPointList part;
    if (polyline.front() == polyline.back() && loc.point == polyline.front()) {
        part = polyline;
    } else if (head) {
        part.assign(polyline.begin(), polyline.begin() + loc.end);
        part.push_back(loc.point);
    } else {
        part.push_back(loc.point);
        part.insert(part.end(), polyline.begin() + loc.start + 1, polyline.end());
    }
    RemoveDuplicatePoints(part);
    out = std::move(part);
    return true;
}

}  // namespace

bool GetClosedOutlinePartFwd(int upm, const CPointList& outline, CPoint p1, CPoint p2, CPointList& out) {
    return OutlinePart(upm, outline, p1, p2, true, out);
}

bool GetClosedOutlinePartBack(int upm, const CPointList& outline, CPoint p1, CPoint p2, CPointList& out) {
    return OutlinePart(upm, outline, p1, p2, false, out);
}

bool GetClosedOutlinePart(int upm, const CPointList& outline, CPoint p1, CPoint p2, CPointList& out) {
    CPointList w = outline;
    if (IsClockwise(w)) ReverseClosedPointList(outline, w);
    return OutlinePart(upm, w, p1, p2, true, out);
}

bool GetClosedOutlinePartVia(int upm, const CPointList& outline, CPoint a, CPoint b, CPoint c,
                             CPointList& out) {
    const double tol = Tolerance(upm);
    CPointList w = outline;
    int na = Pin(w, tol, a, true, {});
    if (na < 0) return false;
    int nb = Pin(w, tol, b, true, {&na});
    if (nb < 0) return false;
    const int nc = Pin(w, tol, c, true, {&na, &nb});
    if (nc < 0) return false;
    bool passedB = false;
    CPointList part = WalkOutline(w, na, nc, true, nb, &passedB);
    if (!passedB) part = WalkOutline(w, na, nc, false);
    out = std::move(part);
    return true;
}

bool GetPolylinePart(int upm, const CPointList& polyline, CPoint p1, CPoint p2, CPointList& out) {
    return PinnedOpenPart(upm, polyline, p1, p2, out, [](const CPointList& w, int n1, int n2, CPoint located2) {
        CPointList part;
        const int step = n1 <= n2 ? 1 : -1;
        for (int i = n1; i != n2; i += step) part.push_back(w[i]);
        part.push_back(located2);
        return part;
    });
}

bool GetPolylineHead(int upm, const CPointList& polyline, CPoint p, CPointList& out) {
    return PolylineSideOf(upm, polyline, p, true, out);
}

bool GetPolylineTail(int upm, const CPointList& polyline, CPoint p, CPointList& out) {
    return PolylineSideOf(upm, polyline, p, false, out);
}

bool GetPolylineFromPointToward(int upm, CPoint p1, CPoint p2, const CPointList& polyline, CPointList& out) {
    return PinnedOpenPart(upm, polyline, p1, p2, out, [](const CPointList& w, int n1, int n2, CPoint) {
        return n1 <= n2 ? CPointList(w.begin() + n1, w.end()) : CPointList(w.rend() - n1 - 1, w.rend());
    });
}

int GetPolylinePartLength(int upm, CPoint a, CPoint b, const CPointList& polyline) {
    CPointList part;
    if (!GetPolylinePart(upm, polyline, a, b, part)) return 0;
    return PolylineLength(part);
}

bool FindPointOnPolylinePart(int upm, CPoint p, CPoint a, CPoint b, const CPointList& polyline,
                             CPointList& out) {
    if (!GetPolylinePart(upm, polyline, a, b, out)) return false;
    return Locate(out, Tolerance(upm), p, false).found;
}

bool ReplaceClosedOutlinePart(int upm, CPointList& outline, const CPointList& polyline) {
    if (polyline.size() < 2) return false;
    const double tol = Tolerance(upm);
    CPointList w = outline;
    CPointList cut = polyline;
    if (!PinCutEnd(w, tol, cut, true) || !PinCutEnd(w, tol, cut, false)) return false;
    if (cut.front() == cut.back()) return true;

    CPointList fwd, back;
    if (!GetClosedOutlinePartFwd(upm, w, cut.front(), cut.back(), fwd) ||
        !GetClosedOutlinePartBack(upm, w, cut.front(), cut.back(), back))
        return false;
    CPointList result = PolylineLength(fwd) < PolylineLength(back) ? back : fwd;
    result.insert(result.end(), cut.rbegin(), cut.rend());
    RemoveDuplicatePointsClosed(result);
    outline = std::move(result);
    return true;
}
