#include "tools/adjust/modify_notch.h"

#include <cmath>
#include <limits>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/normals.h"
#include "geometry/point_lists.h"
#include "geometry/segment_primitives.h"
#include "model/marks/notch.h"
#include "model/marks/shape_point_records.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/adjust/adjust_common.h"
#include "tools/base/tool_settings.h"

namespace {

constexpr int kPromptTurnNotch = 39012;      // "单击左键改变角度"
constexpr int kPromptNotchAnyAngle = 39013;  // "按下Ctrl键设置任意角度"
constexpr double kNotchPi = 3.14159265359;

}  // namespace

CTModifyNotch::CTModifyNotch(IToolHost* host) : CAdjustStepTool(host) {}

void CTModifyNotch::Reset() {
    m_pElement = nullptr;
    CAdjustStepTool::Reset();
}

CGPattern* CTModifyNotch::Pattern() const { return m_pElement ? m_pElement->GetPattern() : nullptr; }

int CTModifyNotch::HoverIdle(unsigned flags, CPoint point) {
    SetPrompt(kPromptTurnNotch);
    m_pickContext.m_nPickWhat = kPickWhatPieces;
    m_pickContext.m_nPickKinds = kSnapPieceElements;
    m_pickContext.m_nPieceTypes = kNotch;
    int found = CKRVTool::OnMouseMove(flags, point);
    if (!found && !(flags & MK_CONTROL))
        found = PickPieceCurveAt(GetStyle(), point, GetSnapTolerance(), kNotch, m_pickContext.m_pick) ? 1 : 0;
    if (m_pHost) m_pHost->UpdateFeedback();
    return found;
}

CPoint CTModifyNotch::SnapDirection(CPoint q) const {
    const CGStyle* style = GetStyle();
    const double tolerance = 10.0 * (style ? style->GetViewScale() : 1.0);
    const double d1 = DistancePointLine(q, m_Tangent[0], m_Tangent[1], m_Tangent[2]);
    const double d2 = DistancePointLine(q, m_Normal[0], m_Normal[1], m_Normal[2]);
    CPoint out = q;
    if (d1 < d2 && d1 < tolerance) FootOnLine(q.x, q.y, m_Tangent[0], m_Tangent[1], m_Tangent[2], out.x, out.y);
    else if (d2 < tolerance) FootOnLine(q.x, q.y, m_Normal[0], m_Normal[1], m_Normal[2], out.x, out.y);
    return out;
}

void CTModifyNotch::Turn(unsigned flags, CPoint point) {
    SetPrompt(kPromptNotchAnyAngle);
    CGPattern* pattern = Pattern();
    CGStyle* style = GetStyle();
    if (!pattern || !style) return;
    const CPoint q = pattern->ViewToPattern(point);
    CShapePointsList shapes;
    if (m_nPlacementMode == kNotchAtCorner && m_pElement->GetOutline2(m_nSize, shapes) && !shapes.empty()) {
        // A notch at a design point stays on its own line.
        const CPoint p0 = shapes[0].m_ptBase, p1 = shapes[0].m_ptTip;
        if (q != p0 && p0 != p1) {
            CPoint foot;
            ProjectPointOnLine(q, p0, p1, foot);
            const double distance = std::hypot(double(q.x) - p0.x, double(q.y) - p0.y);
            if (foot != p0) PointAtDistanceToward(p0, foot, distance, m_ptTarget);
            else PointAtDistanceToward(p0, p1, 10.0 * style->GetUnitsPerMM(), m_ptTarget);
        } else {
            PointAtDistanceToward(p0, p1, 10.0 * style->GetUnitsPerMM(), m_ptTarget);
        }
        return;
    }
    m_ptTarget = (flags & MK_CONTROL) ? q : SnapDirection(q);
}

int CTModifyNotch::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nStep == 0) return HoverIdle(flags, point);
    Turn(flags, point);
    if (m_pHost) m_pHost->UpdateFeedback();
    return 1;
}

int CTModifyNotch::OnLButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nStep == 0) {
        if (!HoverIdle(flags, point)) return 0;
        CGPPrimitive* e = m_pickContext.m_pick.m_pPieceElement;
        if (!e || e->GetType() != kNotch) return 0;
        auto* notch = static_cast<CGPNotchBase*>(e);
        const int size = m_pickContext.m_pick.m_nSize;
        CShapePointsList shapes;
        if (!notch->GetOutline2(size, shapes) || shapes.empty()) return 0;
        m_pElement = notch;
        m_nSize = size;
        m_ptBase = shapes[0].m_ptBase;
        m_ptTarget = Pattern()->ViewToPattern(point);
        m_nStep = 1;
        m_nPlacementMode = notch->GetPlacement().mode;
        CPointList outline;
        if (CGPPrimitive* curve = notch->GetCurve()) curve->GetPoints(m_nSize, outline);
        if (!outline.empty()) outline.push_back(outline.front());
        const int upm = style->GetUnitsPerMM();
        GetTangentLineOnClosedPolyline(upm, outline, m_ptBase, upm, m_Tangent[0], m_Tangent[1], m_Tangent[2]);
        GetNormalLineOnClosedPolyline(upm, outline, m_ptBase, upm, m_Normal[0], m_Normal[1], m_Normal[2]);
        if (!(flags & MK_CONTROL)) m_ptTarget = SnapDirection(m_ptTarget);
        OnMouseMove(flags, point);
        return 1;
    }
    OnMouseMove(flags, point);
    PushUndo();
    CGPNotchBase::ShapeParams params = m_pElement->GetShapeParams();
    CShapePointsList shapes;
    if (m_pElement->GetOutline2(m_nSize, shapes) && !shapes.empty()) {
        const CPoint p0 = shapes[0].m_ptBase, p1 = shapes[0].m_ptTip;
        if (m_nPlacementMode == kNotchAtCorner) {
            if (GetSegmentRatio(m_ptTarget, p0, p1) < 0) {
                const double tiny = std::numeric_limits<double>::min();
                if (std::fabs(params.angle) < tiny) params.angle = 180;
                else if (std::fabs(params.angle - 180) < tiny) params.angle = 0;
            }
        } else {
            params.angle -= (GetAngle(p0, p1) - GetAngle(m_ptBase, m_ptTarget)) * 180 / kNotchPi;
        }
    }
    m_pElement->SetShapeParams(params);
    if (CGPattern* pattern = Pattern()) pattern->NotifyElementChanged(m_pElement, 1);
    EndOperation();
    return 1;
}

void CTModifyNotch::Draw(CDrawContext* dc) {
    if (!m_pElement) {
        DrawTipTexts(dc);
        return;
    }
    const CToolSettings& settings = ToolSettings();
    CGPattern* pattern = Pattern();
    DrawMarkLine(dc, pattern, CPointList{m_ptBase, m_ptTarget}, settings.operationMarkColor2);
    DrawMarkDot(dc, pattern, m_ptTarget, settings.operationMarkColor2);
    DrawTipTexts(dc);
}
