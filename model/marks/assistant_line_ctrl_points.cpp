// What an assistant line shows and finds of the structure curve it draws:
// the marks of its control points, their grade data labels, and the
// separate pieces of the dashed, circle-chain and motif pen styles.
#include <limits>

#include "geometry/polylines.h"
#include "geometry/view_mapping.h"
#include "model/marks/assistant_line.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "model/style.h"
#include "model/structure/design_curve.h"

namespace {

bool IsMultiLineStyle(int style) { return style >= kPenDashes && style <= kPenMotif; }

// The labels of the curve's control points.
std::vector<CGGradeDataLabel*> GradeLabels(const CGDCurve& curve) {
    CtrlPointList points;
    curve.GetCtrlPoints(points);
    std::vector<CGGradeDataLabel*> labels;
    for (CGDCtrlPoint* cp : points)
        if (cp && cp->gradeLabel && cp->designPoint) labels.push_back(cp->gradeLabel.get());
    return labels;
}

}  // namespace

CGDCurve* CGPAssistantLine::StructureCurve() const { return dynamic_cast<CGDCurve*>(m_pDesignCurve); }

bool CGPAssistantLine::CtrlPointShown(const CGDCtrlPoint& point) {
    const CModelSettings& s = ModelSettings();
    return point.isGradePoint ? s.showGradePoints != 0 : s.showNonGradePoints != 0;
}

std::vector<CPointList> CGPAssistantLine::MultiLinePieces(int size) const {
    std::vector<CPointList> pieces;
    CGDCurve* curve = StructureCurve();
    if (curve && IsMultiLineStyle(curve->GetLineStyle())) curve->GetPieces(size, pieces);
    return pieces;
}

bool CGPAssistantLine::FindNearestCtrlPointEx(int size, CPoint p, double tolerance, CGPCtrlPoint*& pieceCtrl,
                                              CGDCtrlPoint*& designCtrl, double& distance, int gradePoints,
                                              int otherPoints) {
    pieceCtrl = nullptr;
    return FindNearestCtrlPoint(size, p, tolerance, designCtrl, distance, gradePoints, otherPoints) != 0;
}

int CGPAssistantLine::FindNearestCtrlPoint(int size, CPoint p, double tolerance, CGDCtrlPoint*& point,
                                           double& distance, int withGrade, int withNonGrade) {
    const CGDCurve* curve = StructureCurve();
    if (!curve || !ValidSize(size)) return 0;
    const CModelSettings& s = ModelSettings();
    CtrlPointList points;
    curve->GetCtrlPoints(points);
    CGDCtrlPoint* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (CGDCtrlPoint* cp : points) {
        if (!cp || !cp->designPoint) continue;
        const bool asked = cp->isGradePoint ? s.showGradePoints && withGrade : s.showNonGradePoints && withNonGrade;
        if (!asked) continue;
        double d = 0;
        DistanceD(p, cp->designPoint->GetPosition(size), d);
        if (d < bestDistance) {
            bestDistance = d;
            best = cp;
        }
    }
    if (!best || bestDistance > tolerance) return 0;
    point = best;
    distance = bestDistance;
    return 1;
}

int CGPAssistantLine::FindNearestGradeLabel(int, CPoint p, double tolerance, CGGradeDataLabel*& label,
                                            double& distance) {
    const CGDCurve* curve = StructureCurve();
    if (!curve) return 0;
    CGGradeDataLabel* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    // A label stands at its point's base-size place, whatever the size.
    for (CGGradeDataLabel* l : GradeLabels(*curve)) {
        // A label not drawn since its point moved still finds its arrows.
        if (l->needsUpdate) l->CalcGeometry();
        double d = 0;
        if (l->HitTest(p, tolerance, d) && d < bestDistance) {
            bestDistance = d;
            best = l;
        }
    }
    if (!best || bestDistance > tolerance) return 0;
    label = best;
    distance = bestDistance;
    return 1;
}

void CGPAssistantLine::DrawCtrlPointMarks(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) const {
    const CGDCurve* curve = StructureCurve();
    if (!curve) return;
    CtrlPointList points;
    curve->GetCtrlPoints(points);
    const CPlacementTurn& turn = place.turn;
    for (const CGDCtrlPoint* cp : points)
        if (cp && CtrlPointShown(*cp)) cp->DrawMark(dc, size, turn, colour, place.scale, place.origin);
}

CRect CGPAssistantLine::GradeLabelsRect(int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) const {
    const CGDCurve* curve = StructureCurve();
    CRect rect;
    if (!curve) return rect;
    const CPlacementTurn turn{cx, cy, sinA, cosA};
    for (const CGGradeDataLabel* l : GradeLabels(*curve)) {
        const CRect placed = l->GetPlacedRect(turn, shiftX, shiftY);
        if (!placed.IsRectEmpty()) rect.UnionRect(rect, placed);
    }
    return rect;
}

void CGPAssistantLine::PlotGradeLabels(CPlotDC* plot, const CPlacement& place, int size) const {
    const CGDCurve* curve = StructureCurve();
    // A cutting pass has no pen for paper notes; each point decides whether
    // its label shows in the size.
    if (!curve || ModelSettings().plotPass == 1) return;
    CtrlPointList points;
    curve->GetCtrlPoints(points);
    const CPlacementTurn& turn = place.turn;
    for (const CGDCtrlPoint* cp : points)
        if (cp) cp->PlotLabel(plot, size, turn, place.scale, place.origin);
}
