// The frame's services around the style: its information dialog, the
// work-area position stores, stepping the shown size and the error window.
#include <QDialog>

#include "app/design_view.h"
#include "app/display_sync.h"
#include "app/font_dialogs.h"
#include "app/grain_line_labels.h"
#include "app/pattern_error_window.h"
#include "app/main_frame.h"
#include "app/pattern_finder.h"
#include "app/pattern_list_bar.h"
#include "app/view_pattern_selection.h"
#include "app/position_store_dialogs.h"
#include "app/style_info_dialog.h"
#include "dialogs/rulegrade/prop_grade_dialog.h"
#include "model/style.h"
#include "settings/config_values.h"

bool CMainFrame::OnServiceCommand(int command) {
    switch (command) {
    case ID_PATTERN_STYLE_INFO: OnStyleInfo(); return true;
    case ID_EDIT_SAVE_POSITIONS: OnSavePositions(); return true;
    case ID_EDIT_RESTORE_POSITIONS: OnRestorePositions(); return true;
    case ID_FIND_PATTERNS: OnFindPatterns(); return true;
    case ID_OPTIONS_FONT: OnSelectFonts(); return true;
    case ID_SHOW_NEXT_SIZE: StepShownSize(true); return true;
    case ID_SHOW_PREVIOUS_SIZE: StepShownSize(false); return true;
    case ID_SHOW_ERROR_WINDOW: m_pErrorDlg->setVisible(!m_pErrorDlg->isVisible()); return true;
    case ID_PROPORTIONAL_GRADING: OnProportionalGrading(); return true;
    case ID_ADAPTIVE_STRETCH: Config().CustomCurveStretch = Config().CustomCurveStretch ? 0 : 1; return true;
    default: return false;
    }
}

int NextShownSize(const CGStyle& style, bool forward) {
    const int n = style.GetSizeCount();
    if (n <= 0) return -1;
    int shown = -1;
    for (int i = 0; i < n && shown < 0; ++i) {
        if (style.GetSize(i)->IsShown()) shown = i;
    }
    if (forward) return (shown + 1) % n;
    return shown < 0 ? n - 1 : (shown + n - 1) % n;
}

void CMainFrame::StepShownSize(bool forward) {
    CGStyle* style = m_pView->GetStyle();
    if (!style || style->GetSizeCount() <= 0) return;
    // Which sizes are shown is no change of the design: no undo step.
    const int next = NextShownSize(*style, forward);
    for (int i = 0; i < style->GetSizeCount(); ++i) style->GetSize(i)->SetShown(i == next ? 1 : 0);
    RefreshGradingBars(0);
    MarkGrainLinesStale(*style);
    RefreshRulersAndList();
}

int CMainFrame::RunServiceDialog(QDialog& dialog) {
    return m_serviceDialogRunner ? m_serviceDialogRunner(dialog) : dialog.exec();
}

void CMainFrame::OnStyleInfo() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return;
    CStyleInfoDlg dialog(*style, [this] { m_pDocument->SaveUndoStep(); }, this);
    const int result = RunServiceDialog(dialog);
    // The grain-direction, knife-loss and tilt buttons change the pieces
    // even when the dialog is cancelled.
    if (result == QDialog::Accepted) ShowStylePicture();
    RefreshRulersAndList();
}

void CMainFrame::OnSavePositions() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return;
    CPositionStoreDlg dialog(*style, true, this);
    if (RunServiceDialog(dialog) != QDialog::Accepted || dialog.GetChosenStore() < 0) return;
    SaveWorkAreaStore(*style, dialog.GetChosenStore());
    if (m_pDocument) m_pDocument->SetModifiedFlag();
}

void CMainFrame::OnRestorePositions() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return;
    CPositionStoreDlg dialog(*style, false, this);
    if (RunServiceDialog(dialog) != QDialog::Accepted || dialog.GetChosenStore() < 0) return;
    if (!RestoreWorkAreaStore(*style, dialog.GetChosenStore(), [this] { m_pDocument->SaveUndoStep(); })) return;
    Config().ShowOnePattern = 0;
    // The view and the rulers show the restored arrangement at once.
    m_pView->SetZoom(style->GetViewScale(), style->GetViewOrigin().x, style->GetViewOrigin().y, true);
    m_pView->SetRulerZero(style->GetRulerOrigin().x, style->GetRulerOrigin().y);
    RefreshRulersAndList();
}

void CMainFrame::OnFindPatterns() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return;
    CViewPatternSheet sheet(*style, this);
    if (RunServiceDialog(sheet) != QDialog::Accepted) return;
    if (sheet.GetChosenPage() == 1) Config().ShowOnePattern = 0;
    if (sheet.ClearsWorkArea()) m_pView->TakePatternsOutOfWorkArea();
    for (CGPattern* p : sheet.FindChosen()) m_pView->PutPatternInWorkArea(*p);
    if (sheet.GetChosenPage() == 1) PatternSelection().ClearSelected();
    m_pView->ZoomAll();
    RefreshRulersAndList();
}

void CMainFrame::OnSelectFonts() {
    CSelectFontDlg dialog(this);
    if (RunServiceDialog(dialog) == QDialog::Accepted) {
        ApplyDisplaySettingsToModel(Config().Display);
        // Grain-line labels are laid out with the new fonts.
        if (CGStyle* style = m_pView->GetStyle()) MarkGrainLinesStale(*style);
    }
    // The rulers, the list and the view are drawn anew either way.
    RefreshRulersAndList();
}

void CMainFrame::OnProportionalGrading() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument || style->GetSizeCount() <= 1) return;
    CPropGradeDlg::Host host;
    host.selection = [] { return PatternSelection().GetList(CPatternSelection::kSelected); };
    host.saveUndo = [this] { m_pDocument->SaveUndoStep(); };
    host.changed = [this] { m_pView->InvalidateView(); };
    CPropGradeDlg dialog(*style, std::move(host), this);
    RunServiceDialog(dialog);
    m_pView->setFocus();
    m_pView->InvalidateView();
}
