#include "tools/draw/temp_assistant_line_tool.h"

#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

namespace {

constexpr int kTempLineCursor = 976;

}  // namespace

void CTSetTempAssistantCurve::Reset() {
    CKRVTool::Reset();
    m_lines.clear();
}

int CTSetTempAssistantCurve::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kTempLineCursor);
    m_pickContext.Reset();
    m_pickContext.m_nPickWhat = kPickWhatPieces;
    m_pickContext.m_nPickKinds = kSnapPieceElements;
    m_pickContext.m_nPieceTypes = kAssistantLine;
    if (m_nStep == 1) m_ptBandEnd = point;
    const int result = CKRVTool::OnMouseMove(flags, point);
    if (m_pHost) m_pHost->InvalidateView();
    return result;
}

int CTSetTempAssistantCurve::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_nStep != 0) return 1;
    const CPickResult& pick = CurrentPick();
    if (pick.m_nKind == kPickPieceElement && pick.m_pPieceElement) {
        m_lines = {pick.m_pPieceElement};
        EndOperation();
    } else {
        m_ptBandStart = m_ptBandEnd = point;
        m_bRubberBand = 1;
        m_nStep = 1;
    }
    return 1;
}

int CTSetTempAssistantCurve::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (!m_bRubberBand) return 1;
    if (!m_bandPieceElements.empty()) {
        m_lines = m_bandPieceElements;
        EndOperation();
    } else {
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
    }
    return 1;
}

void CTSetTempAssistantCurve::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTSetTempAssistantCurve::EndOperation() {
    if (m_lines.empty()) return;
    PushUndo();
    for (CGPPrimitive* e : m_lines)
        if (auto* line = dynamic_cast<CGPAssistantLine*>(e)) line->SetTemporary(1);
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTSetTempAssistantCurve::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const COLORREF colour = ToolSettings().operationMarkColor1;
    auto drawLine = [&](CGPPrimitive* e, int size) {
        if (CGPattern* pattern = e ? e->GetPattern() : nullptr)
            e->Draw(dc, pattern->PlacementAt(style->GetViewScale(), style->GetViewOrigin()), size, colour);
    };
    const CPickResult& pick = CurrentPick();
    if (pick.m_nKind == kPickPieceElement) drawLine(pick.m_pPieceElement, pick.m_nSize);
    if (m_bRubberBand)
        for (std::size_t i = 0; i < m_bandPieceElements.size(); ++i)
            drawLine(m_bandPieceElements[i], i < m_bandPieceSizes.size() ? m_bandPieceSizes[i] : 0);
    CKRVTool::Draw(dc);
}
