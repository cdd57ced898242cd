#include "tools/base/grade_point_finders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

namespace {

constexpr double kNoFinderDistance = std::numeric_limits<double>::max();

// Whether a point of the given grade flag and kind is taken in the mode.
bool TakesGradeRulePoint(int mode, int graded, int kind) {
    const CModelSettings& settings = ModelSettings();
    const bool wantGrade = mode != kOtherPointsOnly;
    const bool wantOther = mode != kGradePointsOnly;
    if (graded)
        return wantGrade && (settings.showGradePoints || kind == 1 || kind == 16 || kind == 32 || kind == 64);
    return wantOther && settings.showNonGradePoints;
}

// Collects the points of one call, each design point once.
struct CBandCollector {
    const CGPattern* pattern;
    int size;
    CRect band;
    std::vector<CGradeBandPoint>& out;
    std::vector<const CGDPoint*> seen;

    bool Inside(const CGDPoint* point) const { return band.PtInRect(pattern->PatternToView(point->GetPosition(size))); }
    void Take(const CGradeBandPoint& record) {
        if (!record.point || std::find(seen.begin(), seen.end(), record.point) != seen.end()) return;
        if (!Inside(record.point)) return;
        seen.push_back(record.point);
        out.push_back(record);
    }
    void TakeCurvePoints(CGDCurve* curve, CGPPrimitive* element, int mode) {
        CtrlPointList points;
        curve->GetCtrlPoints(points);
        for (CGDCtrlPoint* cp : points)
            if (cp->designPoint && TakesGradeRulePoint(mode, cp->isGradePoint, cp->kind))
                Take({cp->designPoint, element, nullptr, cp, curve, size});
    }
};

CGDPoint* FinderDesignPoint(CGDPPrimitive* e) {
    return e && e->GetType() == kDesignPoint ? static_cast<CGDPoint*>(e) : nullptr;
}

CGDCurve* FinderDesignCurve(CGDPPrimitive* e) {
    return e && e->GetType() == kDesignCurve ? static_cast<CGDCurve*>(e) : nullptr;
}

}  // namespace

std::vector<CGPattern*> CGradePointFinder::VisitedPatterns() const {
    std::vector<CGPattern*> list;
    if (!m_pStyle) return list;
    for (CGPattern* p : m_pStyle->GetWorkAreaPatterns())
        if (!p->IsLinkedTwin()) list.push_back(p);
    return list;
}

bool CGradePointFinder::IsSizeShown(int size) const {
    const CGSizeItem* item = m_pStyle ? m_pStyle->GetSize(size) : nullptr;
    return item && item->IsShown();
}

bool CGradePointFinder::CollectGradePointsInRect(int size, CGPattern* pattern, int mode, CPoint bandStart,
                                                 CPoint bandCorner, int typeMask,
                                                 std::vector<CGradeBandPoint>& out) const {
    out.clear();
    if (size < 0 || !pattern || bandStart == bandCorner) return false;
    CRect band(bandStart.x, bandStart.y, bandCorner.x, bandCorner.y);
    band.NormalizeRect();
    CBandCollector collect{pattern, size, band, out, {}};
    const bool wantGrade = mode != kOtherPointsOnly;
    for (CGPPrimitive* e : pattern->GetSizeElements(size)) {
        const int type = e->GetType();
        if (typeMask != -1 && !(type & typeMask)) continue;
        std::vector<CGDCurve*> queued;
        switch (type) {
        case kOutline:
        case kInnerOutline: {
            CCtrlPointPtrs points;
            static_cast<CGPCurve*>(e)->GetCtrlPoints(points);
            for (CGPCtrlPoint* cp : points)
                if (cp->m_pPoint && TakesGradeRulePoint(mode, cp->m_bGraded, cp->m_nKind))
                    collect.Take({cp->m_pPoint, e, cp, nullptr, nullptr, size});
            break;
        }
        case kGrainLine: {
            CGDPPrimitive* e1 = nullptr;
            CGDPPrimitive* e2 = nullptr;
            if (wantGrade && e->GetEndElements(e1, e2)) {
                collect.Take({FinderDesignPoint(e1), e, nullptr, nullptr, nullptr, size});
                collect.Take({FinderDesignPoint(e2), e, nullptr, nullptr, nullptr, size});
            }
            break;
        }
        case kDrill:
        case kButtonHole:
            if (CGDCurve* curve = FinderDesignCurve(e->GetAnchor())) queued.push_back(curve);
            else if (wantGrade) collect.Take({FinderDesignPoint(e->GetAnchor()), e, nullptr, nullptr, nullptr, size});
            break;
        case kText:
        case kPiecePoint:
            if (wantGrade) collect.Take({FinderDesignPoint(e->GetAnchor()), e, nullptr, nullptr, nullptr, size});
            break;
        case kDart:
        case kPleat: {
            std::vector<CGDPPrimitive*> refs;
            e->GetDesignRefs(refs);
            for (CGDPPrimitive* r : refs)
                if (CGDCurve* curve = FinderDesignCurve(r)) queued.push_back(curve);
            break;
        }
        case kAssistantLine:
            if (CGDCurve* curve = FinderDesignCurve(e->GetDesignElement())) queued.push_back(curve);
            break;
        default:
            break;
        }
        for (CGDCurve* curve : queued) collect.TakeCurvePoints(curve, e, mode);
    }
    return !out.empty();
}

bool CGradePointFinder::SelectGradePointsInRect(int mode, CPoint bandStart, CPoint bandCorner, int sizeFilter,
                                                const CGPattern* patternFilter, int typeMask,
                                                std::vector<CGradeBandPoint>& out) const {
    out.clear();
    if (!m_pStyle || !ToolSettings().showPieces) return false;
    for (CGPattern* pattern : VisitedPatterns()) {
        if (patternFilter && pattern != patternFilter) continue;
        for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) {
            if (sizeFilter >= 0 && s != sizeFilter) continue;
            if (!IsSizeShown(s)) continue;
            std::vector<CGradeBandPoint> part;
            CollectGradePointsInRect(s, pattern, mode, bandStart, bandCorner, typeMask, part);
            out.insert(out.end(), part.begin(), part.end());
        }
    }
    return !out.empty();
}

bool CGradePointFinder::FindNearestDesignPointExcept(CPoint view, double tolerance, const CGDPPrimitive* skipElement,
                                                     const CGDPPrimitive* skipPoint, CGDPPrimitive*& point,
                                                     double& distance) const {
    if (!m_pStyle) return false;
    const CPoint p = m_pStyle->ViewToModel(view);
    const int base = m_pStyle->GetBaseSize();
    double best = kNoFinderDistance;
    CGDPPrimitive* found = nullptr;
    for (int i = 0; i < m_pStyle->GetDesignElementCount(); ++i) {
        CGDPPrimitive* e = m_pStyle->GetDesignElementAt(i);
        if (!e || e == skipElement || !e->IsVisible()) continue;
        int part = -1;
        double d = kNoFinderDistance;
        if (!e->FindNearestPoint(p, tolerance, base, part, d)) continue;
        CGDPPrimitive* candidate = e;
        if (CGDCurve* curve = FinderDesignCurve(e)) {
            const CGDCtrlPoint* cp = curve->GetCtrlPointAt(part);
            candidate = cp ? cp->designPoint : nullptr;
        }
        if (!candidate || candidate == skipPoint || !(d < best)) continue;
        best = d;
        found = candidate;
    }
    if (!found) return false;
    point = found;
    distance = best;
    return true;
}

bool CGradePointFinder::FindNearestPointInPattern(CGPattern* pattern, int size, CPoint view, double tolerance,
                                                  const CGPPrimitive* skipElement, const CGDPPrimitive* skipPoint,
                                                  CGPPrimitive*& element, CGDPPrimitive*& point,
                                                  double& distance) const {
    if (!pattern || size < 0 || size >= pattern->GetSizeCount()) return false;
    const CPoint p = pattern->ViewToPattern(view);
    CRect box = pattern->GetSizeBoundRect(size);
    const int grow = RoundToInt(tolerance);
    box.InflateRect(grow, grow);
    if (!box.PtInRect(p)) return false;
    double best = kNoFinderDistance;
    CGPPrimitive* foundElement = nullptr;
    CGDPPrimitive* foundPoint = nullptr;
    auto offer = [&](CGPPrimitive* e, CGDPPrimitive* candidate, double d) {
        if (!candidate || candidate == skipPoint || !(d < best) || d > tolerance) return;
        best = d;
        foundElement = e;
        foundPoint = candidate;
    };
    for (CGPPrimitive* e : pattern->GetSizeElements(size)) {
        if (e == skipElement) continue;
        const int type = e->GetType();
        CGDPPrimitive* candidate = nullptr;
        CGPPrimitive* owner = e;
        double d = kNoFinderDistance;
        switch (type) {
        case kOutline:
        case kInnerOutline:
            if (e->FindNearestCtrlPoint(size, p, tolerance, candidate, d)) offer(e, candidate, d);
            break;
        case kDart:
        case kPleat:
            if (e->FindNearestPoint(size, p, tolerance, candidate, owner, d)) offer(e, candidate, d);
            break;
        case kAssistantLine:
            if (CGPattern::IsElementVisible(e) && e->FindNearestPoint(size, p, tolerance, candidate, owner, d))
                offer(e, candidate, d);
            break;
        case kPiecePoint:
            if (CGDPPrimitive* anchor = e->GetAnchor()) {
                CPoint hit;
                if (anchor->HitTest(p, tolerance, size, hit, d)) offer(e, anchor, d);
            }
            break;
        default:
            break;
        }
    }
    if (!foundPoint) return false;
    element = foundElement;
    point = foundPoint;
    distance = best;
    return true;
}

bool CGradePointFinder::FindNearestPointInPatterns(CPoint view, double tolerance, const CGPPrimitive* skipElement,
                                                   const CGDPPrimitive* skipPoint, CGPPrimitive*& element,
                                                   CGDPPrimitive*& point, double& distance) const {
    if (!m_pStyle) return false;
    const int base = m_pStyle->GetBaseSize();
    double best = kNoFinderDistance;
    bool found = false;
    for (CGPattern* pattern : VisitedPatterns()) {
        CGPPrimitive* e = nullptr;
        CGDPPrimitive* pt = nullptr;
        double d = kNoFinderDistance;
        if (FindNearestPointInPattern(pattern, base, view, tolerance, skipElement, skipPoint, e, pt, d) && d < best) {
            best = d;
            element = e;
            point = pt;
            distance = d;
            found = true;
        }
    }
    return found;
}

bool CGradePointFinder::FindAssistLineEndInSize(CGPattern* pattern, int size, CPoint view, double tolerance,
                                                CGPPrimitive*& line, int& atStart, CGPShapePoints& shape,
                                                double& distance) const {
    if (!pattern || size < 0 || size >= pattern->GetSizeCount()) return false;
    const CPoint p = pattern->ViewToPattern(view);
    CRect box = pattern->GetSizeBoundRect(size);
    const int grow = RoundToInt(tolerance);
    box.InflateRect(grow, grow);
    if (!box.PtInRect(p)) return false;
    double best = kNoFinderDistance;
    CGPPrimitive* foundLine = nullptr;
    int foundStart = 0;
    CGPShapePoints foundShape;
    for (CGPPrimitive* e : pattern->GetSizeElements(size)) {
        if (e->GetType() != kAssistantLine || !CGPattern::IsElementVisible(e) || !e->HasEndRefs()) continue;
        auto* assist = static_cast<CGPAssistantLine*>(e);
        int notchStart = 0, notchEnd = 0, command = 0, kind = 0, depth = 0, width = 0;
        assist->GetEndNotches(notchStart, notchEnd, command, kind, depth, width);
        for (int end : {1, 0}) {
            if (end ? !notchStart : !notchEnd) continue;
            const CGPShapePoints mark = end ? assist->GetStartNotchShape(size) : assist->GetEndNotchShape(size);
            for (CPoint q : mark.Points()) {
                const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
                if (d <= tolerance && d < best) {
                    best = d;
                    foundLine = e;
                    foundStart = end;
                    foundShape = mark;
                }
            }
        }
    }
    if (!foundLine) return false;
    line = foundLine;
    atStart = foundStart;
    shape = foundShape;
    distance = best;
    return true;
}

bool CGradePointFinder::FindAssistLineEndInPattern(CGPattern* pattern, CPoint view, double tolerance,
                                                   CGPPrimitive*& line, int& atStart, CGPShapePoints& shape,
                                                   int& size, double& distance) const {
    if (!pattern || !m_pStyle) return false;
    const int base = m_pStyle->GetBaseSize();
    if (IsSizeShown(base) && FindAssistLineEndInSize(pattern, base, view, tolerance, line, atStart, shape, distance)) {
        size = base;
        return true;
    }
    double best = kNoFinderDistance;
    bool found = false;
    for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) {
        if (s == base || !IsSizeShown(s)) continue;
        CGPPrimitive* l = nullptr;
        int start = 0;
        CGPShapePoints mark;
        double d = kNoFinderDistance;
        if (FindAssistLineEndInSize(pattern, s, view, tolerance, l, start, mark, d) && d < best) {
            best = d;
            line = l;
            atStart = start;
            shape = mark;
            size = s;
            distance = d;
            found = true;
        }
    }
    return found;
}

bool CGradePointFinder::FindAssistLineEnd(CPoint view, double tolerance, CGPPrimitive*& line, int& atStart,
                                          CGPShapePoints& shape, int& size, double& distance) const {
    double best = kNoFinderDistance;
    bool found = false;
    for (CGPattern* pattern : VisitedPatterns()) {
        CGPPrimitive* l = nullptr;
        int start = 0, s = -1;
        CGPShapePoints mark;
        double d = kNoFinderDistance;
        if (FindAssistLineEndInPattern(pattern, view, tolerance, l, start, mark, s, d) && d < best) {
            best = d;
            line = l;
            atStart = start;
            shape = mark;
            size = s;
            distance = d;
            found = true;
        }
    }
    return found;
}
