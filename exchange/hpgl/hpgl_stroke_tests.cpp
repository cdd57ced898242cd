// Geometric tests of the plot conversion on strokes and plain points.
#include <algorithm>
#include <cmath>
#include <limits>

#include "exchange/hpgl/hpgl_converter.h"

int CHpglConverter::IsClosedStroke(CHpglStroke& s) {
    const int n = s.Count();
    if (n < 4) return 0;
    if (s.Head() == s.Tail()) {
        s.UpdateBox();
        return HpglBoxEmpty(s.box) ? 0 : 1;
    }
    if ((s.points[0] == s.points[n - 2] || s.points[n - 1] == s.points[1]) && n > 4) return 2;
    s.UpdateBox();
    return HpglDistance(s.Tail(), s.Head()) < 3.0 && !HpglBoxEmpty(s.box) ? 1 : 0;
}

int CHpglConverter::LocatePoint(const CHpglStroke& s, const CHpglPoint& pt) {
    const int n = s.Count();
    if (n < 3) return -2;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const CHpglPoint& p = s.points[i];
        const CHpglPoint& q = s.points[(i + 1) % n];
        if (p == q) continue;
        if ((p.y < pt.y && q.y < pt.y) || (p.y > pt.y && q.y > pt.y)) continue;
        if (p.y == q.y) {
            if (pt.x >= std::min(p.x, q.x) && pt.x <= std::max(p.x, q.x)) return 0;
            continue;
        }
        if (p.y == pt.y) {
            if (p.x == pt.x) return 0;
            if (p.y > q.y && p.x < pt.x) ++count;
        } else if (q.y == pt.y) {
            if (q.x == pt.x) return 0;
            if (q.y > p.y && q.x < pt.x) ++count;
        } else {
            const double x = p.x + (pt.y - p.y) * (q.x - p.x) / (q.y - p.y);
            if (x < pt.x)
                ++count;
            else if (x == pt.x)
                return 0;
        }
    }
    return (count % 2) ? 1 : -1;
}

int CHpglConverter::IsPointNearStroke(const CHpglStroke* s, const CHpglPoint& pt) {
    if (!s) return 0;
    const int n = s->Count();
    if (n < 2) return -1;
    for (int i = 0; i < n; ++i) {
        const CHpglPoint& p = s->points[i];
        const CHpglPoint& q = s->points[(i + 1) % n];
        if (p == q) continue;
        const bool inX = pt.x > std::min(p.x, q.x) - 1 && pt.x < std::max(p.x, q.x) + 1;
        const bool inY = pt.y > std::min(p.y, q.y) - 1 && pt.y < std::max(p.y, q.y) + 1;
        if (!inX && !inY) continue;
        const double d = std::fabs((q.y - p.y) * pt.x + (p.x - q.x) * pt.y + (p.y * q.x - q.y * p.x)) /
                         HpglDistance(p, q);
        if (d < 3.0) return 1;
    }
    return 0;
}

int CHpglConverter::RectInside(const CRect& a, const CRect& b) {
    return a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
}

bool CHpglConverter::RectsDisjoint(const CRect& a, const CRect& b) {
    return a.right < b.left || a.bottom < b.top || b.right < a.left || b.bottom < a.top;
}

int CHpglConverter::MostlyInside(const CHpglStroke& s, const CHpglStroke& closed) {
    if (s.points.empty()) return 0;
    int inside = 0;
    for (const CHpglPoint& p : s.points)
        if (LocatePoint(closed, p) >= 0) ++inside;
    return static_cast<double>(inside) / s.Count() >= 0.6 ? 1 : 0;
}

int CHpglConverter::IsStrokeInside(CHpglStroke& s, CHpglStroke& closed) {
    s.UpdateBox();
    closed.UpdateBox();
    if (!RectInside(s.box, closed.box)) return 0;
    if (s.Count() == 2) return LocatePoint(closed, HpglMidPoint(s.points[0], s.points[1])) == 1 ? 1 : 0;
    for (int i = 1; i < s.Count(); ++i)
        if (LocatePoint(closed, s.points[i]) == 1) return 1;
    s.UpdateCentre();
    return LocatePoint(closed, s.centre) == 1 ? 1 : 0;
}

bool CHpglConverter::IsStrokeOnContour(CHpglStroke& s, CHpglStroke& contour) {
    s.UpdateBox();
    contour.UpdateBox();
    if (!RectInside(s.box, contour.box)) return false;
    // Sorted copy of the contour's points: each lookup is a binary search.
    std::vector<CHpglPoint> sorted = contour.points;
    std::sort(sorted.begin(), sorted.end(), HpglPointOrder());
    for (const CHpglPoint& p : s.points)
        if (!std::binary_search(sorted.begin(), sorted.end(), p, HpglPointOrder())) return false;
    return true;
}

bool CHpglConverter::SameStroke(const CHpglStroke& a, const CHpglStroke& b) { return a.points == b.points; }

namespace {

bool WithinPlotSegment(const CHpglPoint& p, const CHpglPoint& a, const CHpglPoint& b) {
    if (a.x == b.x) return p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x);
}

bool PlotRangesOverlap(double a1, double a2, double b1, double b2) {
    return std::max(std::min(a1, a2), std::min(b1, b2)) <= std::min(std::max(a1, a2), std::max(b1, b2));
}

}  // namespace

int CHpglConverter::IntersectPlotSegments(const CHpglPoint& p1, const CHpglPoint& p2, const CHpglPoint& p3,
                                          const CHpglPoint& p4, CHpglPoint& out) {
    const double a1 = p2.y - p1.y, b1 = p1.x - p2.x, c1 = p2.x * p1.y - p2.y * p1.x;
    const double a2 = p4.y - p3.y, b2 = p3.x - p4.x, c2 = p4.x * p3.y - p4.y * p3.x;
    const double s3 = a1 * p3.x + b1 * p3.y + c1, s4 = a1 * p4.x + b1 * p4.y + c1;
    const double s1 = a2 * p1.x + b2 * p1.y + c2, s2 = a2 * p2.x + b2 * p2.y + c2;
    if (s3 * s4 < 0 && s1 * s2 < 0) {
        const double d = a1 * b2 - a2 * b1;
        if (d != 0) out = {(b1 * c2 - b2 * c1) / d, (a2 * c1 - a1 * c2) / d};
        return 1;
    }
    if (s3 * s4 != 0 && s1 * s2 != 0) return -1;
    if (s3 == 0 && WithinPlotSegment(p3, p1, p2)) {
        out = p3;
        return 0;
    }
    if (s4 == 0 && WithinPlotSegment(p4, p1, p2)) {
        out = p4;
        return 0;
    }
    if (s1 == 0 && WithinPlotSegment(p1, p3, p4)) {
        out = p1;
        return 0;
    }
    if (s2 == 0 && WithinPlotSegment(p2, p3, p4)) {
        out = p2;
        return 0;
    }
    return -1;
}

int CHpglConverter::IntersectPlotSegmentsEx(const CHpglPoint& p1, const CHpglPoint& p2, const CHpglPoint& p3,
                                            const CHpglPoint& p4) {
    if (!PlotRangesOverlap(p1.x, p2.x, p3.x, p4.x) || !PlotRangesOverlap(p1.y, p2.y, p3.y, p4.y)) return 0;
    const double j = (p3.y - p4.y) * (p2.x - p1.x) - (p1.y - p2.y) * (p4.x - p3.x);
    if (j != 0) {
        const double t = ((p3.y - p4.y) * (p3.x - p1.x) + (p4.x - p3.x) * (p3.y - p1.y)) / j;
        const CHpglPoint at{p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
        return WithinPlotSegment(at, p1, p2) && WithinPlotSegment(at, p3, p4) ? 1 : 0;
    }
    // Parallel: the same line only when p3 lies on the line through p1 and p2.
    const double side = (p2.y - p1.y) * (p3.x - p1.x) - (p2.x - p1.x) * (p3.y - p1.y);
    if (side != 0) return 0;
    double a1, a2, b1, b2;
    if (p1.x != p2.x) {
        a1 = std::min(p1.x, p2.x), a2 = std::max(p1.x, p2.x), b1 = std::min(p3.x, p4.x), b2 = std::max(p3.x, p4.x);
    } else {
        a1 = std::min(p1.y, p2.y), a2 = std::max(p1.y, p2.y), b1 = std::min(p3.y, p4.y), b2 = std::max(p3.y, p4.y);
    }
    if (a2 < b1 || b2 < a1) return 0;
    if (a2 == b1 || b2 == a1) return 1;
    return 2;
}

int CHpglConverter::StrokeCrossesItself(const CHpglStroke& s) {
    const int n = s.Count();
    const int segments = n - 1;
    for (int i = 0; i < segments; ++i) {
        const CHpglPoint& a = s.points[i];
        const CHpglPoint& b = s.points[i + 1];
        if (a == b) continue;
        for (int j = 0; j < segments; ++j) {
            if (j == i || j == (i + 1) % n || j == (i - 1 + n) % n) continue;
            if ((i == 0 && j == n - 2) || (i == n - 2 && j == 0)) continue;
            const CHpglPoint& c = s.points[j];
            const CHpglPoint& d = s.points[j + 1];
            if (c == d) continue;
            if (!PlotRangesOverlap(a.x, b.x, c.x, d.x) || !PlotRangesOverlap(a.y, b.y, c.y, d.y)) continue;
            CHpglPoint at;
            if (IntersectPlotSegments(a, b, c, d, at) >= 0) return 1;
        }
    }
    return 0;
}

void CHpglConverter::GetTurnAngles(const CHpglStroke& s, std::vector<double>& slopes, std::vector<double>& changes,
                                   std::vector<double>& angles) {
    const std::size_t n = s.points.size();
    slopes.assign(n, 0.0);
    changes.assign(n, 0.0);
    angles.assign(n, 0.0);
    constexpr double kToDegrees = 180.0 / 3.1415926;
    for (std::size_t i = 0; i < n; ++i) {
        const CHpglPoint& p = s.points[i];
        const CHpglPoint& q = s.points[(i + 1) % n];
        slopes[i] = p.x == q.x ? std::numeric_limits<double>::infinity() : (p.y - q.y) / (p.x - q.x);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t prev = i == 0 ? n - 1 : i - 1;
        changes[i] = std::fabs(slopes[prev] - slopes[i]);
        // Two infinite slopes give NaN: no turn.
        angles[i] = changes[i] >= 0.5
                        ? std::fabs(std::atan(slopes[prev]) * kToDegrees - std::atan(slopes[i]) * kToDegrees)
                        : 0.0;
    }
}

int CHpglConverter::GetCircleCentre(const CHpglPoint& p1, const CHpglPoint& p2, const CHpglPoint& p3,
                                    CHpglPoint& out) {
    if (p1 == p2 || p2 == p3 || p1 == p3) return 0;
    const double a1 = p1.x - p2.x, b1 = p1.y - p2.y;
    const double c1 = -a1 * (p1.x + p2.x) / 2 - b1 * (p1.y + p2.y) / 2;
    const double a2 = p2.x - p3.x, b2 = p2.y - p3.y;
    const double c2 = -a2 * (p2.x + p3.x) / 2 - b2 * (p2.y + p3.y) / 2;
    const double d = a1 * b2 - b1 * a2;
    if (d == 0) return 0;
    out = {(b1 * c2 - c1 * b2) / d, -(a1 * c2 - a2 * c1) / d};
    return 1;
}

int CHpglConverter::IsCircularArc(const CHpglStroke* s) {
    if (!s || s->Count() < 5) return 0;
    const int n = s->Count();
    CHpglPoint z;
    if (!GetCircleCentre(s->Head(), s->points[(n - 1) / 2], s->Tail(), z)) return 0;
    const double r = HpglDistance(s->Head(), z);
    const int l = (n - 1) % 5;
    const int m = n - 1 - l;
    const double r1 = HpglDistance(s->points[l], z);
    const double r2 = HpglDistance(s->points[m], z);
    return std::fabs(r1 - r) < 1.0 && std::fabs(r1 - r2) < 1.0 ? 1 : 0;
}
