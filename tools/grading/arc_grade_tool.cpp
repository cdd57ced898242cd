#include "tools/grading/arc_grade_tool.h"

#include <cmath>

#include "geometry/arcs.h"
#include "model/curves/ctrl_point.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/grading/grade_feedback_pen.h"
#include "tools/grading/grade_line_pick.h"
#include "tools/grading/grading_dialog_requests.h"

CTGradeCircle::CTGradeCircle(IToolHost* host) : CKRVTool(host) {
    m_arcDlg.apply = [this](const std::vector<CArcGradeRecord>& records) { return ApplyArc(records); };
}

void CTGradeCircle::ForgetHover() {
    m_pArcElement = nullptr;
    m_pArcStart = m_pArcMiddle = m_pArcEnd = nullptr;
    m_pHoverPiece = nullptr;
    m_hoverPoints.clear();
}

void CTGradeCircle::CloseDialog() {
    if (m_arcDlg.open && m_pHost) {
        CArcGradeDialogRequest request;
        request.state = &m_arcDlg;
        request.show = false;
        m_pHost->RunToolDialog(request);
    }
    m_arcDlg.Clear();
    m_arcPoints.clear();
}

// The dialog reads the style through the points it holds: whenever the
// tool lets go of the style (activation, a replaced style), it closes too.
void CTGradeCircle::Reset() {
    ForgetHover();
    CloseDialog();
    CKRVTool::Reset();
}

void CTGradeCircle::Deactivate() {
    CloseDialog();
    CKRVTool::Deactivate();
}

void CTGradeCircle::Cancel() {
    ForgetHover();
    m_pickContext.m_pick.Clear();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTGradeCircle::EndOperation() {
    Reset();
    CKRVTool::EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTGradeCircle::OnMouseMove(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kArcGradeCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    const int base = style->GetBaseSize();
    int found = 0;
    CGradeLinePick line;
    if (!FindGradeLineAt(style, point, GetSnapTolerance(), base, line)) {
        m_hoverPoints.clear();
        m_pArcElement = nullptr;
    } else if (line.element->GetType() & kOutlineOrInner) {
        m_pArcElement = line.element;
        found = 1;
        if (line.kind == kSpanArc || line.kind == kSpanClosedArc) {
            m_hoverPoints = line.polyline;
            m_pHoverPiece = line.element->GetPattern();
            if (line.ctrl.size() == 3) {
                m_pArcStart = line.ctrl[0]->m_pPoint;
                m_pArcMiddle = line.ctrl[1]->m_pPoint;
                m_pArcEnd = line.ctrl[2]->m_pPoint;
            }
        }
    } else {
        auto* curve = dynamic_cast<CGDCurve*>(line.element->GetDesignElement());
        m_pArcElement = line.element;
        found = 1;
        CtrlPointList cps;
        if (curve) curve->GetCtrlPoints(cps);
        int type = 0;
        if (curve && curve->IsSingleSegment(type)) {
            if ((type == kSpanArc || type == kSpanClosedArc) && cps.size() >= 3) {
                m_pArcStart = cps[0]->designPoint;
                m_pArcMiddle = cps[1]->designPoint;
                m_pArcEnd = cps[2]->designPoint;
                m_hoverPoints.clear();
                curve->CalcPoints(base, m_hoverPoints);
                m_pHoverPiece = line.element->GetPattern();
            }
        } else if (cps.size() > 3) {
            std::size_t k = 0;
            while (k + 2 < cps.size() && !(cps[k]->kind == 1 && cps[k + 1]->kind == 8 && cps[k + 2]->kind == 1)) ++k;
            if (k + 2 < cps.size()) {
                m_pArcStart = cps[k]->designPoint;
                m_pArcMiddle = cps[k + 1]->designPoint;
                m_pArcEnd = cps[k + 2]->designPoint;
                m_hoverPoints.clear();
                ArcThrough3PointsToPolylineEx(m_pArcStart->GetPosition(base), m_pArcMiddle->GetPosition(base),
                                              m_pArcEnd->GetPosition(base), m_hoverPoints, 0.5);
                m_pHoverPiece = line.element->GetPattern();
            } else {
                m_pArcElement = nullptr;
                found = 0;
            }
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTGradeCircle::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CGStyle* style = GetStyle();
    if (!style || !m_pArcElement || m_hoverPoints.empty() || !m_pArcStart || !m_pArcMiddle || !m_pArcEnd) return 0;
    const int type = m_pArcElement->GetType();
    if (!(type & kOutlineOrInner) && type != kAssistantLine) return 0;
    const bool same = m_arcDlg.element == m_pArcElement && m_arcDlg.start == m_pArcStart &&
                      m_arcDlg.middle == m_pArcMiddle && m_arcDlg.end == m_pArcEnd;
    if (!m_arcDlg.open || !same) {
        if (!m_arcDlg.open) m_arcDlg.fixedStart = 1;
        m_arcDlg.open = 1;
        m_arcDlg.element = m_pArcElement;
        m_arcDlg.start = m_pArcStart;
        m_arcDlg.middle = m_pArcMiddle;
        m_arcDlg.end = m_pArcEnd;
        m_arcDlg.sizes = style->GetSizeCount();
        m_arcDlg.InitFromArc();
        m_arcPoints = m_hoverPoints;
        CArcGradeDialogRequest request;
        request.state = &m_arcDlg;
        request.unitsPerMM = style->GetUnitsPerMM();
        request.baseSize = style->GetBaseSize();
        for (int s = 0; s < style->GetSizeCount(); ++s) request.sizeNames.push_back(style->GetSize(s)->GetName());
        request.groups.ReadFrom(style);
        if (m_pHost) m_pHost->RunToolDialog(request);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

bool CTGradeCircle::ApplyArc(const std::vector<CArcGradeRecord>& records) {
    CGStyle* style = GetStyle();
    CArcGradeState& arc = m_arcDlg;
    if (!style || !arc.element || !arc.start || !arc.middle || !arc.end) return false;
    if (static_cast<int>(records.size()) != style->GetSizeCount() || arc.stored.size() != records.size()) return false;
    // Values that are negative, not numbers, or beyond a hundred metres are
    // refused: the table is read again from the arc.
    const double limit = 100000.0 * style->GetUnitsPerMM();
    for (const CArcGradeRecord& r : records)
        if (!std::isfinite(r.radius) || !std::isfinite(r.angle) || !std::isfinite(r.length) || r.radius < 0 ||
            r.length < 0 || r.radius > limit || r.length > limit || std::fabs(r.angle) > 3600) {
            arc.InitFromArc();
            return false;
        }
    PushUndo();
    ApplyArcRecords(arc.start, arc.middle, arc.end, arc.fixedStart != 0, style->GetUnitsPerMM(), records, arc.stored);
    if (CGPattern* piece = arc.element->GetPattern())
        for (CGDPoint* p : {arc.start, arc.middle, arc.end}) piece->OnDesignElementChanged(p);
    CommitUndo();
    if (m_pHost) m_pHost->InvalidateView();
    return true;
}

void CTGradeCircle::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const auto [mark, width] = GradeFeedbackPen();
    CToolDrawing drawing(style);
    if (m_pArcElement && !m_hoverPoints.empty()) drawing.DrawPolyline(m_pHoverPiece, dc, m_hoverPoints, 0, width, mark);
    if (m_arcDlg.open && m_arcDlg.element) {
        CGPattern* piece = m_arcDlg.element->GetPattern();
        if (!m_arcPoints.empty()) {
            drawing.DrawPolyline(piece, dc, m_arcPoints, 0, width, mark);
            DrawMarkCross(dc, piece, m_arcDlg.fixedStart ? m_arcPoints.front() : m_arcPoints.back(), mark);
        }
        DrawMarkCross(dc, piece, m_arcDlg.centre, mark);
    }
}
