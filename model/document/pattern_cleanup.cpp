#include "model/document/pattern_cleanup.h"

#include <functional>
#include <vector>

#include "model/design_element.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/piece_element.h"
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
