#include "geometry/point_in_outline.h"

#include "geometry/bounds.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/segment_grid.h"
#include "geometry/segment_primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using geometry_detail::SegmentBox;
using geometry_detail::SegmentGrid;

bool OnEdge(CPoint pt, CPoint p, CPoint q) {
    if (pt == p || pt == q) return true;
    CPoint foot;
    ProjectPointOnLine(p, q, pt, foot);
    const double d = std::hypot(static_cast<double>(pt.x) - foot.x, static_cast<double>(pt.y) - foot.y);
    const double t = GetSegmentRatio(pt, p, q);
    return d < kOutlineBoundaryBand && t > 0.0 && t < 1.0;
}

// The ray runs right from the point at half a unit above it, so it never
// meets a vertex and horizontal edges never count.
bool CrossesRay(CPoint pt, CPoint p, CPoint q) {
    const double y0 = pt.y + 0.5;
    if (p.y == q.y || (p.y > y0) == (q.y > y0)) return false;
    double x = 0.0;
    SegmentXAtY(p, q, y0, x);
    return x > pt.x;
}

// The outline as a closed polyline: the first point repeated at the end.
CPointList Closed(const CPointList& outline) {
    CPointList closed = outline;
    if (!closed.empty() && closed.back() != closed.front()) closed.push_back(closed.front());
    return closed;
}

bool Crossing(int code) {
    return code == kSegCross || code == kSegOverlap || code == kSegTouchEnds || code == kSegShareEnd;
}

// The outline as PointInPolygon classifies against it: repeats and collinear
// middle points removed, closed; empty when fewer than three corners remain.
CPointList PreparedRing(const CPointList& outline) {
    CPointList copy = outline;
    RemoveDuplicatePoints(copy);
    RemoveCollinearPoints(copy);
    if (copy.size() < 3) return {};
    return Closed(copy);
}

// IsPointInPolygon for every point, with the outline prepared once. A point
// beyond the boundary band outside the outline's box is outside: the ray from
// it meets the closed outline an even number of times, and no edge is near.
bool AnyVertexInside(const CPointList& points, const CPointList& outline) {
    const CPointList ring = PreparedRing(outline);
    if (ring.empty()) return false;
    const CRect box = GetPointListRect(ring);
    const double band = kOutlineBoundaryBand + 1.0;
    return std::any_of(points.begin(), points.end(), [&](const CPoint& p) {
        if (p.x < box.left - band || p.x > box.right + band || p.y < box.top - band || p.y > box.bottom + band)
            return false;
        return PointInPolygonArray(p, ring.data(), static_cast<int>(ring.size())) != -1;
    });
}

}  // namespace

int PointInPolygonArray(CPoint p, const CPoint* points, int count) {
    if (points == nullptr || count <= 2) return -1;
    for (int i = 0; i + 1 < count; ++i)
        if (OnEdge(p, points[i], points[i + 1])) return 0;
    int crossings = 0;
    for (int i = 0; i + 1 < count; ++i)
        if (CrossesRay(p, points[i], points[i + 1])) ++crossings;
    return crossings % 2 == 1 ? 1 : -1;
}

IndexedRing::IndexedRing(const CPoint* points, int count) {
    if (points == nullptr || count <= 2) return;
    ring_.assign(points, points + count);
    grid_ = std::make_unique<SegmentGrid>(ring_);
}

IndexedRing::~IndexedRing() = default;

int IndexedRing::Classify(CPoint p) {
    if (!grid_) return -1;
    // An edge the point is on lies within the band of it; an edge crossing
    // the ray spans the row just above it, to the right of it.
    const int band = static_cast<int>(std::ceil(kOutlineBoundaryBand)) + 1;
    grid_->Query({p.x - band, p.y - band, p.x + band, p.y + band}, near_);
    for (int i : near_)
        if (OnEdge(p, ring_[i], ring_[i + 1])) return 0;
    grid_->Query({p.x, p.y, std::numeric_limits<int>::max(), p.y + 1}, near_);
    int crossings = 0;
    for (int i : near_)
        if (CrossesRay(p, ring_[i], ring_[i + 1])) ++crossings;
    return crossings % 2 == 1 ? 1 : -1;
}

int PointInPolygon(CPoint p, const CPointList& outline) {
    const CPointList ring = PreparedRing(outline);
    if (ring.empty()) return -1;
    return PointInPolygonArray(p, ring.data(), static_cast<int>(ring.size()));
}

bool IsPointInPolygon(int x, int y, const CPointList& outline) { return PointInPolygon({x, y}, outline) != -1; }

bool PolylinesOverlap(const CPointList& a, const CPointList& b) {
    if (a.empty() || b.empty()) return false;
    const CRect ra = GetPolylineRect(a), rb = GetPolylineRect(b);
    if (std::min(ra.right, rb.right) < std::max(ra.left, rb.left) ||
        std::min(ra.bottom, rb.bottom) < std::max(ra.top, rb.top))
        return false;
    // Both are closed; every pair of segments whose boxes meet is tested,
    // found through an index of b's segments.
    const CPointList ca = Closed(a), cb = Closed(b);
    SegmentGrid grid(cb);
    std::vector<int> near;
    for (std::size_t i = 0; i + 1 < ca.size(); ++i) {
        const CPoint p = ca[i], q = ca[i + 1];
        if (p == q) continue;
        const SegmentBox box = SegmentBox::Of(p, q);
        if (box.maxX < rb.left || box.minX > rb.right || box.maxY < rb.top || box.minY > rb.bottom) continue;
        grid.Query(box, near);
        for (int j : near) {
            const CPoint r = cb[static_cast<std::size_t>(j)], s = cb[static_cast<std::size_t>(j) + 1];
            CPoint x;
            if (r != s && Crossing(IntersectSegments(p, q, r, s, x))) return true;
        }
    }
    return AnyVertexInside(a, b) || AnyVertexInside(b, a);
}
