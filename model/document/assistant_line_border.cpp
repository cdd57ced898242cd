#include "model/document/assistant_line_border.h"

#include <algorithm>

#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/document/grade_span_walk.h"
#include "model/document/grade_spans.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

bool GradePointAlongBorder(CGPCurve* curve, CGDPoint* point, double tolerance) {
    CPoint foot;
    if (!FindBorderFoot(curve, point, tolerance, foot)) return false;
    GradePointAtBorderFoot(curve, point, foot);
    return true;
}

}  // namespace

int SnapPointToBorder(CGDPoint* point, const std::vector<CGPCurve*>& outlines, double tolerance) {
    if (!point) return -1;
    for (std::size_t i = 0; i < outlines.size(); ++i)
        if (GradePointAlongBorder(outlines[i], point, tolerance)) return static_cast<int>(i);
    return -1;
}

int GradeAssistantLines(CGPattern* pattern) {
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!style) return 0;
    const double tolerance = 5.0 * style->GetUnitsPerMM();
    const int base = style->GetBaseSize();
    std::vector<CGPCurve*> outlines;
    std::vector<CGPAssistantLine*> lines;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (!e) continue;
        if (e->GetType() & kAnyOutline) {
            if (auto* c = dynamic_cast<CGPCurve*>(e)) outlines.push_back(c);
        } else if (e->GetType() == kAssistantLine) {
            lines.push_back(static_cast<CGPAssistantLine*>(e));
        }
    }
    int graded = 0;
    for (CGPAssistantLine* line : lines) {
        CGDPPrimitive* shown = line->GetDesignElement();
        auto* design = shown && shown->GetType() == kDesignCurve ? static_cast<CGDCurve*>(shown) : nullptr;
        CLineEnd start, end;
        if (!design || !line->GetLineParams(start, end)) continue;
        CtrlPointList cps;
        design->GetCtrlPoints(cps);
        if (cps.empty()) continue;
        CGradeSelection noted;
        const std::pair<CLineEnd*, CGDCtrlPoint*> ends[] = {{&start, cps.front()}, {&end, cps.back()}};
        for (auto [lineEnd, cp] : ends) {
            // A reference to a curve that is no outline of the piece (any more) goes.
            if (lineEnd->element && std::find(outlines.begin(), outlines.end(), lineEnd->element) == outlines.end())
                lineEnd->element = nullptr;
            CGDPoint* point = cp->designPoint;
            if (!point) continue;
            bool done = false;
            if (!lineEnd->element) {
                const int found = SnapPointToBorder(point, outlines, tolerance);
                if (found >= 0) {
                    lineEnd->element = outlines[found];
                    lineEnd->kind = 2;
                    done = true;
                }
            } else {
                done = GradePointAlongBorder(static_cast<CGPCurve*>(lineEnd->element), point, tolerance);
            }
            if (done) noted.push_back({point, line, nullptr, cp, design, base});
        }
        line->SetLineParams(start, end);
        if (!noted.empty()) {
            UpdateDesignElement(-1, design, noted);
            graded += static_cast<int>(noted.size());
        }
    }
    pattern->SetModified(-1);
    return graded;
}
