// Mirrored corner rules (types 2 and 3) of seam versions 101 to 103: the seam
// of one edge runs past the corner and is closed by the mirror image, about
// that edge's line, of the other edge's seam next to the corner. The
// outgoing form is the incoming one on the reversed sections.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/seam/section_steps.h"

using namespace seam_steps;

namespace {
CPoint AfterEnd(const CPointList& l) { return CGPCurve::GetExtensionPointV101(l, false); }
CPoint BeforeStart(const CPointList& l) { return CGPCurve::GetExtensionPointV101(l, true); }

CPoint MirrorMid(CPoint a, CPoint b) {
    CPoint m;
    MidPoint(a, b, m);
    return m;
}

// The incoming mirrored corner on sections whose incoming index is in and
// outgoing index out. backwards: the sections were reversed for the
// outgoing form (turns and the raw polygon part follow the original sense).
struct MirrorInCorner {
    int upm;
    bool v103;
    bool backwards;
    CPoint Q;
    int wIn, wOut;
    const std::vector<CPointList>& P;
    std::vector<CPointList>& D;
    const CPointList& m;
    const CPointList& o;
    CPointList& L;
    int in, out;
    CPoint Pin;

    CPoint M(CPoint p) const { return MirrorPointAbout(p, Q, Pin); }
    CPointList M(const CPointList& l) const { return MirrorListAbout(l, Q, Pin); }

    bool Stage1() {
        CPointList O2 = D[out];
        CPointList M3 = M(D[in]);
        const CPoint m1 = M3.back(), m2 = AfterEnd(M3);
        CPoint X;
        bool met = false;
        if (!FirstHit(m1, m2, O2, X)) {
            const CPointList m3 = M3;
            if (ShortestCrossing(M3, O2, [&](CPoint x) { return LengthD(TailFrom(upm, m3, x)); }, X)) {
                M3 = HeadAt(upm, M3, X);
                O2 = HeadAt(upm, O2, X);
                if (M3.size() > 1 && O2.size() > 1) {
                    const CPoint Z = MirrorMid(M3.back(), O2.back());
                    SetEnd(M3, Z);
                    SetEnd(O2, Z);
                    met = true;
                }
            }
        } else {
            O2 = HeadAt(upm, O2, X);
            Dedup(O2);
            if (O2.size() > 1) {
                SetEnd(O2, X);
                met = true;
            }
        }
        if (!met) return false;
        O2 = ReversedList(O2);
        M3.insert(M3.end(), O2.begin(), O2.end());
        if (v103) L.push_back(O2.front());
        else L.insert(L.end(), O2.begin(), O2.end());
        Dedup(M3);
        M3 = M(M3);
        L = M(L);
        O2 = D[out];
        const CPoint B1 = O2.front(), B2 = BeforeStart(O2);
        bool ok = false;
        if (Ahead(Q, Pin, B1, B2, X)) {
            SetEnd(M3, X);
            SetStart(O2, X);
            Dedup(M3);
            Dedup(O2);
            if (v103) L.push_back(X);
            else SetEnd(L, X);
            Dedup(L);
            ok = true;
        } else if (FirstHit(Q, Pin, O2, X)) {
            bool toCrossing = false;
            if (wIn > 0 && wOut > 0) {
                if (v103) {
                    const CPoint probe(RoundToInt(X.x + 0.99 * (double(X.x) - Q.x)), RoundToInt(X.y + 0.99 * (double(X.y) - Q.y)));
                    toCrossing = Crosses(CPointList{probe, X}, P[out]);
                } else {
                    toCrossing = Crosses(CPointList{Q, X}, P[out]);
                }
            }
            if (!toCrossing) {
                O2 = TailFrom(upm, O2, X);
                Dedup(O2);
                CPoint Y;
                if (FirstHit(Q, Pin, M3, Y)) {
                    M3 = HeadAt(upm, M3, Y);
                    Dedup(M3);
                    if (!v103) L = HeadAt(upm, L, Y);
                    if (M3.size() > 1 && O2.size() > 1) {
                        const CPoint Z = MirrorMid(M3.back(), O2.front());
                        SetEnd(M3, Z);
                        SetStart(O2, Z);
                        if (v103) L.push_back(Z);
                        else if (!L.empty()) SetEnd(L, Z);
                        ok = true;
                    }
                }
            }
        }
        if (!ok) {
            const CPointList o2 = O2;
            if (ShortestCrossing(M3, O2, [&](CPoint x) { return LengthD(HeadAt(upm, o2, x)); }, X)) {
                M3 = HeadAt(upm, M3, X);
                O2 = TailFrom(upm, O2, X);
                Dedup(M3);
                Dedup(O2);
                if (v103) {
                    L.push_back(X);
                } else {
                    L = HeadAt(upm, L, X);
                    Dedup(L);
                }
                ok = true;
            }
        }
        if (!ok || M3.size() <= 1 || O2.size() <= 1) return false;
        D[in] = M3;
        D[out] = O2;
        return true;
    }

    bool Stage2() {
        L.clear();
        CPoint P4;
        if (!FirstHit(Q, Pin, o, P4)) return false;
        CPointList outlineHits = RayHits(Q, Pin, m);
        std::erase(outlineHits, Q);
        if (!outlineHits.empty()) {
            int d = 0;
            NearestListPoint(Q, outlineHits, d);
            if (d < Distance(Q, P4)) return false;
        }
        CPoint R = Pin;
        RotatePoint(R, Q.x, Q.y, backwards ? -1 : 1, 0);
        const CPointList across = RayHits(Q, R, o);
        if (across.empty()) return false;
        CPoint far = across.front();
        double best = std::hypot(double(far.x) - Q.x, double(far.y) - Q.y);
        for (const CPoint& h : across) {
            const double d = std::hypot(double(h.x) - Q.x, double(h.y) - Q.y);
            if (d > best) {
                best = d;
                far = h;
            }
        }
        if (far == P4) return false;
        CPointList G;
        if (backwards) {
            if (!GetClosedOutlinePart(upm, o, far, P4, G)) return false;
            G = ReversedList(G);
        } else if (!GetClosedOutlinePart(upm, o, P4, far, G)) {
            return false;
        }
        Dedup(G);
        if (G.size() <= 1) return false;
        CPointList Bm = M(D[in]);
        const CPoint m1 = Bm.back(), m2 = AfterEnd(Bm);
        CPointList crossings;
        CPoint X;
        if (IntersectPolylines(Bm, G, crossings) > 0) {
            int d = 0;
            X = NearestListPoint(m1, crossings, d);
            G = HeadAt(upm, G, X);
            Bm = HeadAt(upm, Bm, X);
            if (G.empty() || Bm.empty()) return false;
            SetEnd(G, X);
            SetEnd(Bm, X);
        } else if (FirstHit(m1, m2, G, X)) {
            G = HeadAt(upm, G, X);
            if (G.empty()) return false;
            SetEnd(G, X);
        } else {
            return false;
        }
        G = ReversedList(G);
        Bm.insert(Bm.end(), G.begin(), G.end());
        Dedup(Bm);
        Bm = M(Bm);
        D[in] = Bm;
        L.insert(L.end(), Bm.begin(), Bm.end());
        if (FirstHit(Q, Pin, D[out], X)) {
            D[out] = TailFrom(upm, D[out], X);
            if (!D[out].empty()) SetStart(D[out], X);
        }
        if (FirstHit(Q, Pin, L, X)) {
            L = TailFrom(upm, L, X);
            if (!L.empty()) SetStart(L, X);
        }
        return true;
    }

    // Stage 3 and 4 start alike: the outgoing copy begins on the edge line.
    bool OutgoingOnEdge(CPointList& O2) const {
        O2 = D[out];
        CPoint X;
        if (Ahead(Q, Pin, O2.front(), BeforeStart(O2), X)) {
            SetStart(O2, X);
            return true;
        }
        if (!FirstHit(Q, Pin, O2, X)) return false;
        O2 = TailFrom(upm, O2, X);
        Dedup(O2);
        if (O2.size() > 1) SetStart(O2, X);
        return !O2.empty();
    }

    bool Stage3() {
        L.clear();
        CPointList O2;
        if (!OutgoingOnEdge(O2)) return false;
        const CPoint m1 = M(D[in].back()), m2 = M(AfterEnd(D[in]));
        CPoint Y;
        if (!Ahead(m1, m2, O2.back(), AfterEnd(O2), Y)) return false;
        CPointList T = O2;
        SetEnd(T, Y);
        T = ReversedList(M(T));
        L.insert(L.end(), T.begin(), T.end());
        T.insert(T.begin(), D[in].begin(), D[in].end());
        Dedup(T);
        if (T.size() <= 1 || O2.size() <= 1) return false;
        const CPoint Z = MirrorMid(T.back(), O2.front());
        SetEnd(T, Z);
        SetStart(O2, Z);
        SetEnd(L, Z);
        Dedup(T);
        Dedup(O2);
        D[in] = T;
        D[out] = O2;
        return true;
    }

    bool Stage4() {
        L.clear();
        CPointList O2;
        if (!OutgoingOnEdge(O2) || O2.size() < 2) return false;
        const CPoint p = O2.front(), d = M(O2[1]);
        CPoint Y;
        if (!Ahead(p, d, D[in].back(), AfterEnd(D[in]), Y)) return false;
        SetEnd(D[in], Y);
        L.push_back(Y);
        D[out] = O2;
        return true;
    }

    bool Run() {
        L.clear();
        if (Pin == Q) return false;
        const bool built = Stage1() || Stage2() || Stage3() || Stage4();
        if (built && v103) {
            CGPCurve::RemoveLoopsV103(D[in]);
            CGPCurve::RemoveLoopsV103(D[out]);
        }
        return built;
    }
};
}  // namespace

int CGPCurve::CornerMirrorShared(bool in, bool v103, CSeamVertex& v, const Sections& P, Sections& D,
                                 const CPointList& m, const CPointList& o, CPointList& L) {
    auto fallback = [&] { return CornerIntersectV101(v, P, D, m, L); };
    if (v.m_nWidthIn < 0 || v.m_nWidthOut < 0 || o.size() < 3) return fallback();
    L.clear();
    int si = -1, so = -1;
    FindInOut(P, v.m_pt, si, so);
    const int n = static_cast<int>(P.size());
    if (!in && si >= 0) so = (si + 1) % n;   // the outgoing form takes the section after the incoming one
    if (!SectionsUsable(D, si, so) || P[so].size() < 2) return fallback();
    if (in) {
        MirrorInCorner c{StyleUnitsPerMM(), v103, false, v.m_pt, v.m_nWidthIn, v.m_nWidthOut, P, D, m, o, L,
                         si, so, AfterEnd(P[si])};
        if (c.Run()) return 1;
        return fallback();
    }
    const Sections rp = ReversedSections(P);
    Sections rd = ReversedSections(D);
    CPointList rl;
    MirrorInCorner c{StyleUnitsPerMM(), v103, true, v.m_pt, v.m_nWidthOut, v.m_nWidthIn, rp, rd, m, o, rl,
                     n - 1 - so, n - 1 - si, AfterEnd(rp[n - 1 - so])};
    if (!c.Run()) return fallback();
    D = ReversedSections(rd);
    L = ReversedList(rl);
    return 1;
}

int CGPCurve::CornerMirrorInV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                 const CPointList& o, CPointList& L) {
    return CornerMirrorShared(true, false, v, P, D, m, o, L);
}

int CGPCurve::CornerMirrorOutV101(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                  const CPointList& o, CPointList& L) {
    return CornerMirrorShared(false, false, v, P, D, m, o, L);
}

int CGPCurve::CornerMirrorInV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                 const CPointList& o, CPointList& L) {
    return CornerMirrorShared(true, true, v, P, D, m, o, L);
}

int CGPCurve::CornerMirrorOutV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                  const CPointList& o, CPointList& L) {
    return CornerMirrorShared(false, true, v, P, D, m, o, L);
}

namespace {
// After a mirrored corner of version 102 the two sections at it lose their loops.
void CleanMirroredSections(const std::vector<CPointList>& P, std::vector<CPointList>& D, CPoint q) {
    const int n = static_cast<int>(P.size());
    for (int k = 0; k < n; ++k) {
        if (P[k].size() < 2 || P[k].back() != q) continue;
        CGPCurve::RemoveLoopsV102(D[k]);
        CGPCurve::RemoveLoopsV102(D[(k + 1) % n]);
        return;
    }
}
}  // namespace

int CGPCurve::CornerMirrorInV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                 const CPointList& o, CPointList& L) {
    const int r = CornerMirrorInV101(v, P, D, m, o, L);
    if (r) CleanMirroredSections(P, D, v.m_pt);
    return r;
}

int CGPCurve::CornerMirrorOutV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                  const CPointList& o, CPointList& L) {
    const int r = CornerMirrorOutV101(v, P, D, m, o, L);
    if (r) CleanMirroredSections(P, D, v.m_pt);
    return r;
}
