#include "geometry/point_helpers.h"

#include <cfloat>
#include <cmath>

#include "geometry/units.h"

double ProjectParam(CPoint a, CPoint b, CPoint p) {
    if (a == b) return DBL_MAX;
    if (p == a) return 0.0;
    if (p == b) return 1.0;
    const double bx = static_cast<double>(b.x) - a.x, by = static_cast<double>(b.y) - a.y;
    const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
    return (px * bx + py * by) / (bx * bx + by * by);
}

void PointAtDistance(CPoint& out, CPoint p1, CPoint p2, double d) {
    if (p1 == p2) {
        out = p1;
        return;
    }
    const double dx = static_cast<double>(p2.x) - p1.x, dy = static_cast<double>(p2.y) - p1.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    out = {RoundToInt(p1.x + dx * d / len), RoundToInt(p1.y + dy * d / len)};
}

double MillisToSeconds(int start, int end) {
    return (static_cast<double>(end) - static_cast<double>(start)) / 1000.0;
}
