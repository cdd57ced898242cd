#include "geometry/lines.h"

#include <algorithm>
#include <cmath>

#include "geometry/kernel_math.h"
#include "geometry/point_lists.h"
#include "geometry/units.h"

using geometry_detail::IsNegligible;
using geometry_detail::kTinyDouble;

namespace {

// v within [min(u, w) - 1, max(u, w) + 1]: the segment box widened by one unit.
bool InWidenedRange(double v, double u, double w) {
    return std::min(u, w) - 1 <= v && v <= std::max(u, w) + 1;
}

bool InWidenedBox(CPoint p, CPoint a, CPoint b) {
    return InWidenedRange(p.x, a.x, b.x) && InWidenedRange(p.y, a.y, b.y);
}

// A single-point segment against the other segment: within 1.5 units of its
// line it counts as a crossing (1 inside the widened box, 2 outside).
int PointAgainstSegment(CPoint p, CPoint a, CPoint b, int& x, int& y) {
    if (DistancePointLineThrough(p, a, b) >= 1.5) return kSegNone;
    x = p.x;
    y = p.y;
    return InWidenedBox(p, a, b) ? kSegCross : kSegCrossOutside;
}

// Collinear segments: touching, sharing an end, overlapping or apart.
int CollinearSegments(CPoint p1, CPoint p2, CPoint p3, CPoint p4, int& x, int& y) {
    const bool anyEndNear = InWidenedRange(p1.x, p3.x, p4.x) || InWidenedRange(p2.x, p3.x, p4.x) ||
                            InWidenedRange(p3.x, p1.x, p2.x) || InWidenedRange(p4.x, p1.x, p2.x);
    if (!anyEndNear) return kSegNone;

    const bool byY = p1.x == p2.x && p2.x == p3.x && p3.x == p4.x;
    auto k = [byY](CPoint p) { return byY ? p.y : p.x; };
    const CPoint lo1 = k(p1) < k(p2) ? p1 : p2;
    const CPoint hi1 = k(p1) < k(p2) ? p2 : p1;
    const CPoint lo2 = k(p3) < k(p4) ? p3 : p4;
    const CPoint hi2 = k(p3) < k(p4) ? p4 : p3;
    auto put = [&x, &y](CPoint p, int code) {
        x = p.x;
        y = p.y;
        return code;
    };
    if (k(hi1) == k(lo2)) return put(hi1, kSegTouchEnds);
    if (k(hi2) == k(lo1)) return put(hi2, kSegTouchEnds);
    if (k(lo1) == k(lo2)) return put(k(hi1) > k(hi2) ? hi2 : hi1, kSegShareEnd);
    if (k(hi1) == k(hi2)) return put(k(lo1) < k(lo2) ? lo2 : lo1, kSegShareEnd);
    auto strictlyIn = [&k](CPoint p, CPoint lo, CPoint hi) { return k(lo) < k(p) && k(p) < k(hi); };
    if (strictlyIn(lo1, lo2, hi2) || strictlyIn(hi1, lo2, hi2) || strictlyIn(lo2, lo1, hi1) ||
        strictlyIn(hi2, lo1, hi1))
        return kSegOverlap;
    return kSegNone;
}

template <typename List, typename Mirror>
void MirrorList(const List& in, List& out, Mirror mirror) {
    List result;
    result.reserve(in.size());
    for (const auto& p : in) result.push_back(mirror(p));
    out = std::move(result);
}

}  // namespace

void CalcLineCoef(CPoint p1, CPoint p2, double& a, double& b, double& c) {
    CalcLineCoefD(p1.x, p1.y, p2.x, p2.y, a, b, c);
}

void CalcLineCoefD(double x1, double y1, double x2, double y2, double& a, double& b, double& c) {
    a = y2 - y1;
    b = x1 - x2;
    c = -a * x1 - b * y1;
}

void GetLineCoef(CPoint p1, CPoint p2, double& a, double& b, double& c) { CalcLineCoef(p1, p2, a, b, c); }

double DistancePointLine(CPoint p, double a, double b, double c) {
    const double n2 = a * a + b * b;
    if (!(n2 > kTinyDouble)) return 0.0;
    return std::fabs(a * p.x + b * p.y + c) / std::sqrt(n2);
}

double DistancePointLineThrough(CPoint p, CPoint a, CPoint b) {
    if (a == b) return 0.0;
    double la, lb, lc;
    GetLineCoef(a, b, la, lb, lc);
    return DistancePointLine(p, la, lb, lc);
}

void FootOnLineD(double x, double y, double a, double b, double c, double& outX, double& outY) {
    // The perpendicular through (x, y) is b*X - a*Y + (a*y - b*x) = 0.
    double fx, fy;
    if (IntersectLinesD(a, b, c, b, -a, a * y - b * x, fx, fy) == 1) {
        outX = fx;
        outY = fy;
    } else {
        outX = x;
        outY = y;
    }
}

void FootOnLine(int x, int y, double a, double b, double c, int& outX, int& outY) {
    double fx, fy;
    FootOnLineD(x, y, a, b, c, fx, fy);
    outX = RoundToInt(fx);
    outY = RoundToInt(fy);
}

void FootOnLinePt(int x, int y, double a, double b, double c, CPoint& out) {
    FootOnLine(x, y, a, b, c, out.x, out.y);
}

void FootOnLineThrough(int x, int y, CPoint p1, CPoint p2, CPoint& out) {
    if (p1 == p2) {
        out = CPoint(x, y);
        return;
    }
    double a, b, c;
    GetLineCoef(p1, p2, a, b, c);
    FootOnLinePt(x, y, a, b, c, out);
}

void MirrorPointXY(int x, int y, double a, double b, double c, int& outX, int& outY) {
    int fx, fy;
    FootOnLine(x, y, a, b, c, fx, fy);
    outX = SaturateInt(2 * std::int64_t(fx) - x);
    outY = SaturateInt(2 * std::int64_t(fy) - y);
}

CPoint MirrorPoint(int x, int y, double a, double b, double c) {
    CPoint p;
    MirrorPointXY(x, y, a, b, c, p.x, p.y);
    return p;
}

void MirrorPointAboutLineXY(int x, int y, CPoint p1, CPoint p2, int& outX, int& outY) {
    if (p1 == p2) return;
    double a, b, c;
    GetLineCoef(p1, p2, a, b, c);
    MirrorPointXY(x, y, a, b, c, outX, outY);
}

CPoint MirrorPointAboutLine(int x, int y, CPoint p1, CPoint p2) {
    CPoint p(x, y);
    MirrorPointAboutLineXY(x, y, p1, p2, p.x, p.y);
    return p;
}

void MirrorPointD(double x, double y, double a, double b, double c, double& outX, double& outY) {
    double fx, fy;
    FootOnLineD(x, y, a, b, c, fx, fy);
    outX = x + 2 * (fx - x);
    outY = y + 2 * (fy - y);
}

void MirrorDPoint(const CRectRec& p, double a, double b, double c, CRectRec& out) {
    double x, y;
    MirrorPointD(p.x, p.y, a, b, c, x, y);
    out = CRectRec(x, y);
}

void MirrorPointList(const CPointList& in, double a, double b, double c, CPointList& out) {
    MirrorList(in, out, [&](const CPoint& p) { return MirrorPoint(p.x, p.y, a, b, c); });
}

void MirrorPointListAboutLine(const CPointList& in, CPoint p1, CPoint p2, CPointList& out) {
    double a, b, c;
    GetLineCoef(p1, p2, a, b, c);
    MirrorPointList(in, a, b, c, out);
}

void MirrorDPointList(const CRectRecList& in, double a, double b, double c, CRectRecList& out) {
    MirrorList(in, out, [&](const CRectRec& p) {
        CRectRec m;
        MirrorDPoint(p, a, b, c, m);
        return m;
    });
}

int IntersectLinesD(double a1, double b1, double c1, double a2, double b2, double c2,
                    double& x, double& y) {
    const double det = a1 * b2 - a2 * b1;
    if (!IsNegligible(det)) {
        x = (b1 * c2 - b2 * c1) / det;
        y = (a2 * c1 - a1 * c2) / det;
        return 1;
    }
    const bool bothVertical = std::fabs(b1) < kTinyDouble && std::fabs(b2) < kTinyDouble;
    const double o = bothVertical ? a1 * c2 - a2 * c1 : b1 * c2 - b2 * c1;
    return IsNegligible(o) ? 2 : 0;
}

int IntersectLines(double a1, double b1, double c1, double a2, double b2, double c2, int& x, int& y) {
    double dx, dy;
    const int code = IntersectLinesD(a1, b1, c1, a2, b2, c2, dx, dy);
    if (code == 1) {
        x = RoundToInt(dx);
        y = RoundToInt(dy);
    }
    return code;
}

int IntersectLinesByPointsXY(CPoint p1, CPoint p2, CPoint p3, CPoint p4, int& x, int& y) {
    double a1, b1, c1, a2, b2, c2;
    GetLineCoef(p1, p2, a1, b1, c1);
    GetLineCoef(p3, p4, a2, b2, c2);
    return IntersectLines(a1, b1, c1, a2, b2, c2, x, y);
}

int IntersectLinesByPoints(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out) {
    return IntersectLinesByPointsXY(p1, p2, p3, p4, out.x, out.y);
}

int IntersectLinesByPointsCheck(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out) {
    const int code = IntersectLinesByPoints(p1, p2, p3, p4, out);
    if (code != 1) return code;
    return IsSameDirection(p1, p2, p1, out) && IsSameDirection(p3, p4, p3, out) ? 1 : 0;
}

int IntersectSegmentsRaw(CPoint p1, CPoint p2, CPoint p3, CPoint p4, int& x, int& y) {
    const bool point1 = p1 == p2;
    const bool point2 = p3 == p4;
    if (point1 && point2) {
        if (p1 != p3) return kSegNone;
        x = p1.x;
        y = p1.y;
        return kSegCross;
    }
    if (point1) return PointAgainstSegment(p1, p3, p4, x, y);
    if (point2) return PointAgainstSegment(p3, p1, p2, x, y);
    if ((p1 == p3 && p2 == p4) || (p1 == p4 && p2 == p3)) {
        x = p1.x;
        y = p1.y;
        return kSegShareEnd;
    }

    const double dx1 = double(p2.x) - p1.x, dy1 = double(p2.y) - p1.y;
    const double dx2 = double(p4.x) - p3.x, dy2 = double(p4.y) - p3.y;
    const double i = p1.x * dy1 - p1.y * dx1;
    const double n = p3.x * dy2 - p3.y * dx2;
    const double o = dx1 * dy2 - dy1 * dx2;
    const double q = dx1 * n - dx2 * i;
    if (std::fabs(o) >= 1) {
        const CPoint cross(RoundToInt(q / o), RoundToInt((dy1 * n - dy2 * i) / o));
        x = cross.x;
        y = cross.y;
        return InWidenedBox(cross, p1, p2) && InWidenedBox(cross, p3, p4) ? kSegCross
                                                                          : kSegCrossOutside;
    }
    if (std::fabs(q) >= 1) return kSegNone;
    return CollinearSegments(p1, p2, p3, p4, x, y);
}

int IntersectSegments(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out) {
    return IntersectSegmentsRaw(p1, p2, p3, p4, out.x, out.y);
}

int IntersectLineSegmentXY(double a, double b, double c, CPoint p1, CPoint p2, int& x, int& y) {
    const double a2 = double(p2.y) - p1.y;
    const double b2 = double(p1.x) - p2.x;
    const double c2 = -p1.x * a2 - p1.y * b2;
    const double h = a2 * b - b2 * a;
    if (std::fabs(h) >= 1) {
        const CPoint cross(RoundToInt((b2 * c - b * c2) / h), RoundToInt((a * c2 - a2 * c) / h));
        x = cross.x;
        y = cross.y;
        return InWidenedBox(cross, p1, p2) ? 1 : 2;
    }
    // Parallel: apart or on the line. Both forms below are the line's value
    // at p1 times one component of the segment's normal; the b form vanishes
    // for a vertical segment whatever the distance, so the segment's larger
    // component decides (the b form whenever the segment is at most 45
    // degrees from horizontal).
    const bool useB = std::fabs(b2) >= std::fabs(a2);
    const double apart = useB ? b2 * c - b * c2 : a2 * c - a * c2;
    return std::fabs(apart) >= 1 ? 0 : 3;
}

int IntersectLineSegment(double a, double b, double c, CPoint p1, CPoint p2, CPoint& out) {
    return IntersectLineSegmentXY(a, b, c, p1, p2, out.x, out.y);
}

int IntersectLineThroughSegmentXY(CPoint l1, CPoint l2, CPoint p1, CPoint p2, int& x, int& y) {
    double a, b, c;
    GetLineCoef(l1, l2, a, b, c);
    return IntersectLineSegmentXY(a, b, c, p1, p2, x, y);
}

int IntersectLineSegmentPt(CPoint l1, CPoint l2, CPoint p1, CPoint p2, CPoint& out) {
    return IntersectLineThroughSegmentXY(l1, l2, p1, p2, out.x, out.y);
}
