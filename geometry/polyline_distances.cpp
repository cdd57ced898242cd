#include "geometry/polyline_distances.h"

#include "geometry/kernel_math.h"
#include "geometry/point_lists.h"
#include "geometry/segment_grid.h"
#include "geometry/segment_primitives.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

using geometry_detail::PointDistance;

namespace {

using geometry_detail::PolylineDistanceIndex;
using geometry_detail::SegmentBox;

constexpr double kNoDistance = DBL_MAX;
// Below this many point-segment pairs a plain loop is faster than an index.
constexpr double kIndexThreshold = 4096.0;
// A segment distance is to the rounded foot of the perpendicular, which can
// lie up to this far outside the segment's box.
constexpr double kFootSlack = 2.0;

// The nearest point of segment p->q: the foot when it falls strictly inside,
// else the nearer end (q when both are equally far).
CPoint NearestOnSegment(CPoint pt, CPoint p, CPoint q) {
    if (p == q) return p;
    CPoint foot;
    ProjectPointOnLine(p, q, pt, foot);
    const double t = GetSegmentRatio(foot, p, q);
    if (t > 0.0 && t < 1.0) return foot;
    return PointDistance(pt, p) < PointDistance(pt, q) ? p : q;
}

double SegmentDistance(CPoint pt, CPoint p, CPoint q) { return PointDistance(pt, NearestOnSegment(pt, p, q)); }

int ClampToInt(double v) { return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX))); }

SegmentBox BoxAround(CPoint p, double r) {
    return {ClampToInt(std::floor(p.x - r)), ClampToInt(std::floor(p.y - r)), ClampToInt(std::ceil(p.x + r)),
            ClampToInt(std::ceil(p.y + r))};
}

}  // namespace

namespace geometry_detail {

PolylineDistanceIndex::PolylineDistanceIndex(const CPointList& polyline)
    : m_line(polyline), m_grid(std::make_unique<SegmentGrid>(polyline)) {}

PolylineDistanceIndex::~PolylineDistanceIndex() = default;

// A segment left out of a query of radius r is more than r - kFootSlack
// away, so a minimum at or below that is the minimum over all segments.
double PolylineDistanceIndex::From(CPoint p) {
    if (m_line.size() < 2) return PointPolylineDistanceArray(p, m_line.data(), static_cast<int>(m_line.size()));
    double r = std::max(m_lastRadius, 2 * kFootSlack);
    for (;;) {
        m_grid->Query(BoxAround(p, r), m_found);
        double best = kNoDistance;
        for (int i : m_found)
            best = std::min(best, SegmentDistance(p, m_line[static_cast<std::size_t>(i)], m_line[static_cast<std::size_t>(i) + 1]));
        if (best <= r - kFootSlack || r > 4.0 * INT_MAX) {
            m_lastRadius = best == kNoDistance ? r : best + kFootSlack;
            return best;
        }
        // A margin beyond best + kFootSlack: r - kFootSlack can round below best.
        r = best == kNoDistance ? 2 * r : best + 2 * kFootSlack;
    }
}

bool PolylineDistanceIndex::Within(CPoint p, double limit) {
    if (m_line.size() < 2) return From(p) <= limit;
    m_grid->Query(BoxAround(p, limit + kFootSlack), m_found);
    for (int i : m_found)
        if (SegmentDistance(p, m_line[static_cast<std::size_t>(i)], m_line[static_cast<std::size_t>(i) + 1]) <= limit)
            return true;
    return false;
}

}  // namespace geometry_detail

double PointPolylineDistance(CPoint p, const CPointList& list) {
    if (list.size() < 2) return kNoDistance;
    return PointPolylineDistanceArray(p, list.data(), static_cast<int>(list.size()));
}

double PointPolylineDistanceArray(CPoint p, const CPoint* points, int count) {
    if (points == nullptr || count <= 0) return kNoDistance;
    if (count == 1) return PointDistance(p, points[0]);
    double best = kNoDistance;
    for (int i = 0; i + 1 < count; ++i) best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
    return best;
}

double DirectedDistance(const CPointList& a, const CPointList& b) {
    if (a.empty() || b.empty()) return kNoDistance;
    double worst = 0.0;
    if (static_cast<double>(a.size()) * static_cast<double>(b.size()) < kIndexThreshold) {
        for (const auto& p : a)
            worst = std::max(worst, PointPolylineDistanceArray(p, b.data(), static_cast<int>(b.size())));
        return worst;
    }
    PolylineDistanceIndex index(b);
    for (const auto& p : a) worst = std::max(worst, index.From(p));
    return worst;
}

double HausdorffDistance(const CPointList& a, const CPointList& b) {
    if (a.empty() || b.empty()) return kNoDistance;
    return std::max(DirectedDistance(a, b), DirectedDistance(b, a));
}

bool NearestPointOnPolyline(const CPointList& list, CPoint p, CPoint& nearest, double& distance) {
    if (list.empty()) return false;
    if (list.size() == 1) {
        nearest = list[0];
        distance = PointDistance(p, list[0]);
        return true;
    }
    double best = kNoDistance;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const CPoint candidate = NearestOnSegment(p, list[i], list[i + 1]);
        const double d = PointDistance(p, candidate);
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    }
    distance = best;
    return true;
}
