// A symmetric piece is drafted as a half: its whole outline and seam line
// are the half joined to its mirror image about the symmetry axis, and the
// symmetry mark is two half circles at the middle of the axis.
#include <algorithm>
#include <cmath>

#include "geometry/arcs.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"

namespace {
// Joint of a closed line with the axis near axis end a (b the point d
// inside the axis from it); pickLast chooses, in the vertex fallback, the
// vertex lying farthest along the axis.
bool AxisJoint(const CPointList& closed, CPoint a, CPoint b, CPoint a1, CPoint a2, double tol, bool vertexFallback,
               bool pickLast, CPoint& out) {
    CPointList hits;
    if (IntersectRayPolyline(b, a, closed, hits) == 0) IntersectRayPolyline(a, b, closed, hits);
    while (hits.size() > 1) {
        const int near = FindVertexNear(hits, a, tol);
        if (near < 0) break;
        hits.erase(hits.begin() + near);
    }
    if (!hits.empty()) {
        int best = Distance(hits[0], a);
        out = hits[0];
        for (const CPoint& h : hits)
            if (Distance(h, a) < best) {
                best = Distance(h, a);
                out = h;
            }
        return true;
    }
    if (!vertexFallback) return false;
    bool found = false;
    double bestT = 0;
    for (const CPoint& v : closed) {
        CPoint foot;
        ProjectPointOnLine(a1, a2, v, foot);
        const double dx = double(v.x) - foot.x, dy = double(v.y) - foot.y;
        if (dx * dx + dy * dy >= tol * tol) continue;
        const double t = GetSegmentRatio(foot, a1, a2);
        if (!found || (pickLast ? t > bestT : t < bestT)) {
            found = true;
            bestT = t;
            out = v;
        }
    }
    return found;
}

// Inserts p into the closed list when it lies on an edge; its index, -1 when off the list.
int LocateOrInsert(CPointList& list, CPoint p, double tol) {
    int start = -1, vertex = -1, end = -1;
    if (!FindPointOnClosedPolyline(list, tol, p, nullptr, nullptr, &start, &vertex, &end)) return -1;
    if (vertex >= 0) return vertex;
    list.insert(list.begin() + start + 1, p);
    return start + 1;
}
}  // namespace

// The half from the A2 joint round to the A1 joint, then its mirror image back.
bool UnfoldHalf(const CGPCurve& curve, const CPointList& half, CPoint a1, CPoint a2, double tol, bool vertexFallback,
                CPointList& out, CPoint& x1, CPoint& x2) {
    const int upm = curve.StyleUnitsPerMM();
    const double axis = std::hypot(double(a2.x) - a1.x, double(a2.y) - a1.y);
    const double d = axis > 2.0 * upm ? 2.0 * upm : axis / 2;
    CPoint b1, b2;
    PointAtDistanceToward(a1, a2, d, b1);
    PointAtDistanceToward(a2, a1, d, b2);
    CPointList closed = half;
    if (closed.empty()) return false;
    closed.push_back(closed.front());
    if (!AxisJoint(closed, a1, b1, a1, a2, tol, vertexFallback, false, x1)) return false;
    if (!AxisJoint(closed, a2, b2, a1, a2, tol, vertexFallback, true, x2)) return false;
    CPointList o = half;
    if (LocateOrInsert(o, x1, tol) < 0) return false;
    const int p2 = LocateOrInsert(o, x2, tol);
    const int p1 = FindVertex(o, x1);
    if (p1 < 0 || p2 < 0 || p1 == p2) return false;
    CPointList part;
    for (int k = p2;; k = (k + 1) % static_cast<int>(o.size())) {
        part.push_back(o[k]);
        if (k == p1) break;
    }
    CPointList mirror;
    ReversePointList(part, mirror);
    MirrorPointListAboutLine(mirror, a1, a2, mirror);
    out = part;
    if (mirror.size() > 2) out.insert(out.end(), mirror.begin() + 1, mirror.end() - 1);
    return true;
}

void CGPCurve::CalcSymmetricParts(int size) {
    CGPattern* pattern = GetPattern();
    if (!ValidCacheSize(size) || !pattern) return;
    CGDPoint *p1 = nullptr, *p2 = nullptr;
    pattern->GetSymmetryAxis(p1, p2);
    if (!p1 || !p2) return;
    SizeCache& cache = m_cache[size];
    const CPoint a1 = p1->GetPosition(size), a2 = p2->GetPosition(size);
    double a, b, c;
    GetLineCoef(a1, a2, a, b, c);
    const double tol = StyleUnitsPerMM() * 0.1;
    const int maxDist = 8 * StyleUnitsPerMM();
    CPointList outline, seam;
    const bool isOutline = GetType() == kOutline || GetType() == kOutlineEx;
    if (!isOutline) {
        MirrorPointList(cache.points, a, b, c, outline);
        MirrorPointList(cache.seamPoints, a, b, c, seam);
    } else {
        CPoint x1, x2;
        if (UnfoldHalf(*this, cache.points, a1, a2, tol, true, outline, x1, x2)) {
            bool clean = false;
            if (const auto* o = dynamic_cast<const CGPOutline*>(this))
                clean = o->GetPartner() && static_cast<const CGPOutlineEx*>(o->GetPartner())->GetFlag();
            else if (const auto* x = dynamic_cast<const CGPOutlineEx*>(this))
                clean = !x->GetFlag();
            if (clean) {
                CleanAxisJoint(outline, x1, maxDist);
                CleanAxisJoint(outline, x2, maxDist);
            }
        } else {
            outline = cache.points;
        }
        if (!m_bHasSeam) {
            seam = outline;
        } else if (UnfoldHalf(*this, cache.seamPoints, a1, a2, tol, false, seam, x1, x2)) {
            CleanAxisJoint(seam, x1, maxDist);
            CleanAxisJoint(seam, x2, maxDist);
        } else {
            seam = cache.seamPoints;
        }
    }
    cache.unfoldedPoints.clear();
    cache.unfoldedSeamPoints.clear();
    if (!outline.empty()) cache.unfoldedPoints = outline;
    if (!seam.empty()) cache.unfoldedSeamPoints = seam;
    cache.symLineRecs.clear();
    for (const CCurveLineRec& r : cache.lineRecs) {
        CCurveLineRec m = r;
        MirrorPointList(r.points, a, b, c, m.points);
        if (!m.points.empty()) cache.symLineRecs.push_back(std::move(m));
    }
}

void CGPCurve::CleanAxisJoint(CPointList& list, CPoint joint, int maxDist) const {
    if (list.size() <= 3) return;
    const auto at = std::find(list.begin(), list.end(), joint);
    if (at == list.end()) return;
    const int n = static_cast<int>(list.size());
    const int j = static_cast<int>(at - list.begin());
    const double limit = std::cos(0.17453292519944444);
    const int upm = StyleUnitsPerMM();
    std::vector<char> remove(n, 0);
    int pendA = j, pendB = j;
    int back = j, fwd = j;
    int dist = 0;
    while (dist < maxDist) {
        back = (back - 1 + n) % n;
        if (back == fwd) break;
        fwd = (fwd + 1) % n;
        if (fwd == back) break;
        const CPoint pa = list[back], pb = list[fwd];
        dist = Distance(pa, pb);
        bool narrow = false;
        if (dist < maxDist && pa != joint && pb != joint) {
            const double ab = dist, ja = Distance(joint, pa), jb = Distance(joint, pb);
            narrow = ja > 0 && jb > 0 && (ja * ja + jb * jb - ab * ab) / (2 * ja * jb) > limit;
        }
        if (dist < 2 * upm || narrow) remove[pendA] = remove[pendB] = 1;
        pendA = back;
        pendB = fwd;
    }
    CPointList kept;
    for (int k = 0; k < n; ++k)
        if (!remove[k]) kept.push_back(list[k]);
    list.swap(kept);
}

void CGPCurve::CalcUnfolded(int size) {
    if (GetPattern() && GetPattern()->IsSymmetric()) CalcSymmetryMark(size);
}

void CGPCurve::CalcSymmetryMark(int size) {
    CGPattern* pattern = GetPattern();
    if (!ValidCacheSize(size) || !pattern) return;
    SizeCache& cache = m_cache[size];
    cache.symMarkRecs.clear();
    int unfolded = 0, shown = 0, markSize = 0;
    pattern->GetSymmetryDisplay(unfolded, shown, markSize);
    const int r = std::abs(markSize);
    CGDPoint *p1 = nullptr, *p2 = nullptr;
    pattern->GetSymmetryAxis(p1, p2);
    if (r == 0 || !p1 || !p2) return;
    const CPoint a1 = p1->GetPosition(size), a2 = p2->GetPosition(size);
    const double tol = StyleUnitsPerMM() * 0.05;
    const CPoint m(RoundToInt((double(a1.x) + a2.x) / 2), RoundToInt((double(a1.y) + a2.y) / 2));
    CPoint q1, q2;
    PointAtDistanceToward(m, a1, r, q1);
    PointAtDistanceToward(m, a2, r, q2);
    CPoint t = q2;
    RotatePoint(t, m.x, m.y, 1.0, 0.0);
    auto half = [](CPoint a, CPoint b) {
        return CPoint(RoundToInt((double(a.x) + b.x) / 2), RoundToInt((double(a.y) + b.y) / 2));
    };
    for (int k = 0; k < 2; ++k) {
        CCurveLineRec rec;
        ArcThrough3PointsToPolylineEx(q2, t, q1, rec.points, tol);
        cache.symMarkRecs.push_back(std::move(rec));
        q1 = half(m, q1);
        q2 = half(m, q2);
        t = half(m, t);
    }
}
