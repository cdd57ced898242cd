// Where a knife pleat opens on an edge, the edge between its lines takes
// the shape it has when the pleat is folded shut: the stretch of edge beside
// the fold line, mirrored about it, reaches to the mirrored middle line, and
// the same stretch, turned and scaled, reaches on to the other pleat line.
#include "geometry/lines.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "model/darts/outline_edit.h"
#include "model/pleats/knife_pleat.h"

void CGPPleatBase1::FoldOpening(CPointList& outline, CPoint start, CPoint end, CPoint partFrom, bool forward,
                                CPoint landing, bool fromLanding, CPoint m1, CPoint m2,
                                const CMirrorLine& foldLine) const {
    const int u = UnitsPerMM();
    const double tol = 0.1 * u;
    int from = LocateOnOutline(outline, start, tol, true);
    if (from < 0) return;
    const size_t before = outline.size();
    const int to = LocateOnOutline(outline, end, tol, true);
    if (to < 0 || Distance(start, end) < u) return;
    if (outline.size() != before && to <= from) ++from;
    // The opening first becomes a straight step; the cap goes in when the
    // mirrored middle line meets the edge.
    from = ReplaceBetween(outline, from, to, {});
    if (from < 0) return;
    const CPoint m1m = MirrorPoint(m1.x, m1.y, foldLine.a, foldLine.b, foldLine.c);
    const CPoint m2m = MirrorPoint(m2.x, m2.y, foldLine.a, foldLine.b, foldLine.c);
    CPointList crossings, part;
    IntersectLineThroughPolyline(m1m, m2m, ClosedCopy(outline), crossings);
    if (!ShortestPartTo(u, outline, partFrom, crossings, forward, part)) return;
    const CPointList cap = FoldedCap(part, foldLine.a, foldLine.b, foldLine.c, landing, fromLanding);
    outline.insert(outline.begin() + from + 1, cap.begin(), cap.end());
}

void CGPPleatBase1::ApplyToOutline(int size, CPointList& outline) {
    if (!ValidSize(size) || !HasAllRefs() || !IsOpen(size)) return;
    const CPoint a = Pos(kPointA, size), b = Pos(kPointB, size), c = Pos(kPointC, size), d = Pos(kPointD, size);
    const CPoint m1 = MidPointRounded(a, c), m2 = MidPointRounded(b, d);
    const bool other = m_foldOtherSide != 0;
    CMirrorLine fold;
    fold.on = true;
    if (other) CalcLineCoef(c, d, fold.a, fold.b, fold.c);
    else CalcLineCoef(a, b, fold.a, fold.b, fold.c);
    if (fold.a == 0 && fold.b == 0) return;   // a pleat line without length gives no fold line

    // The opening on the first curve runs from A to C, the one on the
    // second from D to B; either is folded from the edge beside its fold line.
    if (other) FoldOpening(outline, a, c, c, true, a, true, m1, m2, fold);
    else FoldOpening(outline, a, c, a, false, c, false, m1, m2, fold);
    if (!m_curve2.ptr) return;
    if (other) FoldOpening(outline, d, b, d, false, b, false, m1, m2, fold);
    else FoldOpening(outline, d, b, b, true, d, true, m1, m2, fold);
}
