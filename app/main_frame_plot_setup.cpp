// The plotter's setup from the File menu: the paper size, the length
// correction and the plot folder, each read from plotset.ini when its
// dialog opens and written back on OK, and the whole plotter set-up, so the
// next plot uses them.
#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/ui_helpers.h"
#include "output/plot/plot_settings.h"
#include "output/plot/plotter_list.h"
#include "output/print/folder_dialogs.h"
#include "output/print/plot_option_dialogs.h"
#include "output/print/plotter_dialog.h"
#include "platform/notifier.h"

namespace {

// Writes the settings whole; false (with a message) when the file cannot be
// written, the old file then left as it was.
bool SavePlotSetupFile(const CPlotSettings& settings) {
    std::string error;
    if (WritePlotTextFile(PlotSettingsPath(), settings.ToText(), error)) return true;
    AppMessageBoxMain(error, MB_ICONERROR);
    return false;
}

}  // namespace

bool CMainFrame::OnPlotSetupCommand(int command) {
    switch (command) {
    case ID_PLOT_PAGE_SIZE: OnPlotPageSize(); return true;
    case ID_PLOT_CORRECTION: OnPlotCorrection(); return true;
    case ID_PLOT_FOLDER: OnPlotFolder(); return true;
    case ID_PLOTTER_SETUP: OnPlotterSetup(); return true;
    default: return false;
    }
}

bool CMainFrame::OnPlotPageSize() {
    CPlotSettings settings = CPlotSettings::Read(PlotSettingsPath());
    CPageSizeDlg dialog(this);
    dialog.pageWidth = settings.paperWidthMM;
    dialog.pageLength = settings.frameLengthMM;
    if (RunServiceDialog(dialog) != QDialog::Accepted) return false;
    settings.paperWidthMM = dialog.pageWidth;
    settings.frameLengthMM = dialog.pageLength;
    // The plotter set-up then shows it as the custom paper.
    settings.paperName = CustomPaperText(dialog.pageWidth, dialog.pageLength);
    return SavePlotSetupFile(settings) && ReloadPlotPaper();
}

bool CMainFrame::OnPlotCorrection() {
    CPlotSettings settings = CPlotSettings::Read(PlotSettingsPath());
    CPlotCorrectionDlg dialog(this);
    dialog.measuredLengthX = settings.lengthPerMetreX;
    dialog.measuredLengthY = settings.lengthPerMetreY;
    if (RunServiceDialog(dialog) != QDialog::Accepted) return false;
    // A correction of nothing would stretch the plot without bound.
    if (dialog.measuredLengthX <= 0 || dialog.measuredLengthY <= 0) return false;
    settings.lengthPerMetreX = dialog.measuredLengthX;
    settings.lengthPerMetreY = dialog.measuredLengthY;
    return SavePlotSetupFile(settings) && ReloadPlotPaper();
}

bool CMainFrame::OnPlotFolder() {
    CPlotSettings settings = CPlotSettings::Read(PlotSettingsPath());
    CPlotDirDlg dialog(this);
    if (RunServiceDialog(dialog) != QDialog::Accepted || dialog.currentPath.empty()) return false;
    settings.outputFolder = dialog.currentPath;
    return SavePlotSetupFile(settings) && ReloadPlotPaper();
}

bool CMainFrame::OnPlotterSetup() {
    CPlotterDlg dialog(this);
    dialog.runDialog = [this](QDialog& d) { return RunServiceDialog(d); };
    dialog.report = [](const std::string& message) { AppMessageBoxMain(message, MB_ICONERROR); };
    return dialog.Run() == QDialog::Accepted && ReloadPlotPaper();
}

bool CMainFrame::ReloadPlotPaper() {
    m_pView->LoadPlotSettings();
    m_pView->UpdateWorkAreaBounds();
    m_pView->update();
    return true;
}
