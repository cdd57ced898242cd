// Corner rules of seam version 101 that end one seam square to its edge on
// the edge's extension (types 4 to 9): to the other seam, by the extension
// length, and the blunt form; each with its mirror image on the outgoing edge.
#include <cmath>

#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/polyline_intersections.h"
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

CPoint SquareEndOut(CPointList& dout, CPoint q, CPoint t) {
    const CPoint b1 = dout.front(), b2 = ExtAtStart(dout);
    CPoint f;
    FootOnLineThrough(t.x, t.y, b1, b2, f);
    const double r = GetSegmentRatio(f, b1, b2);
    if (r >= 1) {
        dout.insert(dout.begin(), f);
    } else if (r >= 0) {
        dout.front() = f;
    } else {
        f = CPoint(b1.x + t.x - q.x, b1.y + t.y - q.y);
        dout.insert(dout.begin(), f);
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

bool EntryFails(const CSeamVertex& v, const CPointList& o) { return v.m_nWidthIn < 0 || v.m_nWidthOut < 0 || o.size() < 3; }
}  // namespace

int CGPCurve::CornerExtendInV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                 const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (EntryFails(v, o)) return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt, Pin = ExtAtEnd(P[in]);
    CPoint C;
    if (Ahead(Q, Pin, D[out].front(), ExtAtStart(D[out]), C)) {
        if (!ExtensionPasses(Q, C, m, o)) return fallback();
        const CPoint F = SquareEndIn(D[in], Q, C);
        D[out].insert(D[out].begin(), C);
        Dedup(D[in]);
        Dedup(D[out]);
        L = {F, C};
        return 1;
    }
    if (!FirstHit(Q, Pin, D[out], C)) return fallback();
    const CPoint F = SquareEndIn(D[in], Q, C);
    L = {F, C};
    D[out] = Tail(upm, D[out], C);
    if (!D[out].empty()) SetStart(D[out], C);
    Dedup(D[in]);
    Dedup(D[out]);
    return 1;
}

int CGPCurve::CornerExtendOutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                  const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (EntryFails(v, o)) return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt, Pout = ExtAtStart(P[out]);
    CPoint C;
    if (Ahead(Q, Pout, D[in].back(), ExtAtEnd(D[in]), C)) {
        if (!ExtensionPasses(Q, C, m, o)) return fallback();
        const CPoint F = SquareEndOut(D[out], Q, C);
        D[in].push_back(C);
        Dedup(D[in]);
        Dedup(D[out]);
        L = {C, F};
        return 1;
    }
    if (!FirstHit(Q, Pout, D[in], C)) return fallback();
    const CPoint F = SquareEndOut(D[out], Q, C);
    L = {C, F};
    D[in] = Head(upm, D[in], C);
    if (!D[in].empty()) SetEnd(D[in], C);
    Dedup(D[in]);
    Dedup(D[out]);
    return 1;
}

int CGPCurve::CornerExtendInByV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                   const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (EntryFails(v, o)) return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt;
    const int e = std::abs(v.m_nExtend);
    const CPoint E = e > 0 ? Toward(Q, ExtAtEnd(P[in]), e) : Q;
    if (E != Q && !ExtensionPasses(Q, E, m, o)) return fallback();
    CPointList& Din = D[in];
    CPointList& Dout = D[out];
    const CPoint F = SquareEndIn(Din, Q, E);
    Din.push_back(E);
    Dedup(Din);
    L = {F, E};
    const CPoint B1 = Dout.front(), B2 = ExtAtStart(Dout);
    CPoint X;
    if (E != Q && SegmentHitNearest(Q, E, Dout, Q, X)) {
        CPointList s = Tail(upm, Dout, X);
        Dedup(s);
        if (s.size() > 1) {
            Dout = s;
            L.push_back(X);
            return 1;
        }
    }
    if (E != Q && FirstHit(B1, B2, CPointList{Q, E}, X)) {
        SetStart(Dout, X);
        Dedup(Dout);
        L.push_back(X);
        return 1;
    }
    if (Din.size() > 1) {
        const CPointList K{Din[Din.size() - 2], Din.back()};
        if (SegmentHitNearest(K[0], K[1], Dout, B1, X)) {
            CPointList s = Tail(upm, Dout, X);
            Dedup(s);
            if (s.size() > 1) {
                SetEnd(Din, X);
                SetStart(s, X);
                Dout = s;
                L.back() = X;
                return 1;
            }
        } else if (FirstHit(B1, B2, K, X)) {
            SetEnd(Din, X);
            SetStart(Dout, X);
            Dedup(Din);
            Dedup(Dout);
            L.back() = X;
        }
    }
    return 1;
}

int CGPCurve::CornerExtendOutByV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                    const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (EntryFails(v, o)) return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt;
    const int e = std::abs(v.m_nExtend);
    const CPoint E = e > 0 ? Toward(Q, ExtAtStart(P[out]), e) : Q;
    if (E != Q && !ExtensionPasses(Q, E, m, o)) return fallback();
    CPointList& Din = D[in];
    CPointList& Dout = D[out];
    const CPoint F = SquareEndOut(Dout, Q, E);
    Dout.insert(Dout.begin(), E);
    Dedup(Dout);
    L = {E, F};
    const CPoint A1 = Din.back(), A2 = ExtAtEnd(Din);
    CPoint X;
    if (E != Q && SegmentHitNearest(Q, E, Din, Q, X)) {
        CPointList s = Head(upm, Din, X);
        Dedup(s);
        if (s.size() > 1) {
            Din = s;
            L.insert(L.begin(), X);
            return 1;
        }
    }
    if (E != Q && FirstHit(A1, A2, CPointList{Q, E}, X)) {
        SetEnd(Din, X);
        Dedup(Din);
        L.insert(L.begin(), X);
        return 1;
    }
    if (Dout.size() > 1) {
        const CPointList K{Dout[0], Dout[1]};
        if (SegmentHitNearest(K[0], K[1], Din, A1, X)) {
            CPointList s = Head(upm, Din, X);
            Dedup(s);
            if (s.size() > 1) {
                SetStart(Dout, X);
                SetEnd(s, X);
                Din = s;
                L.front() = X;
                return 1;
            }
        } else if (FirstHit(A1, A2, K, X)) {
            SetStart(Dout, X);
            SetEnd(Din, X);
            Dedup(Din);
            Dedup(Dout);
            L.front() = X;
        }
    }
    return 1;
}

int CGPCurve::CornerExtendInBluntV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                      const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (EntryFails(v, o)) return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt;
    const int e = std::abs(v.m_nExtend);
    const CPoint E = e > 0 ? Toward(Q, ExtAtEnd(P[in]), e) : Q;
    if (E != Q && !ExtensionPasses(Q, E, m, o)) return fallback();
    const CPoint F = SquareEndIn(D[in], Q, E);
    D[in].push_back(E);
    Dedup(D[in]);
    L = {F, E};
    CPoint X;
    if (E != Q && SegmentHitNearest(Q, E, D[out], Q, X)) {
        D[out] = Tail(upm, D[out], X);
        if (!D[out].empty()) SetStart(D[out], X);
    }
    if (!D[out].empty()) L.push_back(D[out].front());
    return 1;
}

int CGPCurve::CornerExtendOutBluntV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                       const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (EntryFails(v, o)) return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt;
    const int e = std::abs(v.m_nExtend);
    const CPoint E = e > 0 ? Toward(Q, ExtAtStart(P[out]), e) : Q;
    if (E != Q && !ExtensionPasses(Q, E, m, o)) return fallback();
    const CPoint F = SquareEndOut(D[out], Q, E);
    D[out].insert(D[out].begin(), E);
    Dedup(D[out]);
    L = {E, F};
    CPoint X;
    if (E != Q && SegmentHitNearest(Q, E, D[in], Q, X)) {
        D[in] = Head(upm, D[in], X);
        if (!D[in].empty()) SetEnd(D[in], X);
    }
    if (!D[in].empty()) L.insert(L.begin(), D[in].back());
    return 1;
}
