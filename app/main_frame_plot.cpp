// The plot command of the main window.
#include <filesystem>

#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/ui_helpers.h"
#include "output/plot/glyph_outline_text.h"
#include "output/plot/plot_job.h"
#include "output/plot/plot_outline_text.h"
#include "output/print/plot_option_dialogs.h"
#include "platform/notifier.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/base/krv_tool.h"

std::string CMainFrame::OnPlot() {
    CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style) return {};
    if (CKRVTool* tool = m_pView->GetCurrentTool()) tool->Reset();
    // The options of this plot; "设置(&S)" there sets the plotter up.
    CPlotOptionsDlg options(*style, this);
    options.plotStructureLines = Config().PlotStructureLines;
    options.plotPatterns = Config().PlotPatternPieces;
    options.runDialog = [this](QDialog& d) { return RunServiceDialog(d); };
    options.report = [](const std::string& message) { AppMessageBoxMain(message, MB_ICONERROR); };
    options.Load();
    const int chosen = RunServiceDialog(options);
    ReloadPlotPaper();   // its "设置(&S)" may have changed the paper
    if (chosen != QDialog::Accepted) return {};
    CPlotJobOptions job;
    job.scale = options.plotScale;
    job.overlapped = options.IsOverlapped();
    job.structureLines = options.plotStructureLines;
    job.patterns = options.plotPatterns;
    job.sizeSelected = options.sizeSelected;
    // Outline text takes its glyphs from the system's fonts.
    if (!GetPlotOutlineTextMaker()) SetPlotOutlineTextMaker(MakeGlyphOutlineContours);
    const CPlotSettings settings = CPlotSettings::Read(PlotSettingsPath());
    CPlotContextArgs args;
    SetKnifeCutArgs(args);
    if (options.plotToFile && !options.plotFileName.empty()) {
        args.toFile = 0;
        args.name = options.plotFileName;
    } else {
        args.toFile = 1;
        const std::string& path = m_pDocument->GetPathName();
        args.name = !path.empty() ? path : !style->GetStyleName().empty() ? style->GetStyleName() : std::string("style");
    }
    const CPlotJobResult result = PlotStyleWorkArea(*style, settings, args, job);
    if (!result.ok) {
        AppMessageBoxMain(result.error, MB_ICONERROR);
        return {};
    }
    AppMessageBoxMain(result.fileName, MB_ICONINFORMATION);
    return result.fileName;
}
