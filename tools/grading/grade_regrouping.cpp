#include "tools/grading/grade_regrouping.h"

#include "model/document/grade_span_walk.h"

#include <algorithm>
#include <map>

#include "geometry/point_transforms.h"
#include "geometry/segment_primitives.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "geometry/polylines.h"
#include "model/darts/tapered_edge_dart.h"
#include "model/darts/v_dart.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

bool RegroupContains(const std::vector<CGDPoint*>& points, const CGDPPrimitive* p) {
    return p && std::find(points.begin(), points.end(), p) != points.end();
}

CGDCurve* RegroupDesignCurve(CGDPPrimitive* e) {
    return e && e->GetType() == kDesignCurve ? static_cast<CGDCurve*>(e) : nullptr;
}

CGDPoint* RegroupDesignPoint(CGDPPrimitive* e) {
    return e && e->GetType() == kDesignPoint ? static_cast<CGDPoint*>(e) : nullptr;
}

// The leg-end references A and B of a dart carried along a span, and the
// references that mark its tip (a moved tip keeps the dart where it is).
struct CCarriedDartRefs {
    int a = -1, b = -1;
    std::vector<int> tips;
    std::vector<int> legs;
};

bool CarriedDartRefs(const CGPPrimitive* dart, CCarriedDartRefs& out) {
    if (dynamic_cast<const CGPDartGroupV*>(dart)) {
        out = {CGPDartGroupV::kLegEnd1, CGPDartGroupV::kLegEnd2, {CGPDartGroupV::kTip}, {CGPDartGroupV::kLegCurve}};
        return true;
    }
    if (dynamic_cast<const CGPDartGroup4*>(dart)) {
        out = {CGPDartGroup4::kLegEnd1,
               CGPDartGroup4::kLegEnd2,
               {CGPDartGroup4::kWaist, CGPDartGroup4::kTip},
               {CGPDartGroup4::kLeg1Curve, CGPDartGroup4::kLeg2Curve}};
        return true;
    }
    return false;
}

}  // namespace

bool IsLiveGradeRecord(const CGradeSelectedPoint& record) {
    if (!record.designElement) return false;
    if (record.patternCtrlPoint) return record.patternCtrlPoint->m_bGraded != 0;
    if (record.designCtrlPoint) return record.designCtrlPoint->isGradePoint != 0;
    return true;
}

std::vector<std::pair<CGPattern*, CGradeSelection>> GroupSelectionByPattern(const CGradeSelection& records) {
    std::vector<std::pair<CGPattern*, CGradeSelection>> groups;
    for (const CGradeSelectedPoint& r : records) {
        if (!IsLiveGradeRecord(r)) continue;
        CGPattern* pattern = r.designElement->GetOwnerPattern();
        if (!pattern) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == pattern; });
        if (it == groups.end()) {
            groups.push_back({pattern, {}});
            it = groups.end() - 1;
        }
        const bool seen = std::any_of(it->second.begin(), it->second.end(),
                                      [&](const CGradeSelectedPoint& o) { return o.designElement == r.designElement; });
        if (!seen) it->second.push_back(r);
    }
    return groups;
}

CGradeSelection CollectElementGradePoints(CGPPrimitive* element, const std::vector<CGDPoint*>& points, int baseSize) {
    CGradeSelection out;
    if (!element || points.empty()) return out;
    const int type = element->GetType();
    if (type & kAnyOutline) {
        auto* curve = dynamic_cast<CGPCurve*>(element);
        for (CGDPoint* p : points) {
            CGPCtrlPoint* cp = curve ? curve->FindCtrlPointByPoint(p) : nullptr;
            if (cp && cp->m_bGraded) out.push_back({p, element, cp, nullptr, nullptr, baseSize});
        }
        return out;
    }
    if (type == kGrainLine) {
        CGDPPrimitive* e1 = nullptr;
        CGDPPrimitive* e2 = nullptr;
        element->GetEndElements(e1, e2);
        for (CGDPPrimitive* e : {e1, e2})
            if (RegroupContains(points, e)) out.push_back({e, element, nullptr, nullptr, nullptr, baseSize});
        return out;
    }
    if (type == kDrill || type == kButtonHole || type == kText || type == kPiecePoint) {
        if (CGDPoint* anchor = RegroupDesignPoint(element->GetAnchor()); RegroupContains(points, anchor))
            out.push_back({anchor, element, nullptr, nullptr, nullptr, baseSize});
    }
    for (CGDCurve* curve : ElementStructureCurves(element))
        for (CGDPoint* p : points) {
            CGDCtrlPoint* cp = curve->FindCtrlPointAt(p);
            if (cp && cp->isGradePoint) out.push_back({p, element, nullptr, cp, curve, baseSize});
        }
    if (out.empty() && !(type & (kAnyOutline | kAssistantLine | kDart | kLinkedDart | kPleat | kLinkedPleat)))
        for (CGDPoint* p : points)
            if (element->RefersToDesign(p)) out.push_back({p, element, nullptr, nullptr, nullptr, baseSize});
    return out;
}

std::vector<CGPPrimitive*> CollectSpanDarts(CGPattern* pattern, const CGradeSelection& records) {
    std::vector<CGPPrimitive*> darts;
    if (!pattern) return darts;
    std::vector<CGDPoint*> moved;
    for (const CGradeSelectedPoint& r : records)
        if (r.designElement && r.designElement->GetType() == kDesignPoint)
            moved.push_back(static_cast<CGDPoint*>(r.designElement));
    std::map<const CGPCurve*, CPieceGradeSpanList> spansOf;
    for (const CGradeSelectedPoint& r : records) {
        CGPCtrlPoint* cp = r.patternCtrlPoint;
        if (!cp || !cp->m_bGraded || !cp->m_pCurve || !r.designElement) continue;
        auto [it, fresh] = spansOf.try_emplace(cp->m_pCurve);
        if (fresh) SplitCurveAtGradePoints(cp->m_pCurve, it->second);
        for (const auto& span : it->second) {
            if (span.size() <= 2 || (span.front() != cp && span.back() != cp)) continue;
            for (std::size_t i = 1; i + 1 < span.size(); ++i) {
                if (span[i]->m_bGraded || !span[i]->m_pPoint) continue;
                for (int k = 0; k < pattern->GetElementCount(); ++k) {
                    CGPPrimitive* e = pattern->GetElementAt(k);
                    CCarriedDartRefs refs;
                    if (!e || !(e->GetType() & (kDart | kLinkedDart)) || !CarriedDartRefs(e, refs)) continue;
                    auto* dart = static_cast<CGPDart*>(e);
                    if (dart->GetDesignRef(refs.a) != span[i]->m_pPoint && dart->GetDesignRef(refs.b) != span[i]->m_pPoint)
                        continue;
                    if (std::find(darts.begin(), darts.end(), e) == darts.end()) darts.push_back(e);
                }
            }
        }
    }
    std::erase_if(darts, [&](CGPPrimitive* e) {
        CCarriedDartRefs refs;
        CarriedDartRefs(e, refs);
        auto* dart = static_cast<CGPDart*>(e);
        return std::any_of(refs.tips.begin(), refs.tips.end(),
                           [&](int t) { return RegroupContains(moved, dart->GetDesignRef(t)); });
    });
    return darts;
}

namespace {

struct CCarriedDart {
    CGPDart* dart = nullptr;
    CCarriedDartRefs refs;
    std::vector<CPoint> a, b;   // per size, before the update
};

// Turns and shifts the dart's legs in every graded size so that they follow
// the leg ends A and B as the span moved them.
void CarryDart(CGPattern* pattern, const CCarriedDart& carried, double tolerance) {
    CGStyle* style = pattern->GetStyle();
    CGPDart* dart = carried.dart;
    CGDPoint* A = RegroupDesignPoint(dart->GetDesignRef(carried.refs.a));
    CGDPoint* B = RegroupDesignPoint(dart->GetDesignRef(carried.refs.b));
    if (!A || !B) return;
    std::vector<CGDPoint*> legPoints;
    std::vector<CGDCurve*> legs;
    for (int l : carried.refs.legs) {
        CGDCurve* leg = RegroupDesignCurve(dart->GetDesignRef(l));
        if (!leg) continue;
        legs.push_back(leg);
        CtrlPointList cps;
        leg->GetCtrlPoints(cps);
        for (CGDCtrlPoint* cp : cps) {
            CGDPoint* d = cp->designPoint;
            if (d && d != A && d != B && std::find(legPoints.begin(), legPoints.end(), d) == legPoints.end())
                legPoints.push_back(d);
        }
    }
    const int base = style->GetBaseSize();
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        if (s == base) continue;
        const CPoint a = carried.a[s], b = carried.b[s];
        const CPoint a2 = A->GetPosition(s), b2 = B->GetPosition(s);
        double ab = 0, ab2 = 0;
        DistanceD(a, b, ab);
        DistanceD(a2, b2, ab2);
        if (ab < tolerance || ab2 < tolerance) continue;
        double cosA = 1, sinA = 0;
        if (!GetRotationBetween(a, b, a2, b2, cosA, sinA)) continue;
        CPoint rb = b;
        RotatePoint(rb, a.x, a.y, sinA, cosA);
        CPoint midNew, midOld;
        MidPoint(a2, b2, midNew);
        MidPoint(a, rb, midOld);
        const CPoint shift = midNew - midOld;
        for (CGDPoint* p : legPoints) {
            CPoint q = p->GetPosition(s);
            RotatePoint(q, a.x, a.y, sinA, cosA);
            p->SetPosition(s, q + shift);
        }
    }
    dart->SetModified(-1);
    pattern->NotifyElementChanged(dart, 1);
    for (CGDCurve* leg : legs) {
        leg->SetModified(-1);
        pattern->OnDesignElementChangedForSize(-1, leg);
    }
}

}  // namespace

void UpdatePatternGrading(CGPattern* pattern, const CGradeSelection& records) {
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style || records.empty() || style->GetSizeCount() < 2) return;
    const int base = style->GetBaseSize();
    const double tolerance = style->GetUnitsPerMM() * 0.1;

    std::vector<CCarriedDart> carried;
    for (CGPPrimitive* e : CollectSpanDarts(pattern, records)) {
        CCarriedDart c;
        c.dart = static_cast<CGPDart*>(e);
        CarriedDartRefs(e, c.refs);
        CGDPoint* A = RegroupDesignPoint(c.dart->GetDesignRef(c.refs.a));
        CGDPoint* B = RegroupDesignPoint(c.dart->GetDesignRef(c.refs.b));
        if (!A || !B) continue;
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            c.a.push_back(A->GetPosition(s));
            c.b.push_back(B->GetPosition(s));
        }
        carried.push_back(std::move(c));
    }

    std::vector<CGDPoint*> points;
    for (const CGradeSelectedPoint& r : records)
        if (r.designElement && r.designElement->GetType() == kDesignPoint &&
            !RegroupContains(points, r.designElement))
            points.push_back(static_cast<CGDPoint*>(r.designElement));
    std::vector<std::vector<CPoint>> saved;
    for (CGDPoint* p : points) {
        saved.emplace_back();
        for (int s = 0; s < style->GetSizeCount(); ++s) saved.back().push_back(p->GetPosition(s));
        p->SetModified(-1);
    }

    std::vector<std::pair<CGPPrimitive*, CGradeSelection>> work;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        CGradeSelection own = CollectElementGradePoints(e, points, base);
        if (!own.empty()) work.push_back({e, std::move(own)});
    }
    for (auto& [e, own] : work)
        if (e->GetType() & kAnyOutline)
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) UpdateCurveElement(-1, curve, own);
    for (auto& [e, own] : work) {
        if (e->GetType() & kAnyOutline) continue;
        // Regrading a curve may have moved a shared point: the marks take
        // the positions the user gave.
        for (std::size_t k = 0; k < points.size(); ++k)
            if (std::any_of(own.begin(), own.end(), [&](const auto& r) { return r.designElement == points[k]; }))
                for (int s = 0; s < style->GetSizeCount(); ++s) points[k]->SetPosition(s, saved[k][s]);
        for (CGDCurve* curve : ElementStructureCurves(e)) UpdateDesignElement(-1, curve, own);
        e->SetModified(-1);
        pattern->NotifyElementChanged(e, 1);
    }
    for (const CCarriedDart& c : carried) CarryDart(pattern, c, tolerance);
    std::vector<CGDPPrimitive*> changed(points.begin(), points.end());
    pattern->OnDesignElementsChangedForSize(-1, changed);
}
