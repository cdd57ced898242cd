#include "model/document/pattern_cleanup.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/document/grade_spans.h"
#include "model/length_record.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// Deletes, size by size, the elements the test picks. Deleting one element
// may take others with it, so each round looks the size's list up anew.
void DeleteSizeElementsWhere(CGPattern* pattern, int size, const std::function<bool(CGPPrimitive*)>& picked) {
    if (!pattern || !pattern->GetStyle()) return;
    const int sizes = pattern->GetStyle()->GetSizeCount();
    for (int s = 0; s < sizes; ++s) {
        if (size != -1 && s != size) continue;
        for (;;) {
            CGPPrimitive* doomed = nullptr;
            for (CGPPrimitive* e : pattern->GetSizeElements(s)) {
                if (picked(e)) {
                    doomed = e;
                    break;
                }
            }
            if (!doomed) break;
            pattern->DeleteElement(s, doomed);
        }
    }
}

}  // namespace

void ClearPatternGrading(CGPattern* pattern) {
    if (!pattern || !pattern->GetStyle()) return;
    pattern->NumberDesignElements();
    pattern->RebuildElementLinks();
    pattern->MarkUsedDesignElements();
    const int base = pattern->GetStyle()->GetBaseSize();
    std::vector<CGDPPrimitive*> elements;
    pattern->GetDesignElements(elements);
    for (CGDPPrimitive* e : elements) {
        if (e->GetType() != kDesignPoint) continue;
        auto* p = static_cast<CGDPoint*>(e);
        p->SetPosition(-1, p->GetPosition(base));
    }
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e->GetType() != kNotch) continue;   // linked notches keep their values
        auto* notch = static_cast<CGPNotchBase*>(e);
        CGPNotchBase::Placement at = notch->GetPlacement();
        if (at.mode == kNotchAtDistance && base >= 0 && base < static_cast<int>(at.distances.size())) {
            std::vector<int> values(at.distances.size(), at.distances[static_cast<std::size_t>(base)]);
            notch->SetPlacement0List(at.curve, at.point1, values, at.count, at.spacing, at.oneWay);
        } else if (at.mode == kNotchAtRatio && base >= 0 && base < static_cast<int>(at.ratios.size())) {
            std::vector<double> values(at.ratios.size(), at.ratios[static_cast<std::size_t>(base)]);
            notch->SetPlacement1(at.curve, at.point1, at.point2, values, at.count, at.spacing, at.oneWay);
        }
    }
    pattern->SetModified(-1);
}

void DeleteElementsOfType(CGPattern* pattern, int size, int typeMask) {
    DeleteSizeElementsWhere(pattern, size, [typeMask](CGPPrimitive* e) { return (e->GetType() & typeMask) != 0; });
}

void DeleteCornerNotches(CGPattern* pattern, int size) {
    DeleteSizeElementsWhere(pattern, size, [](CGPPrimitive* e) {
        return (e->GetType() & kNotch) && static_cast<CGPNotchBase*>(e)->GetPlacement().mode == kNotchAtCorner;
    });
}

void DeleteAssistantLines(CGPattern* pattern, bool temporaryOnly) {
    if (!pattern) return;
    DeleteSizeElementsWhere(pattern, -1, [temporaryOnly](CGPPrimitive* e) {
        return e->GetType() == kAssistantLine && (!temporaryOnly || e->IsTemporary());
    });
    pattern->SetModified(-1);
}

void SeparateBorderAndAssistantLines(CGPattern* pattern) {
    if (!pattern || !pattern->GetStyle()) return;
    CGStyle& style = *pattern->GetStyle();
    constexpr int kCurveTypes = kOutline | kInnerOutline | kOutlineEx | kInnerOutlineEx;
    constexpr int kAttachedTypes = kNotch | kDart | kPleat | kQuilt | kLinkedNotch | kLinkedDart | kLinkedPleat;
    std::vector<CGPCurve*> curves;
    std::vector<CGPPrimitive*> attached, assistants;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (!e) continue;
        const int type = e->GetType();
        if (type & kCurveTypes) {
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) curves.push_back(curve);
        } else if (type & kAttachedTypes) {
            attached.push_back(e);
        } else if (type == kAssistantLine) {
            assistants.push_back(e);
        }
    }
    std::vector<CGLengthRecord*> records;
    for (int i = 0; i < style.GetMeasureRecordCount(); ++i)
        if (CGLengthRecord* r = style.GetMeasureRecordAt(i)) records.push_back(r);
    for (CGPPrimitive* line : assistants) {
        auto* shown = dynamic_cast<CGDCurve*>(line->GetDesignElement());
        if (shown) {
            for (int k = 0; k < shown->GetCtrlPointCount(); ++k) {
                const CGDCtrlPoint* cp = shown->GetCtrlPointAt(k);
                CGDPoint* d = cp ? cp->designPoint : nullptr;
                if (!d) continue;
                auto owner = std::find_if(curves.begin(), curves.end(),
                                          [&](const CGPCurve* c) { return c->FindCtrlPointByPoint(d) != nullptr; });
                if (owner == curves.end()) continue;
                CGPCurve* curve = *owner;
                CGDPoint* copy = CopyDesignPoint(pattern, d);
                if (!copy) continue;
                for (CGPPrimitive* mark : attached)
                    if (mark->RefersToPattern(curve) && mark->RefersToDesign(d)) mark->ReplaceDesignRef(d, copy);
                for (CGLengthRecord* r : records)
                    if (r->RefersToElement(curve) && r->RefersToDesignElement(d)) r->ReplaceElement(d, copy);
                curve->ReplaceDesignRef(d, copy);
            }
        }
        CLineEnd start, end;
        if (!line->GetLineParams(start, end)) continue;
        start.element = nullptr;
        end.element = nullptr;
        line->SetLineParams(start, end);
    }
    pattern->SetModified(-1);
}

bool IsElementInAllSizes(const CGPattern* pattern, const CGPPrimitive* element) {
    if (!pattern || !pattern->GetStyle() || !element) return false;
    for (int s = 0; s < pattern->GetStyle()->GetSizeCount(); ++s) {
        const std::vector<CGPPrimitive*>& list = pattern->GetSizeElements(s);
        if (std::find(list.begin(), list.end(), element) == list.end()) return false;
    }
    return true;
}

void ReverseCurveDirection(CGPCurve* curve) {
    if (!curve) return;
    CCtrlPointPtrs points;
    curve->GetCtrlPoints(points);
    // The curve takes its own control points back in the other order.
    std::vector<std::unique_ptr<CGPCtrlPoint>> reversed;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        CGPCtrlPoint* p = *it;
        std::swap(p->m_pTangentIn, p->m_pTangentOut);
        std::swap(p->m_nTangentInIndex, p->m_nTangentOutIndex);
        reversed.emplace_back(p);
    }
    curve->SetCtrlPoints(std::move(reversed), false);
    curve->SetModified(-1);
}

void ClearAssistantLineGrading(CGPattern* pattern) {
    if (!pattern || !pattern->GetStyle()) return;
    CGStyle& style = *pattern->GetStyle();
    const int base = style.GetBaseSize();
    constexpr int kCurveTypes = kOutline | kInnerOutline | kOutlineEx | kInnerOutlineEx;
    std::vector<CGPPrimitive*> outlines, assistants, rest;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (!e) continue;
        if (e->GetType() & kCurveTypes) outlines.push_back(e);
        else if (e->GetType() == kAssistantLine) assistants.push_back(e);
        else rest.push_back(e);
    }
    std::vector<CGLengthRecord*> records;
    for (int i = 0; i < style.GetMeasureRecordCount(); ++i)
        if (CGLengthRecord* r = style.GetMeasureRecordAt(i)) records.push_back(r);
    std::vector<CGDPPrimitive*> shown, others;
    for (CGPPrimitive* line : assistants)
        if (CGDPPrimitive* d = line->GetDesignElement())
            if (std::find(shown.begin(), shown.end(), d) == shown.end()) shown.push_back(d);
    std::vector<CGDPPrimitive*> designElements;
    pattern->GetDesignElements(designElements);
    for (CGDPPrimitive* d : designElements)
        if (d->GetType() == kDesignCurve && std::find(shown.begin(), shown.end(), d) == shown.end()) others.push_back(d);
    // The points the lines' curves run through, tangent points included.
    std::vector<CGDPoint*> points;
    auto take = [&](CGDPoint* p) {
        if (p && std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    };
    for (CGDPPrimitive* d : shown) {
        auto* curve = dynamic_cast<CGDCurve*>(d);
        if (!curve) continue;
        for (int k = 0; k < curve->GetCtrlPointCount(); ++k) {
            const CGDCtrlPoint* cp = curve->GetCtrlPointAt(k);
            if (!cp) continue;
            take(cp->designPoint);
            take(cp->startTangentPoint);
            take(cp->endTangentPoint);
        }
    }
    for (CGDPoint* d : points) {
        std::vector<CGPPrimitive*> usingOutlines;
        for (CGPPrimitive* e : outlines)
            if (e->RefersToDesign(d)) usingOutlines.push_back(e);
        std::vector<CGDPPrimitive*> usingCurves;
        for (CGDPPrimitive* g : others)
            if (g->RefersTo(d)) usingCurves.push_back(g);
        if (usingOutlines.empty() && usingCurves.empty()) continue;   // the lines' own point
        CGDPoint* copy = CopyDesignPoint(pattern, d);
        if (!copy) continue;
        for (CGPPrimitive* e : outlines) {
            if (std::find(usingOutlines.begin(), usingOutlines.end(), e) == usingOutlines.end()) continue;
            for (CGPPrimitive* user : rest)
                if (user->RefersToPattern(e) && user->RefersToDesign(d)) user->ReplaceDesignRef(d, copy);
            for (CGPPrimitive* line : assistants)
                if (line->RefersToPattern(e) && line->RefersToDesign(d)) line->ReplaceDesignRef(d, copy);
            for (CGLengthRecord* r : records) {
                if (!r->RefersToElement(e) || !r->RefersToDesignElement(d)) continue;
                r->ReplaceElement(d, copy);
                r->Invalidate();
            }
            e->ReplaceDesignRef(d, copy);
        }
        for (CGDPPrimitive* g : usingCurves) {
            for (CGPPrimitive* user : rest)
                if (user->RefersToDesign(g) && user->RefersToDesign(d)) user->ReplaceDesignRef(d, copy);
            for (CGLengthRecord* r : records) {
                if (!r->RefersToDesignElement(g) || !r->RefersToDesignElement(d)) continue;
                r->ReplaceElement(d, copy);
                r->Invalidate();
            }
            g->ReplaceRef(d, copy);
        }
    }
    for (CGDPoint* d : points) d->SetPosition(-1, d->GetPosition(base));
    for (CGPPrimitive* line : assistants) {
        CLineEnd start, end;   // both ends free
        line->SetLineParams(start, end);
        if (CGDPPrimitive* d = line->GetDesignElement()) d->Recalc();
    }
    std::vector<CGDPPrimitive*> changed = shown;
    changed.insert(changed.end(), points.begin(), points.end());
    pattern->OnDesignElementsChangedForSize(-1, changed);
}
