#include "geometry/min_area_rect.h"

#include <algorithm>
#include <cmath>

#include "geometry/bounds.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"

namespace {

constexpr double kRotationStep = 0.08726646259972222;  // 5 degrees
constexpr double kFullTurn = 6.28318530718;

double Area(const CRect& r) {
    return static_cast<double>(r.Width()) * static_cast<double>(r.Height());
}

// The corners of the convex hull (monotone chain, collinear points left out).
// A turned bounding rectangle depends only on these: every coordinate of a
// turned point is a linear function of the point, largest at a hull corner.
CPointList MinAreaHullCorners(const CPointList& points) {
    CPointList sorted = points;
    std::sort(sorted.begin(), sorted.end(), [](CPoint a, CPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.size() < 3) return sorted;
    auto turn = [](CPoint o, CPoint a, CPoint b) {
        return (static_cast<long double>(a.x) - o.x) * (static_cast<long double>(b.y) - o.y) -
               (static_cast<long double>(a.y) - o.y) * (static_cast<long double>(b.x) - o.x);
    };
    CPointList hull(2 * sorted.size());
    size_t k = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    for (size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], sorted[i]) <= 0) --k;
        hull[k++] = sorted[i];
    }
    hull.resize(k - 1);
    return hull;
}

// The bounding rectangle of the points turned about the centre, as
// RotatePointList and GetPointListRect give it, without making the turned
// list: a turned coordinate is the centre plus the rounded turned offset,
// which never decreases as the offset grows, so the extremes of the offsets
// give the extremes of the turned points.
CRect TurnedPointsRect(const CPointList& points, CPoint centre, double sinA, double cosA) {
    double loX = 0, hiX = 0, loY = 0, hiY = 0;
    bool first = true;
    for (const CPoint& p : points) {
        const double dx = double(p.x) - centre.x;
        const double dy = double(p.y) - centre.y;
        const double vx = dx * cosA - dy * sinA;
        const double vy = dx * sinA + dy * cosA;
        if (first) {
            loX = hiX = vx;
            loY = hiY = vy;
            first = false;
            continue;
        }
        loX = std::min(loX, vx);
        hiX = std::max(hiX, vx);
        loY = std::min(loY, vy);
        hiY = std::max(hiY, vy);
    }
    const int minX = AddRoundedOffset(centre.x, loX), maxX = AddRoundedOffset(centre.x, hiX);
    const int minY = AddRoundedOffset(centre.y, loY), maxY = AddRoundedOffset(centre.y, hiY);
    return CRect(minX, minY, SatAdd(maxX, 1), SatAdd(maxY, 1));
}

}  // namespace

void GetMinAreaRotation(CRect& rect, CPointList& outline) {
    RemoveDuplicatePointsClosed(outline);
    if (outline.size() < 2) {
        rect = CRect();
        return;
    }
    CRect best = GetPointListRect(outline);
    double bestArea = Area(best);
    const CPoint centre = outline.front();
    const CPointList corners = MinAreaHullCorners(outline);
    for (double angle = kRotationStep; angle < kFullTurn; angle += kRotationStep) {
        const CRect r = TurnedPointsRect(corners, centre, std::sin(angle), std::cos(angle));
        if (Area(r) < bestArea) {
            best = r;
            bestArea = Area(r);
        }
    }
    rect = best;
}
