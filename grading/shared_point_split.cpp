#include "grading/shared_point_split.h"

#include <memory>

#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

constexpr int kSplitOutlineTypes = kOutline | kInnerOutline | kOutlineEx | kInnerOutlineEx;

std::vector<CGDCurve*> SplitDesignCurvesOf(const CGPattern& pattern) {
    std::vector<CGDCurve*> curves;
    for (int k = 0; k < pattern.GetDesignElementCount(); ++k)
        if (auto* curve = dynamic_cast<CGDCurve*>(pattern.GetDesignElementAt(k))) curves.push_back(curve);
    return curves;
}

// A copy of the point for one curve of the piece: the curve, and the marks
// and length records that refer to both, take the copy.
template <class Curve, class ElementRefers, class RecordRefers, class Replace>
void GiveCurveItsOwnPoint(CGStyle& style, CGPattern& pattern, CGDPoint* point, Curve* curve,
                          ElementRefers refersToCurve, RecordRefers recordRefersToCurve, Replace replaceInCurve) {
    auto owned = std::make_unique<CGDPoint>(&pattern, 0, 1);
    owned->CopyFrom(*point);
    CGDPoint* copy = owned.get();
    pattern.AddDesignElement(std::move(owned));
    // A number of its own, as the piece numbers its points.
    copy->SetId(pattern.GetDesignElementCount() - 1);
    for (int k = 0; k < pattern.GetElementCount(); ++k) {
        CGPPrimitive* e = pattern.GetElementAt(k);
        if (e && static_cast<const void*>(e) != static_cast<const void*>(curve) && refersToCurve(e) &&
            e->RefersToDesign(point))
            e->ReplaceDesignRef(point, copy);
    }
    for (int r = 0; r < style.GetMeasureRecordCount(); ++r) {
        CGLengthRecord* record = style.GetMeasureRecordAt(r);
        if (record && record->RefersToDesignElement(point) && recordRefersToCurve(record))
            record->ReplaceElement(point, copy);
    }
    replaceInCurve(copy);
}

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
        const std::vector<CGPCurve*> outlines = SplitOutlinesOf(*pattern);
        const std::vector<CGDCurve*> designCurves = SplitDesignCurvesOf(*pattern);
        bool graded = false;
        for (CGPCurve* c : outlines)
            if (const CGPCtrlPoint* cp = c->FindCtrlPointByPoint(point); cp && cp->m_bGraded) graded = true;
        for (CGDCurve* c : designCurves)
            if (const CGDCtrlPoint* cp = c->FindCtrlPointAt(point); cp && cp->isGradePoint) graded = true;
        if (!graded) continue;
        const int before = copies;
        for (CGPCurve* curve : outlines) {
            const CGPCtrlPoint* cp = curve->FindCtrlPointByPoint(point);
            if (!cp || cp->m_bGraded) continue;
            GiveCurveItsOwnPoint(
                style, *pattern, point, curve, [curve](CGPPrimitive* e) { return e->RefersToPattern(curve); },
                [curve](CGLengthRecord* r) { return r->RefersToElement(curve); },
                [curve, point](CGDPoint* copy) { curve->ReplaceDesignRef(point, copy); });
            ++copies;
        }
        for (CGDCurve* curve : designCurves) {
            CGDCtrlPoint* cp = curve->FindCtrlPointAt(point);
            if (!cp || cp->isGradePoint) continue;
            GiveCurveItsOwnPoint(
                style, *pattern, point, curve, [curve](CGPPrimitive* e) { return e->RefersToDesign(curve); },
                [curve](CGLengthRecord* r) { return r->RefersToDesignElement(curve); },
                [cp](CGDPoint* copy) { cp->designPoint = copy; });
            ++copies;
        }
        if (copies != before) pattern->RebuildElementLinks();
    }
    return copies;
}
