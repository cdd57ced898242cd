// Questions the tools ask a structure curve about its polyline of one size:
// which control point or tangent point is near the cursor, how long the
// part between two of its points is, and keeping a point at its place on
// the curve in every size.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/locate.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

int QueryUnitsPerMM(const CGDPPrimitive& e) {
    const CGStyle* style = e.GetStyle();
    return style ? style->GetUnitsPerMM() : 100;
}

double Squared(CPoint a, CPoint b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}

// The polyline of one size measured along its length, so that points found
// on it can be ordered by how far from its start they lie. A closed curve's
// polyline is closed with its first point.
struct LengthTrack {
    CPointList points;
    std::vector<double> from;   // length from the start to each vertex
    double total = 0;

    LengthTrack(CPointList list, bool closed) : points(std::move(list)) {
        if (closed && points.size() > 1 && points.back() != points.front()) points.push_back(points.front());
        for (size_t i = 0; i < points.size(); ++i) {
            if (i) total += std::hypot(double(points[i].x) - points[i - 1].x, double(points[i].y) - points[i - 1].y);
            from.push_back(total);
        }
    }
    // The distance along the polyline of p, found within 5 units; false
    // when p is not on it.
    bool Locate(CPoint p, double& at) const {
        CPoint foot;
        double distance = 0;
        int start = -1;
        if (!FindPointOnPolyline(points, 5.0, p, &foot, &distance, &start, nullptr, nullptr) || start < 0)
            return false;
        const CPoint v = points[start];
        at = from[start] + std::hypot(double(foot.x) - v.x, double(foot.y) - v.y);
        return true;
    }
    bool EndsMeet() const { return points.size() > 1 && points.front() == points.back(); }
    // Whether a located place is the shared end of a polyline whose ends meet.
    bool AtEnd(double at) const { return at <= 0.0 || at >= total; }
    double Forward(double a, double b) const { return b >= a ? b - a : total - a + b; }
};

}  // namespace

bool CGDCurve::FindCtrlPointNear(CPoint p, double tolerance, int size, CGDCtrlPoint*& point, double& distance) const {
    double best = tolerance * tolerance + 1;
    CGDCtrlPoint* found = nullptr;
    for (const auto& cp : m_ctrlPoints) {
        if (!cp->designPoint) continue;
        const double d2 = Squared(cp->designPoint->GetPosition(size), p);
        if (d2 < best) {
            best = d2;
            found = cp.get();
        }
    }
    distance = std::sqrt(best);
    if (!found || distance > tolerance) return false;
    point = found;
    return true;
}

bool CGDCurve::FindTangentPointNear(CPoint p, double tolerance, int size, CGDPPrimitive*& tangent,
                                    CGDCtrlPoint*& owner, double& distance) const {
    double best = tolerance * tolerance + 1;
    CGDPoint* found = nullptr;
    CGDCtrlPoint* foundOwner = nullptr;
    for (const auto& cp : m_ctrlPoints)
        for (CGDPoint* t : {cp->startTangentPoint, cp->endTangentPoint}) {
            if (!t) continue;
            const double d2 = Squared(t->GetPosition(size), p);
            if (d2 < best) {
                best = d2;
                found = t;
                foundOwner = cp.get();
            }
        }
    distance = std::sqrt(best);
    if (!found || distance > tolerance) return false;
    tangent = found;
    owner = foundOwner;
    return true;
}

CPointList CGDCurve::PartTo(int size, CPoint p1, CPoint p2, bool forward, bool whole) {
    CPointList points, part;
    CalcPoints(size, points);
    const int upm = QueryUnitsPerMM(*this);
    if (m_closed) {
        if (forward) GetClosedOutlinePartFwd(upm, points, p1, p2, part);
        else GetClosedOutlinePartBack(upm, points, p1, p2, part);
    } else if (whole) {
        part = points;
    } else {
        GetPolylinePart(upm, points, p1, p2, part);
    }
    if (part.empty()) part = {p1, p2};
    return part;
}

bool CGDCurve::IsSharedEnd(const CGDPPrimitive* a) const {
    return !m_closed && GetCtrlPointCount() > 1 && a &&
           m_ctrlPoints.front()->designPoint == m_ctrlPoints.back()->designPoint &&
           a == m_ctrlPoints.front()->designPoint;
}

int CGDCurve::GetPartBetween(int size, const CGDPPrimitive* a, const CGDPPrimitive* b, bool forward) {
    const auto* pa = dynamic_cast<const CGDPoint*>(a);
    const auto* pb = dynamic_cast<const CGDPoint*>(b);
    if (!pa || !pb) return 0;
    return PolylineLength(PartTo(size, pa->GetPosition(size), pb->GetPosition(size), forward, a == b && IsSharedEnd(a)));
}

void CGDCurve::GetPartToPoint(int size, const CGDPPrimitive* a, int x, int y, bool forward, int& curveLength,
                              int& partLength) {
    curveLength = partLength = 0;
    const auto* pa = dynamic_cast<const CGDPoint*>(a);
    if (!pa) return;
    const CPoint p1 = pa->GetPosition(size), p2(x, y);
    CPointList points;
    CalcPoints(size, points);
    // The closing segment counts even on an open curve.
    curveLength = ClosedPolylineLength(points);
    partLength = PolylineLength(PartTo(size, p1, p2, forward, p1 == p2 && IsSharedEnd(a)));
}

bool CGDCurve::FindCtrlPointsAround(int size, double tolerance, CPoint p, CPoint& foot, double& distance,
                                    int& before, int& at, int& after) {
    const int n = GetCtrlPointCount();
    before = at = after = kNoCtrlPos;
    if (n == 0) return false;
    std::vector<CPoint> cpos;
    for (const auto& cp : m_ctrlPoints) cpos.push_back(PositionOf(cp->designPoint, size));
    CPointList points;
    CalcPoints(size, points);
    int segStart = -1, vertex = -1;
    bool found = false;
    if (m_closed && points.size() > 3 && points.back() == points.front()) {
        points.pop_back();
        found = FindPointOnClosedPolyline(points, tolerance, p, &foot, &distance, &segStart, &vertex, nullptr);
    } else {
        found = FindPointOnPolyline(points, tolerance, p, &foot, &distance, &segStart, &vertex, nullptr);
    }
    if (!found || segStart < 0) return false;
    auto next = [&](int i) { return i + 1 < n ? i + 1 : (m_closed ? 0 : kNoCtrlPos); };
    // Walk the control points in step with the polyline's vertices.
    int ci = 0;
    while (ci < n && cpos[ci] != points.front()) ++ci;
    if (ci == n) ci = 0;
    before = ci;
    int steps = 0;
    for (int vi = 0; vi <= segStart && vi < static_cast<int>(points.size()); ++vi)
        while (ci != kNoCtrlPos && cpos[ci] == points[vi] && steps++ < 2 * n) {
            before = ci;
            ci = next(ci);
        }
    if (vertex >= 0) {
        if (cpos[before] == foot) at = before;
        else if (ci != kNoCtrlPos && cpos[ci] == foot) at = ci;
    }
    // The next control point elsewhere; on a curve whose points all share
    // one place there is none, and the search ends after one round.
    after = next(before);
    for (int k = 0; after != kNoCtrlPos && cpos[after] == cpos[before] && k < n; ++k) after = next(after);
    if (after != kNoCtrlPos && cpos[after] == cpos[before]) after = kNoCtrlPos;
    if (at == kNoCtrlPos)
        for (int k = 0; k < n; ++k) {
            const int b = next(before);
            if (b == kNoCtrlPos || b == after || cpos[b] != cpos[before]) break;
            before = b;
        }
    return true;
}

void CGDCurve::PlacePointOnCurve(int size, CGDPoint* point) {
    if (!point) return;
    const int upm = QueryUnitsPerMM(*this);
    const CPoint p = point->GetPosition(size);
    CPoint foot;
    double distance = 0;
    int before = kNoCtrlPos, at = kNoCtrlPos, after = kNoCtrlPos;
    if (!FindCtrlPointsAround(size, upm * 0.01, p, foot, distance, before, at, after)) return;
    const int sizes = GetSizeCount();
    if (at != kNoCtrlPos) {
        const CGDPoint* on = m_ctrlPoints[at]->designPoint;
        for (int d = 0; d < sizes; ++d)
            if (d != size && on) point->SetPosition(d, on->GetPosition(d));
        return;
    }
    if (before == kNoCtrlPos || after == kNoCtrlPos) return;
    const CGDPoint* a = m_ctrlPoints[before]->designPoint;
    const CGDPoint* b = m_ctrlPoints[after]->designPoint;
    auto partOf = [&](int s, CPointList& part) {
        CPointList points;
        CalcPoints(s, points);
        part.clear();
        if (m_closed) GetClosedOutlinePart(upm, points, PositionOf(a, s), PositionOf(b, s), part);
        else GetPolylinePart(upm, points, PositionOf(a, s), PositionOf(b, s), part);
    };
    CPointList part, head;
    partOf(size, part);
    GetPolylineHead(upm, part, foot, head);
    double whole = 0, headLength = 0;
    PolylineLengthD(part, whole);
    PolylineLengthD(head, headLength);
    if (whole < 1.0) return;
    const double ratio = headLength / whole;
    for (int d = 0; d < sizes; ++d) {
        if (d == size) continue;
        partOf(d, part);
        if (part.empty()) continue;
        double length = 0;
        PolylineLengthD(part, length);
        CPoint placed;
        if (PointAtDistanceOnPolyline(upm, part, part.front(), length * ratio, &placed)) point->SetPosition(d, placed);
    }
}

bool CGDCurve::FindNearestSegment(int size, CPoint p, double tolerance, CGDCtrlPoint*& before, CGDCtrlPoint*& after,
                                  CPoint& foot, double& distance, int& type, CtrlPointList& segment) {
    CPoint hit;
    double d = 0;
    if (!HitTest(p, tolerance, size, hit, d)) return false;
    int start = kNoCtrlPos;
    int pos = GetSegmentStart(start);
    CtrlPointList current;
    CPointList points, bestPoints;
    double best = tolerance + 1.0;
    int segStart = -1, bestStart = -1;
    bool found = false;
    for (int t; (t = GetNextSegment(start, pos, current)) != 0;) {
        CalcSegmentPoints(t, size, current, points);
        CPoint f;
        double dist = 0;
        int s = -1;
        const bool whole = t == kSegClosedSpline || t == kSegClosedStraight || t == kSegCircle;
        const bool on = whole ? FindPointOnClosedPolyline(points, tolerance, p, &f, &dist, &s, nullptr, nullptr)
                              : FindPointOnPolyline(points, tolerance, p, &f, &dist, &s, nullptr, nullptr);
        if (on && (whole || dist < best)) {
            found = true;
            best = dist;
            foot = f;
            type = t;
            segment = current;
            bestPoints = points;
            bestStart = s;
        }
        if (whole) break;
    }
    if (!found || segment.empty()) return false;
    segStart = bestStart;
    if (std::find(bestPoints.begin(), bestPoints.end(), foot) == bestPoints.end() && segStart >= 0)
        bestPoints.insert(bestPoints.begin() + segStart + 1, foot);
    distance = best;
    // Walk the segment's control points and its points together until the foot.
    const int n = static_cast<int>(segment.size());
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const CPoint cpos = PositionOf(segment[i]->designPoint, size);
        while (at < bestPoints.size() && bestPoints[at] != cpos && bestPoints[at] != foot) ++at;
        if (at >= bestPoints.size()) break;
        if (bestPoints[at] != foot) continue;
        if (foot == cpos) {
            before = segment[i];
            after = segment[(i + 1) % n];
        } else {
            before = segment[(i + n - 1) % n];
            after = segment[i];
        }
        return true;
    }
    before = segment.front();
    after = segment.size() > 1 ? segment[1] : segment.front();
    return true;
}

bool CGDCurve::IsForwardOrder(int size, int x1, int y1, int x2, int y2) {
    CPointList points;
    CalcPoints(size, points);
    const LengthTrack track(points, m_closed != 0);
    double s1 = 0, s2 = 0;
    if (!track.Locate({x1, y1}, s1) || !track.Locate({x2, y2}, s2)) return false;
    if (m_closed) return track.Forward(s1, s2) <= track.total - track.Forward(s1, s2);
    if (track.EndsMeet()) {
        const bool end1 = track.AtEnd(s1), end2 = track.AtEnd(s2);
        if (end1 && end2) return true;
        if (end1) return s2 <= track.total - s2;
        if (end2) return track.total - s1 <= s1;
    }
    return s1 <= s2;
}

bool CGDCurve::IsBetweenOrder(int size, int x1, int y1, int x2, int y2, int x3, int y3) {
    CPointList points;
    CalcPoints(size, points);
    const LengthTrack track(points, m_closed != 0);
    double s1 = 0, s2 = 0, s3 = 0;
    if (!track.Locate({x1, y1}, s1) || !track.Locate({x2, y2}, s2) || !track.Locate({x3, y3}, s3)) return false;
    const CPoint p1(x1, y1), p2(x2, y2), p3(x3, y3);
    if (m_closed) {
        const double forward = track.Forward(s1, s3);
        const bool shorterForward = forward <= track.total - forward;
        if (p2 == p1) return shorterForward;
        if (p2 == p3) return !shorterForward;
        return track.Forward(s1, s2) < forward;
    }
    if (track.EndsMeet() && (track.AtEnd(s1) || track.AtEnd(s3))) {
        // Walking on from point 1 over the shared end until point 3.
        const double from1 = track.AtEnd(s1) ? 0.0 : s1;
        const double to3 = track.AtEnd(s3) ? track.total : s3;
        return s2 >= from1 && s2 < to3;
    }
    return s1 < s3;
}
