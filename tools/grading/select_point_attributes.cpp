// The grade-point selection's point attribute window: opening it over the
// selection and applying what the user chose to every selected point.
#include <algorithm>
#include <vector>

#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "tools/grading/grade_bar_link.h"
#include "tools/grading/select_tool.h"

void CTSelect::ShowPointAttributes() {
    if (!m_pHost) return;
    const bool anyCtrlPoint = std::any_of(m_selection.begin(), m_selection.end(), [](const CGradeSelectedPoint& r) {
        return r.patternCtrlPoint || r.designCtrlPoint;
    });
    if (!m_bAttrDlgOpen && !anyCtrlPoint) return;
    m_bAttrDlgOpen = 1;
    // The window tells when the user closed it.
    m_pHost->ShowToolPanel(kPointAttrDialog, true, 0, [this](int) { m_bAttrDlgOpen = 0; });
}

namespace {

// The structure curve that holds a selected structure control point.
CGDCurve* AttrDesignCurveOf(const CGradeSelectedPoint& r) {
    return r.designCurve ? r.designCurve : r.designCtrlPoint->FindOwnerCurve();
}

bool IsAttrCurveEnd(CGDCurve* curve, const CGDCtrlPoint* point) {
    if (!curve) return false;
    CtrlPointList cps;
    curve->GetCtrlPoints(cps);
    return !cps.empty() && (cps.front() == point || cps.back() == point);
}

}  // namespace

void CTSelect::ApplyPointAttributes(int kindIndex, int gradePoint, bool kindChanged, bool gradeChanged) {
    if (!GetStyle()) return;
    PushUndo();
    gradePoint = gradePoint ? 1 : 0;
    for (const CGradeSelectedPoint& r : m_selection) {
        if (!r.designCtrlPoint && !r.patternCtrlPoint) continue;
        if (gradeChanged) {
            if (CGDCtrlPoint* dc = r.designCtrlPoint) {
                if ((dc->isGradePoint != 0) != (gradePoint != 0)) {
                    dc->isGradePoint = gradePoint;
                    // The ends of a line stay grade points.
                    CGDCurve* curve = AttrDesignCurveOf(r);
                    if (r.pieceElement && r.pieceElement->GetType() == kAssistantLine && curve) {
                        CtrlPointList cps;
                        curve->GetCtrlPoints(cps);
                        if (!cps.empty()) cps.front()->isGradePoint = cps.back()->isGradePoint = 1;
                    }
                }
            } else {
                r.patternCtrlPoint->m_bGraded = gradePoint;
            }
            CGPattern* pattern = r.pieceElement ? r.pieceElement->GetPattern() : nullptr;
            if (!gradePoint && pattern && r.designElement) {
                if (CGGradePoint* rule = pattern->FindGradePoint(r.designElement))
                    pattern->DeleteGradePoint(rule);
            }
        }
        if (kindChanged && kindIndex >= 0) {
            if (CGDCtrlPoint* dc = r.designCtrlPoint) {
                SetDesignCtrlKind(AttrDesignCurveOf(r), dc, PointKindOfIndex(kindIndex, false));
            } else if (auto* curve = dynamic_cast<CGPCurve*>(r.pieceElement)) {
                SetPieceCtrlKind(curve, r.patternCtrlPoint, PointKindOfIndex(kindIndex, true));
            }
        }
    }
    if (gradeChanged) {
        // Points that are no grade points now follow their neighbours.
        for (const CGradeSelectedPoint& r : m_selection) {
            if (!r.pieceElement || !r.designElement) continue;
            if (CGDCtrlPoint* dc = r.designCtrlPoint) {
                if (!dc->isGradePoint && !IsAttrCurveEnd(AttrDesignCurveOf(r), dc))
                    UngradeDesignCurvePoint(r.pieceElement, dc);
            } else if (CGPCtrlPoint* pc = r.patternCtrlPoint) {
                if (!pc->m_bGraded) UngradePatternCurvePoint(dynamic_cast<CGPCurve*>(r.pieceElement), pc);
            }
        }
    }
    if (kindChanged) {
        std::vector<std::pair<CGPattern*, std::vector<CGDPPrimitive*>>> groups;
        for (const CGradeSelectedPoint& r : m_selection) {
            CGPattern* pattern = r.pieceElement ? r.pieceElement->GetPattern() : nullptr;
            if (!pattern || !r.designElement) continue;
            auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == pattern; });
            if (it == groups.end()) it = groups.insert(groups.end(), {pattern, {}});
            if (std::find(it->second.begin(), it->second.end(), r.designElement) == it->second.end())
                it->second.push_back(r.designElement);
        }
        for (const auto& [pattern, points] : groups) pattern->OnDesignElementsChangedForSize(-1, points);
    }
    // Apply comes from the window, outside any mouse or key event.
    CommitUndo();
    if (m_pBars) m_pBars->GradeDataChanged();
    if (m_pHost) m_pHost->InvalidateView();
}
