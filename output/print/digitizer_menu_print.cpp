#include "output/print/digitizer_menu_print.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "geometry/units.h"
#include "output/print/a4_pdf.h"
#include "output/print/qpainter_draw_context.h"
#include "platform/string_table.h"

namespace {

constexpr int kMenuCells = 152;
constexpr int kMenuMargin = 1000;   // 10 mm from the page corner

std::string MenuSymbolText(int cell) {
    static const char* const kSymbols[] = {"+", "-", "*", "/", "~", "!", "@", "#", "$", "%", "&", nullptr,
                                           "(", ")", "'", "\"", "|", ",", "."};
    static const int kKeyStrings[] = {20080, 0, 0, 0, 0, 0, 0, 0, 20081, 20085, 20099, 20090, 20091, 20092,
                                      20100, 20101, 20087, 20086, 20088, 20102, 20082, 20083, 20084};
    const int i = cell - 60;
    if (i >= 0 && i <= 18 && kSymbols[i]) return kSymbols[i];
    if (cell == 71) return qmkvt::LoadString(20080);
    if (cell >= 79 && cell <= 93) return qmkvt::LoadString(kKeyStrings[cell - 79 + 8]);
    return {};
}

}  // namespace

std::string CPrintMenuView::CellText(int cell) const {
    if (cell < 0 || cell >= kMenuCells) return {};
    if (cell <= 23) return qmkvt::LoadString(20027 + cell);
    if (cell <= 33) return std::string(1, static_cast<char>(cell + 24));
    if (cell <= 59) return std::string(1, static_cast<char>(cell + 31));
    if (cell <= 95) return MenuSymbolText(cell);
    const std::size_t text = static_cast<std::size_t>(cell - 96);
    return text < freeTexts.size() ? freeTexts[text] : std::string();
}

void CPrintMenuView::DrawPage(CDrawContext& dc) const {
    if (menuWidth <= 0 || menuHeight <= 0 || menuRows <= 0 || menuColumns <= 0) return;
    const int cw = RoundToInt(double(menuWidth) / menuColumns), ch = RoundToInt(double(menuHeight) / menuRows);
    const CPen oldPen = dc.SelectObject(CPen{PS_SOLID, 20.0f, 0});
    for (int i = 0; i <= menuColumns; ++i) {
        dc.MoveTo(kMenuMargin + i * cw, kMenuMargin);
        dc.LineTo(kMenuMargin + i * cw, menuHeight + kMenuMargin);
    }
    for (int j = 0; j <= menuRows; ++j) {
        dc.MoveTo(kMenuMargin, kMenuMargin + j * ch);
        dc.LineTo(menuWidth + kMenuMargin, kMenuMargin + j * ch);
    }
    dc.SelectObject(oldPen);
    const int h = std::min(ch - 200, (cw - 200) / 6);
    LOGFONT font = dc.GetCurrentFont();
    font.lfHeight = -h;
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    if (languageIndex == 0) {
        font.lfFaceName = "宋体";
        font.lfCharSet = GB2312_CHARSET;
    } else if (languageIndex == 1) {
        font.lfFaceName = "System";
        font.lfCharSet = 136;   // Chinese BIG5
    }
    const LOGFONT oldFont = dc.SelectObject(font);
    for (int c = 0; c < kMenuCells && h > 0; ++c) {
        const int x = (c % menuColumns) * cw + kMenuMargin, y = (c / menuColumns) * ch + kMenuMargin;
        dc.DrawText(CellText(c), CRect(x + 100, y + 100, x + cw - 100, y + ch - 100),
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);
}

bool PrintDigitizerMenuToPdf(const CPrintMenuView& view, const std::string& path, std::string& error) {
    return WriteA4Pdf(path, 600, [&](QPdfWriter& pdf) {
        return PaintPdfPages(pdf, 2540.0, 1, [&](CDrawContext& dc, int) { view.DrawPage(dc); });
    }, error);
}
