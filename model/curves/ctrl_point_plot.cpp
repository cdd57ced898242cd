// Control points of piece curves on paper: the point mark and the grading
// annotation.
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/grade_label.h"
#include "model/style.h"
#include "platform/plot_dc.h"

void CGGradeNote::Plot(CPlotDC* plot, CGDPoint* point, const CPlacementTurn& turn, double scale,
                       CPoint origin) const {
    if (!plot || !point) return;
    // The label of a structure control point on the same design point, laid
    // out afresh: nothing of it is kept between plots.
    CGDCtrlPoint owner;
    owner.designPoint = point;
    CGGradeDataLabel label(&owner, pt);
    label.CalcGeometry();
    label.Plot(plot, turn, scale, origin);
}

bool CGPCtrlPoint::GradeNotePlotted(int size) const {
    const CGStyle* style = m_pPoint ? m_pPoint->GetStyle() : nullptr;
    return m_pGradeNote && CurveSettings().showGradeNotes && style && size == style->GetBaseSize();
}

void CGPCtrlPoint::PlotMarker(CPlotDC* plot, int size, const CPlacementTurn& turn, double scale, int ox,
                              int oy) const {
    if (PlotCtrlPointMark(plot, m_pPoint, size, turn, scale, {ox, oy}) && GradeNotePlotted(size))
        m_pGradeNote->Plot(plot, m_pPoint, turn, scale, {ox, oy});
}
