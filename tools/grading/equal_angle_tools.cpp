#include "tools/grading/equal_angle_tools.h"

#include <cmath>

#include "geometry/circles.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/grading/equal_angle.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/grading_dialog_requests.h"
#include "tools/grading/parallel_point_tool.h"

namespace {

enum : int { kEqualAnglePrompt = 38038, kEqualAngleEndPrompt = 38039 };

CGradeSelectedPoint EqualAngleRecord(const CPickResult& pick) {
    CGradeSelectedPoint r;
    r.pieceElement = pick.m_link.m_pPieceElement;
    r.sizeIndex = pick.m_nSize;
    if (CGDCtrlPoint* dc = pick.m_link.m_pDesignCtrlPoint) {
        r.designCtrlPoint = dc;
        r.designElement = dc->designPoint;
        CGDPPrimitive* d = r.pieceElement ? r.pieceElement->GetDesignElement() : nullptr;
        if (d && d->GetType() == kDesignCurve) r.designCurve = static_cast<CGDCurve*>(d);
    } else if (CGPCtrlPoint* pc = pick.m_link.m_pPieceCtrlPoint) {
        r.patternCtrlPoint = pc;
        r.designElement = pc->m_pPoint;
    }
    return r;
}

CGDPoint* EqualAnglePoint(const CGradeSelectedPoint& r) {
    return r.designElement && r.designElement->GetType() == kDesignPoint ? static_cast<CGDPoint*>(r.designElement)
                                                                         : nullptr;
}

}  // namespace

// ---- One point between its neighbours ----

int CTEqualAngleGrade::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kEqualAngleCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    SetGradePickContext(m_pickContext, kSnapOutlineGradePoints, kOutlineOrInner, style->GetBaseSize(), nullptr);
    const int found = CKRVTool::OnMouseMove(flags, point);
    SetPrompt(kEqualAnglePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTEqualAngleGrade::OnLButtonDown(unsigned flags, CPoint point) {
    if (!OnMouseMove(flags & ~MK_LBUTTON, point)) return 0;
    const CPickResult pick = m_pickContext.m_pick;
    CGPCtrlPoint* c = pick.m_link.m_pPieceCtrlPoint;
    if (pick.m_nKind != kPickGradePoint || !c || !c->m_bGraded || (c->m_nKind != 1 && c->m_nKind != 16) ||
        !c->m_pPoint)
        return 0;
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    if (!FindGradeNeighbours(pick.m_link, a, b) || a == b || a == c->m_pPoint || b == c->m_pPoint) return 0;
    PushUndo();
    KeepAngleAtPoint(c->m_pPoint, a, b);
    UpdatePatternGrading(pick.m_pPattern,
                         {{c->m_pPoint, pick.m_link.m_pPieceElement, c, nullptr, nullptr, GetStyle()->GetBaseSize()}});
    EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

// ---- Three points ----

void CEqualAngleThreePointTool::Reset() {
    CKRVTool::Reset();
    m_pPattern = nullptr;
    m_end = m_vertex = m_otherEnd = CGradeSelectedPoint();
}

int CEqualAngleThreePointTool::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = m_lastPoint = point;
    if (m_pHost) m_pHost->SetToolCursor(Cursor());
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (IsRubberBand()) m_ptBandEnd = point;
    CPickContext& ctx = m_pickContext;
    SetGradePickContext(ctx, 0x5001, kOutline | kInnerOutline | kAssistantLine, style->GetBaseSize(),
                        m_nStep == 0 ? nullptr : m_pPattern);
    int found = CKRVTool::OnMouseMove(flags, point);
    if (!found) {
        ctx.m_nPickWhat = kPickWhatDesign;
        ctx.m_nPickKinds = kSnapArea;
        ctx.m_pPickPattern = nullptr;
        found = CKRVTool::OnMouseMove(flags, point);
    }
    SetPrompt(kEqualAngleEndPrompt + m_nStep);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CEqualAngleThreePointTool::OnLButtonDown(unsigned flags, CPoint point) {
    const int found = OnMouseMove(flags & ~MK_LBUTTON, point);
    const CPickResult pick = m_pickContext.m_pick;
    if (pick.m_nKind == kPickFree) {
        BeginRubberBand(point);
    } else if (pick.m_nKind == kPickGradePoint && pick.m_link.GetGradeFlag() && pick.m_pPattern) {
        if (m_nStep == 0) {
            m_pPattern = pick.m_pPattern;
            m_end = EqualAngleRecord(pick);
            m_nStep = 1;
        } else if (pick.m_pPattern == m_pPattern && m_nStep == 1) {
            m_vertex = EqualAngleRecord(pick);
            m_nStep = 2;
        } else if (pick.m_pPattern == m_pPattern && m_nStep == 2) {
            m_otherEnd = EqualAngleRecord(pick);
            OnThirdPick();
            Reset();
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CEqualAngleThreePointTool::OnLButtonUp(unsigned flags, CPoint point) {
    if (IsRubberBand()) {
        EndRubberBand();
        return 1;
    }
    return CKRVTool::OnLButtonUp(flags, point);
}

void CEqualAngleThreePointTool::GradeEnd() {
    CGDPoint* e = EqualAnglePoint(m_end);
    CGDPoint* v = EqualAnglePoint(m_vertex);
    CGDPoint* o = EqualAnglePoint(m_otherEnd);
    CGStyle* style = GetStyle();
    if (!e || !v || !o || !style) return;
    const int base = style->GetBaseSize();
    const CPoint E = e->GetPosition(base), V = v->GetPosition(base), O = o->GetPosition(base);
    if (E == V && E == O) return;
    const double a = AngleBetweenLines(V, O, V, E);
    const double s = std::sin(a), c = std::cos(a);
    PushUndo();
    for (int i = 0; i < style->GetSizeCount(); ++i) {
        if (i == base) continue;
        CPoint at;
        if (Solve(i, e->GetPosition(i), v->GetPosition(i), o->GetPosition(i), s, c, at)) e->SetPosition(i, at);
    }
    CGPattern* pattern = e->GetOwnerPattern() ? e->GetOwnerPattern() : m_pPattern;
    m_end.sizeIndex = base;
    UpdatePatternGrading(pattern, {m_end});
    pattern->OnDesignElementChangedForSize(-1, e);
    CommitUndo();
}

void CEqualAngleThreePointTool::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    CKRVTool::Draw(dc);
    const COLORREF mark = ToolSettings().operationMarkColor1;
    const int base = style->GetBaseSize();
    for (const CGradeSelectedPoint* r : {&m_end, &m_vertex})
        if (CGDPoint* p = EqualAnglePoint(*r)) DrawMarkTarget(dc, m_pPattern, p->GetPosition(base), mark);
}

int CTEqualAngleGrade_XY::OnShiftDown() {
    if (!m_bShiftHeld) {
        m_bAxisX = m_bAxisX ? 0 : 1;
        OnMouseMove(0, m_lastPoint);
    }
    m_bShiftHeld = 1;
    return 1;
}

bool CTEqualAngleGrade_XY::Solve(int /*size*/, CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, CPoint& out) {
    const int u = GetStyle()->GetUnitsPerMM();
    CPoint axis = m_bAxisX ? CPoint(u, 0) : CPoint(0, u);
    if (m_pPattern) axis = m_pPattern->ViewVectorToPatternPt(axis.x, axis.y);
    return EqualAngleOnAxis(ei, vi, oi, sinA, cosA, axis, out);
}

void CTEqualAngleGrade_Extend::OnThirdPick() {
    CGDPoint* e = EqualAnglePoint(m_end);
    CGDPoint* v = EqualAnglePoint(m_vertex);
    CGStyle* style = GetStyle();
    if (!e || !v || !style || !m_pHost) return;
    CGradeDistanceRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    std::vector<int> distances;
    for (int i = 0; i < style->GetSizeCount(); ++i) {
        request.sizeNames.push_back(style->GetSize(i)->GetName());
        double d = 0;
        DistanceD(e->GetPosition(i), v->GetPosition(i), d);
        distances.push_back(RoundToInt(d));
    }
    request.values = {distances};
    if (!m_pHost->RunToolDialog(request) || request.values.size() != 1 ||
        static_cast<int>(request.values[0].size()) != style->GetSizeCount())
        return;
    m_distances = request.values[0];
    GradeEnd();
}

bool CTEqualAngleGrade_Extend::Solve(int size, CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, CPoint& out) {
    if (size < 0 || size >= static_cast<int>(m_distances.size())) return false;
    out = EqualAngleAtDistance(ei, vi, oi, sinA, cosA, m_distances[size]);
    return true;
}
