// The frame's services around the style: its information dialog and the
// work-area position stores.
#include <QDialog>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/pattern_list_bar.h"
#include "app/position_store_dialogs.h"
#include "app/style_info_dialog.h"
#include "model/style.h"
#include "settings/config_values.h"

bool CMainFrame::OnServiceCommand(int command) {
    switch (command) {
    case ID_PATTERN_STYLE_INFO: OnStyleInfo(); return true;
    case ID_EDIT_SAVE_POSITIONS: OnSavePositions(); return true;
    case ID_EDIT_RESTORE_POSITIONS: OnRestorePositions(); return true;
    default: return false;
    }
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
