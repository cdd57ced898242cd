// Decoration curves along a stitch line: loops, zigzag, square wave and
// scallops, one unit per period.
#include <algorithm>
#include <cmath>

#include "geometry/arcs.h"
#include "geometry/angle_constants.h"
#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/decoration_limits.h"

namespace {

struct Vec {
    double x, y;
};
CPoint At(CPoint s, Vec d, double f, Vec side = {0, 0}, double g = 0) {
    return CPoint(RoundToInt(s.x + d.x * f + side.x * g), RoundToInt(s.y + d.y * f + side.y * g));
}

// The quarter arc from `from` about the origin, turned counter-clockwise.
CPointList QuarterArc(CPoint from, double tol) {
    CPointList arc;
    ArcToPolyline(CPoint(0, 0), from, -1.570796326795, arc, tol);
    return arc;
}
}  // namespace

void CGPCurve::BuildDecorationUnit(int decor, int, CPoint s, CPoint e, double h, double p, CPointList& out) const {
    out.clear();
    const double len = std::hypot(double(e.x) - s.x, double(e.y) - s.y);
    if (len <= 0.0 || p <= 0.0) return;
    const Vec d{(e.x - s.x) * p / len, (e.y - s.y) * p / len};   // s to e', one period long
    const Vec u{d.x / p, d.y / p};
    const Vec right{u.y, -u.x}, left{-u.y, u.x};                 // turned -90 and +90 degrees
    const CPoint e2 = At(s, d, 1.0);
    const double tol = StyleUnitsPerMM() * 0.05;
    switch (decor) {
    case 2:
        out = {s, At(s, d, 0.25, right, h / 2), At(s, d, 0.5), At(s, d, 0.75, left, h / 2), e2};
        break;
    case 4:
        out = {s, At(s, d, 0, right, h / 2), At(s, d, 0.5, right, h / 2), At(s, d, 0.5), At(s, d, 0.5, left, h / 2),
               At(s, d, 1.0, left, h / 2), e2};
        break;
    case 8: {
        const double r = p / 2 > h ? h : p / 2;
        const int ri = std::max(1, RoundToInt(r));
        CPointList arc;
        ArcToPolyline(CPoint(0, 0), CPoint(-ri, 0), -kPi, arc, tol);
        const CPoint mid = At(s, d, 0.5);
        const double a = GetAngle(s, e2);
        for (const CPoint& q : arc) {
            CPoint m(mid.x + RoundToInt(p * q.x / (2.0 * ri)), mid.y + RoundToInt(h * q.y / ri));
            RotatePoint(m, mid.x, mid.y, std::sin(a), std::cos(a));
            out.push_back(m);
        }
        break;
    }
    case 1: {
        const double r = p / 2 > h ? h / 2 : p / 4;
        const int ri = std::max(1, RoundToInt(r));
        const double a = GetAngle(s, e2);
        auto shaped = [&](CPoint from, CPoint centre, bool reversed) {
            CPointList arc = QuarterArc(from, tol);
            for (CPoint& q : arc) q = CPoint(RoundToInt(q.x * p / (4.0 * ri)), RoundToInt(q.y * h / (2.0 * ri)));
            RotatePointList(arc, 0, 0, std::sin(a), std::cos(a), arc);
            OffsetPointList(arc, centre.x, centre.y, arc);
            if (reversed) std::reverse(arc.begin(), arc.end());
            out.insert(out.end(), arc.begin(), arc.end());
        };
        const CPoint q1 = At(s, d, 0.25), q3 = At(s, d, 0.75);
        shaped(CPoint(-ri, 0), q1, false);   // c
        shaped(CPoint(0, ri), q1, false);    // d
        shaped(CPoint(0, -ri), q3, true);    // b
        shaped(CPoint(ri, 0), q3, true);     // a
        break;
    }
    default:
        break;
    }
}

void CGPCurve::BuildDecorationLine(int, int decor, int mode, double period, double height, const CPointList& base,
                                   CPointList& out) const {
    out.clear();
    CPointList w = base;
    RemoveDuplicatePoints(w);
    double baseLen = 0;
    PolylineLengthD(w, baseLen);
    if (!(period > 0) || !std::isfinite(baseLen)) return;
    period = BoundedDecorationPeriod(period, baseLen);
    const int r = RoundToInt(period);
    if (decor == 0 || r < 1 || height == 0 || w.size() < 2) return;
    // Units in the order they are laid; mode 4 reads them back to front.
    std::vector<CPointList> units;
    CPointList unit;
    // The base from w[head] on is still to cover: the walk moves head on
    // instead of erasing the front of the list.
    size_t head = 0;
    auto left = [&] { return w.size() - head; };
    // Every unit moves the start one period on along the base; the guard only
    // keeps a malformed base from running away.
    for (size_t guard = static_cast<size_t>(baseLen / r) + 2 * w.size() + 4; left() >= 2 && guard > 0; --guard) {
        const CPoint s = w[head];
        bool found = false;
        CPoint x;
        while (left() >= 2 && !found) {
            const CPoint a = w[head], b = w[head + 1];
            CPoint x1, x2;
            const int count = IntersectSegmentCirclePt(a, b, s, r, x1, x2);
            ++head;
            if (count >= 1) {
                x = (count == 2 && Distance(a, x2) < Distance(a, x1)) ? x2 : x1;
                found = true;
                if (x != a) w[--head] = x;
            }
        }
        if (found) {
            BuildDecorationUnit(decor, mode, mode == 4 ? x : s, mode == 4 ? s : x, height, period, unit);
            units.push_back(unit);
            continue;
        }
        const CPoint t = w.back();
        if (Distance(s, t) <= RoundToInt(StyleUnitsPerMM() / 10.0)) break;
        const CPoint z = At(s, Vec{double(t.x) - s.x, double(t.y) - s.y}, period / std::hypot(double(t.x) - s.x, double(t.y) - s.y));
        BuildDecorationUnit(decor, mode, mode == 4 ? z : s, mode == 4 ? s : z, height, period, unit);
        // The last unit ends across the end of the base.
        const CPoint perp(t.x - (t.y - s.y), t.y + (t.x - s.x));
        CPointList hits;
        if (IntersectLineThroughPolyline(t, perp, unit, hits) > 0) {
            CPointList part;
            int start = -1, vertex = -1;
            CPointList cutUnit = unit;
            if (FindPointOnPolyline(cutUnit, StyleUnitsPerMM() / 10.0 + 1, hits[0], nullptr, nullptr, &start, &vertex, nullptr)) {
                int at = vertex;
                if (vertex < 0) {
                    cutUnit.insert(cutUnit.begin() + start + 1, hits[0]);
                    at = start + 1;
                }
                if (mode == 4) part.assign(cutUnit.begin() + at, cutUnit.end());
                else part.assign(cutUnit.begin(), cutUnit.begin() + at + 1);
                unit = part;
            }
        }
        units.push_back(unit);
        break;
    }
    if (mode == 4) std::reverse(units.begin(), units.end());
    CPointList acc;
    for (const CPointList& u : units) acc.insert(acc.end(), u.begin(), u.end());
    RemoveDuplicatePoints(acc);
    if (acc.size() > 1) out = acc;
}
