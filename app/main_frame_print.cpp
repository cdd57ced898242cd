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
#include "output/print/print_preview.h"
#include "output/print/size_table_print.h"
#include "settings/config_values.h"

namespace {

// The pattern print's sizes: the ones shown in the view.
std::vector<int> ShownSizeFlags(const CGStyle& style) {
    std::vector<int> flags;
    for (int s = 0; s < style.GetSizeCount(); ++s) {
        const CGSizeItem* item = style.GetSize(s);
        flags.push_back(item && item->IsShown() ? 1 : 0);
    }
    return flags;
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

bool CMainFrame::OnPrintPatterns() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return false;
    PrintDisplaySwitches display;
    display.showPieces = Config().ShowPatternPieces != 0;
    display.showStructureLines = Config().ShowStructureLines != 0;
    display.showVariableNotes = Config().ShowVariableAnnotations != 0;
    CPrintPatternView view(*style, PrintPatternSettings{}, ShownSizeFlags(*style), display);
    if (!view.HasContent()) return false;
    return PrintToChosenDevice(ID_FILE_PRINT_PATTERNS, true,
                               [&](QPagedPaintDevice& device) { return PrintPatternsOnDevice(view, device); });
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
