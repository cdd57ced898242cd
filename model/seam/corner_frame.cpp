#include "model/seam/corner_frame.h"

#include <cmath>
#include <limits>

#include "geometry/lines.h"
#include "geometry/polylines.h"
#include "geometry/units.h"

CLineCoef LineThrough(CPoint p1, CPoint p2) {
    CLineCoef l;
    GetLineCoef(p1, p2, l.a, l.b, l.c);
    return l;
}

CLineCoef ParallelThrough(double px, double py, CPoint a, CPoint b) {
    CLineCoef l;
    l.a = double(b.y) - a.y;
    l.b = double(a.x) - b.x;
    l.c = -(l.a * px + l.b * py);
    return l;
}

int Meet(const CLineCoef& l1, const CLineCoef& l2, CPoint& out) {
    int x = 0, y = 0;
    const int r = IntersectLines(l1.a, l1.b, l1.c, l2.a, l2.b, l2.c, x, y);
    if (r == 1) out = CPoint(x, y);
    return r;
}

CPoint Foot(CPoint p, const CLineCoef& l) {
    CPoint out;
    FootOnLinePt(p.x, p.y, l.a, l.b, l.c, out);
    return out;
}

CPoint Mirrored(CPoint p, const CLineCoef& l) { return MirrorPoint(p.x, p.y, l.a, l.b, l.c); }

CCornerFrame::CCornerFrame(const CCornerArgs& c) {
    CGPCurve::OffsetSegmentPair(c.P, c.Q, c.R, c.wP, c.wQ1, c.wQ2, c.wR, A1, A2, B1, B2);
    L1 = LineThrough(A1, A2);
    L2 = LineThrough(B1, B2);
    E1 = LineThrough(c.P, c.Q);
    E2 = LineThrough(c.Q, c.R);
}

bool IsDegenerateCorner(const CCornerArgs& c) { return c.P == c.Q || c.Q == c.R; }

bool CornerSideHolds(const CCornerArgs& c) {
    const double s = double(c.P.x) * (double(c.R.y) - c.Q.y) + double(c.Q.x) * (double(c.P.y) - c.R.y) +
                     double(c.R.x) * (double(c.Q.y) - c.P.y);
    return (s < 0 && c.wP >= 0 && c.wQ1 >= 0) || (s > 0 && c.wP <= 0 && c.wQ1 <= 0);
}

CPoint StepFrom(CPoint q, CPoint a, CPoint b, double len) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double d = std::hypot(dx, dy);
    if (d <= 0.0) return q;
    return CPoint(q.x + RoundToInt(dx / d * len), q.y + RoundToInt(dy / d * len));
}

bool NearestOf(const CPointList& list, CPoint p, CPoint& out) {
    // Rounded distances: of equally near crossings the first wins.
    int best = std::numeric_limits<int>::max();
    for (const CPoint& x : list) {
        const int d = Distance(x, p);
        if (d < best) {
            best = d;
            out = x;
        }
    }
    return !list.empty();
}

bool CornerGuardHandled(CGPCurve& curve, int size, const CCornerArgs& c, const CPointList& raw, CPointList& out,
                        bool sideTest) {
    if (IsDegenerateCorner(c)) {
        out.push_back(c.Q);
        return true;
    }
    if (sideTest && !CornerSideHolds(c)) {
        curve.CornerIntersectV100(size, c, raw, out);
        return true;
    }
    return false;
}
