#include "tools/templates/presser_line_tool.h"

#include <cmath>

#include "geometry/units.h"
#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"
#include "model/sewing_template/template_settings.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/templates/stitch_dialog_requests.h"
#include "tools/templates/template_pick.h"

namespace {

constexpr int kPresserCursor = 1163;
constexpr int kPresserDottedPen = 2;
constexpr double kPresserArrowAngle = 0.26179938779916667;   // 15 degrees

COLORREF PresserKindColour(const CGPLaserTemplate* t) {
    const CTemplateSettings& s = TemplateSettings();
    switch (t->GetMode()) {
    case kTemplateSewing: return s.sewColours[t->GetNeedle() == 1 ? 1 : 0];
    case kTemplateLaser: return s.laserColour;
    case kTemplateKnife: return s.knifeColour;
    case kTemplatePen: return s.penColour;
    default: return s.sewColours[0];
    }
}

CPoint RotatedAbout(CPoint c, CPoint b, double angle) {
    const double s = std::sin(angle), k = std::cos(angle);
    const double dx = double(c.x) - b.x, dy = double(c.y) - b.y;
    return CPoint(RoundToInt(b.x + dx * k - dy * s), RoundToInt(b.y + dx * s + dy * k));
}

}  // namespace

CStitchToolMemory& StitchToolMemory() {
    static CStitchToolMemory memory;
    return memory;
}

CTPresserLine::CTPresserLine(IToolHost* host)
    : CTemplatePanelTool(host, kPresserLinePanel, &m_panel), m_panel(this) {}

void CTPresserLine::Reset() {
    CKRVTool::Reset();
    m_current = nullptr;
    m_nStep = 0;
}

void CTPresserLine::RefreshPanel() { m_panel.UpdateControls(); }

int CTPresserLine::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kPresserCursor);
    CGStyle* style = GetStyle();
    CPickContext& ctx = m_pickContext;
    ctx.m_nPickWhat = kPickWhatPieces;
    ctx.m_nPickKinds = kSnapPieceElements;
    ctx.m_nPieceTypes = kLaserTemplate;
    ctx.m_nPickSize = style ? style->GetBaseSize() : 0;
    int found = CKRVTool::OnMouseMove(flags, point);
    if (PickTemplateAt(style, point, GetSnapTolerance(), nullptr, ctx.m_pick)) found = 1;
    Repaint();
    return found;
}

int CTPresserLine::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    const CPickResult& pick = CurrentPick();
    if (!m_current && pick.m_nKind == kPickPieceElement && pick.m_pPieceElement &&
        pick.m_pPieceElement->GetType() == kLaserTemplate) {
        m_current = static_cast<CGPLaserTemplate*>(pick.m_pPieceElement);
        m_nStep = 1;
        RefreshPanel();
        return 1;
    }
    Reset();
    RefreshPanel();
    return 0;
}

int CTPresserLine::OnLButtonUp(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    return 1;
}

int CTPresserLine::OnRButtonUp(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    return 1;
}

void CTPresserLine::Cancel() {
    CKRVTool::Cancel();
    Repaint();
}

void CTPresserLine::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    Repaint();
}

int CTPresserLine::UndoStep() {
    Reset();
    RefreshPanel();
    Repaint();
    return 1;
}

void CTPresserLine::DrawPresserLine(CDrawContext* dc, CGPattern* piece, CPoint a, CPoint b, COLORREF colour) const {
    if (a == b) return;
    const CPoint c(b.x + RoundToInt((a.x - b.x) / 3.0), b.y + RoundToInt((a.y - b.y) / 3.0));
    const float width = ToolSettings().lineThickness + 1.0f;
    CToolDrawing drawing(GetStyle());
    drawing.DrawPolyline(piece, dc, {a, b}, kPresserDottedPen, width, colour);
    drawing.DrawPolyline(piece, dc, {RotatedAbout(c, b, kPresserArrowAngle), b, RotatedAbout(c, b, -kPresserArrowAngle)},
                         kPresserDottedPen, width, colour);
}

void CTPresserLine::DrawTemplatePresser(CDrawContext* dc, CGPLaserTemplate* t, COLORREF colour) const {
    if (!t) return;
    CPoint a, b, ma, mb;
    t->GetPresserLinePoints(GetStyle()->GetBaseSize(), a, b, ma, mb);
    DrawPresserLine(dc, t->GetPattern(), a, b, colour);
}

void CTPresserLine::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    CKRVTool::Draw(dc);
    const COLORREF highlight = ToolSettings().operationMarkColor1;
    const CPickResult& pick = CurrentPick();
    CGPLaserTemplate* hover = pick.m_nKind == kPickPieceElement && pick.m_pPieceElement &&
                                      pick.m_pPieceElement->GetType() == kLaserTemplate
                                  ? static_cast<CGPLaserTemplate*>(pick.m_pPieceElement)
                                  : nullptr;
    DrawTemplatePresser(dc, hover, highlight);
    const int base = style->GetBaseSize();
    if (m_current) {
        CPointList line;
        m_current->GetLinePoints(base, line);
        DrawMarkLine(dc, m_current->GetPattern(), line, highlight);
        if (m_panel.m_enable && m_panel.m_freeEnd != m_panel.m_attachPoint)
            DrawPresserLine(dc, m_current->GetPattern(), m_panel.m_freeEnd, m_panel.m_attachPoint, highlight);
    }
    if (!m_panel.m_showAll) return;
    for (CGPattern* p : ScopePieces(1)) {
        if (base < 0 || base >= p->GetSizeCount()) continue;
        for (CGPPrimitive* e : p->GetSizeElements(base)) {
            if (!e || e->GetType() != kLaserTemplate || e == hover || e == m_current) continue;
            auto* t = static_cast<CGPLaserTemplate*>(e);
            DrawTemplatePresser(dc, t, PresserKindColour(t));
        }
    }
}
