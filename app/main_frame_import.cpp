// The File menu's imports of foreign pattern files: each offers to save the
// open design, asks for the file and its choices in the format's dialog, and
// lets the document read it through the format registry into a style of its
// own. A file that cannot be read is reported and the open design stays.
#include <QDialog>

#include "app/design_view.h"
#include "app/import_choices_settings.h"
#include "app/main_frame.h"
#include "app/ui_helpers.h"
#include "dialogs/exchange/gerber_import_flow.h"
#include "dialogs/exchange/hpgl_file_dialog.h"
#include "dialogs/exchange/import_file_dialogs.h"
#include "model/style.h"

namespace {

// The registry's format of each import command.
const char* ImportFormatOfCommand(int command) {
    switch (command) {
    case ID_FILE_IMPORT_AAMA: return "aama-dxf";
    case ID_FILE_IMPORT_TIIP: return "tiip-dxf";
    case ID_FILE_IMPORT_DXF: return "autocad-dxf";
    case ID_FILE_IMPORT_GERBER: return "gerber";
    case ID_FILE_IMPORT_HPGL: return "hpgl";
    default: return nullptr;
    }
}

}  // namespace

std::optional<CImportChoice> CMainFrame::ChooseImportFile(int command) {
    // The dialogs start from the choices the settings remember; a confirmed
    // file stores them back (even when the import that follows fails), a
    // cancelled dialog leaves them.
    if (!m_pImportChoices) m_pImportChoices = std::make_unique<CImportDialogChoices>();
    *m_pImportChoices = ImportChoicesFromConfig(Config());
    CImportChoice choice;
    if (command == ID_FILE_IMPORT_DXF) {
        CAutoCADDXFFileDlg dialog(*m_pImportChoices, this);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        choice.path = dialog.selectedFiles().front().toStdString();
        choice.import.options = ImportOptionsOf(dialog.GetOptions());
    } else if (command == ID_FILE_IMPORT_HPGL) {
        CHPGLFileDlg dialog(*m_pImportChoices, this);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        choice.path = dialog.selectedFiles().front().toStdString();
        choice.import.options = dialog.GetOptions();
    } else {
        const bool aama = command == ID_FILE_IMPORT_AAMA;
        CReadDXFFileDlg dialog(aama, *m_pImportChoices, this);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        choice.path = dialog.selectedFiles().front().toStdString();
        choice.import.options = aama ? ImportOptionsOf(dialog.GetAamaOptions()) : ImportOptionsOf(dialog.GetTiipOptions());
    }
    StoreImportChoices(*m_pImportChoices, Config());
    return choice;
}

// The Gerber dialogs choose a style folder, exported ".tmp" files or a ZIP
// archive and read the style themselves: a style folder is no single file
// the registry could open, so the read style is handed to the document.
void CMainFrame::ImportGerberByDialogs() {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    QString error;
    if (RunGerberImport(this, *style, error)) {
        m_pDocument->InstallImportedStyle(std::move(style));
    } else if (!error.isEmpty()) {
        AppMessageBoxMain(error.toStdString(), MB_ICONERROR);
    }
}

void CMainFrame::OnFileImport(int command) {
    const char* format = ImportFormatOfCommand(command);
    if (!format || !m_pDocument) return;
    if (CKRVTool* tool = m_pView->GetCurrentTool()) tool->Reset();
    if (!m_pFileCommands->OfferSaveBeforeReplace()) return;
    if (command == ID_FILE_IMPORT_GERBER && !m_importChooser) {
        ImportGerberByDialogs();
        return;
    }
    std::optional<CImportChoice> choice = m_importChooser ? m_importChooser(command) : ChooseImportFile(command);
    if (!choice) return;
    choice->import.formatId = format;
    // The document reports a file it cannot read and keeps the open design.
    m_pDocument->OpenFile(choice->path, &choice->import);
}
