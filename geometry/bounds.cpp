#include "geometry/bounds.h"

#include <algorithm>
#include <cmath>

#include "geometry/point_lists.h"
#include "geometry/units.h"

namespace {

// What one edge of an arc's bounding rectangle is taken from.
enum class Edge { A, B, C, D, Sx, Sy, Ex, Ey, MinX, MinY, MaxX, MaxY };

struct ArcBounds {
    Edge left, top, right, bottom;
};

// Indexed by start and end quadrant (1..4, as GetQuadrant of the point minus
// the centre). The arc runs through the quadrants in the order 1, 4, 3, 2, 1.
// The diagonal holds the short arc within one quadrant; the long way round
// is the whole rectangle.
constexpr ArcBounds kArcBounds[4][4] = {
    {{Edge::Sx, Edge::Ey, Edge::Ex, Edge::Sy}, {Edge::A, Edge::B, Edge::C, Edge::MaxY},
     {Edge::Ex, Edge::B, Edge::C, Edge::Sy}, {Edge::MinX, Edge::Ey, Edge::C, Edge::Sy}},
    {{Edge::Sx, Edge::MinY, Edge::Ex, Edge::D}, {Edge::Sx, Edge::Sy, Edge::Ex, Edge::Ey},
     {Edge::MinX, Edge::B, Edge::C, Edge::D}, {Edge::Sx, Edge::Ey, Edge::C, Edge::D}},
    {{Edge::A, Edge::Sy, Edge::Ex, Edge::D}, {Edge::A, Edge::Sy, Edge::MaxX, Edge::Ey},
     {Edge::Ex, Edge::Sy, Edge::Sx, Edge::Ey}, {Edge::A, Edge::MinY, Edge::C, Edge::D}},
    {{Edge::A, Edge::B, Edge::MaxX, Edge::D}, {Edge::A, Edge::B, Edge::Sx, Edge::Ey},
     {Edge::Ex, Edge::B, Edge::Sx, Edge::MaxY}, {Edge::Ex, Edge::Ey, Edge::Sx, Edge::Sy}},
};

bool Meets(const CRect& a, const CRect& b) {
    CRect common;
    return common.IntersectRect(a, b);
}

// Clips one coordinate range [lo, hi] of an axis-parallel segment to [from, to].
bool ClipRange(int& v1, int& v2, int from, int to) {
    const int lo = std::min(v1, v2), hi = std::max(v1, v2);
    const int s = std::max(lo, from), e = std::min(hi, to);
    if (s < lo || s > hi || e < lo || e > hi) return false;
    if (v1 <= v2) {
        v1 = s;
        v2 = e;
    } else {
        v1 = e;
        v2 = s;
    }
    return true;
}

}  // namespace

CRect GetPointListRect(const CPointList& list) {
    if (list.empty()) return CRect(0, 0, 0, 0);
    int minX = list[0].x, minY = list[0].y, maxX = list[0].x, maxY = list[0].y;
    for (const CPoint& p : list) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return CRect(minX, minY, SatAdd(maxX, 1), SatAdd(maxY, 1));
}

CRect GetPolylineRect(const CPointList& list) { return GetPointListRect(list); }

int GetQuadrant(int x, int y) {
    if (x >= 0 && y >= 0) return 1;
    if (x <= 0 && y >= 0) return 2;
    if (x <= 0 && y <= 0) return 3;
    return 4;
}

CRect GetArcBoundingRect(int left, int top, int right, int bottom, CPoint s, CPoint e) {
    const CPoint m(RoundToInt((double(left) + right) / 2), RoundToInt((double(top) + bottom) / 2));
    const int qs = GetQuadrant(s.x - m.x, s.y - m.y);
    const int qe = GetQuadrant(e.x - m.x, e.y - m.y);
    if (qs == qe) {
        const bool shortArc = qs <= 2 ? s.x <= e.x : s.x >= e.x;
        if (!shortArc) return CRect(left, top, right, bottom);
    }
    auto value = [&](Edge edge) {
        switch (edge) {
        case Edge::A: return left;
        case Edge::B: return top;
        case Edge::C: return right;
        case Edge::D: return bottom;
        case Edge::Sx: return s.x;
        case Edge::Sy: return s.y;
        case Edge::Ex: return e.x;
        case Edge::Ey: return e.y;
        case Edge::MinX: return std::min(s.x, e.x);
        case Edge::MinY: return std::min(s.y, e.y);
        case Edge::MaxX: return std::max(s.x, e.x);
        case Edge::MaxY: return std::max(s.y, e.y);
        }
        return 0;
    };
    const ArcBounds& b = kArcBounds[qs - 1][qe - 1];
    return CRect(value(b.left), value(b.top), value(b.right), value(b.bottom));
}

bool ClipSegmentToRect(CRect r, CPoint& p1, CPoint& p2) {
    return ClipSegmentToRectXY(r, p1.x, p1.y, p2.x, p2.y);
}

bool ClipSegmentToRectXY(CRect r, int& x1, int& y1, int& x2, int& y2) {
    if (x1 == x2 && y1 == y2) return r.PtInRect(CPoint(x1, y1));
    if (x1 == x2) return r.left <= x1 && x1 <= r.right && ClipRange(y1, y2, r.top, r.bottom);
    if (y1 == y2) return r.top <= y1 && y1 <= r.bottom && ClipRange(x1, x2, r.left, r.right);

    if (!Meets(RectFrom2Points(CPoint(x1, y1), CPoint(x2, y2)), r)) return false;
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    CPoint u, v;
    const bool steep = std::abs(dy) >= std::abs(dx);
    if (steep) {
        u = CPoint(RoundToInt(x1 + dx / dy * (r.top - y1)), r.top);
        v = CPoint(RoundToInt(x1 + dx / dy * (r.bottom - y1)), r.bottom);
    } else {
        u = CPoint(r.left, RoundToInt(y1 + dy / dx * (r.left - x1)));
        v = CPoint(r.right, RoundToInt(y1 + dy / dx * (r.right - x1)));
    }
    if (!Meets(RectFrom2Points(u, v), r)) return false;
    const bool firstTakesU = steep ? y1 <= y2 : x1 <= x2;
    const CPoint first = firstTakesU ? u : v, second = firstTakesU ? v : u;
    x1 = first.x;
    y1 = first.y;
    x2 = second.x;
    y2 = second.y;
    return true;
}

bool PolylineMeetsRect(CRect r, const CPointList& list) {
    if (list.empty() || !Meets(GetPointListRect(list), r)) return false;
    for (const CPoint& p : list)
        if (r.PtInRect(p)) return true;
    for (std::size_t i = 1; i < list.size(); ++i) {
        CPoint a = list[i - 1], b = list[i];
        if (ClipSegmentToRect(r, a, b)) return true;
    }
    return false;
}

bool PolylineMeetsPointRect(const CPointList& list, CPoint p1, CPoint p2) {
    return PolylineMeetsRect(RectFrom2Points(p1, p2), list);
}
