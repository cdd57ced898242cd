// Cutting a curve into spans (runs of control points under one
// interpolation rule) and turning a span into a polyline for a size.
#include <algorithm>

#include "geometry/arcs.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/splines.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/style.h"

namespace {
bool IsCornerLike(int kind) { return (kind & kCornerLikeKinds) != 0; }
bool IsCurveLike(int kind) { return (kind & kCurveLikeKinds) != 0; }
bool IsSpanBoundary(int kind) { return kind == CPK_SEGMENT_END || kind == CPK_OPENING_START || kind == CPK_OPENING_END; }

// Flags collected while walking one span.
struct SpanFlags {
    bool curve = false;
    bool old = false;
    int arcs = 0;
    void Take(int kind) {
        curve = true;
        if (kind == CPK_CURVE_OLD) old = true;
        else if (kind == CPK_ARC) ++arcs;
    }
    int Type() const {
        if (arcs == 1) return kSpanArc;
        if (curve) return old ? kSpanSplineOld : kSpanSpline;
        return kSpanPolyline;
    }
};

void CloseList(CPointList& list) {
    if (list.size() >= 3 && list.back() != list.front()) list.push_back(list.front());
}
}  // namespace

int CGPCurve::FindFirstSpanPosition(int& firstSpan) const {
    firstSpan = -1;
    const int n = GetCtrlPointCount();
    for (int i = 0; i < n && firstSpan < 0; ++i) {
        const int c = m_listCtrlPoints[i]->m_nKind;
        if (c == CPK_SEGMENT_END || c == CPK_OPENING_END) {
            firstSpan = i;
        } else if (i > 0) {
            const int p = m_listCtrlPoints[i - 1]->m_nKind;
            if (IsCurveLike(c) && p == CPK_CORNER) firstSpan = i - 1;
            else if (c == CPK_CORNER && IsCurveLike(p)) firstSpan = i;
        }
    }
    return firstSpan >= 0 ? firstSpan : (n > 0 ? 0 : -1);
}

int CGPCurve::GetNextSpan(int firstSpan, int& position, CCtrlPointPtrs& out) const {
    const int n = GetCtrlPointCount();
    if (position < 0 || position >= n) {
        position = -1;
        return kSpanNone;
    }
    out.clear();
    if (firstSpan < 0) {
        // No boundary: the whole curve is one closed span.
        bool allCurve = true, allArc = true;
        for (const auto& p : m_listCtrlPoints) {
            out.push_back(p.get());
            allCurve = allCurve && (p->m_nKind == CPK_CURVE || p->m_nKind == CPK_CURVE_OLD);
            allArc = allArc && p->m_nKind == CPK_ARC;
        }
        position = -1;
        return allCurve ? kSpanClosedSpline : allArc ? kSpanClosedArc : kSpanClosedPolyline;
    }
    const int start = position;
    out.push_back(m_listCtrlPoints[start].get());
    int prev = start;
    int pos = (start + 1) % n;
    SpanFlags flags;
    // The span ends at index at; the next span starts there unless the walk came round.
    auto endAt = [&](int at) { position = at == firstSpan ? -1 : at; };
    for (int steps = 0; steps <= n; ++steps) {
        if (pos == firstSpan) {
            out.push_back(m_listCtrlPoints[pos].get());
            position = -1;
            return flags.Type();
        }
        const int pk = m_listCtrlPoints[prev]->m_nKind;
        CGPCtrlPoint* next = m_listCtrlPoints[pos].get();
        const int nk = next->m_nKind;
        if (IsCornerLike(pk) && nk == CPK_CORNER) {
            out.push_back(next);
        } else if (IsCornerLike(pk) && IsCurveLike(nk)) {
            if (out.size() > 1) {
                endAt(prev);
                return flags.Type();
            }
            out.push_back(next);
            flags.Take(nk);
        } else if (IsCornerLike(pk) && IsSpanBoundary(nk)) {
            out.push_back(next);
            endAt(pos);
            return flags.Type();
        } else if (IsCurveLike(pk) && IsCornerLike(nk)) {
            out.push_back(next);
            endAt(pos);
            return flags.Type();
        } else if (IsCurveLike(pk) && IsCurveLike(nk)) {
            out.push_back(next);
            flags.Take(nk);
        }
        prev = pos;
        pos = (pos + 1) % n;
    }
    position = -1;   // kinds that never close a span: stop rather than walk on
    return flags.Type();
}

void CGPCurve::BuildSpanPoints(int type, int size, const CCtrlPointPtrs& span, CPointList& out) const {
    out.clear();
    if (span.empty()) return;
    CPointList list;
    for (const CGPCtrlPoint* p : span) list.push_back(p->GetPos(size));
    const double tol = StyleUnitsPerMM() * 0.05;
    switch (type) {
    case kSpanSpline:
    case kSpanSplineOld: {
        const CGDPoint* ts = span.front()->m_pTangentOut;
        const CGDPoint* te = span.back()->m_pTangentIn;
        SplineThroughPoints(list, false, tol, out, ts != nullptr, ts ? ts->GetPosition(size) : CPoint(),
                            te != nullptr, te ? te->GetPosition(size) : CPoint(), type == kSpanSplineOld);
        break;
    }
    case kSpanClosedSpline:
        list.push_back(list.front());
        SplineThroughPointsPlain(list, true, tol, out, true);
        CloseList(out);
        break;
    case kSpanPolyline:
        out = list;
        RemoveDuplicatePoints(out);
        break;
    case kSpanClosedPolyline:
        out = list;
        RemoveDuplicatePoints(out);
        CloseList(out);
        break;
    case kSpanArc:
        if (list.size() < 3) out = list;
        else ArcThrough3PointsToPolylineEx(list[0], list[1], list[2], out, tol);
        break;
    case kSpanClosedArc:
        if (list.size() < 3) {
            out = list;
        } else {
            ArcThrough3PointsToPolyline(list[0], list[1], list[2], out, tol);
            CloseList(out);
        }
        break;
    default:
        break;
    }
}

void CGPCurve::BuildSpanOutline(int size, CPointList& out) const {
    out.clear();
    int first = -1;
    int pos = FindFirstSpanPosition(first);
    CCtrlPointPtrs span;
    CPointList pts;
    while (int type = GetNextSpan(first, pos, span)) {
        BuildSpanPoints(type, size, span, pts);
        out.insert(out.end(), pts.begin(), pts.end());
    }
}

bool CGPCurve::GetSingleSpanType(int& type) const {
    int first = -1;
    int pos = FindFirstSpanPosition(first);
    CCtrlPointPtrs span;
    const int t = GetNextSpan(first, pos, span);
    if (t == kSpanNone || GetNextSpan(first, pos, span) != kSpanNone) return false;
    type = t == kSpanPolyline ? kSpanClosedPolyline : t;
    return true;
}

void CGPCurve::NormalizeDirection() {
    if (m_listCtrlPoints.empty()) return;
    const int base = GetCurveStyle() ? GetCurveStyle()->GetBaseSize() : 0;
    CPointList outline;
    BuildSpanOutline(base, outline);
    if (IsClockwise(outline)) {
        std::reverse(m_listCtrlPoints.begin() + 1, m_listCtrlPoints.end());
        for (auto& p : m_listCtrlPoints) std::swap(p->m_pTangentOut, p->m_pTangentIn);
    }
    SetModified(-1);
}
