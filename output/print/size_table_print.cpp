#include "output/print/size_table_print.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <ctime>

#include "geometry/units.h"
#include "model/model_state.h"
#include "model/size_table_row.h"
#include "model/style.h"
#include "model/style_records.h"
#include "output/print/a4_pdf.h"
#include "output/print/qpainter_draw_context.h"
#include "platform/drawing_context.h"
#include "platform/string_table.h"

namespace {

constexpr int kSizeFormWidth = 1580;
constexpr int kSizeRowHeight = 65;
constexpr int kSizeColumnWidth = 263;
constexpr int kSizeFirstBandRows = 29;
constexpr int kSizeLaterBandRows = 37;
constexpr int kSizesPerPage = 5;

void SizeTableLine(CDrawContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void SizeTableText(CDrawContext& dc, const std::string& text, const CRect& box, unsigned format) {
    dc.DrawText(text, box, format | DT_SINGLELINE);
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

}  // namespace

CPrintSizeTableView::CPrintSizeTableView(const CGStyle& style, std::string pathName)
    : style(style), pathName(std::move(pathName)) {
    sizes = style.GetSizeCount();
    rows = style.GetSizeTableRowCount();
    blocks = sizes == 2 && rows > 29 ? 2 : sizes == 1 && rows > 29 ? 3 : 1;
    columnPages = std::max(1, (sizes + 4) / 5);
    int bands = 1;
    if (rows > kSizeFirstBandRows * blocks) {
        const int rest = rows - kSizeFirstBandRows * blocks, per = kSizeLaterBandRows * blocks;
        bands = 1 + (rest + per - 1) / per;
    }
    pageCount = columnPages * bands;
}

int CPrintSizeTableView::FirstSizeOf(int page) const {
    return blocks == 1 && sizes > kSizesPerPage ? ((page - 1) % columnPages) * kSizesPerPage : 0;
}

int CPrintSizeTableView::FirstRowOf(int page) const {
    const int band = (page - 1) / columnPages;
    return band == 0 ? 0 : kSizeFirstBandRows * blocks + kSizeLaterBandRows * blocks * (band - 1);
}

std::string CPrintSizeTableView::SizeHeader(int size) const {
    const CGSizeItem* item = style.GetSize(size);
    if (!item) return {};
    return style.GetSizeGroupCount() > 1 ? item->GetGroupName() + "\\" + item->GetName() : item->GetName();
}

void CPrintSizeTableView::DrawPage(CDrawContext& dc, int page) {
    const CPen oldPen = dc.SelectObject(CPen{PS_SOLID, 2.0f, 0});
    LOGFONT font = dc.GetCurrentFont();
    font.lfHeight = 40;
    const LOGFONT oldFont = dc.SelectObject(font);
    cursorY = tableTop;
    if (page == 1) DrawHeader(dc);
    DrawTable(dc, page);
    DrawFooter(dc, page);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CPrintSizeTableView::DrawHeader(CDrawContext& dc) {
    const int L = tableLeft, T = tableTop, R = L + kSizeFormWidth;
    for (int y : {T + 380, T + 445, T + 510}) SizeTableLine(dc, L, y, R, y);
    SizeTableLine(dc, L, T + 380, L, T + 575);
    SizeTableLine(dc, L + 600, T + 380, L + 600, T + 510);
    SizeTableLine(dc, R, T + 380, R, T + 575);
    LOGFONT title = dc.GetCurrentFont();
    title.lfHeight = 70;
    title.lfWeight = FW_BOLD;
    const LOGFONT body = dc.SelectObject(title);
    SizeTableText(dc, qmkvt::LoadString(20221), CRect(L, T + 70, R, T + 150), DT_CENTER | DT_VCENTER);
    dc.SelectObject(body);
    const std::string date = fixedDate.empty() ? TodayText() : fixedDate;
    SizeTableText(dc, date + "   " + qmkvt::LoadString(20222) + ":" + GetUnitName(ModelSettings().displayUnit),
                  CRect(L, T + 300, R, T + 370), DT_RIGHT | DT_BOTTOM);
    const unsigned left = DT_LEFT | DT_VCENTER;
    SizeTableText(dc, qmkvt::LoadString(20171) + style.GetStyleName(), CRect(L + 5, T + 380, L + 600, T + 445), left);
    SizeTableText(dc, qmkvt::LoadString(20172) + pathName, CRect(L + 605, T + 380, R, T + 445), left);
    SizeTableText(dc, qmkvt::LoadString(20174) + style.GetCustomerName(), CRect(L + 5, T + 445, L + 600, T + 510), left);
    SizeTableText(dc, qmkvt::LoadString(20175) + style.GetOrderNumber(), CRect(L + 605, T + 445, R, T + 510), left);
    SizeTableText(dc, qmkvt::LoadString(20173) + style.GetDescription(), CRect(L + 5, T + 510, R, T + 575), left);
    cursorY = T + 575;
}

void CPrintSizeTableView::DrawTable(CDrawContext& dc, int page) {
    const int L = tableLeft, Y = cursorY;
    const bool firstBand = page <= columnPages;
    const int slotCount = firstBand ? kSizeFirstBandRows + 1 : kSizeLaterBandRows + 1;
    const int bottom = Y + kSizeRowHeight * slotCount;
    for (int i = 0; i < slotCount; ++i) SizeTableLine(dc, L, Y + kSizeRowHeight * i, L + kSizeFormWidth, Y + kSizeRowHeight * i);
    for (int j = 0; j <= 5; ++j) SizeTableLine(dc, L + kSizeColumnWidth * j, Y, L + kSizeColumnWidth * j, bottom);
    SizeTableLine(dc, L + kSizeFormWidth, Y, L + kSizeFormWidth, bottom);
    auto cell = [&](int column, int slot) {
        const int x = L + kSizeColumnWidth * column, y = Y + kSizeRowHeight * slot;
        return CRect(x, y, column == 5 ? L + kSizeFormWidth : x + kSizeColumnWidth, y + kSizeRowHeight);
    };
    const unsigned centred = DT_CENTER | DT_VCENTER;
    const int perBlock = firstBand ? kSizeFirstBandRows : kSizeLaterBandRows;
    const int firstSize = FirstSizeOf(page);
    const int sizesPerBlock = blocks == 1 ? std::min(kSizesPerPage, std::max(0, sizes - firstSize)) : sizes;
    int row = FirstRowOf(page);
    const int units = style.GetUnitsPerMM();
    for (int b = 0; b < blocks; ++b) {
        const int nameColumn = b * (1 + sizesPerBlock);
        for (int k = 0; k < sizesPerBlock; ++k) SizeTableText(dc, SizeHeader(firstSize + k), cell(nameColumn + 1 + k, 0), centred);
        for (int slot = 1; slot <= perBlock && row < rows; ++slot, ++row) {
            const CGSizeTableRow* r = style.GetSizeTableRowAt(row);
            if (!r) continue;
            SizeTableText(dc, r->GetName(), cell(nameColumn, slot), centred);
            for (int k = 0; k < sizesPerBlock; ++k)
                SizeTableText(dc,
                              FormatLength(r->GetValue(firstSize + k), units, ModelSettings().displayUnit,
                                           ModelSettings().displayPrecision),
                              cell(nameColumn + 1 + k, slot), centred);
        }
    }
    cursorY = bottom;
}

void CPrintSizeTableView::DrawFooter(CDrawContext& dc, int page) {
    const int L = tableLeft;
    SizeTableLine(dc, L, cursorY, L + kSizeFormWidth, cursorY);
    const std::string text = qmkvt::LoadString(20223) + std::to_string(pageCount) + qmkvt::LoadString(20169) + "  " +
                             qmkvt::LoadString(20168) + std::to_string(page) + qmkvt::LoadString(20169);
    SizeTableText(dc, text, CRect(L, cursorY, L + kSizeFormWidth, cursorY + kSizeRowHeight), DT_RIGHT | DT_VCENTER);
}

bool PrintSizeTableOnDevice(CPrintSizeTableView& view, QPagedPaintDevice& target) {
    QPainter painter;
    if (!painter.begin(&target)) return false;
    for (int page = 1; page <= view.PageCount(); ++page) {
        if (page > 1) target.newPage();
        painter.resetTransform();
        painter.scale(target.logicalDpiX() / 254.0, target.logicalDpiY() / 254.0);
        CQPainterDrawContext dc(painter, DrawKind::Print);
        view.DrawPage(dc, page);
    }
    return painter.end();
}

bool PrintSizeTableToPdf(CPrintSizeTableView& view, const std::string& path, std::string& error) {
    return WriteA4Pdf(path, 300, [&](QPdfWriter& pdf) { return PrintSizeTableOnDevice(view, pdf); }, error);
}
