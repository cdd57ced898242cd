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

int UnitsPerMM(const CGDPPrimitive& e) {
    const CGStyle* style = e.GetStyle();
    return style ? style->GetUnitsPerMM() : 100;
}

double Squared(CPoint a, CPoint b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}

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

int CGDCurve::GetPartBetween(int size, const CGDPPrimitive* a, const CGDPPrimitive* b, bool forward) {
    const auto* pa = dynamic_cast<const CGDPoint*>(a);
    const auto* pb = dynamic_cast<const CGDPoint*>(b);
    if (!pa || !pb) return 0;
    const CPoint p1 = pa->GetPosition(size), p2 = pb->GetPosition(size);
    CPointList points, part;
    CalcPoints(size, points);
    const int upm = UnitsPerMM(*this);
    const bool sharedEnds = !m_closed && GetCtrlPointCount() > 1 &&
                            m_ctrlPoints.front()->designPoint == m_ctrlPoints.back()->designPoint;
    if (m_closed) {
        if (forward) GetClosedOutlinePartFwd(upm, points, p1, p2, part);
        else GetClosedOutlinePartBack(upm, points, p1, p2, part);
    } else if (sharedEnds && a == b && a == m_ctrlPoints.front()->designPoint) {
        part = points;
    } else {
        GetPolylinePart(upm, points, p1, p2, part);
    }
    if (part.empty()) part = {p1, p2};
    return PolylineLength(part);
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
    const int upm = UnitsPerMM(*this);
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
