#include "tools/base/pattern_tool.h"

#include <cmath>

#include "geometry/view_mapping.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"

namespace {

CPoint LinkPosition(const CPickLink& link) {
    const CGDPoint* point = link.GetDesignPoint();
    return point ? point->GetPosition(link.m_nSize) : CPoint();
}

// The hollow marker of a chosen point, placed with its piece.
void DrawLinkMarker(CDrawContext* dc, const CPickLink& link, COLORREF colour) {
    CGPattern* pattern = link.m_pPieceElement ? link.m_pPieceElement->GetPattern() : nullptr;
    if (!dc || !pattern) return;
    int inWorkArea = 0;
    CPoint offset, centre;
    double scale = 1.0, sinA = 0.0, cosA = 1.0;
    pattern->GetPlacementTransform(inWorkArea, offset, centre, scale, sinA, cosA);
    const CPlacementTurn turn{centre.x, centre.y, sinA, cosA};
    if (link.m_pPieceCtrlPoint) link.m_pPieceCtrlPoint->DrawHighlight(dc, link.m_nSize, turn, colour, scale, offset.x, offset.y);
    else if (link.m_pDesignCtrlPoint) link.m_pDesignCtrlPoint->Draw(dc, link.m_nSize, turn, colour, scale, offset);
}

}  // namespace

CPatternTool::CPatternTool(IToolHost* host, int candidateMask)
    : CKRVTool(host), m_nMask(candidateMask), m_run(host ? host->GetStyle() : nullptr, candidateMask) {}

CGradePointRun& CPatternTool::Run() {
    m_run.SetStyle(m_pHost ? m_pHost->GetStyle() : nullptr);
    return m_run;
}

void CPatternTool::Reset() {
    CKRVTool::Reset();
    m_run.Reset();
    m_bSnapped = false;
    m_bTook = false;
    m_snap = CPickLink();
}

int CPatternTool::CanUndoStep() const {
    if (m_run.IsGradePointMode() && m_run.CanUndoStep()) return 1;
    return CKRVTool::CanUndoStep();
}

bool CPatternTool::SnapGradePoint(unsigned /*flags*/, CPoint client, CPickLink& link, CPoint& at) {
    CGStyle* style = m_pHost ? m_pHost->GetStyle() : nullptr;
    if (!style || !ToolSettings().showPieces) return false;
    const bool held = !m_run.IsWaiting();
    const CPickLink& first = m_run.GetFirst();
    const int mask = held ? NarrowGradePointMask(m_nMask, first.m_pPieceElement && first.m_pPieceElement->GetType() == kAssistantLine)
                          : m_nMask;
    const int outlineGrade = mask & (kRunOutlineGrade | kRunElementOutlineGrade);
    const int outlineOther = mask & (kRunOutlineOther | kRunElementOutlineOther);
    const int lineGrade = mask & (kRunLineGrade | kRunElementLineGrade);
    const int lineOther = mask & (kRunLineOther | kRunElementLineOther);
    const double tolerance = style->GetViewScale() * ToolSettings().grabRadius;
    const int base = style->GetBaseSize();
    double best = tolerance;
    bool found = false;
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin()) continue;
        if (held && first.m_pPieceElement && first.m_pPieceElement->GetPattern() != pattern) continue;
        const CPoint p = pattern->ViewToPattern(client);
        for (int k = -1; k < style->GetSizeCount(); ++k) {
            const int s = k < 0 ? base : k;
            if ((k >= 0 && s == base) || (held && s != first.m_nSize)) continue;
            const CGSizeItem* item = style->GetSize(s);
            if (!item || !item->IsShown()) continue;
            auto offer = [&](int types, int grade, int other) {
                if (!grade && !other) return;
                CGDCtrlPoint* dc = nullptr;
                CGPCtrlPoint* pc = nullptr;
                CGPPrimitive* element = nullptr;
                double d = tolerance;
                bool hit;
                if (held && first.m_pPieceElement)
                    hit = (first.m_pPieceElement->GetType() & types) &&
                          pattern->HitTestElement(s, p, first.m_pPieceElement, tolerance, grade != 0, other != 0, dc, pc, d);
                else
                    hit = pattern->HitTest(s, types, p, tolerance, grade != 0, other != 0, dc, pc, element, d);
                if (held) element = first.m_pPieceElement;
                if (!hit || !(pc || dc) || d > best || (found && d == best)) return;
                best = d;
                link = {pc, pc ? nullptr : dc, element, s};
                found = true;
            };
            offer(kOutlineOrInner, outlineGrade, outlineOther);
            offer(kAssistantLine, lineGrade, lineOther);
        }
        if (found) break;
    }
    if (found) at = LinkPosition(link);
    return found;
}

void CPatternTool::SnapAt(unsigned flags, CPoint client) {
    m_bSnapped = SnapGradePoint(flags & ~static_cast<unsigned>(MK_CONTROL), client, m_snap, m_ptSnap);
    if (!m_bSnapped && !m_run.IsWaiting()) {
        CGPattern* pattern = m_run.GetFirst().m_pPieceElement ? m_run.GetFirst().m_pPieceElement->GetPattern() : nullptr;
        if (pattern) m_ptSnap = pattern->ViewToPattern(client);
    }
}

int CPatternTool::OnLButtonDown(unsigned flags, CPoint point) {
    if (!m_run.IsGradePointMode()) return CKRVTool::OnLButtonDown(flags, point);
    m_ptCursor = point;
    if (!m_run.IsWaiting() || m_run.IsBandActive()) return 0;
    SnapAt(flags, point);
    if (m_bSnapped) {
        Run().ButtonDown(&m_snap, point);
        m_ptFirst = m_ptSnap;
    } else {
        Run().ButtonDown(nullptr, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CPatternTool::OnLButtonUp(unsigned flags, CPoint point) {
    if (!m_run.IsGradePointMode()) return CKRVTool::OnLButtonUp(flags, point);
    m_ptCursor = point;
    m_bTook = false;
    if (m_run.IsBandActive()) {
        m_bTook = Run().ButtonUp(nullptr, point);
    } else if (!m_run.IsWaiting()) {
        SnapAt(flags, point);
        m_bTook = Run().ButtonUp(m_bSnapped ? &m_snap : nullptr, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return m_bTook ? 1 : 0;
}

int CPatternTool::OnMouseMove(unsigned flags, CPoint point) {
    if (!m_run.IsGradePointMode()) return CKRVTool::OnMouseMove(flags, point);
    m_ptCursor = point;
    if (!ToolSettings().showPieces) return 0;
    int found = 0;
    if (m_run.IsBandActive()) {
        found = Run().MoveBand(point) ? 1 : 0;
    } else {
        SnapAt(flags, point);
        found = m_bSnapped ? 1 : 0;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

void CPatternTool::Draw(CDrawContext* dc) {
    const CToolSettings& settings = ToolSettings();
    const COLORREF colour = settings.operationMarkColor1;
    if (m_run.IsBandActive()) {
        for (const CPickLink& link : m_run.GetSelection()) DrawLinkMarker(dc, link, colour);
    } else if (!m_run.IsWaiting()) {
        const CPickLink& first = m_run.GetFirst();
        DrawLinkMarker(dc, first, colour);
        CGPattern* pattern = first.m_pPieceElement ? first.m_pPieceElement->GetPattern() : nullptr;
        CToolDrawing draw(m_pHost ? m_pHost->GetStyle() : nullptr);
        if (pattern) draw.DrawPolyline(pattern, dc, {m_ptFirst, m_ptSnap}, 2, settings.lineThickness + 1.0f, colour);
    }
    CKRVTool::Draw(dc);
}
