#include "tools/templates/panel_tool.h"

#include "model/pattern.h"
#include "model/style.h"
#include "tools/templates/stitch_dialog_requests.h"

void CTemplatePanelTool::ShowPanel(bool show) {
    if (!m_pHost) return;
    CToolPanelRequest request(m_nPanelId, m_pPanelValues, show);
    m_pHost->RunToolDialog(request);
}

void CTemplatePanelTool::Activate() {
    CKRVTool::Activate();
    RefreshPanel();
    ShowPanel(true);
}

void CTemplatePanelTool::Deactivate() {
    CKRVTool::Deactivate();
    ShowPanel(false);
}

void CTemplatePanelTool::Repaint() const {
    if (m_pHost) m_pHost->InvalidateView();
}

std::vector<CGPattern*> CTemplatePanelTool::ScopePieces(int scope) const {
    std::vector<CGPattern*> out;
    CGStyle* style = GetStyle();
    if (!style) return out;
    if (scope == 0) return m_pHost ? m_pHost->GetSelectedPatterns() : out;
    if (scope != 1 && scope != 2) return out;
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        CGPattern* p = style->GetPatternAt(i);
        if (p && !p->IsLinkedTwin() && (scope == 2 || p->IsInWorkArea())) out.push_back(p);
    }
    return out;
}
