#include "tools/grading/point_segment_tool.h"

#include <algorithm>

#include "geometry/draw_primitives.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/point_segment_grade.h"

void CTPointSegmentGrade::Reset() {
    m_pPiece = nullptr;
    m_nWorkSize = -1;
    m_pA = m_pB = nullptr;
    m_pLine = nullptr;
    CTSelect::Reset();
}

bool CTPointSegmentGrade::PickSegmentPoint(unsigned flags, CPoint point) {
    CPickContext& ctx = m_pickContext;
    SetGradePickContext(ctx, 0x5000, kOutline | kInnerOutline | kAssistantLine, m_nWorkSize, m_pPiece);
    CKRVTool::OnMouseMove(flags, point);
    if (m_nStep == 1 && ctx.m_pick.m_nKind == kPickGradePoint && ctx.m_pick.m_link.GetDesignPoint() == m_pA)
        ctx.m_pick.Clear();
    if (ctx.m_pick.m_nKind == kPickGradePoint) return true;
    if (m_nStep != 1) return false;
    // The second end may be a spot on a line of the piece.
    SetGradePickContext(ctx, kSnapArea | kSnapOnCurves, kOutline | kInnerOutline | kAssistantLine, m_nWorkSize,
                        m_pPiece);
    CKRVTool::OnMouseMove(flags, point);
    return ctx.m_pick.m_nKind == kPickOnCurve && ctx.m_pick.m_pPieceElement;
}

namespace {

// The polyline of a picked line in a size, closed as the line is.
CPointList SegmentLinePolyline(CGPPrimitive* line, int size) {
    CPointList out;
    if (line->GetType() == kAssistantLine) {
        CGDPPrimitive* d = line->GetDesignElement();
        if (!d || d->GetType() != kDesignCurve) return out;
        d->CalcPoints(size, out);
        if (static_cast<CGDCurve*>(d)->IsClosed() && out.size() > 1 && out.back() != out.front())
            out.push_back(out.front());
        return out;
    }
    line->GetPoints(size, out);
    if (out.size() > 1 && out.back() != out.front()) out.push_back(out.front());
    return out;
}

}  // namespace

CGDPoint* CTPointSegmentGrade::MakeLineEndPoint() {
    CGStyle* style = GetStyle();
    if (!m_pLine || !m_pPiece || !m_pA || !style) return nullptr;
    const int u = style->GetUnitsPerMM();
    const CPoint axis = ChooseSegmentAxis(m_pA->GetPosition(m_nWorkSize), m_ptSpot,
                                          m_pPiece->ViewVectorToPatternPt(u, 0), m_pPiece->ViewVectorToPatternPt(0, u));
    auto point = std::make_unique<CGDPoint>(m_pPiece, ToolSettings().currentLineColor, 0);
    CGDPoint* b = point.get();
    m_pPiece->AddDesignElement(std::move(point));
    for (int s = 0; s < style->GetSizeCount(); ++s)
        b->SetPosition(s, AxisCrossingOnLine(m_pA->GetPosition(s), axis, SegmentLinePolyline(m_pLine, s), m_ptSpot));
    return b;
}

int CTPointSegmentGrade::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kPointSegmentCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nWorkSize < 0) m_nWorkSize = style->GetBaseSize();
    int found = 0;
    if (m_nStep < 2) {
        found = PickSegmentPoint(flags, point) ? 1 : 0;
    } else {
        FindCandidates(flags & ~MK_CONTROL, point);
        std::erase_if(m_candidates, [&](const CGradeSelectedPoint& r) {
            CGPattern* owner = r.pieceElement ? r.pieceElement->GetPattern()
                                              : r.designElement ? r.designElement->GetOwnerPattern() : nullptr;
            return owner != m_pPiece;
        });
        found = m_candidates.empty() ? 0 : 1;
    }
    SetPrompt(kPointSegmentPrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

void CTPointSegmentGrade::GradeCandidates() {
    PushUndo();
    if (!m_pB) m_pB = MakeLineEndPoint();
    std::vector<CGDPoint*> points;
    for (const CGradeSelectedPoint& r : m_candidates)
        if (r.designElement && r.designElement->GetType() == kDesignPoint &&
            std::find(points.begin(), points.end(), r.designElement) == points.end())
            points.push_back(static_cast<CGDPoint*>(r.designElement));
    for (CGDPoint* p : points) DetachPlainOutlineUsers(m_pPiece, p);
    for (CGDPoint* p : points) GradePointAlongSegment(m_pA, m_pB, p, m_nWorkSize);
    UpdatePatternGrading(m_pPiece, m_candidates);
    CommitUndo();
}

int CTPointSegmentGrade::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    const CPickResult& pick = m_pickContext.m_pick;
    int done = 0;
    if (m_nStep == 0) {
        if (pick.m_nKind == kPickGradePoint && pick.m_link.GetDesignPoint()) {
            m_pA = pick.m_link.GetDesignPoint();
            m_pPiece = m_pA->GetOwnerPattern() ? m_pA->GetOwnerPattern() : pick.m_pPattern;
            m_nWorkSize = pick.m_nSize;
            m_nStep = 1;
            OnMouseMove(flags & ~MK_LBUTTON, point);
            done = 1;
        }
    } else if (m_nStep == 1) {
        if (pick.m_nKind == kPickGradePoint && pick.m_link.GetDesignPoint() &&
            pick.m_link.GetDesignPoint() != m_pA) {
            m_pB = pick.m_link.GetDesignPoint();
            m_nStep = 2;
            OnMouseMove(flags & ~MK_LBUTTON, point);
            done = 1;
        } else if (pick.m_nKind == kPickOnCurve && pick.m_pPieceElement) {
            double fromA = 0;
            DistanceD(pick.m_pt, m_pA->GetPosition(m_nWorkSize), fromA);
            if (RoundToInt(fromA) > GetStyle()->GetUnitsPerMM()) {
                m_pLine = pick.m_pPieceElement;
                m_ptSpot = pick.m_pt;
                m_nStep = 2;
                OnMouseMove(flags & ~MK_LBUTTON, point);
                done = 1;
            }
        }
    } else if (!m_candidates.empty()) {
        GradeCandidates();
        done = 1;
        if (flags & MK_CONTROL) m_candidates.clear();
        else EndOperation();
    } else if (!IsRubberBand()) {
        BeginRubberBand(point);
        done = 1;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return done;
}

int CTPointSegmentGrade::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_nStep == 1) {
        OnLButtonDown(flags, point);
    } else if (m_nStep == 2 && IsRubberBand() && !m_candidates.empty()) {
        GradeCandidates();
        if (flags & MK_CONTROL) m_candidates.clear();
        else EndOperation();
    }
    EndRubberBand();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTPointSegmentGrade::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nStep == 2) {
        Reset();
        return 1;
    }
    if (m_nStep == 0 && !IsRubberBand()) return CKRVTool::OnRButtonDown(flags, point);
    return 1;
}

void CTPointSegmentGrade::EndOperation() {
    Reset();
    CKRVTool::EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTPointSegmentGrade::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const CToolSettings& settings = ToolSettings();
    const COLORREF mark = settings.operationMarkColor1;
    const float width = settings.lineThickness + 1.0f;
    CToolDrawing drawing(style);
    if (m_nStep == 0) {
        CKRVTool::Draw(dc);
        return;
    }
    const CPoint a = m_pA->GetPosition(m_nWorkSize);
    if (m_nStep == 1) {
        const CPickResult& pick = m_pickContext.m_pick;
        const CPoint to = pick.m_nKind == kPickGradePoint ? pick.m_pt : m_pPiece->ViewToPattern(m_ptCursor);
        drawing.DrawPolyline(m_pPiece, dc, {a, to}, 2, width, mark);
        if (pick.m_nKind == kPickGradePoint) CKRVTool::Draw(dc);
        return;
    }
    drawing.DrawPolyline(m_pPiece, dc, {a, m_pB ? m_pB->GetPosition(m_nWorkSize) : m_ptSpot}, 2, width, mark);
    for (const CGradeSelectedPoint& r : m_candidates) DrawSelectedPoint(dc, r, mark);
    if (IsRubberBand()) {
        DrawBandFeedback(dc);
    }
}
