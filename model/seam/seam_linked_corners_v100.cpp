// Linked seam corners: a mirrored corner (type 2 or 3) joined to the seam
// record of another corner, of another curve or of this one. The linked
// corner's seam is laid over this corner as the two pieces lie when they are
// sewn together, and this seam line is reshaped to follow it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "model/curves/pattern_curve.h"

namespace {
bool IsNeighbourStop(const CGPCtrlPoint& p) { return (p.m_nKind & kCornerLikeKinds) || p.m_pSeamRec; }

CPointList Head(int upm, const CPointList& line, CPoint z) {
    CPointList out;
    GetPolylineHead(upm, line, z, out);
    if (!out.empty() && out.back() != z) out.back() = z;
    return out;
}

CPointList Tail(int upm, const CPointList& line, CPoint z) {
    CPointList out;
    GetPolylineTail(upm, line, z, out);
    if (!out.empty() && out.front() != z) out.front() = z;
    return out;
}

double Length(const CPointList& line) {
    double d = 0;
    PolylineLengthD(line, d);
    return d;
}

CPointList ReversedLine(CPointList line) {
    std::reverse(line.begin(), line.end());
    return line;
}

// The crossing whose cut-off part (by partLen) is shortest, at least minLen; false when none.
template <class PartLen> bool ShortestCut(const CPointList& hits, double minLen, PartLen partLen, CPoint& out) {
    double best = std::numeric_limits<double>::max();
    bool found = false;
    for (const CPoint& h : hits) {
        const double len = partLen(h);
        if (len >= minLen && len < best) {
            best = len;
            out = h;
            found = true;
        }
    }
    return found;
}

bool NearestHit(const CPointList& hits, CPoint p, CPoint& out) {
    if (hits.empty()) return false;
    out = hits[0];
    for (const CPoint& h : hits)
        if (Distance(h, p) < Distance(out, p)) out = h;
    return true;
}

// Both sides of one corner: the seam before and after it, and the outline
// before and after it.
struct CornerSides {
    CPoint s, p1, p2;
    CPointList head, tail, in, out;
};
}  // namespace

bool CGPCurve::FindSeamNeighbours(const CGPCtrlPoint* point, CGPCtrlPoint*& prev, CGPCtrlPoint*& next) const {
    prev = next = nullptr;
    const CGPCurve* owner = point && point->m_pCurve ? point->m_pCurve : this;
    const int n = owner->GetCtrlPointCount(), at = owner->GetCtrlPointIndex(point);
    if (at < 0) return false;
    auto walk = [&](int step) -> CGPCtrlPoint* {
        for (int k = 1; k < n; ++k) {
            CGPCtrlPoint* c = owner->m_listCtrlPoints[((at + step * k) % n + n) % n].get();
            if (IsNeighbourStop(*c)) return c;
        }
        CGPCtrlPoint* c = owner->m_listCtrlPoints[((at + step) % n + n) % n].get();
        return c == point ? nullptr : c;
    };
    prev = walk(-1);
    next = walk(+1);
    return prev && next && prev != next;
}

bool CGPCurve::SplitSeamAtCorner(int size, CPoint s, CPoint p1, CPoint p2, CPointList& outline, const CPointList& seam,
                                 CPointList& head, CPointList& tail) {
    head.clear();
    tail.clear();
    if (s == p1 || s == p2 || p1 == p2) return false;
    if (outline.empty() && ValidCacheSize(size)) outline = m_cache[size].points;
    CPointList closed = seam;
    if (closed.size() > 2 && closed.back() != closed.front()) closed.push_back(closed.front());
    const int upm = StyleUnitsPerMM();
    const double tol = upm * 0.05;
    CPointList part;
    if (!GetClosedOutlinePart(upm, outline, p1, p2, part) || part.size() <= 2) return false;
    // The seam point across the outline's bisector at an end point.
    auto seamPointAt = [&](CPoint p, CPoint& x) {
        CPoint before, after;
        if (!PointAtDistanceOnClosedPolyline(outline, p, -upm, &before) ||
            !PointAtDistanceOnClosedPolyline(outline, p, upm, &after))
            return false;
        const double a = AngleBetweenLines(p, before, p, after);
        CPoint bis = before;
        RotatePoint(bis, p.x, p.y, std::sin(a / 2), std::cos(a / 2));
        CPointList hits;
        if (bis != p && IntersectLineThroughPolyline(p, bis, closed, hits) > 0) return NearestHit(hits, p, x);
        if (DistancePointPolyline(p, closed) <= tol)
            return FindPointOnClosedPolyline(closed, tol, p, &x, nullptr, nullptr, nullptr, nullptr);
        return false;
    };
    CPoint x1, x2;
    if (!seamPointAt(p1, x1) || !seamPointAt(p2, x2)) return false;
    CPointList seamPart;
    if (!GetClosedOutlinePart(upm, seam, x1, x2, seamPart) || seamPart.size() <= 2) return false;
    CPoint cm, cp;
    if (!PointAtDistanceOnPolyline(upm, part, s, -upm, &cm) || !PointAtDistanceOnPolyline(upm, part, s, upm, &cp))
        return false;
    const double b = AngleBetweenLines(s, cm, s, cp);
    CPoint g = cm;
    RotatePoint(g, s.x, s.y, std::sin(b / 2), std::cos(b / 2));
    if (g == s) return false;
    int best = std::numeric_limits<int>::max();
    CPoint z;
    for (const CPoint& v : seamPart) {
        CPoint f;
        ProjectPointOnLine(s, g, v, f);
        if (GetSegmentRatio(f, s, g) < 0) continue;
        if (Distance(v, f) < best) {
            best = Distance(v, f);
            z = v;
        }
    }
    if (best == std::numeric_limits<int>::max()) return false;
    GetPolylineHead(upm, seamPart, z, head);
    GetPolylineTail(upm, seamPart, z, tail);
    return head.size() > 1 && tail.size() > 1;
}

namespace {
// Sides of a corner of curve c, with the outline and seam line given.
bool SidesOf(CGPCurve& c, int size, const CGPCtrlPoint* corner, CPointList outline, const CPointList& seam,
             CornerSides& out) {
    CGPCtrlPoint *prev = nullptr, *next = nullptr;
    if (!c.FindSeamNeighbours(corner, prev, next)) return false;
    out.s = corner->GetPos(size);
    out.p1 = prev->GetPos(size);
    out.p2 = next->GetPos(size);
    if (!c.SplitSeamAtCorner(size, out.s, out.p1, out.p2, outline, seam, out.head, out.tail)) return false;
    const int upm = c.StyleUnitsPerMM();
    return GetClosedOutlinePart(upm, outline, out.p1, out.s, out.in) && out.in.size() > 1 &&
           GetClosedOutlinePart(upm, outline, out.s, out.p2, out.out) && out.out.size() > 1;
}

// Puts the corner piece into the seam line between its two ends.
bool Splice(int upm, CPointList& seam, const CPointList& piece) {
    const double tol = upm * 0.05;
    auto locate = [&](CPoint p) {
        int start = -1, vertex = -1;
        if (!FindPointOnClosedPolyline(seam, tol, p, nullptr, nullptr, &start, &vertex, nullptr)) return -1;
        if (vertex >= 0) return vertex;
        seam.insert(seam.begin() + start + 1, p);
        return start + 1;
    };
    if (locate(piece.front()) < 0 || locate(piece.back()) < 0) return false;
    const int a = FindVertex(seam, piece.front());
    const int b = FindVertex(seam, piece.back());
    if (a < 0 || b < 0) return false;
    CPointList out;
    const int n = static_cast<int>(seam.size());
    // Keep from b forward round to a, then the piece closes the ring.
    for (int k = b; k != a; k = (k + 1) % n) out.push_back(seam[k]);
    out.push_back(seam[a]);
    out.insert(out.end(), piece.begin() + 1, piece.end() - 1);
    seam = out;
    RemoveDuplicatePointsClosed(seam);
    return true;
}
}  // namespace

// The linked corner's sides, placed over this corner: mirrored about its
// edge toward foldEnd and turned so that edge lies on this corner's edge.
// With J given, J receives the linked corner's corner line, placed the same
// way and reversed.
static bool PlaceLinked(CGPCurve& self, int size, const CGPCtrlPoint* corner, CPointList& seam, bool in,
                        CornerSides& own, CornerSides& linked, CPointList* J) {
    const int upm = self.StyleUnitsPerMM();
    const CGPSeamRec* rec = corner->m_pSeamRec.get();
    // This curve is being recomputed: its outline cache is already built.
    const CPointList outline = self.GetCachedPoints(size);
    if (!SidesOf(self, size, corner, outline, seam, own)) return false;
    const CGPCtrlPoint* lp = rec->m_pLinkedRec->m_pCtrlPoint;
    CGPCurve* lc = lp ? lp->m_pCurve : nullptr;
    if (!lc) return false;
    CPointList lOutline, lSeam;
    enum { kSameCurve, kPlainLines, kFreshCurve } source;
    if (lc == &self) {
        source = kSameCurve;
        lOutline = outline;
        lSeam = seam;
    } else if (lc->IsModified(size) && lc->DependsOnCurve(&self)) {
        source = kPlainLines;
        lc->CalcPlainLines(size, lOutline, lSeam);
    } else {
        source = kFreshCurve;
        lc->GetPoints(size, lOutline);
        lc->GetSeamLinePoints(size, lSeam);
    }
    if (!SidesOf(*lc, size, lp, lOutline, lSeam, linked)) return false;
    if (J) {
        J->clear();
        const CPoint s2 = linked.s;
        if (source == kSameCurve) {
            for (const CCurveLineRec& l : self.GetCornerLines(size)) {
                if (l.points.empty() || l.points.front() != s2) continue;
                J->assign(l.points.begin() + 1, l.points.end());
                break;
            }
        } else if (source == kPlainLines) {
            const int at = FindVertex(lOutline, s2);
            if (at >= 0 && lOutline.size() >= 3) {
                const int n = static_cast<int>(lOutline.size());
                const CPoint pp = lOutline[(at + n - 1) % n], pn = lOutline[(at + 1) % n];
                CGPCurve::SeamValues vp, vq, vn;
                lc->GetSeamWidthAt(size, pp, vp);
                lc->GetSeamWidthAt(size, s2, vq);
                lc->GetSeamWidthAt(size, pn, vn);
                CCornerArgs a;
                a.P = pp;
                a.wP = vp.widthOut;
                a.Q = s2;
                a.wQ1 = vq.widthIn;
                a.wQ2 = vq.widthOut;
                a.R = pn;
                a.wR = vn.widthIn;
                lc->CornerIntersectV100(size, a, CPointList(), *J);
            }
        } else {
            CCornerArgs a;
            a.Q = s2;
            lc->CalcCornerV100(size, a, 1, 0, 0, lSeam, *J);
        }
    }
    CPoint k, k2;
    if (in ? !PointAtDistanceOnPolyline(upm, own.in, own.s, -upm, &k) : !PointAtDistanceOnPolyline(upm, own.out, own.s, upm, &k))
        return false;
    if (in ? !PointAtDistanceOnPolyline(upm, linked.out, linked.s, upm, &k2)
           : !PointAtDistanceOnPolyline(upm, linked.in, linked.s, -upm, &k2))
        return false;
    double cosA = 1, sinA = 0;
    if (!GetRotationBetween(linked.s, k2, own.s, k, cosA, sinA)) return false;
    cosA = std::clamp(cosA, -1.0, 1.0);
    sinA = std::clamp(sinA, -1.0, 1.0);
    CPointList none;
    for (CPointList* line : {&linked.head, &linked.tail, J ? J : &none}) {
        MirrorPointListAboutLine(*line, linked.s, k2, *line);
        OffsetPointList(*line, own.s.x - linked.s.x, own.s.y - linked.s.y, *line);
        RotatePointList(*line, own.s.x, own.s.y, sinA, cosA, *line);
    }
    if (J) std::reverse(J->begin(), J->end());
    return true;
}

namespace {
// The ray from s through `through` meets both lines; a and b are the hits
// nearest to s, and they lie closer than tol.
bool StraightCloseHits(CPoint s, CPoint through, const CPointList& first, const CPointList& second, double tol,
                       CPoint& a, CPoint& b) {
    if (through == s) return false;
    CPointList hits;
    if (IntersectRayPolyline(s, through, first, hits) == 0 || !NearestHit(hits, s, a)) return false;
    if (IntersectRayPolyline(s, through, second, hits) == 0 || !NearestHit(hits, s, b)) return false;
    return Distance(a, b) < tol;
}

CPoint LinkedCloseMid(CPoint a, CPoint b) {
    return CPoint(static_cast<int>(std::lround((double(a.x) + b.x) / 2)), static_cast<int>(std::lround((double(a.y) + b.y) / 2)));
}

// The seam reshaped at a type-3 corner (out) from the placed linked seam;
// with J (versions 102 and 103) the corner line is collected as well and the
// tail side first tries a straight close across the corner.
bool LinkedJoinOut(CGPCurve& self, int size, CGPCtrlPoint* corner, CPointList& seam, CPointList* J) {
    if (J) J->clear();
    RemoveDuplicatePointsClosed(seam);
    if (!corner || !corner->m_pSeamRec || !corner->m_pSeamRec->m_pCtrlPoint || !corner->m_pSeamRec->m_pLinkedRec ||
        seam.size() <= 2)
        return false;
    CornerSides own, linked;
    auto fail = [&] {
        if (J) J->clear();
        return false;
    };
    if (!PlaceLinked(self, size, corner, seam, false, own, linked, J)) return fail();
    const int upm = self.StyleUnitsPerMM();
    const double tol = upm * 0.05;
    CPointList hs = own.head, ts = own.tail, hl = linked.head, tl = linked.tail, hits;
    if (IntersectPolylines(hs, tl, hits) == 0) return fail();
    CPoint z;
    if (!ShortestCut(hits, upm, [&](CPoint h) { return Length(Tail(upm, hs, h)); }, z)) NearestHit(hits, hl.back(), z);
    const CPointList h0 = hs;
    hs = Head(upm, hs, z);
    tl = ReversedLine(Head(upm, tl, z));
    hs.insert(hs.end(), tl.begin(), tl.end());
    if (J) J->insert(J->begin(), z);
    CPoint zt, zh;
    CPoint across = own.out.size() > 1 ? own.out[1] : own.s;
    RotatePoint(across, own.s.x, own.s.y, -1, 0);
    if (J && StraightCloseHits(own.s, across, ts, hl, tol, zt, zh)) {
        ts = Tail(upm, ts, zt);
        hl = Tail(upm, hl, zh);
        const CPoint m = LinkedCloseMid(zt, zh);
        if (ts.size() > 1) ScaleRotatePointList(ts.back(), ts.front(), m, ts, ts);
        if (hl.size() > 1) ScaleRotatePointList(hl.back(), hl.front(), m, hl, hl);
        const CPointList front = ReversedLine(hl);
        ts.insert(ts.begin(), front.begin(), front.end());
        J->push_back(m);
    } else {
        CPoint z2;
        bool haveZ2 = false;
        if (IntersectPolylines(hl, ts, hits) > 0) {
            haveZ2 = ShortestCut(hits, -1.0, [&](CPoint h) { return Length(Tail(upm, hl, h)); }, z2);
            if (haveZ2) ts = Tail(upm, ts, z2);
        } else if (h0.size() >= 2) {
            CPoint e;
            PointAtDistanceFromPosExtrapolated(upm, h0, static_cast<int>(h0.size()) - 1, upm, &e);
            CPoint x;
            if (IntersectRayPolyline(h0.back(), e, ts, hits) > 0 && NearestHit(hits, h0.back(), x)) ts = Tail(upm, ts, x);
            if (IntersectRayPolyline(h0.back(), e, hl, hits) > 0) haveZ2 = NearestHit(hits, h0.back(), z2);
            else if (IntersectPolylines(h0, hl, hits) > 0)
                haveZ2 = ShortestCut(hits, -1.0, [&](CPoint h) { return Length(Tail(upm, hl, h)); }, z2);
        }
        if (haveZ2) {
            const CPointList front = ReversedLine(Tail(upm, hl, z2));
            ts.insert(ts.begin(), front.begin(), front.end());
            if (J && !front.empty()) J->push_back(front.back());
        }
    }
    CPointList piece = hs;
    piece.insert(piece.end(), ts.begin(), ts.end());
    RemoveDuplicatePoints(piece);
    if (piece.size() > 2 && Splice(upm, seam, piece)) return true;
    return fail();
}

// The mirror image of LinkedJoinOut for a type-2 corner (in).
bool LinkedJoinIn(CGPCurve& self, int size, CGPCtrlPoint* corner, CPointList& seam, CPointList* J) {
    if (J) J->clear();
    RemoveDuplicatePointsClosed(seam);
    if (!corner || !corner->m_pSeamRec || !corner->m_pSeamRec->m_pCtrlPoint || !corner->m_pSeamRec->m_pLinkedRec ||
        seam.size() <= 2)
        return false;
    CornerSides own, linked;
    auto fail = [&] {
        if (J) J->clear();
        return false;
    };
    if (!PlaceLinked(self, size, corner, seam, true, own, linked, J)) return fail();
    const int upm = self.StyleUnitsPerMM();
    const double tol = upm * 0.05;
    CPointList hs = own.head, ts = own.tail, hl = linked.head, tl = linked.tail, hits;
    if (IntersectPolylines(ts, hl, hits) == 0) return fail();
    CPoint z;
    if (!ShortestCut(hits, upm, [&](CPoint h) { return Length(Head(upm, ts, h)); }, z)) NearestHit(hits, ts.front(), z);
    const CPointList t0 = ts;
    ts = Tail(upm, ts, z);
    CPointList front = ReversedLine(Tail(upm, hl, z));
    ts.insert(ts.begin(), front.begin(), front.end());
    if (J) J->push_back(z);
    CPoint zh, zt;
    CPoint across = own.in.size() > 1 ? own.in[own.in.size() - 2] : own.s;
    RotatePoint(across, own.s.x, own.s.y, 1, 0);
    if (J && StraightCloseHits(own.s, across, hs, tl, tol, zh, zt)) {
        hs = Head(upm, hs, zh);
        tl = Head(upm, tl, zt);
        const CPoint m = LinkedCloseMid(zt, zh);
        if (hs.size() > 1) ScaleRotatePointList(hs.front(), hs.back(), m, hs, hs);
        if (tl.size() > 1) ScaleRotatePointList(tl.front(), tl.back(), m, tl, tl);
        J->insert(J->begin(), m);
        const CPointList back = ReversedLine(tl);
        hs.insert(hs.end(), back.begin(), back.end());
    } else {
        CPoint z2;
        bool haveZ2 = false;
        if (IntersectPolylines(tl, hs, hits) > 0) {
            haveZ2 = ShortestCut(hits, -1.0, [&](CPoint h) { return Length(Head(upm, tl, h)); }, z2);
            if (haveZ2) hs = Head(upm, hs, z2);
        } else if (t0.size() >= 2) {
            CPoint e;
            PointAtDistanceFromPosExtrapolated(upm, t0, 0, -upm, &e);
            CPoint x;
            if (IntersectRayPolyline(t0.front(), e, hs, hits) > 0 && NearestHit(hits, t0.front(), x)) hs = Head(upm, hs, x);
            if (IntersectRayPolyline(t0.front(), e, tl, hits) > 0) haveZ2 = NearestHit(hits, t0.front(), z2);
            else if (IntersectPolylines(t0, tl, hits) > 0)
                haveZ2 = ShortestCut(hits, -1.0, [&](CPoint h) { return Length(Head(upm, tl, h)); }, z2);
        }
        if (haveZ2) {
            const CPointList back = ReversedLine(Head(upm, tl, z2));
            hs.insert(hs.end(), back.begin(), back.end());
            if (J && !back.empty()) J->insert(J->begin(), back.front());
        }
    }
    CPointList piece = hs;
    piece.insert(piece.end(), ts.begin(), ts.end());
    RemoveDuplicatePoints(piece);
    if (piece.size() > 2 && Splice(upm, seam, piece)) return true;
    return fail();
}
}  // namespace

bool CGPCurve::CalcLinkedCornerOutV100(int size, CGPCtrlPoint* corner, CPointList& seam) {
    return LinkedJoinOut(*this, size, corner, seam, nullptr);
}

bool CGPCurve::CalcLinkedCornerInV100(int size, CGPCtrlPoint* corner, CPointList& seam) {
    return LinkedJoinIn(*this, size, corner, seam, nullptr);
}

bool CGPCurve::CalcLinkedCornerOutV102(int size, CGPCtrlPoint* corner, CPointList& seam, CPointList& J) {
    return LinkedJoinOut(*this, size, corner, seam, &J);
}

bool CGPCurve::CalcLinkedCornerInV102(int size, CGPCtrlPoint* corner, CPointList& seam, CPointList& J) {
    return LinkedJoinIn(*this, size, corner, seam, &J);
}
