// The print commands: the pattern print view (sizes overlapped or side by
// side, fitted onto one page) and the size table, on the system's printer
// or, through the path chooser, into a PDF file; the size table also in the
// print preview window.
#include <QPrintDialog>
#include <QPrinter>

#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "model/style.h"
#include "model/style_records.h"
#include "output/print/pattern_print.h"
#include "output/print/pattern_print_dialog.h"
#include "output/print/print_preview.h"
#include "output/print/size_table_print.h"
#include "platform/data_root.h"
#include "platform/notifier.h"
#include "settings/config_values.h"

namespace {

// The pattern print's choices as the settings file keeps them (the bitmap
// output is never kept: the dialog starts in print mode).
PrintPatternSettings PrintPatternChoicesFromConfig() {
    const auto& config = Config();
    PrintPatternSettings choices;
    choices.marginLeft = config.PrintMarginLeft;
    choices.marginRight = config.PrintMarginRight;
    choices.marginTop = config.PrintMarginTop;
    choices.marginBottom = config.PrintMarginBottom;
    choices.printBorder = config.PrintFrame;
    choices.sizeMode = config.PrintSizeMode;
    choices.printScale = config.PrintScale;
    choices.overlapSizes = config.PrintSizesOverlap;
    choices.selectedOnly = config.PrintSelectedOnly;
    return choices;
}

void KeepPrintPatternChoices(const PrintPatternSettings& choices) {
    auto& config = Config();
    config.PrintMarginLeft = choices.marginLeft;
    config.PrintMarginRight = choices.marginRight;
    config.PrintMarginTop = choices.marginTop;
    config.PrintMarginBottom = choices.marginBottom;
    config.PrintFrame = choices.printBorder;
    config.PrintSizeMode = choices.sizeMode;
    config.PrintScale = choices.printScale;
    config.PrintSizesOverlap = choices.overlapSizes;
    config.PrintSelectedOnly = choices.selectedOnly;
}

}  // namespace

bool CMainFrame::PrintToChosenDevice(int command, bool withDialog,
                                     const std::function<bool(QPagedPaintDevice&)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    if (m_pathChooser) {
        const std::optional<std::string> pdf = m_pathChooser(command);
        if (!pdf) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(*pdf));
    } else if (withDialog) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    printer.setFullPage(true);
    return print(printer);
}

namespace {
// The picture of the print: at the chosen scale (1:1 unless a print scale is
// chosen), the selected pieces only when asked, into the chosen file or the
// style's name in the data folder.
bool WritePrintPicture(CGStyle& style, const CPrintPatternDlg& dialog, const PrintDisplaySwitches& display,
                       const std::vector<CGPattern*>& selected) {
    CPrintPatternView view(style, dialog.settings, dialog.sizeSelected, display);
    if (dialog.settings.selectedOnly) view.SetPieces(std::vector<const CGPattern*>(selected.begin(), selected.end()));
    std::string path = dialog.bitmapPath->text().trimmed().toStdString();
    if (path.empty()) {
        std::string name;
        for (char c : style.GetStyleName())
            if (c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) name += c;
        while (!name.empty() && name.front() == '.') name.erase(name.begin());
        path = (qmkvt::DataRoot() / ((name.empty() ? std::string("style") : name) + ".bmp")).string();
    }
    const double scale = dialog.settings.sizeMode == 2 ? dialog.settings.printScale : 1.0;
    std::string error;
    if (WritePatternBitmap(view, scale, CPrintPatternDlg::kBitmapResolution, path, error)) return true;
    Notifier().MessageBox(error, MB_OK | MB_ICONWARNING);
    return false;
}
}  // namespace

bool CMainFrame::OnPrintPatterns() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return false;
    PrintDisplaySwitches display;
    display.showPieces = Config().ShowPatternPieces != 0;
    display.showStructureLines = Config().ShowStructureLines != 0;
    display.showVariableNotes = Config().ShowVariableAnnotations != 0;
    // Nothing in the work area or among the structure lines: no dialog.
    const CPrintPatternView anything(*style, PrintPatternSettings{}, std::vector<int>(style->GetSizeCount(), 1), display);
    if (!anything.HasContent()) return false;
    CPrintPatternDlg dialog(*style, PrintPatternChoicesFromConfig(), this);
    if (RunServiceDialog(dialog) != QDialog::Accepted) return false;
    KeepPrintPatternChoices(dialog.settings);
    if (dialog.settings.outputBitmap)
        return WritePrintPicture(*style, dialog, display, PatternSelection().GetList(CPatternSelection::kSelected));
    CPrintPatternView view(*style, dialog.settings, dialog.sizeSelected, display);
    if (!view.HasContent()) return false;
    const auto print = [&](QPagedPaintDevice& device) { return PrintPatternsOnDevice(view, device); };
    if (dialog.previewRequested) return ShowPrintPreview(this, print);
    // Printed direct: the default printer, no printer dialog.
    return PrintToChosenDevice(ID_FILE_PRINT_PATTERNS, false, print);
}

bool CMainFrame::OnPrintSizeTable() {
    const CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style) return false;
    CPrintSizeTableView view(*style, m_pDocument->GetPathName());
    // Printed direct: the default printer, no dialog.
    return PrintToChosenDevice(ID_FILE_PRINT_SIZE_TABLE, false,
                               [&](QPagedPaintDevice& device) { return PrintSizeTableOnDevice(view, device); });
}

bool CMainFrame::OnPreviewSizeTable() {
    const CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style) return false;
    CPrintSizeTableView view(*style, m_pDocument->GetPathName());
    return ShowPrintPreview(this, [&](QPagedPaintDevice& device) { return PrintSizeTableOnDevice(view, device); });
}
