// Where a point lies on a curve: its span and neighbouring control points,
// the length along the outline from a control point, the stitch lines under
// it, and its proportional place in the other sizes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/locate.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/style.h"

namespace {
bool IsClosedSpan(int type) {
    return type == kSpanClosedSpline || type == kSpanClosedPolyline || type == kSpanClosedArc;
}
}  // namespace

bool CGPCurve::FindPointSpan(int size, CPoint pt, double tol, CGPCtrlPoint*& before, CGPCtrlPoint*& after,
                             CPoint& nearest, double& dist, int& spanType, CCtrlPointPtrs& spanCtrls) {
    before = after = nullptr;
    nearest = CPoint();
    dist = std::numeric_limits<double>::max();
    spanType = 0;
    spanCtrls.clear();
    if (!Fresh(size)) return false;
    const CPointList& outline = m_cache[size].points;
    if (outline.size() < 2 || !FindPointOnClosedPolyline(outline, tol, pt, nullptr, &dist, nullptr, nullptr, nullptr))
        return false;

    int first = -1;
    int pos = FindFirstSpanPosition(first);
    CCtrlPointPtrs span;
    CPointList pts, foundPts;
    int type = GetNextSpan(first, pos, span);
    int foundType = 0;
    double best = tol + 1.0;
    if (IsClosedSpan(type)) {
        BuildSpanPoints(type, size, span, pts);
        double d = 0;
        if (FindPointOnClosedPolyline(pts, tol, pt, &nearest, &d, nullptr, nullptr, nullptr)) {
            spanCtrls = span;
            foundPts = pts;
            foundType = type;
            best = d;
        }
    } else {
        for (; type != kSpanNone; type = GetNextSpan(first, pos, span)) {
            BuildSpanPoints(type, size, span, pts);
            CPoint near;
            double d = 0;
            if (pts.size() >= 2 && FindPointOnPolyline(pts, tol, pt, &near, &d, nullptr, nullptr, nullptr) && d < best) {
                spanCtrls = span;
                foundPts = pts;
                foundType = type;
                nearest = near;
                best = d;
            }
        }
    }
    if (foundType == 0) return false;
    int start = -1, vertex = -1;
    if (FindPointOnPolyline(foundPts, tol, nearest, nullptr, nullptr, &start, &vertex, nullptr) && vertex < 0 &&
        start >= 0)
        foundPts.insert(foundPts.begin() + start + 1, nearest);
    dist = best;
    // Walk the control-point pairs along the span polyline up to the nearest point.
    const size_t m = spanCtrls.size();
    size_t k = 0;
    for (size_t i = 0; i < m && !before; ++i) {
        CGPCtrlPoint* prev = spanCtrls[i];
        CGPCtrlPoint* cur = spanCtrls[(i + 1) % m];
        const CPoint curPos = cur->GetPos(size);
        if (prev->GetPos(size) == curPos) continue;
        for (; k < foundPts.size(); ++k) {
            if (foundPts[k] == nearest) {
                before = prev;
                after = cur;
                break;
            }
            if (foundPts[k] == curPos) break;
        }
    }
    spanType = foundType;
    return true;
}

bool CGPCurve::HitTest(int size, CPoint p, double tolerance, int& before, int& after, CPoint& hit, double& distance) {
    CGPCtrlPoint *b = nullptr, *a = nullptr;
    int type = 0;
    CCtrlPointPtrs span;
    if (!FindPointSpan(size, p, tolerance, b, a, hit, distance, type, span)) return false;
    before = GetCtrlPointIndex(b);
    after = GetCtrlPointIndex(a);
    return true;
}

bool CGPCurve::FindPointSpanCtrl(int size, double tol, CPoint pt, CPoint& nearest, double& dist,
                                 CGPCtrlPoint*& before, CGPCtrlPoint*& at, CGPCtrlPoint*& after) {
    int type = 0;
    CCtrlPointPtrs span;
    at = nullptr;
    if (!FindPointSpan(size, pt, tol, before, after, nearest, dist, type, span)) return false;
    if (before && nearest == before->GetPos(size)) at = before;
    else if (after && nearest == after->GetPos(size)) at = after;
    return true;
}

int CGPCurve::GetSpanLengthAt(int size, CPoint pt, const CGPCtrlPoint* a, const CGPCtrlPoint* b, int& spanLength) {
    spanLength = 0;
    if (!a || !b || !Fresh(size)) return 0;
    const CPoint pa = a->GetPos(size), pb = b->GetPos(size);
    CTaggedPointList t = m_cache[size].vertexTags;
    // Drop the inner points of every opening so that it adds no length.
    const auto firstOpen = std::find_if(t.begin(), t.end(), [](const CTaggedPoint& x) { return x.tag == 1; });
    if (firstOpen != t.end()) {
        const size_t n = t.size();
        const size_t s = firstOpen - t.begin();
        std::vector<char> drop(n, 0);
        bool inOpening = false;
        for (size_t k = 0; k < n; ++k) {
            const CTaggedPoint& x = t[(s + k) % n];
            if (inOpening && x.tag == 2) inOpening = false;
            else if (inOpening) drop[(s + k) % n] = 1;
            else if (x.tag == 1) inOpening = true;
        }
        CTaggedPointList kept;
        for (size_t k = 0; k < n; ++k)
            if (!drop[k]) kept.push_back(t[k]);
        t.swap(kept);
    }
    auto lastOf = [&](CPoint p) {
        for (int k = static_cast<int>(t.size()) - 1; k >= 0; --k)
            if (t[k].pt == p) return k;
        return -1;
    };
    const int ia = lastOf(pa), ib = lastOf(pb);
    if (ia < 0 || ib < 0) return 0;
    CTaggedPointList s;
    const int n = static_cast<int>(t.size());
    for (int k = ia;; k = (k + 1) % n) {
        s.push_back(t[k]);
        if (k == ib || static_cast<int>(s.size()) > n) break;
    }
    CPointList p;
    for (const CTaggedPoint& x : s) p.push_back(x.pt);
    int start = -1, vertex = -1;
    bool inserted = false;
    int kIndex = -1;
    if (FindPointOnPolyline(p, StyleUnitsPerMM(), pt, nullptr, nullptr, &start, &vertex, nullptr)) {
        if (vertex >= 0) {
            kIndex = vertex;
        } else {
            inserted = true;
            kIndex = start;
        }
    }
    auto segLen = [](CPoint u, CPoint v) { return std::hypot(double(v.x) - u.x, double(v.y) - u.y); };
    double total = 0.0, partial = 0.0;
    bool complete = kIndex < 0;
    for (int i = 0; i + 1 < static_cast<int>(s.size()); ++i) {
        if (s[i].tag == 1 && s[i + 1].tag == 2) {
            if (inserted && i == kIndex) complete = true;
            continue;
        }
        const double len = segLen(s[i].pt, s[i + 1].pt);
        total += len;
        if (complete) continue;
        if (inserted) {
            if (i == kIndex) {
                partial += segLen(s[i].pt, pt);
                complete = true;
            } else {
                partial += len;
            }
        } else if (i < kIndex) {
            partial += len;
        } else {
            complete = true;
        }
    }
    spanLength = RoundToInt(total);
    return RoundToInt(partial);
}

void CGPCurve::GradePointProportionally(int size, CGDPoint* point) {
    const CGStyle* style = GetCurveStyle();
    if (!point || !style) return;
    const int upm = StyleUnitsPerMM();
    CGPCtrlPoint *before = nullptr, *after = nullptr;
    CPoint nearest;
    double dist = 0;
    int type = 0;
    CCtrlPointPtrs span;
    if (!FindPointSpan(size, point->GetPosition(size), upm * 0.01, before, after, nearest, dist, type, span) ||
        !before || !after)
        return;
    CPointList line, part, head;
    BuildSpanPoints(type, size, span, line);
    if (!GetPolylinePart(upm, line, before->GetPos(size), after->GetPos(size), part)) return;
    GetPolylineHead(upm, part, nearest, head);
    double partLen = 0, headLen = 0;
    PolylineLengthD(part, partLen);
    PolylineLengthD(head, headLen);
    if (partLen < 1.0) return;
    const double ratio = headLen / partLen;
    for (int i = 0; i < style->GetSizeCount(); ++i) {
        if (i == size) continue;
        BuildSpanPoints(type, i, span, line);
        CPointList sizePart;
        if (!GetPolylinePart(upm, line, before->GetPos(i), after->GetPos(i), sizePart) || sizePart.empty()) continue;
        double len = 0;
        PolylineLengthD(sizePart, len);
        CPoint at;
        if (PointAtDistanceOnPolyline(upm, sizePart, sizePart.front(), len * ratio, &at)) point->SetPosition(i, at);
    }
}

bool CGPCurve::FindLineRecsAt(int size, double tol, CPoint pt, double& dist, CCurveLineList& out) const {
    out.clear();
    if (!ValidCacheSize(size)) return false;
    const CCurveLineList& recs = m_cache[size].lineRecs;
    const CCurveLineRec* key = nullptr;
    for (const CCurveLineRec& r : recs)
        if (FindPointOnPolyline(r.points, tol, pt, nullptr, &dist, nullptr, nullptr, nullptr)) {
            key = &r;
            break;
        }
    if (!key) return false;
    for (const CCurveLineRec& r : recs)
        if (r.from == key->from && r.to == key->to) out.push_back(r);
    return true;
}

namespace {
bool IsSpanEndKind(int kind) {
    return kind == CPK_CORNER || kind == CPK_SEGMENT_END || kind == CPK_OPENING_START || kind == CPK_OPENING_END;
}
}  // namespace

CGDPoint* CGPCurve::FindPrevSpanEnd(const CGDPoint* point, CGPCtrlPoint*& ctrl) const {
    ctrl = nullptr;
    const int n = GetCtrlPointCount();
    int at = -1;
    for (int i = n - 1; i >= 0 && at < 0; --i)
        if (m_listCtrlPoints[i]->m_pPoint == point) at = i;
    if (at < 0) return nullptr;
    for (int k = 1; k <= n; ++k) {
        CGPCtrlPoint* c = m_listCtrlPoints[(at - k + n) % n].get();
        if (k == n || IsSpanEndKind(c->m_nKind)) {
            ctrl = c;
            return c->m_pPoint;
        }
    }
    return nullptr;
}

CGDPoint* CGPCurve::FindNextSpanEnd(const CGDPoint* point, CGPCtrlPoint*& ctrl) const {
    ctrl = nullptr;
    const int n = GetCtrlPointCount();
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i)
        if (m_listCtrlPoints[i]->m_pPoint == point) at = i;
    if (at < 0) return nullptr;
    for (int k = 1; k <= n; ++k) {
        CGPCtrlPoint* c = m_listCtrlPoints[(at + k) % n].get();
        if (k == n || IsSpanEndKind(c->m_nKind)) {
            ctrl = c;
            return c->m_pPoint;
        }
    }
    return nullptr;
}
