#include "model/document/grade_span_walk.h"

#include <algorithm>

#include "geometry/locate.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/dart_frame.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/pleats/pleat_frame.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// The control points of the point's curve and the point's place among them.
bool SpanWalkRing(const CGPCtrlPoint* point, CCtrlPointPtrs& ring, int& at) {
    if (!point || !point->m_pCurve) return false;
    point->m_pCurve->GetCtrlPoints(ring);
    auto it = std::find(ring.begin(), ring.end(), point);
    if (it == ring.end()) return false;
    at = static_cast<int>(it - ring.begin());
    return true;
}

// The first grade point met walking round from the point in steps of
// `step` (+1 forwards, -1 backwards); null when the walk returns.
CGPCtrlPoint* WalkToGradePoint(const CGPCtrlPoint* point, int step) {
    CCtrlPointPtrs ring;
    int at = 0;
    if (!SpanWalkRing(point, ring, at)) return nullptr;
    const int n = static_cast<int>(ring.size());
    for (int k = 1; k < n; ++k) {
        CGPCtrlPoint* cp = ring[((at + step * k) % n + n) % n];
        if (cp->m_bGraded) return cp;
    }
    return nullptr;
}

// The grade span from the point in the walking direction, with the points
// of the passed control points kept in curve order.
CGPCtrlPoint* WalkGradeSpan(const CGPCurve* curve, const CGPCtrlPoint* point, int step, CGradeSpan& out) {
    out.clear();
    CCtrlPointPtrs ring;
    int at = 0;
    if (!curve || !SpanWalkRing(point, ring, at) || point->m_pCurve != curve) return nullptr;
    out.push_back(point->m_pPoint);
    const int n = static_cast<int>(ring.size());
    for (int k = 1; k < n; ++k) {
        CGPCtrlPoint* cp = ring[((at + step * k) % n + n) % n];
        if (step > 0) out.push_back(cp->m_pPoint);
        else out.insert(out.begin(), cp->m_pPoint);
        if (cp->m_bGraded) return cp;
    }
    out.clear();
    return nullptr;
}

CGDCurve* WalkDesignCurve(CGDPPrimitive* e) {
    return e && e->GetType() == kDesignCurve ? static_cast<CGDCurve*>(e) : nullptr;
}

// A mark's anchor point follows its point in the sizes other than the base.
void RefreshAnchorPoint(int size, CGPPrimitive* element) {
    CGDPPrimitive* anchor = element->GetAnchor();
    CGPattern* pattern = element->GetPattern();
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!anchor || anchor->GetType() != kDesignPoint || !style || size == style->GetBaseSize()) return;
    anchor->SetModified(size);
    pattern->OnDesignElementChangedForSize(size, anchor);
}

// The base-size polylines of the curve's spans.
std::vector<CPointList> BaseSpanPolylines(CGPCurve* curve, int base) {
    std::vector<CPointList> out;
    int type = 0;
    if (curve->GetSingleSpanType(type)) {
        CPointList points;
        curve->GetPoints(base, points);
        if (!points.empty() && points.front() != points.back()) points.push_back(points.front());
        out.push_back(std::move(points));
        return out;
    }
    int first = -1;
    int position = curve->FindFirstSpanPosition(first);
    CCtrlPointPtrs span;
    while ((type = curve->GetNextSpan(first, position, span)) != kSpanNone) {
        out.emplace_back();
        curve->BuildSpanPoints(type, base, span, out.back());
    }
    return out;
}

bool LiesOnPolyline(const CPointList& line, CPoint p, double tolerance) {
    return FindPointOnPolyline(line, tolerance, p, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

CGPCtrlPoint* FindPrevGradeCtrlPoint(const CGPCtrlPoint* point) { return WalkToGradePoint(point, -1); }

CGPCtrlPoint* FindNextGradeCtrlPoint(const CGPCtrlPoint* point) { return WalkToGradePoint(point, 1); }

CGPCtrlPoint* GetPrevGradeSpan(const CGPCurve* curve, const CGPCtrlPoint* point, CGradeSpan& out) {
    return WalkGradeSpan(curve, point, -1, out);
}

CGPCtrlPoint* GetNextGradeSpan(const CGPCurve* curve, const CGPCtrlPoint* point, CGradeSpan& out) {
    return WalkGradeSpan(curve, point, 1, out);
}

void CollectSpanPoints(const CGPCtrlPoint* from, const CGPCtrlPoint* to, CGradeSpan& out) {
    out.clear();
    CCtrlPointPtrs ring;
    int at = 0;
    if (!from || !to || from->m_pCurve != to->m_pCurve || !SpanWalkRing(from, ring, at)) return;
    const int n = static_cast<int>(ring.size());
    for (int k = 0; k < n; ++k) {
        const CGPCtrlPoint* cp = ring[(at + k) % n];
        if (cp->m_pPoint && std::find(out.begin(), out.end(), cp->m_pPoint) == out.end()) out.push_back(cp->m_pPoint);
        if (cp == to) return;
    }
}

void RegradeSpansAtPoints(CGPCurve* curve, const std::vector<CGDPoint*>& points) {
    if (!curve || points.empty()) return;
    std::vector<CGPCtrlPoint*> grade;
    for (CGDPoint* p : points) {
        CGPCtrlPoint* cp = curve->FindCtrlPointByPoint(p);
        if (cp && cp->m_bGraded && std::find(grade.begin(), grade.end(), cp) == grade.end()) grade.push_back(cp);
    }
    std::vector<const CGPCtrlPoint*> done;
    auto seen = [&](const CGPCtrlPoint* c) { return std::find(done.begin(), done.end(), c) != done.end(); };
    for (CGPCtrlPoint* q : grade) {
        CGradeSpan span;
        // A span is left out only when both of its ends were handled before.
        if (CGPCtrlPoint* r = GetPrevGradeSpan(curve, q, span)) {
            if (!(seen(r) && seen(q))) RegradeSpan(-1, span, r->m_nAttr1, q->m_nAttr1);
            done.push_back(r);
            done.push_back(q);
        }
        if (CGPCtrlPoint* r = GetNextGradeSpan(curve, q, span)) {
            if (!(seen(q) && seen(r))) RegradeSpan(-1, span, q->m_nAttr1, r->m_nAttr1);
            done.push_back(q);
            done.push_back(r);
        }
    }
}

std::vector<CGDCurve*> ElementStructureCurves(CGPPrimitive* element) {
    std::vector<CGDCurve*> out;
    if (!element) return out;
    const int type = element->GetType();
    if (type == kAssistantLine) {
        if (CGDCurve* c = WalkDesignCurve(element->GetDesignElement())) out.push_back(c);
    } else if (type == kDrill || type == kButtonHole) {
        if (CGDCurve* c = WalkDesignCurve(element->GetAnchor())) out.push_back(c);
    } else if (type & (kDart | kLinkedDart | kPleat | kLinkedPleat)) {
        std::vector<CGDPPrimitive*> refs;
        element->GetDesignRefs(refs);
        for (CGDPPrimitive* r : refs)
            if (CGDCurve* c = WalkDesignCurve(r); c && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
    }
    return out;
}

void UpdateElement(int size, CGPPrimitive* element, CGradeSelection& selection) {
    if (!element) return;
    const int type = element->GetType();
    if (type & kAnyOutline) {
        if (auto* curve = dynamic_cast<CGPCurve*>(element)) UpdateCurveElement(size, curve, selection);
        return;
    }
    bool onCurves = false;
    if (type == kPiecePoint || type == kText) {
        RefreshAnchorPoint(size, element);
        return;
    } else if (type == kDrill || type == kButtonHole) {
        RefreshAnchorPoint(size, element);
        onCurves = true;
    } else if (type == kAssistantLine) {
        onCurves = true;
    } else if (type & (kDart | kLinkedDart)) {
        // Only the kinds whose legs are structure curves.
        const int sub = static_cast<CGPDart*>(element)->GetSubtype();
        onCurves = sub == 1 || sub == 4 || sub == 8 || sub == 16;
    } else if (type & (kPleat | kLinkedPleat)) {
        const int sub = static_cast<CGPPleat*>(element)->GetSubtype();
        onCurves = sub == 1 || sub == 2;
    } else {
        element->SetModified(size);
        if (CGPattern* pattern = element->GetPattern()) pattern->NotifyElementChangedForSize(size, element, 1);
        return;
    }
    if (onCurves)
        for (CGDCurve* c : ElementStructureCurves(element)) UpdateDesignElement(size, c, selection);
}

void UpdatePatternElements(int size, CGPattern* pattern) {
    if (!pattern) return;
    CGradeSelection none;
    for (int i = 0; i < pattern->GetElementCount(); ++i) UpdateElement(size, pattern->GetElementAt(i), none);
}

void UpdateSelectedElement(const CGradeSelectedPoint& record) {
    if (!record.designElement) return;
    if (!record.pieceElement) {
        if (CGPattern* pattern = record.designElement->GetOwnerPattern()) {
            record.designElement->SetModified(-1);
            pattern->OnDesignElementChangedForSize(-1, record.designElement);
        }
        return;
    }
    if (!record.pieceElement->GetPattern()) return;
    CGradeSelection own{record};
    UpdateElement(-1, record.pieceElement, own);
}

void FollowBorderAssistantLines(int size, CGPCurve* curve, const CGradeSelection& selection) {
    CGPattern* pattern = curve ? curve->GetPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || selection.empty()) return;
    const int base = style->GetBaseSize();
    const double upm = style->GetUnitsPerMM();
    // Only the curve spans that hold a selected point.
    std::vector<CPointList> spans = BaseSpanPolylines(curve, base);
    std::erase_if(spans, [&](const CPointList& line) {
        if (line.size() < 2) return true;
        return std::none_of(selection.begin(), selection.end(), [&](const CGradeSelectedPoint& r) {
            return r.patternCtrlPoint && r.patternCtrlPoint->m_pPoint &&
                   LiesOnPolyline(line, r.patternCtrlPoint->m_pPoint->GetPosition(base), upm * 0.05);
        });
    });
    if (spans.empty()) return;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (!e || e->GetType() != kAssistantLine || !e->RefersToPattern(curve)) continue;
        CGDCurve* design = WalkDesignCurve(e->GetDesignElement());
        CLineEnd start, end;
        if (!design || !e->GetLineParams(start, end)) continue;
        CtrlPointList cps;
        design->GetCtrlPoints(cps);
        if (cps.empty()) continue;
        CGradeSelection own;
        const std::pair<const CLineEnd*, CGDCtrlPoint*> ends[] = {{&start, cps.front()}, {&end, cps.back()}};
        for (auto [lineEnd, cp] : ends) {
            if (lineEnd->kind != 2 || lineEnd->element != curve || !cp->designPoint) continue;
            CGDPoint* point = cp->designPoint;
            CPoint r;
            if (!FindBorderFoot(curve, point, upm * 5.0, r)) continue;
            if (std::none_of(spans.begin(), spans.end(), [&](const CPointList& l) { return LiesOnPolyline(l, r, upm * 0.05); }))
                continue;
            GradePointAtBorderFoot(curve, point, r);
            own.push_back({point, e, nullptr, cp, design, base});
        }
        if (!own.empty()) UpdateDesignElement(size, design, own);
    }
}

bool FindBorderFoot(CGPCurve* curve, const CGDPoint* point, double tolerance, CPoint& foot) {
    CGStyle* style = curve && point && curve->GetPattern() ? curve->GetPattern()->GetStyle() : nullptr;
    if (!style) return false;
    double dist = 0;
    CGPCtrlPoint *before = nullptr, *at = nullptr, *after = nullptr;
    return curve->FindPointSpanCtrl(style->GetBaseSize(), tolerance, point->GetPosition(style->GetBaseSize()), foot,
                                    dist, before, at, after);
}

void GradePointAtBorderFoot(CGPCurve* curve, CGDPoint* point, CPoint foot) {
    CGStyle* style = curve && point && curve->GetPattern() ? curve->GetPattern()->GetStyle() : nullptr;
    if (!style) return;
    const int base = style->GetBaseSize();
    const CPoint drafted = point->GetPosition(base);
    point->SetPosition(base, foot);
    curve->GradePointProportionally(base, point);
    point->SetPosition(base, drafted);
}
