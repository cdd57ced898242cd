#include <memory>

#include "geometry/geometry.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "templates/board/board_elements.h"
#include "templates/board/template_board.h"

namespace {

// Which notches of the source leave shapes, and whether their marks on the
// seam-allowance line (else on the outline) place them.
struct NotchShapeChoice {
    std::vector<CGPNotchBase*> notches;
    bool onSeamLine = false;
};

NotchShapeChoice ChooseNotchesForShapes(CGPattern* source, CGPCurve* outline, int base) {
    NotchShapeChoice choice;
    int type = kNotch;
    const CGPPrimitive* host = outline;
    if (CGPPrimitive* partner = outline->GetPartner()) {
        CPointList own, other;
        outline->GetPoints(base, own);
        partner->GetPoints(base, other);
        if (std::fabs(SignedArea(other)) > std::fabs(SignedArea(own))) {
            type = kLinkedNotch;
            host = partner;
        }
    } else if (CurveCarriesSeam(outline, base)) {
        choice.onSeamLine = !outline->HasOnlyNegativeSeam();
    } else {
        return choice;
    }
    for (int i = 0; i < source->GetElementCount(); ++i) {
        CGPPrimitive* e = source->GetElementAt(i);
        if (e->GetType() == type && e->RefersToPattern(host))
            if (auto* n = dynamic_cast<CGPNotchBase*>(e)) choice.notches.push_back(n);
    }
    return choice;
}

}  // namespace

void CopyNotchShapes(CGPattern* source, CGPattern* target, COLORREF colour) {
    if (!source || !target || !target->GetStyle()) return;
    const int sizes = target->GetSizeCount();
    const int base = target->GetStyle()->GetBaseSize();
    CGPPrimitive* found = nullptr;
    if (!source->FindSizeElementByType(base, kOutline, found)) return;
    auto* outline = dynamic_cast<CGPCurve*>(found);
    if (!outline) return;
    const NotchShapeChoice choice = ChooseNotchesForShapes(source, outline, base);
    for (CGPNotchBase* notch : choice.notches) {
        const CGPNotchBase::ShapeParams shape = notch->GetShapeParams();
        const std::vector<CBoardPointList> polylines = NotchShapePolylines(shape.kind, shape.depth, shape.width);
        std::vector<CShapePointsList> marks(sizes);
        for (int s = 0; s < sizes && s < source->GetSizeCount(); ++s) {
            if (choice.onSeamLine) notch->GetOutline(s, marks[s]);
            else notch->GetOutline2(s, marks[s]);
        }
        const int count = std::min(notch->GetPlacementValue(), kMaxNotchGroup);
        for (int k = 0; k < count; ++k) {
            if (base >= static_cast<int>(marks.size()) || k >= static_cast<int>(marks[base].size())) continue;
            // The shape's points, each with its frame position.
            std::vector<std::pair<CGDPoint*, CPoint>> placed;
            for (const CBoardPointList& polyline : polylines) {
                if (polyline.size() < 2) continue;
                CtrlPointOwnedList cps;
                for (const CBoardPoint& p : polyline) {
                    auto cp = std::make_unique<CGDCtrlPoint>();
                    cp->kind = p.kind;
                    cp->designPoint = AddBoardPointAt(target, colour, 0, p.pt);
                    cp->extraFlag = 0;
                    placed.emplace_back(cp->designPoint, p.pt);
                    cps.push_back(std::move(cp));
                }
                CGDCurve* curve = AddBoardCurve(target, colour, 1, 0, std::move(cps));
                ShowAsAssistantLine(target, curve, [&](int s) { return source->IsSizeElement(s, notch); });
            }
            for (int s = 0; s < sizes; ++s) {
                if (k >= static_cast<int>(marks[s].size())) continue;
                const CPoint e0 = target->ModelToPattern(source->PatternToModel(marks[s][k].m_ptBase));
                const CPoint e1 = target->ModelToPattern(source->PatternToModel(marks[s][k].m_ptTip));
                double cosA = 1.0, sinA = 0.0;
                GetRotationBetween(CPoint(0, 0), CPoint(0, shape.depth), e0, e1, cosA, sinA);
                for (const auto& [point, frame] : placed) {
                    CPoint at(SatAdd(frame.x, e0.x), SatAdd(frame.y, e0.y));
                    RotatePoint(at, e0.x, e0.y, sinA, cosA);
                    point->SetPosition(s, at);
                }
            }
        }
    }
}
