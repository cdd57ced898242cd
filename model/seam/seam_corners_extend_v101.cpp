// Corner rules of seam version 101 that end one seam square to its edge on
// the edge's extension (types 4 to 9): to the other seam, by the extension
// length, and the blunt form. The rules of the outgoing edge (5, 7, 9) are
// those of the incoming edge on the sections read backwards.
#include <cmath>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "model/curves/pattern_curve.h"
#include "model/seam/section_steps.h"

using namespace seam_steps;

namespace {
CPoint ExtAtEnd(const CPointList& l) { return CGPCurve::GetExtensionPointV101(l, false); }
CPoint ExtAtStart(const CPointList& l) { return CGPCurve::GetExtensionPointV101(l, true); }

// The incoming seam ends square to its own line at the level of t; the foot.
CPoint SquareEndIn(CPointList& din, CPoint q, CPoint t) {
    const CPoint a1 = din.back(), a2 = ExtAtEnd(din);
    CPoint f;
    FootOnLineThrough(t.x, t.y, a1, a2, f);
    const double r = GetSegmentRatio(f, a1, a2);
    if (r >= 1) {
        din.push_back(f);
    } else if (r >= 0) {
        din.back() = f;
    } else {
        f = CPoint(a1.x + t.x - q.x, a1.y + t.y - q.y);
        din.push_back(f);
    }
    return f;
}

// The extension q-t may leave the seam area once and never cross the outline.
bool ExtensionPasses(CPoint q, CPoint t, const CPointList& m, const CPointList& o) {
    if (q == t) return true;
    CPointList hits;
    IntersectSegmentPolyline(q, t, m, hits);
    std::erase(hits, q);
    if (!hits.empty()) return false;
    IntersectSegmentPolyline(q, t, o, hits);
    return hits.size() <= 1;
}

// The crossing of the segment a-b with the list nearest to p.
bool SegmentHitNearest(CPoint a, CPoint b, const CPointList& list, CPoint p, CPoint& out) {
    CPointList hits;
    if (a == b || IntersectSegmentPolyline(a, b, list, hits) == 0) return false;
    int best = -1;
    for (const CPoint& h : hits)
        if (best < 0 || Distance(h, p) < best) {
            best = Distance(h, p);
            out = h;
        }
    return true;
}

// One extended corner on the incoming edge: type 4 (to the other seam), 6
// (by the extension length) or 8 (blunt). False when the rule's fallback is due.
bool ExtendIncoming(int kind, int upm, const CSeamVertex& v, const std::vector<CPointList>& P,
                    std::vector<CPointList>& D, const CPointList& m, const CPointList& o, CPointList& L) {
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return false;
    const CPoint Q = v.m_pt, Pin = ExtAtEnd(P[in]);
    CPointList& Din = D[in];
    CPointList& Dout = D[out];
    if (kind == 4) {
        CPoint C;
        if (Ahead(Q, Pin, Dout.front(), ExtAtStart(Dout), C)) {
            if (!ExtensionPasses(Q, C, m, o)) return false;
            const CPoint F = SquareEndIn(Din, Q, C);
            Dout.insert(Dout.begin(), C);
            Dedup(Din);
            Dedup(Dout);
            L = {F, C};
            return true;
        }
        if (!FirstHit(Q, Pin, Dout, C)) return false;
        const CPoint F = SquareEndIn(Din, Q, C);
        L = {F, C};
        Dout = TailFrom(upm, Dout, C);
        if (!Dout.empty()) SetStart(Dout, C);
        Dedup(Din);
        Dedup(Dout);
        return true;
    }
    const int e = std::abs(v.m_nExtend);
    const CPoint E = e > 0 ? StepToward(Q, Pin, e) : Q;
    if (E != Q && !ExtensionPasses(Q, E, m, o)) return false;
    const CPoint F = SquareEndIn(Din, Q, E);
    Din.push_back(E);
    Dedup(Din);
    L = {F, E};
    CPoint X;
    if (kind == 8) {
        if (E != Q && SegmentHitNearest(Q, E, Dout, Q, X)) {
            Dout = TailFrom(upm, Dout, X);
            if (!Dout.empty()) SetStart(Dout, X);
        }
        if (!Dout.empty()) L.push_back(Dout.front());
        return true;
    }
    // Type 6: join the outgoing seam to the extension; the first join that works wins.
    const CPoint B1 = Dout.front(), B2 = ExtAtStart(Dout);
    if (E != Q && SegmentHitNearest(Q, E, Dout, Q, X)) {
        CPointList s = TailFrom(upm, Dout, X);
        Dedup(s);
        if (s.size() > 1) {
            Dout = s;
            L.push_back(X);
            return true;
        }
    }
    if (E != Q && FirstHit(B1, B2, CPointList{Q, E}, X)) {
        SetStart(Dout, X);
        Dedup(Dout);
        L.push_back(X);
        return true;
    }
    if (Din.size() > 1) {
        const CPointList K{Din[Din.size() - 2], Din.back()};
        if (SegmentHitNearest(K[0], K[1], Dout, B1, X)) {
            CPointList s = TailFrom(upm, Dout, X);
            Dedup(s);
            if (s.size() > 1) {
                SetEnd(Din, X);
                SetStart(s, X);
                Dout = s;
                L.back() = X;
            }
        } else if (FirstHit(B1, B2, K, X)) {
            SetEnd(Din, X);
            SetStart(Dout, X);
            Dedup(Din);
            Dedup(Dout);
            L.back() = X;
        }
    }
    return true;
}

bool EntryFails(const CSeamVertex& v, const CPointList& o) { return v.m_nWidthIn < 0 || v.m_nWidthOut < 0 || o.size() < 3; }
}  // namespace

namespace {
// The rule of the incoming edge, or (outgoing) the same on the sections read
// backwards with the result read forwards again.
bool ExtendEitherEdge(bool outgoing, int kind, int upm, const CSeamVertex& v, const std::vector<CPointList>& P,
                      std::vector<CPointList>& D, const CPointList& m, const CPointList& o, CPointList& L) {
    if (!outgoing) return ExtendIncoming(kind, upm, v, P, D, m, o, L);
    CSeamVertex w = v;
    std::swap(w.m_nWidthIn, w.m_nWidthOut);
    const SectionList rp = ReversedSections(P);
    SectionList rd = ReversedSections(D);
    CPointList rl;
    if (!ExtendIncoming(kind, upm, w, rp, rd, m, o, rl)) return false;
    D = ReversedSections(rd);
    L = ReversedList(rl);
    return true;
}
}  // namespace

namespace {
int ExtendOrIntersect(CGPCurve& c, bool outgoing, int kind, CSeamVertex& v, const std::vector<CPointList>& P,
                      std::vector<CPointList>& D, const CPointList& m, const CPointList& o, CPointList& L) {
    if (!EntryFails(v, o) && ExtendEitherEdge(outgoing, kind, c.StyleUnitsPerMM(), v, P, D, m, o, L)) return 1;
    return c.CornerIntersectV101(v, P, D, m, L);
}
}  // namespace

int CGPCurve::CornerExtendInV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                 const CPointList& o, CPointList& L) {
    return ExtendOrIntersect(*this, false, 4, v, P, D, m, o, L);
}
int CGPCurve::CornerExtendOutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                  const CPointList& o, CPointList& L) {
    return ExtendOrIntersect(*this, true, 4, v, P, D, m, o, L);
}
int CGPCurve::CornerExtendInByV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                   const CPointList& o, CPointList& L) {
    return ExtendOrIntersect(*this, false, 6, v, P, D, m, o, L);
}
int CGPCurve::CornerExtendOutByV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                    const CPointList& o, CPointList& L) {
    return ExtendOrIntersect(*this, true, 6, v, P, D, m, o, L);
}
int CGPCurve::CornerExtendInBluntV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                      const CPointList& o, CPointList& L) {
    return ExtendOrIntersect(*this, false, 8, v, P, D, m, o, L);
}
int CGPCurve::CornerExtendOutBluntV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                       const CPointList& o, CPointList& L) {
    return ExtendOrIntersect(*this, true, 8, v, P, D, m, o, L);
}
