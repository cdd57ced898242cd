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

CPoint LinkPosition(const CGradePointLink& link) {
    if (link.pieceCtrl) return link.pieceCtrl->GetPos(link.size);
    if (link.designCtrl && link.designCtrl->designPoint) return link.designCtrl->designPoint->GetPosition(link.size);
    return CPoint();
}

// The hollow marker of a chosen point, placed with its piece.
void DrawLinkMarker(CDrawContext* dc, const CGradePointLink& link, COLORREF colour) {
    CGPattern* pattern = link.element ? link.element->GetPattern() : nullptr;
    if (!dc || !pattern) return;
    int inWorkArea = 0;
    CPoint offset, centre;
    double scale = 1.0, sinA = 0.0, cosA = 1.0;
    pattern->GetPlacementTransform(inWorkArea, offset, centre, scale, sinA, cosA);
    const CPlacementTurn turn{centre.x, centre.y, sinA, cosA};
    if (link.pieceCtrl) link.pieceCtrl->DrawHighlight(dc, link.size, turn, colour, scale, offset.x, offset.y);
    else if (link.designCtrl) link.designCtrl->Draw(dc, link.size, turn, colour, scale, offset);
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
    m_snap = CGradePointLink();
}

int CPatternTool::CanUndoStep() const {
    if (m_run.IsGradePointMode() && m_run.CanUndoStep()) return 1;
    return CKRVTool::CanUndoStep();
}

bool CPatternTool::SnapGradePoint(unsigned /*flags*/, CPoint client, CGradePointLink& link, CPoint& at) {
    CGStyle* style = m_pHost ? m_pHost->GetStyle() : nullptr;
    if (!style || !ToolSettings().showPieces) return false;
    const bool held = !m_run.IsWaiting();
    const CGradePointLink& first = m_run.GetFirst();
    const int mask = held ? NarrowGradePointMask(m_nMask, first.element && first.element->GetType() == kAssistantLine)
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
        if (held && first.element && first.element->GetPattern() != pattern) continue;
        const CPoint p = pattern->ViewToPattern(client);
        for (int k = -1; k < style->GetSizeCount(); ++k) {
            const int s = k < 0 ? base : k;
            if ((k >= 0 && s == base) || (held && s != first.size)) continue;
            const CGSizeItem* item = style->GetSize(s);
            if (!item || !item->IsShown()) continue;
            auto offer = [&](int types, int grade, int other) {
                if (!grade && !other) return;
                CGDCtrlPoint* dc = nullptr;
                CGPCtrlPoint* pc = nullptr;
                CGPPrimitive* element = nullptr;
                double d = tolerance;
                bool hit;
                if (held && first.element)
                    hit = (first.element->GetType() & types) &&
                          pattern->HitTestElement(s, p, first.element, tolerance, grade != 0, other != 0, dc, pc, d);
                else
                    hit = pattern->HitTest(s, types, p, tolerance, grade != 0, other != 0, dc, pc, element, d);
                if (held) element = first.element;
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
        CGPattern* pattern = m_run.GetFirst().element ? m_run.GetFirst().element->GetPattern() : nullptr;
        if (pattern) m_ptSnap = pattern->ViewToPattern(client);
    }
}

void CPatternTool::OnLButtonDown(unsigned flags, CPoint point) {
    if (!m_run.IsGradePointMode()) {
        CKRVTool::OnLButtonDown(flags, point);
        return;
    }
    m_ptCursor = point;
    if (!m_run.IsWaiting() || m_run.IsBandActive()) return;
    SnapAt(flags, point);
    if (m_bSnapped) {
        Run().ButtonDown(&m_snap, point);
        m_ptFirst = m_ptSnap;
    } else {
        Run().ButtonDown(nullptr, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
}

void CPatternTool::OnLButtonUp(unsigned flags, CPoint point) {
    if (!m_run.IsGradePointMode()) {
        CKRVTool::OnLButtonUp(flags, point);
        return;
    }
    m_ptCursor = point;
    m_bTook = false;
    if (m_run.IsBandActive()) {
        m_bTook = Run().ButtonUp(nullptr, point);
    } else if (!m_run.IsWaiting()) {
        SnapAt(flags, point);
        m_bTook = Run().ButtonUp(m_bSnapped ? &m_snap : nullptr, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
}

void CPatternTool::OnMouseMove(unsigned flags, CPoint point) {
    CKRVTool::OnMouseMove(flags, point);
    if (!ToolSettings().showPieces) return;
    if (m_run.IsBandActive()) Run().MoveBand(point);
    else SnapAt(flags, point);
    if (m_pHost) m_pHost->InvalidateView();
}

void CPatternTool::Draw(CDrawContext* dc) {
    const CToolSettings& settings = ToolSettings();
    const COLORREF colour = settings.operationMarkColor1;
    if (m_run.IsBandActive()) {
        for (const CGradePointLink& link : m_run.GetSelection()) DrawLinkMarker(dc, link, colour);
    } else if (!m_run.IsWaiting()) {
        const CGradePointLink& first = m_run.GetFirst();
        DrawLinkMarker(dc, first, colour);
        CGPattern* pattern = first.element ? first.element->GetPattern() : nullptr;
        CToolDrawing draw(m_pHost ? m_pHost->GetStyle() : nullptr);
        if (pattern) draw.DrawPolyline(pattern, dc, {m_ptFirst, m_ptSnap}, 2, settings.lineThickness + 1.0f, colour);
    }
    CKRVTool::Draw(dc);
}
