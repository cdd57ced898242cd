// The dart cap that edge darts put into their curve's outline, and the
// carrying of a dart leg out to the seam line.
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/transforms.h"
#include "model/darts/dart_frame.h"
#include "model/darts/outline_edit.h"

namespace {

// The first vertex of the leg at 1 mm or more from e1, walking away from
// e1; the leg's far end when it is shorter.
CPoint FoldPoint(int u, CPoint e1, const CPointList& leg) {
    const bool endsAtE1 = leg.back() == e1;
    CPoint f;
    if (VertexAtDistanceOnPolyline(leg, e1, endsAtE1 ? -u : u, &f)) return f;
    return endsAtE1 ? leg.front() : leg.back();
}

}  // namespace

void ApplyDartCap(int u, CPoint e1, CPoint e2, CPoint tip, const CPointList& leg1, int foldDirection,
                  CPointList& outline) {
    if (!IsDartOpen(u, e1, e2, tip) || leg1.empty() || outline.size() < 3) return;
    const double tol = 0.1 * u;
    int i1 = LocateOnOutline(outline, e1, tol, true);
    if (i1 < 0) return;
    const size_t before = outline.size();
    const int i2 = LocateOnOutline(outline, e2, tol, false);
    if (i2 < 0) return;
    if (outline.size() != before && i2 <= i1) ++i1;

    const CPoint m = MidPointRounded(e1, e2);
    const bool overSecond = foldDirection == 1;
    CPoint f = FoldPoint(u, e1, leg1);
    CMirrorLine g;
    g.on = true;
    if (overSecond) {
        f = MirrorPointAboutLine(f.x, f.y, m, tip);
        CalcLineCoef(e2, f, g.a, g.b, g.c);
    } else {
        CalcLineCoef(e1, f, g.a, g.b, g.c);
    }
    // A leg that gives no direction gives no fold line.
    if (g.a == 0 && g.b == 0) return;

    // The stretch beside the fold-side leg, from that leg's end to where the
    // mirrored centre line crosses the outline.
    const CPoint mm = MirrorPoint(m.x, m.y, g.a, g.b, g.c);
    const CPoint tm = MirrorPoint(tip.x, tip.y, g.a, g.b, g.c);
    CPointList crossings, part;
    IntersectLineThroughPolyline(tm, mm, ClosedCopy(outline), crossings);
    if (!ShortestPartTo(u, outline, overSecond ? e2 : e1, crossings, overSecond, part)) return;
    ReplaceBetween(outline, i1, i2, FoldedCap(part, g.a, g.b, g.c, overSecond ? e1 : e2, overSecond));
}

void CGPEdgeDart::ExtendLegToSeamLine(const CPointList& seamLine, CPointList& leg) const {
    if (seamLine.size() <= 2 || leg.empty()) return;
    const int u = UnitsPerMM();
    const CPointList closed = ClosedCopy(seamLine);
    const CPoint s = leg.front();
    CPoint p;
    CPointList hits;
    if (PointAtPolylineLength(leg, u, &p, nullptr, nullptr, nullptr) && p != s) {
        const CPoint r = s + (s - p);
        if (IntersectRayPolyline(s, r, closed, hits) > 0) {
            int dist = 0;
            leg.insert(leg.begin(), NearestListPoint(s, hits, dist));
            return;
        }
    }
    if (IntersectPolylines(closed, leg, hits) == 0) {
        leg.clear();
        return;
    }
    int dist = 0;
    CPointList tail;
    GetPolylineTail(u, leg, NearestListPoint(s, hits, dist), tail);
    leg = tail;
}
