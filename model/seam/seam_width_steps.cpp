// Width-step corners (types 20 to 22) of seam versions 102 and 103: the
// wider seam runs on for the first length and goes over to the narrower one
// along a ramp as long as the second length: straight, S-shaped or rounded.
#include <cmath>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/splines.h"
#include "model/curves/pattern_curve.h"
#include "model/seam/section_steps.h"

using namespace seam_steps;

namespace {
CPoint StepMid(CPoint a, CPoint b) {
    CPoint m;
    MidPoint(a, b, m);
    return m;
}

// The corner ray at a point of the outline k: along the bisector of the
// outline's angle there. False when the point does not lie on k.
bool CornerRayAt(const CPointList& k, double tol, CPoint s, CPoint& r) {
    CPoint located;
    int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
    if (!FindPointOnClosedPolyline(k, tol, s, &located, nullptr, &segStart, &vertex, &segEnd)) return false;
    const int n = static_cast<int>(k.size());
    CPoint prev, next;
    if (vertex != kNoPos) {
        prev = k[(vertex + n - 1) % n];
        next = k[(vertex + 1) % n];
    } else if (segStart != kNoPos && segEnd != kNoPos) {
        const CPoint p = k[segStart], q = k[segEnd];
        prev = CPoint(2 * p.x - q.x, 2 * p.y - q.y);
        next = CPoint(2 * q.x - p.x, 2 * q.y - p.y);
    } else {
        return false;
    }
    const double a = AngleBetweenLines(s, prev, s, next);
    r = prev;
    RotatePoint(r, s.x, s.y, std::sin(a / 2), std::cos(a / 2));
    return r != s;
}

bool AlongOutline(const CPointList& k, CPoint p, double d, CPoint& out) {
    if (d == 0) {
        out = p;
        return true;
    }
    return PointAtDistanceOnClosedPolyline(k, p, d, &out);
}

CPoint EndLineExt(const CPointList& l) { return CGPCurve::GetExtensionPointV102(l, false); }
CPoint StartLineExt(const CPointList& l) { return CGPCurve::GetExtensionPointV102(l, true); }

bool RampSpline(const CPointList& ctrl, double tol, CPointList& curve) {
    CPointList c = ctrl;
    RemoveDuplicatePoints(c);
    curve.clear();
    if (c.size() < 2) return false;
    if (!SplinePointsEx(c, false, tol, curve, false, CPoint(), false, CPoint(), false)) curve.clear();
    return curve.size() >= 2;
}
}  // namespace

int CGPCurve::CalcWidthStepV102(CSeamVertex v, const CPointList& m, CPointList& A, CPointList& B, CPoint& X1,
                                CPoint& X2) const {
    return CalcWidthStepShared(false, v, m, A, B, X1, X2);
}

int CGPCurve::CalcWidthStepV103(CSeamVertex v, const CPointList& m, CPointList& A, CPointList& B, CPoint& X1,
                                CPoint& X2) const {
    return CalcWidthStepShared(true, v, m, A, B, X1, X2);
}

int CGPCurve::CalcWidthStepShared(bool lastAttempt, CSeamVertex v, const CPointList& m, CPointList& Ain,
                                  CPointList& Bin, CPoint& X1, CPoint& X2) const {
    X1 = X2 = CPoint(0, 0);
    const int upm = StyleUnitsPerMM();
    const double tol = upm * 0.05;
    CPointList K = m;
    RemoveDuplicatePointsClosed(K);
    if (K.size() < 3 || FindVertex(K, v.m_pt) < 0 || Ain.size() < 2 || Bin.size() < 2) return 0;
    if (v.m_nWidthIn == v.m_nWidthOut) return 0;
    const bool narrowing = v.m_nWidthOut < v.m_nWidthIn;
    // The widening branch is the narrowing one with the two sides exchanged:
    // "near" is the side whose seam keeps its width past the control point.
    const double dir = narrowing ? 1.0 : -1.0;
    CPointList A = Ain, B = Bin;
    // keep: the wider seam (A when narrowing); other: the narrower one.
    CPointList& keep = narrowing ? A : B;
    CPointList& other = narrowing ? B : A;
    auto keepLine = [&](CPoint& p1, CPoint& p2) {
        p1 = narrowing ? keep.back() : keep.front();
        p2 = narrowing ? EndLineExt(keep) : StartLineExt(keep);
    };
    auto otherLine = [&](CPoint& p1, CPoint& p2) {
        p1 = narrowing ? other.front() : other.back();
        p2 = narrowing ? StartLineExt(other) : EndLineExt(other);
    };
    auto cutKeep = [&](CPoint x) {
        keep = narrowing ? HeadAt(upm, keep, x) : TailFrom(upm, keep, x);
        return keep.size() >= 2;
    };
    auto cutOther = [&](CPoint x) {
        other = narrowing ? TailFrom(upm, other, x) : HeadAt(upm, other, x);
        return other.size() >= 2;
    };
    const int L1 = v.m_nLength1, L2 = v.m_nLength2;
    CPoint S1, S2, R, X, p1, p2, xKeep, xOther;
    bool step1 = false, step2 = false, step3 = false;
    if (L1 > 0) {
        if (AlongOutline(K, v.m_pt, dir * L1, S1) && CornerRayAt(K, tol, S1, R)) {
            keepLine(p1, p2);
            if (Ahead(S1, R, p1, p2, X)) {
                xKeep = X;
                step1 = true;
            } else if (FirstHit(S1, R, keep, X) && cutKeep(X)) {
                xKeep = narrowing ? keep.back() : keep.front();
                step1 = true;
            }
        }
    } else if (L1 < 0) {
        if (AlongOutline(K, v.m_pt, -dir * std::abs(L1), S1) && CornerRayAt(K, tol, S1, R) && FirstHit(S1, R, keep, X)) {
            xKeep = narrowing ? keep.back() : keep.front();
            step1 = cutKeep(X);
        }
    } else {
        S1 = v.m_pt;
        xKeep = narrowing ? keep.back() : keep.front();
        step1 = true;
    }
    if (!step1) return 0;
    if (AlongOutline(K, S1, dir * std::abs(L2), S2) && CornerRayAt(K, tol, S2, R)) {
        otherLine(p1, p2);
        if (Ahead(S2, R, p1, p2, X)) {
            if (narrowing) SetStart(other, X);
            else SetEnd(other, X);
            step2 = true;
        } else if (FirstHit(S2, R, other, X)) {
            step2 = cutOther(X);
        }
    }
    if (step2) {
        otherLine(p1, p2);
        if (Ahead(S1, xKeep, p1, p2, X)) {
            xOther = X;
            step3 = true;
        }
    }
    if (!(step2 && step3)) {
        if (!lastAttempt || S1 == S2) return 0;
        CPointList W;
        if (!(narrowing ? GetClosedOutlinePartFwd(upm, m, S1, S2, W) : GetClosedOutlinePartFwd(upm, m, S2, S1, W)) ||
            W.size() < 2)
            return 0;
        CPoint S3, R3;
        PointAtDistanceFromPos(W, 0, LengthD(W) / 2.0, &S3);
        if (!CornerRayAt(K, tol, S3, R3)) return 0;
        CPoint y1 = S3, y2 = S3;
        if (IntersectLinesByPointsCheck(S3, R3, A.back(), EndLineExt(A), y1) == 0 ||
            IntersectLinesByPointsCheck(S3, R3, B.front(), StartLineExt(B), y2) == 0)
            return 0;
        X1 = y1;
        X2 = y2;
        Ain = A;
        Bin = B;
        return 1;
    }
    X1 = narrowing ? xKeep : xOther;
    X2 = narrowing ? xOther : xKeep;
    Ain = A;
    Bin = B;
    return 1;
}

int CGPCurve::CornerWidthStepV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                  const CPointList& o, CPointList& L) {
    return CornerWidthStepShared(102, 20, v, P, D, m, o, L);
}
int CGPCurve::CornerWidthStepSmoothV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                        const CPointList& o, CPointList& L) {
    return CornerWidthStepShared(102, 21, v, P, D, m, o, L);
}
int CGPCurve::CornerWidthStepRoundV102(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                       const CPointList& o, CPointList& L) {
    return CornerWidthStepShared(102, 22, v, P, D, m, o, L);
}
int CGPCurve::CornerWidthStepV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                  const CPointList& o, CPointList& L) {
    return CornerWidthStepShared(103, 20, v, P, D, m, o, L);
}
int CGPCurve::CornerWidthStepSmoothV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                        const CPointList& o, CPointList& L) {
    return CornerWidthStepShared(103, 21, v, P, D, m, o, L);
}
int CGPCurve::CornerWidthStepRoundV103(CSeamVertex& v, const Sections& P, Sections& D, const CPointList& m,
                                       const CPointList& o, CPointList& L) {
    return CornerWidthStepShared(103, 22, v, P, D, m, o, L);
}

int CGPCurve::CornerWidthStepShared(int version, int shape, CSeamVertex& v, const Sections& P, Sections& D,
                                    const CPointList& m, const CPointList& o, CPointList& L) {
    auto fallback = [&] {
        return version >= 103 ? CornerStraightV103(v, P, D, L) : CornerIntersectV102(v, P, D, m, L);
    };
    if (shape == 21) {
        v.m_nLength1 = std::abs(v.m_nLength1);
        v.m_nLength2 = std::abs(v.m_nLength2);
    }
    if (shape == 22 && version >= 103) v.m_nLength2 = std::abs(v.m_nLength2);
    const int L1 = v.m_nLength1, L2 = v.m_nLength2;
    const bool lengths = shape == 20 ? (L1 != 0 || L2 != 0) : shape == 21 ? (L1 != 0 && L2 != 0) : L2 != 0;
    if (v.m_nWidthIn < 0 || v.m_nWidthOut < 0 || o.size() <= 2 || v.m_nWidthIn == v.m_nWidthOut || !lengths)
        return fallback();
    L.clear();
    int in, out;
    if (!FindInOut(P, v.m_pt, in, out) || !SectionsUsable(D, in, out)) return fallback();
    CPointList A = D[in], B = D[out];
    CPoint X1, X2;
    const int ok = version >= 103 ? CalcWidthStepV103(v, m, A, B, X1, X2) : CalcWidthStepV102(v, m, A, B, X1, X2);
    if (!ok) return fallback();
    const bool narrowing = v.m_nWidthOut < v.m_nWidthIn;
    const CPoint P1 = A.back(), P2 = B.front();
    const double tol = StyleUnitsPerMM() * 0.05;
    CPointList curve;
    if (shape == 20) {
        L.push_back(P1);
        if (narrowing) {
            if (L1 >= 1) {
                L.push_back(X1);
                A.push_back(X1);
            }
            L.push_back(P2);
            A.push_back(P2);
        } else {
            if (L1 >= 1) {
                L.push_back(X2);
                B.insert(B.begin(), X2);
            }
            L.push_back(P2);
            B.insert(B.begin(), P1);
        }
        Dedup(L);
    } else if (shape == 21) {
        CPoint M;
        if (P1 == P2 || X1 == X2 || IntersectLinesByPoints(P1, P2, X1, X2, M) != 1) return fallback();
        const double r1 = GetSegmentRatio(M, P1, P2), r2 = GetSegmentRatio(M, X2, X1);
        if (!(r1 > 0 && r1 < 1 && r2 > 0 && r2 < 1)) return fallback();
        const CPoint d1 = StepMid(P1, X1), e1 = StepMid(M, X1), g1 = StepMid(P1, M);
        const CPoint d2 = StepMid(P2, X2), e2 = StepMid(M, X2), g2 = StepMid(P2, M);
        if (d1 == e1 || d2 == e2) return fallback();
        CPoint F1, F2;
        ProjectPointOnLine(g1, d1, e1, F1);
        ProjectPointOnLine(g2, d2, e2, F2);
        if (!RampSpline({P1, StepMid(g1, F1), M, StepMid(g2, F2), P2}, tol, curve)) return fallback();
        L = {P1, P2};
    } else {
        const CPoint d = narrowing ? StepMid(X1, X2) : StepMid(P1, X1);
        const CPoint e = narrowing ? StepMid(P2, X2) : StepMid(X1, X2);
        const CPoint g = narrowing ? StepMid(X1, P2) : StepMid(P1, X2);
        if (d == e) return fallback();
        CPoint F;
        ProjectPointOnLine(g, d, e, F);
        const CPointList ctrl = narrowing ? CPointList{X1, StepMid(g, F), P2} : CPointList{P1, StepMid(g, F), X2};
        if (!RampSpline(ctrl, tol, curve)) return fallback();
        L = {P1, narrowing ? X1 : X2, P2};
        Dedup(L);
    }
    if (shape != 20) {
        if (narrowing) A.insert(A.end(), curve.begin(), curve.end());
        else B.insert(B.begin(), curve.begin(), curve.end());
    }
    Dedup(A);
    Dedup(B);
    D[in] = A;
    D[out] = B;
    return 1;
}
