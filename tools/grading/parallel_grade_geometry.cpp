#include "tools/grading/parallel_grade_geometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/locate.h"
#include "geometry/offset.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/design_element.h"
#include "model/document/grade_spans.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/style.h"

namespace {

bool ParallelClosedSpanKind(int kind) { return kind == kSpanClosedSpline || kind == kSpanClosedPolyline || kind == kSpanClosedArc; }

void ParallelCloseSpan(CPointList& list, int kind) {
    if (ParallelClosedSpanKind(kind) && list.size() >= 3 && list.back() != list.front()) list.push_back(list.front());
}

int ParallelStyleSizes(const CGStyle* style) { return style ? style->GetSizeCount() : 0; }

// Index of the vertex at p in the list, -1 when none.
int ParallelVertexIndex(const CPointList& list, CPoint p) {
    auto it = std::find(list.begin(), list.end(), p);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The point at ratio r of the polyline's length.
CPoint ParallelPointAtLengthRatio(const CPointList& list, double r) {
    double length = 0;
    PolylineLengthD(list, length);
    CPoint out = list.front();
    PointAtDistanceFromPos(list, 0, r * length, &out);
    return out;
}

// Ratio of the base position of each point along the base polyline.
std::vector<double> ParallelSpanPointRatios(const CPointList& base, const std::vector<CGDPoint*>& points, int baseSize, int upm) {
    double total = 0;
    PolylineLengthD(base, total);
    std::vector<double> ratios;
    for (std::size_t j = 0; j < points.size(); ++j) {
        if (j == 0 || total <= 0) {
            ratios.push_back(0.0);
            continue;
        }
        if (j + 1 == points.size()) {
            ratios.push_back(1.0);
            continue;
        }
        CPointList head;
        double length = 0;
        if (GetPolylineHead(upm, base, points[j]->GetPosition(baseSize), head)) PolylineLengthD(head, length);
        ratios.push_back(std::clamp(length / total, 0.0, 1.0));
    }
    return ratios;
}

// The crossing of the bisector at the base vertex q with the new polyline.
bool ParallelBisectorCrossing(const CPointList& base, int vertex, const CPointList& moved, int upm, CPoint& out) {
    const CPoint q = base[vertex];
    CPoint before, after;
    PointAtDistanceFromPosExtrapolated(upm, base, vertex, -upm, &before);
    PointAtDistanceFromPosExtrapolated(upm, base, vertex, upm, &after);
    double cosA = 1, sinA = 0;
    if (!GetRotationBetween(q, before, q, after, cosA, sinA)) return false;
    double angle = std::asin(std::clamp(sinA, -1.0, 1.0));
    if (cosA < 0) angle = 3.14159265359 - angle;
    CPoint mark = before;
    RotatePoint(mark, q.x, q.y, std::sin(angle / 2), std::cos(angle / 2));
    if (mark == q) return false;
    CPointList crossings;
    if (!IntersectLineThroughPolyline(q, mark, moved, crossings) || crossings.empty()) return false;
    int dist = 0;
    out = NearestListPoint(q, crossings, dist);
    return true;
}

template <class Ctrl>
bool ParallelIsGradeCtrl(const Ctrl* c);
template <>
bool ParallelIsGradeCtrl(const CGPCtrlPoint* c) { return c->m_bGraded != 0; }
template <>
bool ParallelIsGradeCtrl(const CGDCtrlPoint* c) { return c->isGradePoint != 0; }

// Joins the sizes' polylines of neighbouring spans until nothing changes
// (a bounded number of passes).
void ParallelJoinAllSpans(std::vector<CParallelGradeSpan>& spans, int size, int upm, bool closed) {
    const int n = static_cast<int>(spans.size());
    if (n < 2) return;
    for (int pass = 0; pass < 2 * n + 4; ++pass) {
        int changed = 0;
        for (int i = 0; i < n; ++i) {
            if (closed || i > 0)
                changed |= JoinParallelSpans(spans[(i + n - 1) % n].polylines[size], spans[i].polylines[size], upm);
            if (closed || i + 1 < n)
                changed |= JoinParallelSpans(spans[i].polylines[size], spans[(i + 1) % n].polylines[size], upm);
        }
        if (!changed) break;
    }
}

void ParallelOffsetSelectedSpans(std::vector<CParallelGradeSpan>& spans, int base, int sizes, int upm) {
    for (int s = 0; s < sizes; ++s) {
        if (s == base) continue;
        for (CParallelGradeSpan& span : spans) {
            if (!span.selected) continue;
            const int g = s < static_cast<int>(span.offsets.size()) ? span.offsets[s] : 0;
            span.polylines[s] = ParallelSpanPolyline(span.polylines[base], g, upm);
        }
    }
}

}  // namespace

std::vector<CGDPoint*> CParallelGradeSpan::Points() const {
    std::vector<CGDPoint*> out;
    for (const CGPCtrlPoint* c : outlineCtrl) out.push_back(c->m_pPoint);
    for (const CGDCtrlPoint* c : lineCtrl) out.push_back(c->designPoint);
    return out;
}

CPointList BuildGradeSpanPolyline(const CParallelGradeSpan& span, int size) {
    CPointList out;
    if (span.outline) span.outline->BuildSpanPoints(span.kind, size, span.outlineCtrl, out);
    else if (span.lineCurve) span.lineCurve->CalcSegmentPoints(span.kind, size, span.lineCtrl, out);
    ParallelCloseSpan(out, span.kind);
    return out;
}

std::vector<CParallelGradeSpan> OutlineGradeSpans(CGPCurve* outline) {
    std::vector<CParallelGradeSpan> spans;
    if (!outline || !outline->GetPattern()) return spans;
    const int sizes = ParallelStyleSizes(outline->GetPattern()->GetStyle());
    auto add = [&](int kind, const CCtrlPointPtrs& ctrl) {
        CParallelGradeSpan span;
        span.outline = outline;
        span.outlineCtrl = ctrl;
        span.kind = kind;
        span.offsets.assign(static_cast<std::size_t>(sizes), 0);
        for (int s = 0; s < sizes; ++s) span.polylines.push_back(BuildGradeSpanPolyline(span, s));
        spans.push_back(std::move(span));
    };
    int single = 0;
    if (outline->GetSingleSpanType(single)) {
        CCtrlPointPtrs all;
        outline->GetCtrlPoints(all);
        add(single, all);
        return spans;
    }
    int first = 0;
    int position = outline->FindFirstSpanPosition(first);
    const int count = outline->GetCtrlPointCount();
    for (int guard = 0; guard <= count; ++guard) {
        CCtrlPointPtrs ctrl;
        const int kind = outline->GetNextSpan(first, position, ctrl);
        if (kind == kSpanNone || ctrl.empty()) break;
        add(kind, ctrl);
        if (position < 0) break;
    }
    return spans;
}

std::vector<CParallelGradeSpan> LineGradeSpans(CGPPrimitive* line) {
    std::vector<CParallelGradeSpan> spans;
    CGDPPrimitive* d = line ? line->GetDesignElement() : nullptr;
    if (!d || d->GetType() != kDesignCurve || !line->GetPattern()) return spans;
    auto* curve = static_cast<CGDCurve*>(d);
    const int sizes = ParallelStyleSizes(line->GetPattern()->GetStyle());
    auto add = [&](int kind, const CtrlPointList& ctrl) {
        CParallelGradeSpan span;
        span.line = line;
        span.lineCurve = curve;
        span.lineCtrl = ctrl;
        span.kind = kind;
        span.selected = 1;
        span.offsets.assign(static_cast<std::size_t>(sizes), 0);
        for (int s = 0; s < sizes; ++s) span.polylines.push_back(BuildGradeSpanPolyline(span, s));
        spans.push_back(std::move(span));
    };
    int single = 0;
    if (curve->IsSingleSegment(single)) {
        CtrlPointList all;
        curve->GetCtrlPoints(all);
        add(single, all);
        return spans;
    }
    int start = 0;
    int position = curve->GetSegmentStart(start);
    const int count = curve->GetCtrlPointCount();
    for (int guard = 0; guard <= count; ++guard) {
        CtrlPointList ctrl;
        const int kind = curve->GetNextSegment(start, position, ctrl);
        if (kind == kSpanNone || ctrl.empty()) break;
        add(kind, ctrl);
        if (position < 0) break;
    }
    return spans;
}

CPointList ParallelSpanPolyline(const CPointList& base, int offset, int unitsPerMM) {
    if (offset == 0 || base.size() < 2) return base;
    CPointList in = base;
    CPointList out;
    OffsetPolylineVarWidth(in, std::abs(offset), std::abs(offset), offset > 0, out, 0.1 * unitsPerMM);
    return out.size() >= 2 ? out : base;
}

int JoinParallelSpans(CPointList& a, CPointList& b, int unitsPerMM) {
    RemoveDuplicatePoints(a);
    RemoveDuplicatePoints(b);
    if (a.size() < 2 || b.size() < 2) return 0;
    const CPoint pa = a.back(), pb = b.front();
    double gap = 0;
    DistanceD(pa, pb, gap);
    if (RoundToInt(gap) < 0.1 * unitsPerMM) return 0;
    CPoint ea, eb;
    PointAtDistanceFromPosExtrapolated(unitsPerMM, a, static_cast<int>(a.size()) - 1, unitsPerMM, &ea);
    PointAtDistanceFromPosExtrapolated(unitsPerMM, b, 0, -unitsPerMM, &eb);
    CPointList crossings;
    if (IntersectPolylines(a, b, crossings) && !crossings.empty()) {
        int dist = 0;
        const CPoint x = NearestListPoint(pa, crossings, dist);
        CPointList head, tail;
        if (GetPolylineHead(unitsPerMM, a, x, head) && GetPolylineTail(unitsPerMM, b, x, tail) && head.size() >= 2 &&
            tail.size() >= 2) {
            a = std::move(head);
            b = std::move(tail);
            return 1;
        }
    }
    CPoint x;
    if (!AreSegmentsParallel(pa, ea, pb, eb) && IntersectLinesPP(pa, ea, pb, eb, x) &&
        GetSegmentRatio(x, pa, ea) > 0 && GetSegmentRatio(x, pb, eb) > 0) {
        if (x != a.back()) a.push_back(x);
        if (x != b.front()) b.insert(b.begin(), x);
        return 1;
    }
    crossings.clear();
    if (IntersectRayPolyline(pa, ea, b, crossings) && !crossings.empty()) {
        int dist = 0;
        const CPoint c = NearestListPoint(pa, crossings, dist);
        CPointList tail;
        if (GetPolylineTail(unitsPerMM, b, c, tail) && tail.size() >= 2) {
            b = std::move(tail);
            if (c != a.back()) a.push_back(c);
            return 1;
        }
    }
    crossings.clear();
    if (IntersectRayPolyline(pb, eb, a, crossings) && !crossings.empty()) {
        int dist = 0;
        const CPoint c = NearestListPoint(pb, crossings, dist);
        CPointList head;
        if (GetPolylineHead(unitsPerMM, a, c, head) && head.size() >= 2) {
            a = std::move(head);
            if (c != b.front()) b.insert(b.begin(), c);
            return 1;
        }
    }
    return 0;
}

void FitParallelSpanPoints(const CParallelGradeSpan& span, int baseSize, int unitsPerMM) {
    std::vector<CGDPoint*> points = span.Points();
    // A closed span runs back to its first point.
    if (ParallelClosedSpanKind(span.kind) && points.size() >= 2 && points.front() != points.back())
        points.push_back(points.front());
    const int w = static_cast<int>(points.size());
    if (w < 2 || std::find(points.begin(), points.end(), nullptr) != points.end()) return;
    const CPointList base = BuildGradeSpanPolyline(span, baseSize);
    if (base.size() < 2) return;
    const bool polyline = span.kind == kSpanPolyline || span.kind == kSpanClosedPolyline;
    const std::vector<double> ratios = ParallelSpanPointRatios(base, points, baseSize, unitsPerMM);
    auto isGrade = [&](int j) {
        const std::size_t k = static_cast<std::size_t>(j);
        if (span.outline) return k < span.outlineCtrl.size() && ParallelIsGradeCtrl(span.outlineCtrl[k]);
        return k < span.lineCtrl.size() && ParallelIsGradeCtrl(span.lineCtrl[k]);
    };
    const int sizes = static_cast<int>(span.polylines.size());
    for (int s = 0; s < sizes; ++s) {
        if (s == baseSize) continue;
        CPointList moved = span.polylines[s];
        RemoveDuplicatePoints(moved);
        if (moved.size() < 2) continue;
        points.front()->SetPosition(s, moved.front());
        points.back()->SetPosition(s, moved.back());
        for (int j = 1; j + 1 < w; ++j) {
            if (points[j] == points.front() || points[j] == points.back()) continue;
            if (isGrade(j) && !span.selected && ParallelVertexIndex(moved, points[j]->GetPosition(s)) >= 0) continue;
            CPoint at;
            const int vertex = polyline ? ParallelVertexIndex(base, points[j]->GetPosition(baseSize)) : -1;
            if (vertex < 0 || !ParallelBisectorCrossing(base, vertex, moved, unitsPerMM, at)) at = ParallelPointAtLengthRatio(moved, ratios[j]);
            points[j]->SetPosition(s, at);
        }
    }
}

void GradeParallelOutline(CGPCurve* outline, std::vector<CParallelGradeSpan>& spans,
                          const std::vector<CGPPrimitive*>& gradedLines) {
    CGPattern* pattern = outline ? outline->GetPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || spans.empty()) return;
    const int base = style->GetBaseSize();
    const int sizes = style->GetSizeCount();
    const int upm = style->GetUnitsPerMM();
    // Points structure curves share keep their shape there: the outline
    // takes copies.
    std::vector<CGDPoint*> own;
    CCtrlPointPtrs all;
    outline->GetCtrlPoints(all);
    for (CGPCtrlPoint* c : all)
        for (CGDPoint* d : {c->m_pPoint, c->m_pTangentOut, c->m_pTangentIn})
            if (d && std::find(own.begin(), own.end(), d) == own.end()) own.push_back(d);
    DetachSharedCurvePoints(outline, own);
    // The spans hold their control points; the copies are in them now.
    ParallelOffsetSelectedSpans(spans, base, sizes, upm);
    for (int s = 0; s < sizes; ++s)
        if (s != base) ParallelJoinAllSpans(spans, s, upm, true);
    const int n = static_cast<int>(spans.size());
    std::vector<CPointList> affected;
    for (int i = 0; i < n; ++i) {
        if (!spans[(i + n - 1) % n].selected && !spans[i].selected && !spans[(i + 1) % n].selected) continue;
        FitParallelSpanPoints(spans[i], base, upm);
        affected.push_back(spans[i].polylines[base]);
    }
    // Assistant lines whose ends sit on the graded spans follow them.
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (!e || e->GetType() != kAssistantLine ||
            std::find(gradedLines.begin(), gradedLines.end(), e) != gradedLines.end())
            continue;
        CGDPPrimitive* d = e->GetDesignElement();
        if (!d || d->GetType() != kDesignCurve) continue;
        auto* curve = static_cast<CGDCurve*>(d);
        CtrlPointList cps;
        curve->GetCtrlPoints(cps);
        if (cps.empty()) continue;
        CLineEnd start, end;
        e->GetLineParams(start, end);
        CGradeSelection moved;
        for (auto [cp, attach] : {std::pair{cps.front(), start}, std::pair{cps.back(), end}}) {
            CGDPoint* p = cp->designPoint;
            if (!p || attach.element != outline) continue;
            const CPoint at = p->GetPosition(base);
            const bool onSpan = std::any_of(affected.begin(), affected.end(), [&](const CPointList& list) {
                CPointList head;
                return list.size() >= 2 && GetPolylineHead(upm, list, at, head);
            });
            if (!onSpan) continue;
            outline->Recalc(base);
            outline->GradePointProportionally(base, p);
            moved.push_back({p, e, nullptr, cp, curve, base});
        }
        if (!moved.empty()) UpdateDesignElement(-1, curve, moved);
    }
    if (pattern->FindElement(outline) >= 0 && outline->GetPartner()) pattern->RemoveCurveDependents(outline);
    outline->SetModified(-1);
    for (int s = 0; s < sizes; ++s) outline->Recalc(s);
    pattern->NotifyElementChanged(outline, 1);
}

void GradeParallelLine(CGPPrimitive* line, std::vector<CParallelGradeSpan>& spans) {
    CGPattern* pattern = line ? line->GetPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || spans.empty() || !spans.front().lineCurve) return;
    CGDCurve* curve = spans.front().lineCurve;
    const int base = style->GetBaseSize();
    const int sizes = style->GetSizeCount();
    const int upm = style->GetUnitsPerMM();
    const bool closed = curve->IsClosed() != 0;
    ParallelOffsetSelectedSpans(spans, base, sizes, upm);
    for (int s = 0; s < sizes; ++s)
        if (s != base) ParallelJoinAllSpans(spans, s, upm, closed);
    const int n = static_cast<int>(spans.size());
    for (int i = 0; i < n; ++i) {
        const bool prev = (closed || i > 0) && spans[(i + n - 1) % n].selected;
        const bool next = (closed || i + 1 < n) && spans[(i + 1) % n].selected;
        if (n == 1 || prev || spans[i].selected || next) FitParallelSpanPoints(spans[i], base, upm);
    }
    curve->SetModified(-1);
    curve->Recalc();
    pattern->OnDesignElementChangedForSize(-1, curve);
}
