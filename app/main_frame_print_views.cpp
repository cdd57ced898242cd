// The File menu's other prints: the cutting list, the global data sheet and
// the digitizer menu card on the printer (or, through the path chooser, a
// PDF file) or in the preview window, and the work-area pieces as a picture.
#include <QFileDialog>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/command_text.h"
#include "app/dictionary_files.h"
#include "app/main_frame.h"
#include "app/ui_helpers.h"
#include "model/style.h"
#include "output/print/a4_pdf.h"
#include "output/print/cutting_list_dialog.h"
#include "output/print/cutting_list_print.h"
#include "output/print/digitizer_menu_print.h"
#include "output/print/global_data_print.h"
#include "output/print/global_data_sheet.h"
#include "output/print/global_data_sheet_dialog.h"
#include "output/print/pattern_picture.h"
#include "output/print/print_preview.h"
#include "platform/notifier.h"
#include "settings/config_values.h"

namespace {

// The menu card's grid from the board corners the digitizer settings keep
// (0.1 mm); the A4 page less its 10 mm borders while they are not set.
void MenuCardGrid(const CDigitizerSettings& digitizer, CPrintMenuView& card) {
    auto distance = [](CPoint a, CPoint b) {
        return static_cast<int>(std::lround(std::hypot(double(b.x - a.x), double(b.y - a.y)) * 10.0));
    };
    card.menuColumns = std::max(1, digitizer.nMenuColumns);
    card.menuRows = std::max(1, digitizer.nMenuRows);
    card.menuWidth = distance(digitizer.ptMenuA, digitizer.ptMenuB);
    card.menuHeight = distance(digitizer.ptMenuB, digitizer.ptMenuC);
    if (card.menuWidth <= 0 || card.menuHeight <= 0) {
        card.menuWidth = 19000;
        card.menuHeight = 27700;
    }
}

}  // namespace

bool CMainFrame::PrintOrPreview(int command, bool preview, const std::function<bool(QPagedPaintDevice&)>& print) {
    if (preview) return ShowPrintPreview(this, print);
    return PrintToChosenDevice(command, true, print);
}

bool CMainFrame::OnPrintViewCommand(int command) {
    switch (command) {
    case ID_PRINT_CUTTING_LIST: OnPrintCuttingList(); return true;
    case ID_PRINT_DIGITIZER_MENU: OnPrintDigitizerMenu(); return true;
    case ID_PRINT_GLOBAL_DATA: OnPrintGlobalData(); return true;
    case ID_SAVE_PATTERN_PICTURES: OnSavePatternPictures(); return true;
    case ID_PREVIEW_DIGITIZER_MENU: OnPreviewDigitizerMenu(); return true;
    default: return false;
    }
}

bool CMainFrame::OnPrintCuttingList() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return false;
    CCuttingListDlg dialog(style->GetWorkAreaPatternCount() > 0, this);
    if (RunServiceDialog(dialog) != QDialog::Accepted) return false;
    CPrintPatternInfoView view(*style, dialog.patternChoice == 0, m_pDocument->GetPathName(), CuttingListLogoPath());
    if (view.PageCount() == 0) return false;
    return PrintOrPreview(ID_PRINT_CUTTING_LIST, dialog.previewRequested != 0, [&](QPagedPaintDevice& device) {
        return PaintDevicePages(device, 254.0, view.PageCount(), [&](CDrawContext& dc, int page) { view.DrawPage(dc, page); });
    });
}

bool CMainFrame::OnPrintDigitizerMenu() { return PrintDigitizerMenuCard(false); }

bool CMainFrame::OnPreviewDigitizerMenu() { return PrintDigitizerMenuCard(true); }

bool CMainFrame::PrintDigitizerMenuCard(bool preview) {
    CPrintMenuView card;
    MenuCardGrid(Config().Digitizer, card);
    for (const std::string& text : Config().Digitizer.strPieceNames) card.freeTexts.push_back(text);
    card.languageIndex = Config().LanguageIndex;
    return PrintOrPreview(ID_PRINT_DIGITIZER_MENU, preview, [&](QPagedPaintDevice& device) {
        return PaintDevicePages(device, 2540.0, 1, [&](CDrawContext& dc, int) { card.DrawPage(dc); });
    });
}

bool CMainFrame::OnPrintGlobalData() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return false;
    CGlobalDataSheetDlg dialog(*style, m_pDocument->GetPathName(), ProgramDictionaryFolder().string(), this);
    if (RunServiceDialog(dialog) != QDialog::Accepted) return false;
    CPrintGlobalDataView view(*style, m_pDocument->GetPathName());
    view.title = dialog.m_strFormName;
    view.allSizes = dialog.m_bAllSizes != 0;
    view.size = dialog.m_nSize;
    if (dialog.m_bAllMaterials) view.materials = StyleMaterialList(*style);
    else view.materials = {dialog.m_strMaterial};
    return PrintOrPreview(ID_PRINT_GLOBAL_DATA, dialog.m_bPreview != 0, [&](QPagedPaintDevice& device) {
        // The whole A4 sheet (0.1 mm) with the printer's usual 5 mm offset.
        view.BeginPrinting(2100, 2970, 50, 50);
        return PaintDevicePages(device, 254.0, view.PageCount(), [&](CDrawContext& dc, int page) { view.DrawPage(dc, page); });
    });
}

bool CMainFrame::OnSavePatternPictures() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return false;
    // The work-area pieces, or every piece when none is in the work area.
    std::vector<CGPattern*> pieces = PatternsOfSheetMode(*style, 1, {});
    if (pieces.empty()) pieces = PatternsOfSheetMode(*style, 2, {});
    if (pieces.empty()) return false;
    std::optional<std::string> path;
    if (m_pathChooser) {
        path = m_pathChooser(ID_SAVE_PATTERN_PICTURES);
    } else {
        const QString chosen = QFileDialog::getSaveFileName(this, PlainMenuText(ID_SAVE_PATTERN_PICTURES), QString(),
                                                            QStringLiteral("Bitmap (*.bmp)"));
        if (!chosen.isEmpty()) path = chosen.toStdString();
    }
    if (!path) return false;
    // A contact sheet of 1600 x 1200 pixels on white, each piece in all its sizes.
    if (!SavePatternSheetBitmap(pieces, false, 1600, 1200, RGB(255, 255, 255), *path)) {
        AppMessageBoxMain("Cannot write " + *path, MB_ICONERROR);
        return false;
    }
    return true;
}
