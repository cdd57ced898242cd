// The File menu's exports of the style's pieces to foreign formats: each asks
// for the format's options and the file, then lets the format registry write
// the document's style. The style does not change; a file that cannot be
// written is reported and the file that was there stays.
#include <QDialog>
#include <QFileDialog>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/ui_helpers.h"
#include "app/view_pattern_selection.h"
#include "dialogs/exchange/aama_export_dialog.h"
#include "dialogs/exchange/dxf_export_dialog.h"
#include "dialogs/exchange/excel_export_dialog.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/autocad_dxf/dxf_writer.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/notifier.h"
#include "settings/config_values.h"

namespace {

const char* ExportFormatOfCommand(int command) {
    switch (command) {
    case ID_FILE_EXPORT_AAMA: return "aama-dxf";
    case ID_FILE_EXPORT_DXF: return "autocad-dxf";
    default: return nullptr;
    }
}

// The AAMA/ASTM export options the program keeps between runs.
CAamaWriterOptions RememberedAamaOptions() {
    const CConfigValues& c = Config();
    CAamaWriterOptions o;
    o.outputMode = c.AstmExportSizes >= 0 && c.AstmExportSizes <= 2 ? c.AstmExportSizes : 1;
    o.notchInOutline = c.AstmExportNotchKind == 1;
    o.asciiText = c.AstmExportEnglishTexts != 0;
    o.notchCtrlPoints = c.AstmExportNotchPoints != 0;
    o.pieceTexts = c.AstmExportTexts != 0;
    o.addCtrlPoints = c.AstmExportAddPoints != 0;
    o.seamAsInternal = c.AstmExportNetAsAux != 0;
    o.grainHorizontal = c.AstmExportGrainHorizontal != 0;
    o.unfoldSymmetric = c.AstmExportUnfoldSymmetric != 0;
    o.skipNoMaterial = c.AstmExportSkipNoMaterial != 0;
    o.aamaStandard = c.AstmExportFileType == 1;
    return o;
}

void RememberAamaOptions(const CAamaWriterOptions& o) {
    CConfigValues& c = Config();
    c.AstmExportSizes = o.outputMode;
    c.AstmExportNotchKind = o.notchInOutline ? 1 : 0;
    c.AstmExportEnglishTexts = o.asciiText ? 1 : 0;
    c.AstmExportNotchPoints = o.notchCtrlPoints ? 1 : 0;
    c.AstmExportTexts = o.pieceTexts ? 1 : 0;
    c.AstmExportAddPoints = o.addCtrlPoints ? 1 : 0;
    c.AstmExportNetAsAux = o.seamAsInternal ? 1 : 0;
    c.AstmExportGrainHorizontal = o.grainHorizontal ? 1 : 0;
    c.AstmExportUnfoldSymmetric = o.unfoldSymmetric ? 1 : 0;
    c.AstmExportSkipNoMaterial = o.skipNoMaterial ? 1 : 0;
    c.AstmExportFileType = o.aamaStandard ? 1 : 0;
}

CDxfExportChoices RememberedDxfChoices() {
    const CConfigValues& c = Config();
    return {c.DxfExportStructureLines != 0 ? 1 : 0, c.DxfExportPatterns, c.DxfExportSizesSeparate,
            c.DxfExportConvexNotches != 0};
}

void RememberDxfChoices(const CDxfExportChoices& d) {
    CConfigValues& c = Config();
    c.DxfExportStructureLines = d.content;
    c.DxfExportPatterns = d.pieceRange;
    c.DxfExportSizesSeparate = d.sizeLayout;
    c.DxfExportConvexNotches = d.notchBumps ? 1 : 0;
}

// The positions of the pieces a DXF range names: 0 the selected pieces,
// 1 those in the work area, 2 all.
CDxfWriterOptions DxfOptionsOf(const CDxfExportChoices& d, const CGStyle& style) {
    CDxfWriterOptions o;
    o.mode = d.content;
    o.sizeLayout = d.sizeLayout;
    o.notchBumps = d.notchBumps;
    o.allPieces = d.pieceRange == 2;
    for (int i = 0; i < style.GetPatternCount() && !o.allPieces; ++i) {
        CGPattern* p = style.GetPatternAt(i);
        const bool chosen = d.pieceRange == 0 ? PatternSelection().Contains(CPatternSelection::kSelected, p)
                                              : p->IsInWorkArea() != 0;
        if (chosen) o.pieces.push_back(i);
    }
    return o;
}

// The values of the program settings every export of the format takes.
void AddExportSettings(int command, exchange::CExportOptions& options) {
    const CConfigValues& c = Config();
    const bool inches = c.Display.DisplayUnit == 0 || c.Display.DisplayUnit == 1;
    options.values["inches"] = inches ? "1" : "0";
    options.values["drillRadius"] = std::to_string(c.DrillRadius);
    options.values["notchWidth"] = std::to_string(c.NotchWidth);
    if (command == ID_FILE_EXPORT_AAMA) options.values["notchDepth"] = std::to_string(c.NotchDepth);
}

}  // namespace

std::optional<CExportChoice> CMainFrame::ChooseExportFile(int command) {
    const CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style) return std::nullopt;
    CExportChoice choice;
    if (command == ID_FILE_EXPORT_AAMA) {
        CAamaExportDlg dialog(RememberedAamaOptions(), m_pDocument->GetStyle(), this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        RememberAamaOptions(dialog.GetOptions());
        choice.options.values = AamaWriterOptionValues(dialog.GetOptions());
    } else {
        CDxfExportDlg dialog(RememberedDxfChoices(), this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        RememberDxfChoices(dialog.GetChoices());
        choice.options.values = DxfWriterOptionValues(DxfOptionsOf(dialog.GetChoices(), *style));
    }
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("DXF (*.dxf)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return std::nullopt;
    choice.path = path.toStdString();
    if (exchange::FileExtension(choice.path).empty()) choice.path += ".dxf";
    return choice;
}

void CMainFrame::OnFileExport(int command) {
    const char* format = ExportFormatOfCommand(command);
    const CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!format || !style) return;
    std::optional<CExportChoice> choice = m_exportChooser ? m_exportChooser(command) : ChooseExportFile(command);
    if (!choice) return;
    AddExportSettings(command, choice->options);
    if (command == ID_FILE_EXPORT_AAMA && AamaWriterOptionsFrom(choice->options.values).outputMode == 1 &&
        style->GetSizeCount() > 1) {
        std::string holes, stitching;
        const int check = CAamaWriter::CheckPieces(*style, holes, stitching);
        if (check && AppMessageBoxMain(CAamaWriter::CheckMessage(check, holes, stitching), MB_OKCANCEL) != IDOK)
            return;
    }
    const exchange::CExchangeResult result =
        exchange::ExportFile(exchange::FormatRegistry(), choice->path, *style, choice->options, format);
    if (!result.Ok()) AppMessageBoxMain(result.message, MB_ICONERROR);
}

void CMainFrame::OnExportPatternList() {
    CGStyle* style = m_pDocument ? m_pDocument->GetStyle() : nullptr;
    if (!style || style->GetOriginalPatternCount() == 0) return;
    if (!m_pExcelChoices) m_pExcelChoices = std::make_unique<CExcelExportChoices>();
    const CDisplaySettings& d = Config().Display;
    CExcelExportDlg dialog(*style, *m_pExcelChoices, m_pDocument->GetPathName(), d.DisplayUnit, d.DisplayPrecision,
                           this);
    if (m_excelDialogHook) m_excelDialogHook(dialog);
    else dialog.exec();
}
