#include "geometry/folding.h"

#include <cfloat>
#include <optional>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"

namespace {

// A point of the outline made a node: its index after insertion.
// -1 when the point does not lie on the outline.
int PinOnOutline(CPointList& outline, CPoint p, double tolerance, int& other) {
    int start = kNoPos, vertex = kNoPos, end = kNoPos;
    if (!FindPointOnClosedPolyline(outline, tolerance, p, nullptr, nullptr, &start, &vertex, &end)) return -1;
    if (vertex != kNoPos) return vertex;
    // After the segment's start; the closing segment's point goes last.
    const int at = start + 1;
    outline.insert(outline.begin() + at, p);
    if (other >= at) ++other;
    return at;
}

// The line of a leg near its head: through the head and a point 0.1 mm along it.
std::optional<CPoint> LegDirection(int upm, const CPointList& leg) {
    CPoint d = leg[1];
    if (leg.size() > 2) PointAtDistanceExtrapolated(upm, leg, leg.front(), 0.1 * upm, &d);
    if (d == leg.front()) return std::nullopt;
    return d;
}

CPointList ClosedCopy(CPointList outline) {
    outline.push_back(outline.front());
    return outline;
}

double LegLength(const CPointList& list) {
    double len = 0.0;
    PolylineLengthD(list, len);
    return len;
}

// The shortest outline part from the leg's head (forwards or backwards) to a
// place where the mirror image of line meets the outline.
bool PartToMirroredLine(int upm, const CPointList& outline, CPoint head, CPoint dir, const CPointList& line,
                        bool forward, CPointList& part) {
    CPointList mirrored;
    MirrorPointListAboutLine(line, head, dir, mirrored);
    const CPoint e = mirrored.front();
    CPoint o = e;
    if (mirrored.size() == 2) o = e + e - mirrored[1];
    else PointAtDistanceFromPosExtrapolated(upm, mirrored, 0, -0.1 * upm, &o);
    CPointList crossings;
    const CPointList ring = ClosedCopy(outline);
    if (e == o || IntersectRayPolyline(e, o, ring, crossings) == 0) IntersectPolylines(mirrored, ring, crossings);
    double best = DBL_MAX;
    for (const CPoint& x : crossings) {
        CPointList g;
        const bool ok = forward ? GetClosedOutlinePartFwd(upm, outline, head, x, g)
                                : GetClosedOutlinePartBack(upm, outline, head, x, g);
        if (!ok || g.size() < 2 || !(LegLength(g) < best)) continue;
        best = LegLength(g);
        part = std::move(g);
    }
    return best < DBL_MAX;
}

// The outline with the nodes strictly between i1 and i2 (forwards, wrapping)
// replaced by the piece.
CPointList ReplaceOpening(const CPointList& outline, int i1, int i2, const CPointList& piece) {
    const int n = static_cast<int>(outline.size());
    std::vector<bool> removed(n, false);
    for (int k = (i1 + 1) % n; k != i2 && k != i1; k = (k + 1) % n) removed[k] = true;
    CPointList out;
    for (int k = 0; k < n; ++k) {
        if (removed[k]) continue;
        out.push_back(outline[k]);
        if (k == i1) out.insert(out.end(), piece.begin(), piece.end());
    }
    RemoveDuplicatePoints(out);
    return out;
}

// The leg turned and scaled about its tail so that its head lands on the
// nearer end of the new piece.
void SnapLeg(CPointList& leg, const CPointList& piece) {
    const CPoint head = leg.front();
    const CPoint target = Distance(head, piece.front()) <= Distance(head, piece.back()) ? piece.front() : piece.back();
    ScaleRotatePointList(leg.back(), head, target, leg, leg);
}

bool LegsUsable(const CPointList& leg1, const CPointList& leg2, const CPointList& outline, double tolerance) {
    return leg1.size() >= 2 && leg2.size() >= 2 && outline.size() >= 4 && tolerance > 0.0;
}

}  // namespace

bool ShapeFoldedOpening(int unitsPerMM, CPointList& leg1, CPointList& leg2, const CPointList& foldLine,
                        CPointList& outline, bool foldOntoLeg2, double tolerance, CPoint& foldPoint) {
    foldPoint = CPoint(0, 0);
    if (!LegsUsable(leg1, leg2, outline, tolerance)) return false;
    if (PolylineLength(leg1) < tolerance || PolylineLength(leg2) < tolerance) return false;
    CPointList f = outline;
    const CPoint h1 = leg1.front(), h2 = leg2.front();
    CPoint m0, m1;
    MidPoint(h1, h2, m0);
    MidPoint(leg1.back(), leg2.back(), m1);
    CPointList fold = foldLine.size() >= 2 ? foldLine : CPointList{m0, m1};
    RemoveDuplicatePoints(fold);
    if (Distance(h1, h2) < tolerance || Distance(m0, m1) < tolerance || fold.size() < 2) return false;

    int i2 = -1;
    int i1 = PinOnOutline(f, h1, tolerance, i2);
    if (i1 < 0) return false;
    i2 = PinOnOutline(f, h2, tolerance, i1);
    if (i2 < 0) return false;

    const CPointList& leg = foldOntoLeg2 ? leg2 : leg1;
    const CPoint head = leg.front();
    const std::optional<CPoint> dir = LegDirection(unitsPerMM, leg);
    if (!dir) return false;
    CPointList g;
    if (!PartToMirroredLine(unitsPerMM, f, head, *dir, fold, foldOntoLeg2, g)) return false;

    CPointList gm;
    MirrorPointListAboutLine(g, head, *dir, gm);
    const CPoint peak = gm.back();
    // The far side: the same outline part, moved and turned onto the peak.
    OffsetPointList(g, peak.x - g.back().x, peak.y - g.back().y, g);
    ScaleRotatePointList(g.back(), g.front(), foldOntoLeg2 ? h1 : h2, g, g);
    CPointList piece;
    if (foldOntoLeg2) {
        piece = g;
        piece.insert(piece.end(), gm.rbegin(), gm.rend());
    } else {
        piece = gm;
        piece.insert(piece.end(), g.rbegin(), g.rend());
    }
    f = ReplaceOpening(f, i1, i2, piece);
    SnapLeg(leg1, piece);
    SnapLeg(leg2, piece);
    outline = std::move(f);
    foldPoint = peak;
    return true;
}

bool ShapeFoldedOpeningBothSides(int unitsPerMM, CPointList& leg1, CPointList& leg2,
                                 CPointList& outline, double tolerance) {
    if (!LegsUsable(leg1, leg2, outline, tolerance)) return false;
    const CPoint h1 = leg1.front(), h2 = leg2.front();
    if (Distance(h1, h2) < tolerance && Distance(leg1.back(), leg2.back()) < tolerance) return false;
    CPointList f = outline;
    int i2 = -1;
    int i1 = PinOnOutline(f, h1, tolerance, i2);
    if (i1 < 0) return false;
    i2 = PinOnOutline(f, h2, tolerance, i1);
    if (i2 < 0) return false;
    const std::optional<CPoint> d1 = LegDirection(unitsPerMM, leg1), d2 = LegDirection(unitsPerMM, leg2);
    if (!d1 || !d2) return false;
    // Each side folds onto its own leg; the sides meet on the middle line.
    CPoint m0, m1;
    MidPoint(h1, h2, m0);
    MidPoint(leg1.back(), leg2.back(), m1);
    if (m0 == m1) return false;
    CPointList g1, g2, gm1, gm2;
    if (!PartToMirroredLine(unitsPerMM, f, h1, *d1, {m0, m1}, false, g1) ||
        !PartToMirroredLine(unitsPerMM, f, h2, *d2, {m0, m1}, true, g2))
        return false;
    double a, b, c;
    GetLineCoef(h1, *d1, a, b, c);
    MirrorPointList(g1, a, b, c, gm1);
    GetLineCoef(h2, *d2, a, b, c);
    MirrorPointList(g2, a, b, c, gm2);
    CPointList piece = gm1;
    piece.insert(piece.end(), gm2.rbegin(), gm2.rend());
    outline = ReplaceOpening(f, i1, i2, piece);
    return true;
}
