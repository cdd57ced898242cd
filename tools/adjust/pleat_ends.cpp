#include "tools/adjust/pleat_ends.h"

#include <cmath>

#include "geometry/units.h"

namespace {

// The sign of the cross product (l2 - l1) x (p - l1).
int PleatLineSide(CPoint p, CPoint l1, CPoint l2) {
    const double c = (double(l2.x) - l1.x) * (double(p.y) - l1.y) - (double(l2.y) - l1.y) * (double(p.x) - l1.x);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

}  // namespace

int PleatSideOf(CPoint x, CPoint q, CPoint l1, CPoint l2) {
    if (l1 == l2) return -1;
    const int sx = PleatLineSide(x, l1, l2);
    const int sq = PleatLineSide(q, l1, l2);
    if (sx == 0 || sq == 0) return -1;
    return sx == sq ? 1 : 0;
}

CPleatEndPoints PlacePleatEnd(CPoint m, CPoint towards, CPoint q, double width) {
    const double dx = double(towards.x) - m.x;
    const double dy = double(towards.y) - m.y;
    const double length = std::hypot(dx, dy);
    if (width == 0 || !(length > 0)) return {m, m};
    const double h = width / 2 / length;
    // The axis direction turned by +90 and by -90 degrees (x, y) -> (-y, x).
    const CPoint x1(RoundToInt(m.x - dy * h), RoundToInt(m.y + dx * h));
    const CPoint x2(RoundToInt(m.x + dy * h), RoundToInt(m.y - dx * h));
    const int side1 = PleatSideOf(x1, q, m, towards);
    const int side2 = PleatSideOf(x2, q, m, towards);
    if (side2 == 1 && side1 != 1) return {x2, x1};
    return {x1, x2};
}

CPleatEndPoints ResizePleatEnd(CPoint p, CPoint q, CPoint towards, CPoint ref, int oldWidth, int width) {
    const int half = RoundToInt((width - oldWidth) / 2.0);
    const double e = oldWidth + half;
    if (p == q && width != 0) {
        // Opening a closed end: across the line from the end to the other
        // end's middle, at e on either side.
        return PlacePleatEnd(p, towards, ref, 2 * e);
    }
    auto along = [](CPoint from, CPoint to, double d) {
        const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
        const double length = std::hypot(dx, dy);
        if (!(length > 0)) return from;
        return CPoint(RoundToInt(from.x + dx / length * d), RoundToInt(from.y + dy / length * d));
    };
    CPleatEndPoints out;
    out.first = along(q, p, e);
    out.second = width != 0 ? along(p, q, e) : out.first;
    return out;
}
