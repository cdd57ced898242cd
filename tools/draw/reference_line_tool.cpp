#include "tools/draw/reference_line_tool.h"

#include <memory>

#include "geometry/draw_primitives.h"
#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/structure/guide_line.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/reference_line_geometry.h"

namespace {

constexpr int kReferenceLineCursor = 589;
constexpr int kReferenceLineDragPixels = 6;
constexpr COLORREF kNewReferenceLineColour = RGB(255, 255, 255);

}  // namespace

void CTGLine::Reset() {
    CKRVTool::Reset();
    m_nState = kIdle;
    m_pLine = nullptr;
}

void CTGLine::StartFromRuler(bool horizontal) {
    Reset();
    m_nState = horizontal ? kNewHorizontal : kNewVertical;
}

void CTGLine::EndCapture() {
    if (m_pHost) m_pHost->EndBaseLineCapture();
    Reset();
}

CPoint CTGLine::PickInModel() const {
    const CPickResult& pick = CurrentPick();
    const CGStyle* style = GetStyle();
    if (!pick.m_pPattern || !style) return pick.m_pt;
    double x = 0, y = 0;
    pick.m_pPattern->PatternToViewD(pick.m_pt, x, y);
    return style->ViewToModelPtD(x, y);
}

int CTGLine::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kReferenceLineCursor);
    CPickContext& ctx = m_pickContext;
    if (m_nState == kIdle) {
        ctx.m_nPickWhat = kPickWhatDesign;
        ctx.m_nPickKinds = kSnapDesignElements;
        ctx.m_nDesignTypes = kDesignGuideLine;
    } else if (m_nState != kPressed || Distance(point, m_ptDown) >= kReferenceLineDragPixels) {
        if (m_nState == kPressed) {
            PushUndo();
            m_nState = kDragging;
        }
        ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        ctx.m_nPickKinds = kSnapArea | kSnapPoints | kSnapCrossings | kSnapDivisions;
    }
    const int result = CKRVTool::OnMouseMove(flags, point);
    if (m_nState == kDragging && m_pLine && CurrentPick().m_nKind != kPickNone) {
        const CPoint at = PickInModel();
        m_pLine->SetPoint(at.x, at.y);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTGLine::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_nState == kIdle) {
        m_ptDown = point;
        OnMouseMove(flags & ~MK_CONTROL, point);
        const CPickResult& pick = CurrentPick();
        if (pick.m_nKind == kPickDesignElement && pick.m_pElement &&
            pick.m_pElement->GetType() == kDesignGuideLine) {
            m_pLine = static_cast<CGDGuideLine*>(pick.m_pElement);
            if (flags & MK_CONTROL) {
                m_nState = kCopying;
                if (m_pHost) m_pHost->EndBaseLineCapture();
                RunDialog();
                EndCapture();
            } else {
                m_nState = kPressed;
            }
        }
    } else if (m_nState == kNewHorizontal || m_nState == kNewVertical) {
        CreateLineAtPick();
        EndCapture();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTGLine::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    const CRect client = m_pHost ? m_pHost->GetViewClientRect() : CRect();
    if (m_nState == kDragging) {
        bool off = false;
        if (m_pLine && m_pLine->GetMode() == kGuideHorizontal) off = point.y <= 0 || point.y >= client.bottom - 1;
        else if (m_pLine && m_pLine->GetMode() == kGuideVertical) off = point.x <= 0 || point.x >= client.right - 1;
        else if (m_pLine) off = m_pLine->IsNotShown() != 0;
        if (off) DeletePickedLine();
        CommitUndo();
        EndCapture();
    } else if (m_nState == kNewHorizontal) {
        if (point.y > 0 && point.y < client.bottom) {
            OnMouseMove(flags, point);
            CreateLineAtPick();
        }
        EndCapture();
    } else if (m_nState == kNewVertical) {
        if (point.x > 0 && point.x < client.right) {
            OnMouseMove(flags, point);
            CreateLineAtPick();
        }
        EndCapture();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTGLine::OnLButtonDblClk(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_nState == kPressed && m_pLine) {
        m_nState = kEditing;
        if (m_pHost) m_pHost->EndBaseLineCapture();
        RunDialog();
    }
    EndCapture();
    return 1;
}

void CTGLine::CreateLineAtPick() {
    CGStyle* style = GetStyle();
    if (!style || CurrentPick().m_nKind == kPickNone) return;
    PushUndo();
    const CPoint at = PickInModel();
    auto line = std::make_unique<CGDGuideLine>(style, kNewReferenceLineColour, 1);
    line->SetLine(m_nState == kNewHorizontal ? kGuideHorizontal : kGuideVertical, at.x, at.y);
    style->AddDesignElement(std::move(line));
    CommitUndo();
}

void CTGLine::DeletePickedLine() {
    CGStyle* style = GetStyle();
    if (style && m_pLine) style->RemoveDesignElement(m_pLine);
    m_pLine = nullptr;
}

void CTGLine::RunDialog() {
    CGStyle* style = GetStyle();
    if (!style || !m_pLine || !m_pHost) return;
    CReferenceLineRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.mode = m_pLine->GetMode();
    request.angle = m_pLine->GetAngle();
    if (!m_pHost->RunToolDialog(request)) return;
    PushUndo();
    const CReferenceLine made = OffsetReferenceLine({m_pLine->GetMode(), m_pLine->GetPoint(), m_pLine->GetAngle()},
                                                    request.mode, request.distance, request.angle);
    CGDGuideLine* target = m_pLine;
    if (m_nState == kCopying) {
        auto line = std::make_unique<CGDGuideLine>(style, kNewReferenceLineColour, 1);
        target = line.get();
        style->AddDesignElement(std::move(line));
    }
    if (made.mode == kGuideAngled) target->SetAngledLine(made.point.x, made.point.y, made.angle);
    else target->SetLine(made.mode, made.point.x, made.point.y);
    CommitUndo();
}

void CTGLine::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const COLORREF colour = ToolSettings().operationMarkColor1;
    if (m_nState == kNewHorizontal || m_nState == kNewVertical) {
        if (CurrentPick().m_nKind == kPickNone) return;
        const CDPoint at = PointToViewD(CurrentPick().m_pPattern, CurrentPick().m_pt);
        const CRect client = m_pHost ? m_pHost->GetViewClientRect() : dc->GetClientRect();
        const CDPointList line = m_nState == kNewHorizontal
                                     ? CDPointList{{0.0, at.y}, {double(client.right), at.y}}
                                     : CDPointList{{at.x, 0.0}, {at.x, double(client.bottom)}};
        DrawPolyline(dc, line, PS_DASHDOT, 1.0f, colour);
    } else if (m_nState != kIdle && m_pLine) {
        m_pLine->DrawLine(style->GetBaseSize(), dc, PS_DASH, colour, style->GetViewScale(), style->GetViewOrigin());
    }
}
