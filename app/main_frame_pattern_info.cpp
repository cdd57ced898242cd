// The main frame's piece information window: opened on the pattern list's
// current piece, following the list, and stepping on after Apply.
#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/pattern_info_dialog.h"
#include "app/pattern_list_bar.h"
#include "app/view_pattern_selection.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_values.h"

void CMainFrame::OnPatternInfo() {
    if (!m_pPatternInfo) {
        CPatternInfoDlg::Host host;
        host.style = [this] { return m_pView->GetStyle(); };
        host.currentPattern = [this] { return m_pPatternList->GetCurrentPattern(); };
        host.saveUndo = [this] {
            if (m_pDocument) m_pDocument->SaveUndoStep();
        };
        host.stepToNext = [this](CGPattern* from) { StepToNextPattern(from); };
        host.changed = [this] { RefreshRulersAndList(); };
        m_pPatternInfo = new CPatternInfoDlg(std::move(host), this);
        connect(m_pPatternList->GetListBox(), &QListWidget::currentRowChanged, m_pPatternInfo, [this] {
            if (m_pPatternInfo->isVisible()) m_pPatternInfo->ShowPattern();
        });
    }
    m_pPatternInfo->DisableApply();
    m_pPatternInfo->ShowPattern();
    // Opened beside its piece; an open window stays where the user put it.
    if (!m_pPatternInfo->isVisible()) m_pPatternInfo->PlaceBesidePattern(m_pView->viewport());
    m_pPatternInfo->show();
    m_pPatternInfo->raise();
    m_pPatternInfo->activateWindow();
}

void CMainFrame::StepToNextPattern(CGPattern* from) {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !from) return;
    const int count = style->GetPatternCount();
    const int at = style->GetPieceNumber(from);
    CGPattern* next = nullptr;
    // The next listed piece, round the end; with one piece the same again.
    for (int k = 1; k <= count && !next; ++k) {
        CGPattern* p = style->GetPatternAt((at + k) % count);
        if (!p->IsLinkedTwin()) next = p;
    }
    if (!next) return;
    PatternSelection().Clear();
    if (Config().ShowOnePattern && from->IsInWorkArea()) from->SetInWorkArea(0);
    if (!next->IsInWorkArea()) next->SetInWorkArea(1);
    if (Config().ShowOnePattern) PatternSelection().SelectOnly(next);
    if (!PatternSelection().IsSelected(next)) PatternSelection().Add(CPatternSelection::kSelected, next);
    CPatternListBox* list = m_pPatternList->GetListBox();
    list->setCurrentRow(list->FindLine(next));
    if (Config().ShowOnePattern) m_pView->ZoomAll();
    if (m_pPatternInfo && m_pPatternInfo->isVisible()) {
        m_pPatternInfo->DisableApply();
        m_pPatternInfo->ShowPattern();
    }
    m_pView->InvalidateView();
}
