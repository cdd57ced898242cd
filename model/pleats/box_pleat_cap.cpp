// Where a box pleat opens on an edge, the edge is folded from both sides
// toward the pleat's centre: the stretch beside each edge line, mirrored
// about it, reaches to the mirrored outer line, and the same stretch,
// turned and scaled, reaches on to the centre.
#include "geometry/lines.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "model/darts/outline_edit.h"
#include "model/pleats/box_pleat.h"

namespace {

struct BoxFold {
    CPoint a, b, c, d, m1, m2;
    CMirrorLine la, lc;   // the lines through A-B and C-D
    CPoint p1, p2, p3, p4;
};

BoxFold MakeFold(CPoint a, CPoint b, CPoint c, CPoint d) {
    BoxFold f{a, b, c, d, MidPointRounded(a, c), MidPointRounded(b, d), {}, {}, {}, {}, {}, {}};
    const CPoint q1 = MidPointRounded(a, f.m1), q2 = MidPointRounded(b, f.m2);
    const CPoint q3 = MidPointRounded(c, f.m1), q4 = MidPointRounded(d, f.m2);
    f.la.on = f.lc.on = true;
    CalcLineCoef(a, b, f.la.a, f.la.b, f.la.c);
    CalcLineCoef(c, d, f.lc.a, f.lc.b, f.lc.c);
    f.p1 = MirrorPoint(q1.x, q1.y, f.la.a, f.la.b, f.la.c);
    f.p2 = MirrorPoint(q2.x, q2.y, f.la.a, f.la.b, f.la.c);
    f.p3 = MirrorPoint(q3.x, q3.y, f.lc.a, f.lc.b, f.lc.c);
    f.p4 = MirrorPoint(q4.x, q4.y, f.lc.a, f.lc.b, f.lc.c);
    return f;
}

// The crossings of the two outer lines with the outline.
bool OuterCrossings(const BoxFold& f, const CPointList& outline, CPointList& x1, CPointList& x3) {
    const CPointList closed = ClosedCopy(outline);
    IntersectLineThroughPolyline(f.p1, f.p2, closed, x1);
    IntersectLineThroughPolyline(f.p3, f.p4, closed, x3);
    return !x1.empty() && !x3.empty();
}

// Locates both points (put in as vertices where needed); false unless both
// lie on the outline. first receives the index of p, second that of q.
bool LocatePair(CPointList& outline, CPoint p, CPoint q, double tol, int& first, int& second) {
    first = LocateOnOutline(outline, p, tol, true);
    if (first < 0) return false;
    const size_t before = outline.size();
    second = LocateOnOutline(outline, q, tol, true);
    if (second < 0) return false;
    if (outline.size() != before && second <= first) ++first;
    return true;
}

}  // namespace

void CGPPleatBase2::FoldStart(CPointList& outline, int size) const {
    const int u = UnitsPerMM();
    const BoxFold f = MakeFold(Pos(kPointA, size), Pos(kPointB, size), Pos(kPointC, size), Pos(kPointD, size));
    int ia = -1, ic = -1;
    if (!LocatePair(outline, f.a, f.c, 0.1 * u, ia, ic) || Distance(f.a, f.c) < u) return;
    ia = ReplaceBetween(outline, ia, ic, {});
    CPointList x1, x3, partA, partC;
    if (ia < 0 || !OuterCrossings(f, outline, x1, x3)) return;
    CPointList fold;
    if (ShortestPartTo(u, outline, f.a, x1, false, partA))
        fold = FoldedCap(partA, f.la.a, f.la.b, f.la.c, f.m1, false);   // A ... M1
    if (ShortestPartTo(u, outline, f.c, x3, true, partC)) {
        const CPointList side = FoldedCap(partC, f.lc.a, f.lc.b, f.lc.c, f.m1, false);   // C ... M1
        fold.insert(fold.end(), side.rbegin(), side.rend());
    }
    outline.insert(outline.begin() + ia + 1, fold.begin(), fold.end());
}

void CGPPleatBase2::FoldEnd(CPointList& outline, int size) const {
    const int u = UnitsPerMM();
    const BoxFold f = MakeFold(Pos(kPointA, size), Pos(kPointB, size), Pos(kPointC, size), Pos(kPointD, size));
    int id = -1, ib = -1;
    if (!LocatePair(outline, f.d, f.b, 0.1 * u, id, ib) || Distance(f.b, f.d) < u) return;
    id = ReplaceBetween(outline, id, ib, {});
    CPointList x1, x3, partB, partD;
    if (id < 0 || !OuterCrossings(f, outline, x1, x3)) return;
    CPointList fold;
    if (ShortestPartTo(u, outline, f.d, x3, false, partD))
        fold = FoldedCap(partD, f.lc.a, f.lc.b, f.lc.c, f.m2, false);   // D ... M2
    if (ShortestPartTo(u, outline, f.b, x1, true, partB)) {
        const CPointList side = FoldedCap(partB, f.la.a, f.la.b, f.la.c, f.m2, true);   // M2 ... B
        fold.insert(fold.end(), side.begin(), side.end());
    }
    if (fold.empty()) return;
    // The fold ends at B: it takes the place of B's own vertex.
    const int n = static_cast<int>(outline.size());
    const int ibNow = (id + 1) % n;
    outline.erase(outline.begin() + ibNow);
    if (ibNow < id) --id;
    outline.insert(outline.begin() + id + 1, fold.begin(), fold.end());
}

void CGPPleatBase2::ApplyToOutline(int size, CPointList& outline) {
    if (!ValidSize(size) || !HasAllRefs() || !IsOpen(size)) return;
    FoldStart(outline, size);
    if (m_curve2.ptr) FoldEnd(outline, size);
}
