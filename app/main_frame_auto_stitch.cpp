#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "dialogs/templates/auto_stitch_output_dialog.h"
#include "model/style.h"
#include "settings/config_values.h"

void CMainFrame::OnAutoStitchOutput() {
    CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style || style->GetOriginalPatternCount() == 0) return;
    CAutoStitchOutputDlg dialog(style, m_pView ? m_pView->GetSelectedPatterns() : std::vector<CGPattern*>(), Config(),
                                this);
    dialog.exec();
}
