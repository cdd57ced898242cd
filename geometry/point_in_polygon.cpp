#include "geometry/point_in_polygon.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/lines.h"
#include "geometry/polylines.h"

namespace {

// Distance of the test ray's end beyond the polygon's right edge.
constexpr int kRayOvershoot = 100;

struct Polygon {
    const CPoint* v;
    int n;
    const CPoint& at(int i) const { return v[((i % n) + n) % n]; }
};

// Walks from vertex `from` in steps of `step` past the vertices that lie on
// the ray's line; returns the first vertex off it (or `from` when all are on it).
CPoint FirstOffLine(const Polygon& poly, int from, int step, int lineY) {
    for (int k = 0; k < poly.n; ++k, from += step)
        if (poly.at(from).y != lineY) return poly.at(from);
    return poly.at(from);
}

}  // namespace

bool PtInPolygonRgn(int x, int y, const CPoint* points, int count) {
    if (count < 1 || points == nullptr) return false;
    const Polygon poly{points, count};
    int minX = points[0].x, minY = points[0].y, maxX = points[0].x, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxX = std::max(maxX, points[i].x);
        maxY = std::max(maxY, points[i].y);
    }
    const double px = x, py = y;
    if (px < minX - 1.0 || px > maxX + 1.0 || py < minY - 1.0 || py > maxY + 1.0) return false;

    const CPoint p(x, y);
    // Kept inside the int range for outlines reaching its end.
    const CPoint rayEnd(static_cast<int>(std::min<long long>(maxX + 1LL + kRayOvershoot, 2147483647LL)), y);
    const CPoint noCrossing(2147483647, 2147483647);
    CPoint last = noCrossing, first = noCrossing;
    int crossings = 0;
    auto count1 = [&](CPoint at) {
        if (crossings == 0) first = at;
        last = at;
        ++crossings;
    };

    for (int i = 0; i < count; ++i) {
        const CPoint& vi = points[i];
        const CPoint& vj = points[i + 1 < count ? i + 1 : 0];
        // The edge's box widened by 1 must reach the ray; most edges fail on y.
        const long long ly = y;
        if (std::min(vi.y, vj.y) - 1LL > ly || ly > std::max(vi.y, vj.y) + 1LL ||
            std::min(vi.x, vj.x) - 1LL > rayEnd.x || x > std::max(vi.x, vj.x) + 1LL)
            continue;
        if (DistancePointSegment(p, vi, vj) < 1.5) return true;

        CPoint cross;
        const int code = IntersectSegments(p, rayEnd, vi, vj, cross);
        if (code == kSegCross) {
            if (cross == last) continue;
            if (std::abs(double(cross.x) - x) <= 1 && std::abs(double(cross.y) - y) <= 1) return true;
            // The widened box lets an edge that ends a unit short of the ray's
            // line report a crossing; counting it beside the real crossing of
            // the next edge would flip the parity of points far from the edge.
            if (y < std::min(vi.y, vj.y) || y > std::max(vi.y, vj.y)) continue;
            if (cross == vi && AreOnSameSide(poly.at(i - 1), vj, p, rayEnd)) continue;
            if (cross == vj && AreOnSameSide(vi, poly.at(i + 2), p, rayEnd)) continue;
            count1(cross);
        } else if (code == kSegOverlap || code == kSegTouchEnds || code == kSegShareEnd) {
            if (std::min(vi.x, vj.x) <= x && x <= std::max(vi.x, vj.x)) return true;
            // An edge along the ray beyond the point: the boundary crosses the
            // ray there when the vertices before and after the run of such
            // edges lie on opposite sides. Counted once, at the run's first edge.
            if (poly.at(i - 1).y != y) {
                const CPoint before = FirstOffLine(poly, i - 1, -1, y);
                const CPoint after = FirstOffLine(poly, i + 2, +1, y);
                if ((before.y < y) != (after.y < y)) count1(vj);
            }
            ++i;  // the edge after it ends or starts on the ray as well
        }
    }
    if (crossings > 1 && first == last) --crossings;
    return crossings % 2 == 1;
}

bool PtInPolygonRgn(int x, int y, const CPointList& points) {
    return PtInPolygonRgn(x, y, points.data(), static_cast<int>(points.size()));
}
