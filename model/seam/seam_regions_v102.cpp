// Paired-region corners of seam versions 102 and 103: a region opened by a
// record of type 15, 17 or 19 and closed by the next paired record gets its
// seam at once, with the neighbouring allowances folded into it (mirrored,
// folded twice, or mirrored with the region seam lengthened or shortened).
#include <cmath>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/seam/section_steps.h"

using namespace seam_steps;

namespace {
CPoint RegionEndExt(const CPointList& l) { return CGPCurve::GetExtensionPointV102(l, false); }
CPoint RegionStartExt(const CPointList& l) { return CGPCurve::GetExtensionPointV102(l, true); }

// The working lists of one region: A arrives, G is the region, B leaves.
struct RegionLists {
    int upm = 100;
    bool shared = false;   // A and B are the same section
    CPointList A, G, B;

    // A ends on the line u-v (v the region's first point).
    bool TrimA(CPoint u, CPoint v) {
        CPoint x;
        if (u == v || A.size() < 2) return false;
        if (Ahead(u, v, A.back(), RegionEndExt(A), x)) {
            SetEnd(A, x);
        } else {
            const CPointList hits = RayHits(u, v, A);
            if (hits.empty()) return false;
            int d = 0;
            x = NearestListPoint(v, hits, d);
            A = HeadAt(upm, A, x);
            if (A.size() < 2) return false;
        }
        if (shared) B = A;
        return true;
    }
    bool TrimB(CPoint u, CPoint v) {
        CPoint x;
        if (u == v || B.size() < 2) return false;
        if (Ahead(u, v, B.front(), RegionStartExt(B), x)) {
            SetStart(B, x);
        } else {
            const CPointList hits = RayHits(u, v, B);
            if (hits.empty()) return false;
            int d = 0;
            x = NearestListPoint(v, hits, d);
            B = TailFrom(upm, B, x);
            if (B.size() < 2) return false;
        }
        if (shared) A = B;
        return true;
    }
};

// The list mirrored about u-v and reversed, starting (arriving side) where
// the list ends, or ending (leaving side) where it starts.
CPointList FoldedArriving(const CPointList& a, CPoint u, CPoint v) {
    CPointList f = ReversedList(MirrorListAbout(a, u, v));
    if (!f.empty()) f.front() = a.back();
    return f;
}
CPointList FoldedLeaving(const CPointList& b, CPoint u, CPoint v) {
    CPointList f = ReversedList(MirrorListAbout(b, u, v));
    if (!f.empty()) f.back() = b.front();
    return f;
}

CPointList JoinedPieces(std::initializer_list<const CPointList*> parts) {
    CPointList out;
    for (const CPointList* p : parts) out.insert(out.end(), p->begin(), p->end());
    RemoveDuplicatePoints(out);
    return out;
}
}  // namespace

int CGPCurve::JoinPiecesV102(CPointList& first, CPointList& second) const {
    if (first.size() < 2 || second.size() < 2) return 0;
    const int upm = StyleUnitsPerMM();
    CPointList F = first, S = second;
    const CPoint a1 = F.back(), a2 = RegionEndExt(F), b1 = S.front(), b2 = RegionStartExt(S);
    CPoint x;
    bool joined = false;
    if (Ahead(a1, a2, b1, b2, x)) {
        SetEnd(F, x);
        SetStart(S, x);
        joined = true;
    } else {
        CPoint z1, z2;
        double d1 = 0, d2 = 0;
        const bool use1 = FirstHit(a1, a2, S, z1) && TailFrom(upm, S, z1).size() >= 2;
        const bool use2 = FirstHit(b1, b2, F, z2) && HeadAt(upm, F, z2).size() >= 2;
        if (use1) d1 = std::hypot(double(z1.x) - a1.x, double(z1.y) - a1.y);
        if (use2) d2 = std::hypot(double(z2.x) - b1.x, double(z2.y) - b1.y);
        if (use2 && (!use1 || d2 <= d1)) {
            SetStart(S, z2);
            F = HeadAt(upm, F, z2);
            SetEnd(F, z2);
            joined = true;
        } else if (use1) {
            SetEnd(F, z1);
            S = TailFrom(upm, S, z1);
            SetStart(S, z1);
            joined = true;
        } else {
            CPointList hits;
            IntersectPolylines(F, S, hits);
            double best = 0;
            bool found = false;
            for (const CPoint& h : hits) {
                const double hl = LengthD(HeadAt(upm, F, h)), tl = LengthD(TailFrom(upm, S, h));
                if (hl > 0 && tl > 0 && hl + tl > best) {
                    best = hl + tl;
                    x = h;
                    found = true;
                }
            }
            if (found) {
                CPointList f = HeadAt(upm, F, x), s = TailFrom(upm, S, x);
                if (f.size() >= 2 && s.size() >= 2) {
                    CPoint mid;
                    MidPoint(f.back(), s.front(), mid);
                    SetEnd(f, mid);
                    SetStart(s, mid);
                    F = f;
                    S = s;
                    joined = true;
                }
            }
        }
    }
    if (!joined) return 0;
    first = F;
    second = S;
    return 1;
}

namespace {
// The three sections of a region; false unless all were found with two points or more.
bool RegionSections(const std::vector<CPointList>& P, const std::vector<CPointList>& D, CPoint pj, CPoint pi,
                    int& in, int& k, int& out) {
    in = k = out = -1;
    for (int s = 0; s < static_cast<int>(P.size()) && (in < 0 || k < 0 || out < 0); ++s) {
        const CPointList& l = P[s];
        if (l.size() < 2) continue;
        if (in < 0 && l.back() == pj) in = s;
        if (k < 0 && l.front() == pj && l.back() == pi) k = s;
        if (out < 0 && l.front() == pi) out = s;
    }
    return in >= 0 && k >= 0 && out >= 0 && D[in].size() >= 2 && D[k].size() >= 2 && D[out].size() >= 2;
}
}  // namespace

int CGPCurve::CornerMirrorRegionV102(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D,
                                     const CPointList& m, const CPointList&, CPointList& L1, CPointList& L2) {
    L1.clear();
    L2.clear();
    const CPoint PJ = J.m_pt, PI = I.m_pt;
    int in, k, out;
    auto build = [&]() -> bool {
        if (J.m_nWidthOut < 0 || I.m_nWidthIn < 0) return false;
        if (!RegionSections(P, D, PJ, PI, in, k, out)) return false;
        RegionLists r{StyleUnitsPerMM(), in == out, D[in], D[k], D[out]};
        CPoint M;
        if (!PointAtDistanceFromPos(P[k], 0, LengthD(P[k]) / 2, &M) || M == PJ) return false;
        if (!r.TrimA(M, PJ)) return false;
        if (M != PI && !r.TrimB(M, PI)) return false;
        CPointList a = FoldedArriving(r.A, M, PJ);
        if (!JoinPiecesV102(a, r.G)) return false;
        CPointList b = FoldedLeaving(r.B, M, PI);
        if (!JoinPiecesV102(r.G, b)) return false;
        D[k] = JoinedPieces({&a, &r.G, &b});
        D[in] = r.A;
        D[out] = r.B;
        L1 = {a.front(), a.back()};
        L2 = {b.front(), b.back()};
        return true;
    };
    if (build()) return 1;
    CornerIntersectV102(J, P, D, m, L1);
    CornerIntersectV102(I, P, D, m, L2);
    return 1;
}

int CGPCurve::CornerFoldRegionV102(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D,
                                   const CPointList& m, const CPointList&, CPointList& L1, CPointList& L2) {
    L1.clear();
    L2.clear();
    const CPoint PJ = J.m_pt, PI = I.m_pt;
    int in, k, out;
    auto build = [&]() -> bool {
        if (J.m_nWidthOut < 0 || I.m_nWidthIn < 0 || (J.m_nWidthOut == 0 && I.m_nWidthIn == 0)) return false;
        if (!RegionSections(P, D, PJ, PI, in, k, out)) return false;
        int fJ = std::abs(J.m_nExtend), fI = std::abs(I.m_nExtend);
        if (fJ >= J.m_nWidthOut) fJ = RoundToInt(J.m_nWidthOut / 2.0);
        if (fI >= I.m_nWidthIn) fI = RoundToInt(I.m_nWidthIn / 2.0);
        J.m_nExtend = fJ;
        I.m_nExtend = fI;
        CPointList N;
        OffsetPolylineTaperedV102(P[k], fJ, fI, 1, N);
        if (PJ == PI || N.size() < 2) return false;
        RegionLists r{StyleUnitsPerMM(), in == out, D[in], D[k], D[out]};
        if (!r.TrimA(PI, PJ) || !r.TrimB(PJ, PI)) return false;
        CPointList a1 = FoldedArriving(r.A, PJ, PI), b1 = FoldedLeaving(r.B, PJ, PI);
        if (!JoinPiecesV102(a1, N) || !JoinPiecesV102(N, b1)) return false;
        const CPoint n0 = N.front(), n1 = N.back();
        if (n0 == n1) return false;
        CPointList a2 = FoldedArriving(a1, n0, n1), b2 = FoldedLeaving(b1, n0, n1);
        if (!JoinPiecesV102(a2, r.G) || !JoinPiecesV102(r.G, b2)) return false;
        D[k] = JoinedPieces({&a1, &a2, &r.G, &b2, &b1});
        D[in] = r.A;
        D[out] = r.B;
        L1 = {a1.front(), a1.back(), a2.front(), a2.back()};
        L2 = {b2.front(), b2.back(), b1.front(), b1.back()};
        Dedup(L1);
        Dedup(L2);
        return true;
    };
    if (build()) return 1;
    CornerIntersectV102(J, P, D, m, L1);
    CornerIntersectV102(I, P, D, m, L2);
    return 1;
}

int CGPCurve::CornerExtendRegionV102(CSeamVertex& J, CSeamVertex& I, const Sections& P, Sections& D,
                                     const CPointList& m, const CPointList&, CPointList& L1, CPointList& L2) {
    L1.clear();
    L2.clear();
    const CPoint PJ = J.m_pt, PI = I.m_pt;
    const int upm = StyleUnitsPerMM();
    int in, k, out;
    auto build = [&]() -> bool {
        if (J.m_nWidthOut < 0 || I.m_nWidthIn < 0 || (J.m_nWidthOut == 0 && I.m_nWidthIn == 0)) return false;
        if (!RegionSections(P, D, PJ, PI, in, k, out)) return false;
        const CPoint c0 = P[k].front(), c1 = P[k].back();
        if (c0 == c1) return false;
        RegionLists r{upm, in == out, D[in], D[k], D[out]};
        if (!r.TrimA(c1, c0) || !r.TrimB(c0, c1)) return false;
        CPointList a = FoldedArriving(r.A, c0, c1), b = FoldedLeaving(r.B, c0, c1);
        if (!JoinPiecesV102(a, r.G) || !JoinPiecesV102(r.G, b)) return false;
        CPointList& G = r.G;
        const int eJ = J.m_nExtend, eI = I.m_nExtend;
        if (eJ < 0) {
            CPoint x;
            if (!PointAtDistanceFromPos(G, 0, std::abs(eJ), &x)) return false;
            G = TailFrom(upm, G, x);
            if (G.size() < 2) return false;
        } else if (eJ > 0) {
            G.insert(G.begin(), StepToward(G.front(), RegionStartExt(G), eJ));
        }
        if (eJ != 0) {
            ScaleRotatePointList(a.front(), a.back(), G.front(), a, a);
            SetEnd(a, G.front());
        }
        if (eI < 0) {
            CPoint x;
            if (!PointAtDistanceFromPos(G, static_cast<int>(G.size()) - 1, -std::abs(eI), &x)) return false;
            G = HeadAt(upm, G, x);
            if (G.size() < 2) return false;
        } else if (eI > 0) {
            G.push_back(StepToward(G.back(), RegionEndExt(G), eI));
        }
        if (eI != 0) {
            ScaleRotatePointList(b.back(), b.front(), G.back(), b, b);
            SetStart(b, G.back());
        }
        D[k] = JoinedPieces({&a, &G, &b});
        D[in] = r.A;
        D[out] = r.B;
        L1 = {a.front(), a.back()};
        L2 = {b.front(), b.back()};
        return true;
    };
    if (build()) return 1;
    CornerIntersectV102(J, P, D, m, L1);
    CornerIntersectV102(I, P, D, m, L2);
    return 1;
}
