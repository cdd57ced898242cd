// The display switches of the main frame's hidden shortcut menu: the plot
// paper's work-area band (F10), the frame of one printed page (Ctrl+F10)
// and the seam allowance amounts (Ctrl+F7).
#include <QAction>

#include "app/design_view.h"
#include "app/display_sync.h"
#include "app/main_frame.h"
#include "model/curves/curve_settings.h"
#include "settings/config_values.h"

void CMainFrame::ToggleWorkAreaLines() {
    const bool on = !m_pView->IsWorkAreaLinesShown();
    m_pView->SetWorkAreaLinesShown(on);
    if (!on) return;
    // The band is measured anew and the fit takes it in.
    m_pView->UpdateWorkAreaBounds();
    m_pView->ZoomAll();
}

void CMainFrame::TogglePageFrame() {
    const bool on = !m_pView->IsPageFrameShown();
    // The default printer may have changed its paper since the last time.
    if (on) m_pView->GetDefaultPaperSize();
    m_pView->SetPageFrameShown(on);
    if (on) m_pView->ZoomAll();
}

void CMainFrame::ToggleSeamAmounts() {
    int& shown = Config().Display.ShowSeamAmounts;
    shown = shown ? 0 : 1;
    ApplyDisplaySettingsToModel(Config().Display);
    RefreshRulersAndList();
}

void CMainFrame::UpdateDisplaySwitches() {
    const std::pair<int, bool> switches[] = {
        {ID_WORK_AREA_LINES, m_pView->IsWorkAreaLinesShown()},
        {ID_PAGE_FRAME, m_pView->IsPageFrameShown()},
        {ID_SEAM_AMOUNTS, CurveSettings().showSeamAmounts != 0},
    };
    // The band and the page frame need a style to measure: their rows say so.
    for (auto [command, on] : switches) {
        if (QAction* action = GetAction(command)) action->setChecked(on);
    }
}
