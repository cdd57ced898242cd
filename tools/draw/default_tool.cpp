#include "tools/draw/default_tool.h"

#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr int kDefaultToolCursor = 584;

}  // namespace

int CTDefaultTool::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kDefaultToolCursor);
    m_pickContext.Reset();
    m_pickContext.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
    m_pickContext.m_nPickKinds = kSnapArea | kSnapPoints | kSnapCrossings | kSnapDivisions;
    const int result = CKRVTool::OnMouseMove(flags, point);
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

int CTDefaultTool::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    const CPickResult& pick = CurrentPick();
    CGStyle* style = GetStyle();
    if (style && pick.m_nKind != kPickNone) {
        // A point of a piece is taken where the piece shows it in the work area.
        CPoint zero = pick.m_pt;
        if (pick.m_pPattern) zero = style->ViewToModel(pick.m_pPattern->PatternToView(zero));
        if (m_pHost) m_pHost->SetRulerOriginAt(zero);
    }
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTDefaultTool::OnRButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) {
        m_pHost->ZoomToRealSize();
        m_pHost->InvalidateView();
    }
    return 1;
}
