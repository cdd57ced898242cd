// Corner rules of seam version 101 that close a corner by crossing lines:
// the intersecting corner (type 1 and every rule's fallback), the straight
// corner (10), the cross cut (11), the bisector cut (12, with its version-103
// form) and the pointed corner (13).
#include <algorithm>
#include <cmath>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "model/curves/pattern_curve.h"
#include "model/seam/section_steps.h"

using namespace seam_steps;

namespace {
CPoint EndExt(const CPointList& l) { return CGPCurve::GetExtensionPointV101(l, false); }
CPoint StartExt(const CPointList& l) { return CGPCurve::GetExtensionPointV101(l, true); }

// Crossings of the segment a-b with the list, dropping from the front those
// within limit of a.
CPointList FarCrossings(CPoint a, CPoint b, const CPointList& list, int limit) {
    CPointList hits;
    if (a != b && list.size() >= 2) IntersectSegmentPolyline(a, b, list, hits);
    while (!hits.empty() && Distance(hits.front(), a) <= limit) hits.erase(hits.begin());
    return hits;
}

// Crossings of the segment a-b with the outline, without one within tol of
// a and then one within tol of b.
bool SegmentClearOfOutline(CPoint a, CPoint b, const CPointList& outline, double tol) {
    CPointList hits;
    if (a != b && outline.size() >= 2) IntersectSegmentPolyline(a, b, outline, hits);
    for (CPoint end : {a, b}) {
        if (hits.empty()) break;
        int d = 0;
        const CPoint n = NearestListPoint(end, hits, d);
        if (d < tol) hits.erase(std::find(hits.begin(), hits.end(), n));
    }
    return hits.empty();
}

CPoint TurnedAbout(CPoint p, CPoint about, double sinA, double cosA) {
    RotatePoint(p, about.x, about.y, sinA, cosA);
    return p;
}

double Share(const CPointList& part, const CPointList& whole) {
    const int len = PolylineLength(whole);
    return len > 0 ? double(PolylineLength(part)) / len : 0.0;
}
}  // namespace

int CGPCurve::CornerIntersectV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m, CPointList& L) {
    const int upm = StyleUnitsPerMM();
    const double tol = upm * 0.05;
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return 0;
    const CPoint Q = v.m_pt;
    const CPoint A1 = D[in].back(), A2 = EndExt(D[in]), B1 = D[out].front(), B2 = StartExt(D[out]);
    CPoint X;
    const bool mitre = IntersectLinesByPoints(A1, A2, B1, B2, X) == 1 && GetSegmentRatio(X, A1, A2) >= 0 &&
                       GetSegmentRatio(X, B1, B2) >= 0;
    if (mitre) {
        const int M = std::abs(v.m_nWidthIn) + std::abs(v.m_nWidthOut);
        if (FarCrossings(A1, X, m, M).empty() && FarCrossings(B1, X, m, M).empty()) {
            const double limit = (std::abs(v.m_nWidthIn) + std::abs(v.m_nWidthOut)) * 4.0;
            if (limit > 0 && Distance(Q, X) > limit) {
                // A mitre that runs away becomes a cut across the bisector.
                v.m_nType = 12;
                v.m_nExtend = std::max(std::abs(v.m_nWidthIn), std::abs(v.m_nWidthOut));
                const CPoint d = StepToward(Q, X, v.m_nExtend);
                CPoint f1, f2;
                FootOnLineThrough(d.x, d.y, A1, X, f1);
                FootOnLineThrough(d.x, d.y, B1, X, f2);
                SetEnd(D[in], f1);
                SetStart(D[out], f2);
                L = {f1, f2};
                return 1;
            }
            SetEnd(D[in], X);
            SetStart(D[out], X);
            L = {X};
            return 1;
        }
    }
    CPointList& Din = D[in];
    CPointList& Dout = D[out];
    // Candidate A: the incoming offset reaches the outgoing one; B the other way; C: they cross.
    CPoint Pa, Pb, Pc;
    double scoreA = 0, scoreB = 0, scoreC = 0;
    if (FirstHit(A1, A2, Dout, Pa) && SegmentClearOfOutline(A1, Pa, m, tol)) {
        CPointList t = TailFrom(upm, Dout, Pa);
        Dedup(t);
        if (t.size() > 1) scoreA = Share(TailFrom(upm, Dout, Pa), Dout);
    }
    if (FirstHit(B1, B2, Din, Pb) && SegmentClearOfOutline(B1, Pb, m, tol)) {
        CPointList h = HeadAt(upm, Din, Pb);
        Dedup(h);
        if (h.size() > 1) scoreB = Share(HeadAt(upm, Din, Pb), Din);
    }
    if (ShortestCrossing(Din, Dout, [&](CPoint x) { return LengthD(TailFrom(upm, Din, x)); }, Pc))
        scoreC = std::min(Share(HeadAt(upm, Din, Pc), Din), Share(TailFrom(upm, Dout, Pc), Dout));
    if (scoreC > 0 && scoreC > std::max(scoreB, scoreA)) {
        CPointList h = HeadAt(upm, Din, Pc), t = TailFrom(upm, Dout, Pc);
        Dedup(h);
        Dedup(t);
        if (h.size() > 1 && t.size() > 1) {
            SetEnd(h, Pc);
            SetStart(t, Pc);
            Din = h;
            Dout = t;
            L = {Pc};
            return 1;
        }
        return 0;
    }
    if (scoreB > 0 && scoreB > std::max(scoreC, scoreA)) {
        CPointList h = HeadAt(upm, Din, Pb);
        Dedup(h);
        if (!h.empty()) SetEnd(h, Pb);
        Din = h;
        SetStart(Dout, Pb);
        L = {Pb};
        return 1;
    }
    if (scoreA > 0 && scoreA > std::max(scoreC, scoreB)) {
        CPointList t = TailFrom(upm, Dout, Pa);
        if (!t.empty()) SetStart(t, Pa);
        Dout = t;
        SetEnd(Din, Pa);
        L = {Pa};
        return 1;
    }
    return 0;
}

int CGPCurve::CornerStraightV101(CSeamVertex& v, const Sections& P, Sections& D, CPointList& L) {
    if (v.m_nWidthIn < 0 || v.m_nWidthOut < 0) {
        CPointList joined;
        for (const CPointList& s : P) joined.insert(joined.end(), s.begin(), s.end());
        RemoveDuplicatePointsClosed(joined);
        if (joined.size() > 2 && joined.back() != joined.front()) joined.push_back(joined.front());
        return CornerIntersectV101(v, P, D, joined, L);
    }
    const int upm = StyleUnitsPerMM();
    L.clear();
    int in, out;
    FindInOut(P, v.m_pt, in, out);
    const CPoint Q = v.m_pt;
    const bool haveIn = in >= 0 && D[in].size() > 1, haveOut = out >= 0 && D[out].size() > 1;
    if (haveIn) {
        const CPointList& s = P[in];
        const CPoint R = TurnedAbout(s[s.size() - 2], Q, 1, 0);
        CPoint X;
        if (FirstHit(Q, R, D[in], X)) {
            CPointList h = HeadAt(upm, D[in], X);
            Dedup(h);
            if (h.size() > 1) {
                SetEnd(h, X);
                D[in] = h;
            }
        } else if (Ahead(Q, R, D[in].back(), EndExt(D[in]), X)) {
            SetEnd(D[in], X);
        }
    }
    if (haveOut) {
        const CPoint R = TurnedAbout(P[out][1], Q, -1, 0);
        CPoint X;
        if (FirstHit(Q, R, D[out], X)) {
            CPointList t = TailFrom(upm, D[out], X);
            Dedup(t);
            if (t.size() > 1) {
                SetStart(t, X);
                D[out] = t;
            }
        } else if (Ahead(Q, R, D[out].front(), StartExt(D[out]), X)) {
            SetStart(D[out], X);
        }
    }
    if (haveIn && haveOut && D[in].size() > 1 && D[out].size() > 1) {
        CPoint X;
        const CPointList& Din = D[in];
        if (ShortestCrossing(Din, D[out], [&](CPoint x) { return LengthD(TailFrom(upm, Din, x)); }, X)) {
            CPointList h = HeadAt(upm, D[in], X), t = TailFrom(upm, D[out], X);
            CPointList loopIn = TailFrom(upm, D[in], X), loopOut = HeadAt(upm, D[out], X);
            Dedup(h), Dedup(t), Dedup(loopIn), Dedup(loopOut);
            CPointList kept = h, loop = loopIn;
            kept.insert(kept.end(), t.begin(), t.end());
            loop.insert(loop.end(), loopOut.begin(), loopOut.end());
            if (h.size() > 1 && t.size() > 1 && PolygonArea(loop) < PolygonArea(kept)) {
                SetEnd(h, X);
                SetStart(t, X);
                D[in] = h;
                D[out] = t;
            }
        }
    }
    if (in >= 0 && !D[in].empty()) L.push_back(D[in].back());
    if (out >= 0 && !D[out].empty()) L.push_back(D[out].front());
    Dedup(L);
    return 1;
}

int CGPCurve::CornerCrossCutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                 const CPointList& o, CPointList& L) {
    if (v.m_nWidthIn < 0 || v.m_nWidthOut < 0 || o.size() < 3) return CornerIntersectV101(v, P, D, m, L);
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return CornerIntersectV101(v, P, D, m, L);
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt;
    CPointList O2 = D[in], O3 = D[out];
    const CPoint Pout = StartExt(P[out]), Pin = EndExt(P[in]);
    CPoint X;
    if (Ahead(Q, Pout, O2.back(), EndExt(O2), X)) {
        O2.push_back(X);
    } else if (FirstHit(Q, Pout, O2, X)) {
        O2 = HeadAt(upm, O2, X);
        if (!O2.empty()) SetEnd(O2, X);
    } else {
        return CornerIntersectV101(v, P, D, m, L);
    }
    if (Ahead(Q, Pin, O3.front(), StartExt(O3), X)) {
        O3.insert(O3.begin(), X);
    } else if (FirstHit(Q, Pin, O3, X)) {
        O3 = TailFrom(upm, O3, X);
        if (!O3.empty()) SetStart(O3, X);
    } else {
        return CornerIntersectV101(v, P, D, m, L);
    }
    Dedup(O2);
    Dedup(O3);
    if (O2.empty() || O3.empty()) return CornerIntersectV101(v, P, D, m, L);
    D[in] = O2;
    D[out] = O3;
    L = {O2.back(), O3.front()};
    return 1;
}

int CGPCurve::CornerBisectorCutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                    const CPointList& o, CPointList& L) {
    return CornerBisectorCutShared(false, v, P, D, m, o, L);
}

int CGPCurve::CornerBisectorCutV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                    const CPointList& o, CPointList& L) {
    return CornerBisectorCutShared(true, v, P, D, m, o, L);
}

int CGPCurve::CornerBisectorCutShared(bool v103, CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                      const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (v.m_nWidthIn < 0 || v.m_nWidthOut < 0 || o.size() <= 2) return fallback();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt;
    const double e = std::abs(v.m_nExtend);
    CPointList O3 = D[in], O2 = D[out];
    const CPoint p = P[in][P[in].size() - 2], r = P[out][1];
    const double F = AngleBetweenLines(Q, r, Q, p);
    const CPoint H = TurnedAbout(r, Q, std::sin(F / 2), std::cos(F / 2));
    CPoint d = Q;
    if (e > 0) {
        const CPoint t = StepToward(Q, H, e);
        d = CPoint(2 * Q.x - t.x, 2 * Q.y - t.y);
    }
    const CPoint h90 = TurnedAbout(H, Q, 1, 0);
    const CPoint c1(h90.x + d.x - Q.x, h90.y + d.y - Q.y);
    const CPoint c2(2 * d.x - c1.x, 2 * d.y - c1.y);
    CPointList extIn, extOut;
    CPoint X;
    const CPoint b = O3.back();
    if (Ahead(d, c1, b, EndExt(O3), X)) {
        SetEnd(O3, X);
        extIn = {b, X};
        Dedup(extIn);
    } else if (FirstHit(d, c1, O3, X)) {
        O3 = HeadAt(upm, O3, X);
        Dedup(O3);
        if (O3.size() > 1) SetEnd(O3, X);
    } else {
        return fallback();
    }
    const CPoint pf = O2.front();
    if (Ahead(d, c2, pf, StartExt(O2), X)) {
        SetStart(O2, X);
        extOut = {pf, X};
        Dedup(extOut);
    } else if (FirstHit(d, c2, O2, X)) {
        O2 = TailFrom(upm, O2, X);
        Dedup(O2);
        if (O2.size() > 1) SetStart(O2, X);
    } else {
        return fallback();
    }
    const CPointList o3 = O3;
    if (ShortestCrossing(O3, O2, [&](CPoint x) { return LengthD(TailFrom(upm, o3, x)); }, X)) {
        O3 = HeadAt(upm, O3, X);
        O2 = TailFrom(upm, O2, X);
        Dedup(O3);
        Dedup(O2);
        if (O3.size() <= 1 || O2.size() <= 1) return fallback();
        SetEnd(O3, X);
        SetStart(O2, X);
    }
    if (O3.size() < 2 || O2.size() < 2) return fallback();
    if (v103) {
        if ((extIn.size() >= 2 && Crosses(extIn, m)) || (extOut.size() >= 2 && Crosses(extOut, m))) return fallback();
    } else if (Crosses(O3, m) || Crosses(O2, m)) {
        return fallback();
    }
    D[in] = O3;
    D[out] = O2;
    L.push_back(D[in].back());
    L.push_back(D[out].front());
    return 1;
}

int CGPCurve::CornerPointedV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (v.m_nWidthIn < 0 || v.m_nWidthOut < 0 || o.size() < 3) return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    const int upm = StyleUnitsPerMM();
    const CPoint Q = v.m_pt;
    const double e = std::abs(v.m_nExtend);
    const CPoint p = P[in][P[in].size() - 2], r = P[out][1];
    const CPoint A1 = D[in].back(), A2 = EndExt(D[in]), B1 = D[out].front(), B2 = StartExt(D[out]);
    CPoint M;
    if (IntersectLinesByPoints(MirrorPointAbout(A1, Q, p), MirrorPointAbout(A2, Q, p), MirrorPointAbout(B1, Q, r),
                               MirrorPointAbout(B2, Q, r), M) != 1 ||
        M == Q)
        return fallback();
    CPoint d = Q;
    if (e > 0) {
        const CPoint t = StepToward(Q, M, e);
        d = CPoint(2 * Q.x - t.x, 2 * Q.y - t.y);
    }
    const CPoint mp = MirrorPointAbout(M, Q, p), mr = MirrorPointAbout(M, Q, r);
    const CPoint m1(mp.x + d.x - Q.x, mp.y + d.y - Q.y), m2(mr.x + d.x - Q.x, mr.y + d.y - Q.y);
    CPointList O2 = D[in], O3 = D[out];
    CPoint X;
    if (Ahead(d, m1, A1, A2, X)) {
        SetEnd(O2, X);
    } else if (FirstHit(d, m1, O2, X)) {
        O2 = HeadAt(upm, O2, X);
        if (O2.size() > 1) SetEnd(O2, X);
    } else {
        return fallback();
    }
    if (Ahead(d, m2, B1, B2, X)) {
        SetStart(O3, X);
    } else if (FirstHit(d, m2, O3, X)) {
        O3 = TailFrom(upm, O3, X);
        if (O3.size() > 1) SetStart(O3, X);
    } else {
        return fallback();
    }
    if (O2.empty() || O3.empty()) return fallback();
    // Nearly parallel cut lines at an almost straight corner would throw the
    // tip's sides far away: such a corner is built as an intersecting one.
    const double reach = 8.0 * (std::abs(v.m_nWidthIn) + std::abs(v.m_nWidthOut)) + e;
    if (Distance(O2.back(), Q) > reach || Distance(O3.front(), Q) > reach) return fallback();
    L = {O2.back(), d, O3.front()};
    O2.push_back(d);
    O3.insert(O3.begin(), d);
    D[in] = O2;
    D[out] = O3;
    return 1;
}
