#include "grading/shared_point_split.h"

#include <memory>

#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

constexpr int kSplitOutlineTypes = kOutline | kInnerOutline | kOutlineEx | kInnerOutlineEx;

std::vector<CGPCurve*> SplitOutlinesOf(const CGPattern& pattern) {
    std::vector<CGPCurve*> curves;
    for (int k = 0; k < pattern.GetElementCount(); ++k) {
        CGPPrimitive* e = pattern.GetElementAt(k);
        if (e && (e->GetType() & kSplitOutlineTypes))
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) curves.push_back(curve);
    }
    return curves;
}

}  // namespace

int SplitSharedGradePoints(CGStyle& style, const std::vector<CGDPoint*>& points) {
    int copies = 0;
    for (CGDPoint* point : points) {
        CGPattern* pattern = point ? point->GetOwnerPattern() : nullptr;
        if (!pattern) continue;
        const std::vector<CGPCurve*> curves = SplitOutlinesOf(*pattern);
        bool graded = false;
        for (CGPCurve* c : curves) {
            const CGPCtrlPoint* cp = c->FindCtrlPointByPoint(point);
            if (cp && cp->m_bGraded) graded = true;
        }
        if (!graded) continue;
        bool split = false;
        for (CGPCurve* curve : curves) {
            const CGPCtrlPoint* cp = curve->FindCtrlPointByPoint(point);
            if (!cp || cp->m_bGraded) continue;
            auto owned = std::make_unique<CGDPoint>(pattern, 0, 1);
            owned->CopyFrom(*point);
            CGDPoint* copy = owned.get();
            pattern->AddDesignElement(std::move(owned));
            // A number of its own, as the piece numbers its points.
            copy->SetId(pattern->GetDesignElementCount() - 1);
            for (int k = 0; k < pattern->GetElementCount(); ++k) {
                CGPPrimitive* e = pattern->GetElementAt(k);
                if (e && e != curve && e->RefersToPattern(curve) && e->RefersToDesign(point))
                    e->ReplaceDesignRef(point, copy);
            }
            for (int r = 0; r < style.GetMeasureRecordCount(); ++r) {
                CGLengthRecord* record = style.GetMeasureRecordAt(r);
                if (record && record->RefersToElement(curve) && record->RefersToDesignElement(point))
                    record->ReplaceElement(point, copy);
            }
            curve->ReplaceDesignRef(point, copy);
            split = true;
            ++copies;
        }
        if (split) pattern->RebuildElementLinks();
    }
    return copies;
}
