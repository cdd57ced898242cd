#include "output/print/global_data_print.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "geometry/units.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "output/print/global_data_sheet.h"
#include "exchange/excel/piece_thumbnail.h"
#include "output/print/a4_pdf.h"
#include "output/print/qpainter_draw_context.h"
#include "platform/string_table.h"

namespace {

constexpr int kSheetColumns[] = {480, 560, 640, 720, 880, 1040, 1200, 1360};

void SheetLine(CDrawContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void SheetText(CDrawContext& dc, const std::string& text, const CRect& box, unsigned format) {
    dc.DrawText(text, box, format);
}

constexpr unsigned kSheetLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kSheetCentre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

bool SheetHasMaterial(const CGPattern& p, const std::string& material) {
    return std::any_of(p.GetMaterials().begin(), p.GetMaterials().end(),
                       [&](const CPatternMaterial& m) { return m.name == material; });
}

}  // namespace

CPrintGlobalDataView::CPrintGlobalDataView(CGStyle& style, std::string pathName)
    : style(style), pathName(std::move(pathName)) {
    for (int i = 0; i < style.GetPatternCount(); ++i)
        if (CGPattern* p = style.GetPatternAt(i); p && !p->IsLinkedTwin()) pieces.push_back(p);
}

void CPrintGlobalDataView::BeginPrinting(int pageWidth, int pageHeight, int offsetX, int offsetY) {
    left = offsetX;
    top = offsetY;
    width = pageWidth - (2 * left + 60);
    height = pageHeight - (2 * top + 45);
    rowHeight = 65;
    y = top;
    walk = WalkState{0, allSizes ? 0 : size, 0};
    netArea = grossArea = 0;
    netLength = grossLength = 0;
    pageCount = CountPages();
    pageStarts.assign(pageCount + 1, walk);
    drawnPage = 0;
}

int CPrintGlobalDataView::CountPages() const {
    // Fewer than ten rows a page cannot hold a section; count as if ten.
    const int avail = std::max(10, height / rowHeight - 5);
    const int sizes = allSizes ? style.GetSizeCount() : 1;
    int pages = 1, used = 3;
    for (const std::string& material : materials) {
        int count = 0;
        for (CGPattern* p : pieces) count += SheetHasMaterial(*p, material) ? 1 : 0;
        for (int s = 0; s < sizes; ++s) {
            int rows = 2 * count;
            if (rows > 0 && used > avail - 5) ++pages, used = 0;
            while (rows > 0) {
                used += 3;
                if (used + rows <= avail) {
                    used += rows;
                    rows = 0;
                } else {
                    const int fit = std::max(2, (avail - used) / 2 * 2);
                    rows -= fit;
                    ++pages;
                    used = 0;
                }
            }
            used += 1;
        }
    }
    return pages;
}

void CPrintGlobalDataView::DrawPage(CDrawContext& dc, int page) {
    if (page < 1) return;
    if (page < static_cast<int>(pageStarts.size())) {
        if (page <= drawnPage) walk = pageStarts[page];
        else pageStarts[page] = walk;
    }
    drawnPage = std::max(drawnPage, page);
    const int R = rowHeight, L = left, W = width;
    y = top;
    const CPen oldPen = dc.SelectObject(CPen{PS_SOLID, 2.0f, 0});
    const LOGFONT oldFont = dc.GetCurrentFont();
    LOGFONT font = oldFont;
    font.lfHeight = -64;
    font.lfWidth = 0;
    dc.SelectObject(font);
    const int B = top + R * (height / R - 3);
    y += 2 * R;
    SheetText(dc, title, CRect(L, top, L + W, top + 2 * R), kSheetCentre);
    font.lfHeight = -37;
    dc.SelectObject(font);
    std::string today = date;
    if (today.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        today = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                std::to_string(local.tm_mday);
    }
    SheetText(dc, today, CRect(L, y, L + W - 10, y + R - 10), DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    y += R;
    SheetLine(dc, L, y, L + W, y);
    const int ruleY = y;
    if (page == 1) DrawStyleHeader(dc);
    const int sizeCount = style.GetSizeCount();
    const bool done = walk.material >= static_cast<int>(materials.size()) || pieces.empty();
    while (!done && walk.material < static_cast<int>(materials.size())) {
        if (walk.piece == 0 || y == ruleY) {
            if (y > B - 4 * R) break;
            DrawSectionHeader(dc);
        }
        CGPattern* p = pieces[walk.piece];
        if (SheetHasMaterial(*p, materials[walk.material])) DrawPieceRow(dc, *p);
        walk.piece = (walk.piece + 1) % static_cast<int>(pieces.size());
        if (walk.piece == 0) {
            DrawTotalsRow(dc);
            netArea = grossArea = 0;
            netLength = grossLength = 0;
            if (allSizes) walk.size = sizeCount > 0 ? (walk.size + 1) % sizeCount : 0;
            if (!allSizes || walk.size == 0) ++walk.material;
        }
        if (!(y < B && y <= B - R)) break;
    }
    const int F = top + height - 2 * R;
    SheetText(dc,
              qmkvt::LoadString(20168) + std::to_string(page) + qmkvt::LoadString(20169) + qmkvt::LoadString(20376) +
                  std::to_string(pageCount) + qmkvt::LoadString(20169),
              CRect(L, F + R, L + W, F + 2 * R), DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    SheetText(dc, qmkvt::LoadString(20016), CRect(L, F + R, L + W, F + 2 * R), DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CPrintGlobalDataView::DrawStyleHeader(CDrawContext& dc) {
    const int R = rowHeight, L = left, W = width, Y = y, a = W / 3, b = 2 * a / 3;
    for (int k = 1; k <= 3; ++k) SheetLine(dc, L, Y + k * R, L + W, Y + k * R);
    SheetLine(dc, L, Y, L, Y + 3 * R);
    SheetLine(dc, L + W, Y, L + W, Y + 3 * R);
    SheetLine(dc, L + a, Y, L + a, Y + R);
    SheetLine(dc, L + a, Y + 2 * R, L + a, Y + 3 * R);
    SheetLine(dc, L + a + b, Y + 2 * R, L + a + b, Y + 3 * R);
    SheetLine(dc, L + a + 2 * b, Y + 2 * R, L + a + 2 * b, Y + 3 * R);
    SheetText(dc, qmkvt::LoadString(20171) + style.GetStyleName(), CRect(L + 10, Y, L + a, Y + R), kSheetLeft);
    SheetText(dc, qmkvt::LoadString(20172) + pathName, CRect(L + a + 10, Y, L + W, Y + R), kSheetLeft);
    SheetText(dc, qmkvt::LoadString(20173) + style.GetDescription(), CRect(L + 10, Y + R + 5, L + W, Y + 2 * R), kSheetLeft);
    SheetText(dc, qmkvt::LoadString(20174) + style.GetCustomerName(), CRect(L + 10, Y + 2 * R, L + a, Y + 3 * R), kSheetLeft);
    SheetText(dc, qmkvt::LoadString(20175) + style.GetOrderNumber(), CRect(L + a + 10, Y + 2 * R, L + a + b, Y + 3 * R), kSheetLeft);
    SheetText(dc, "纸样个数:" + std::to_string(pieces.size()), CRect(L + a + b + 10, Y + 2 * R, L + a + 2 * b, Y + 3 * R), kSheetLeft);
    SheetText(dc, "号型(码数)个数:" + std::to_string(style.GetSizeCount()), CRect(L + a + 2 * b + 10, Y + 2 * R, L + W, Y + 3 * R), kSheetLeft);
    y += 3 * R;
}

void CPrintGlobalDataView::DrawSectionHeader(CDrawContext& dc) {
    const int R = rowHeight, L = left, W = width, Y = y;
    const std::string U = GetUnitName(ModelSettings().displayUnit);
    SheetLine(dc, L, Y + R, L + W, Y + R);
    SheetLine(dc, L, Y + 3 * R, L + W, Y + 3 * R);
    SheetLine(dc, L + 720, Y + 2 * R, L + 1360, Y + 2 * R);
    SheetLine(dc, L, Y, L, Y + 3 * R);
    SheetLine(dc, L + W, Y, L + W, Y + 3 * R);
    SheetLine(dc, L + 400, Y, L + 400, Y + R);
    for (int x : {480, 560, 640, 720, 1040, 1360}) SheetLine(dc, L + x, Y + R, L + x, Y + 3 * R);
    for (int x : {880, 1200}) SheetLine(dc, L + x, Y + 2 * R, L + x, Y + 3 * R);
    const CGSizeItem* item = style.GetSize(walk.size);
    auto box = [&](int x1, int x2, int r1, int r2) { return CRect(L + x1, Y + (r1 - 1) * R, L + x2, Y + r2 * R); };
    SheetText(dc, "布料:" + materials[walk.material], box(10, 350, 1, 1), kSheetLeft);
    SheetText(dc, "号型(码数):" + (item ? item->GetName() : std::string()), box(410, 1580, 1, 1), kSheetLeft);
    SheetText(dc, "纸  样  名", box(0, 480, 2, 3), kSheetCentre);
    const char* pairs[][3] = {{"数", "量", nullptr}, {"剪", "口", nullptr}, {"钻", "孔", nullptr}};
    for (int k = 0; k < 3; ++k) {
        SheetText(dc, pairs[k][0], box(480 + 80 * k, 560 + 80 * k, 2, 2), kSheetCentre);
        SheetText(dc, pairs[k][1], box(480 + 80 * k, 560 + 80 * k, 3, 3), kSheetCentre);
    }
    SheetText(dc, "净   样", box(720, 1040, 2, 2), kSheetCentre);
    SheetText(dc, "面积" + U + "2", box(720, 880, 3, 3), kSheetCentre);
    SheetText(dc, "周长" + U, box(880, 1040, 3, 3), kSheetCentre);
    SheetText(dc, "毛   样", box(1040, 1360, 2, 2), kSheetCentre);
    SheetText(dc, "面积" + U + "2", box(1040, 1200, 3, 3), kSheetCentre);
    SheetText(dc, "周长" + U, box(1200, 1360, 3, 3), kSheetCentre);
    SheetText(dc, "说  明", CRect(L + 1360, Y + R, L + W, Y + 3 * R), kSheetCentre);
    y += 3 * R;
}

void CPrintGlobalDataView::DrawPieceRow(CDrawContext& dc, CGPattern& p) {
    const int R = rowHeight, L = left, W = width, Y = y, s = walk.size;
    const int unit = ModelSettings().displayUnit, precision = ModelSettings().displayPrecision;
    const int units = style.GetUnitsPerMM();
    SheetLine(dc, L, Y + 2 * R, L + W, Y + 2 * R);
    SheetLine(dc, L, Y, L, Y + 2 * R);
    for (int x : kSheetColumns) SheetLine(dc, L + x, Y, L + x, Y + 2 * R);
    SheetLine(dc, L + W, Y, L + W, Y + 2 * R);
    DrawPiecePicture(dc, p, L + 10, Y + 5, L + 230, Y + 2 * R - 5);
    const std::string& material = materials[walk.material];
    const int count = PatternMaterialCount(p, material);
    const double na = p.GetArea(s, 0), nl = p.GetPerimeter(s, 0), ga = p.GetArea(s, 1), gl = p.GetPerimeter(s, 1);
    auto cell = [&](int x1, int x2) { return CRect(L + x1, Y, L + x2, Y + 2 * R); };
    SheetText(dc, p.GetName(), cell(250, 480), kSheetLeft);
    SheetText(dc, std::to_string(count), cell(480, 560), kSheetCentre);
    SheetText(dc, std::to_string(CountSizeElementsOfType(p, s, 32)), cell(560, 640), kSheetCentre);
    SheetText(dc, std::to_string(CountSizeElementsOfType(p, s, 8)), cell(640, 720), kSheetCentre);
    SheetText(dc, FormatLengthD(na, units, unit, precision), cell(720, 880), kSheetCentre);
    SheetText(dc, FormatLength(RoundToInt(nl), units, unit, precision), cell(880, 1040), kSheetCentre);
    SheetText(dc, FormatLengthD(ga, units, unit, precision), cell(1040, 1200), kSheetCentre);
    SheetText(dc, FormatLength(RoundToInt(gl), units, unit, precision), cell(1200, 1360), kSheetCentre);
    SheetText(dc, p.GetDescription(), CRect(L + 1370, Y + 5, L + W - 10, Y + 2 * R), DT_LEFT | DT_TOP);
    netArea += na * count;
    grossArea += ga * count;
    netLength = static_cast<long long>(netLength + nl * count);
    grossLength = static_cast<long long>(grossLength + gl * count);
    y += 2 * R;
}

void CPrintGlobalDataView::DrawTotalsRow(CDrawContext& dc) {
    const int R = rowHeight, L = left, W = width, Y = y;
    const int unit = ModelSettings().displayUnit, precision = ModelSettings().displayPrecision;
    const int units = style.GetUnitsPerMM();
    const std::string U = GetUnitName(unit);
    SheetLine(dc, L, Y + R, L + W, Y + R);
    SheetLine(dc, L, Y, L, Y + R);
    SheetLine(dc, L + W, Y, L + W, Y + R);
    auto length = [&](long long v) { return FormatLength(static_cast<int>(v), units, unit, precision); };
    SheetText(dc,
              qmkvt::LoadString(10012) + materials[walk.material] + "总计: 净样(面积=" +
                  FormatLengthD(netArea, units, unit, precision) + U + "2  周长=" + length(netLength) + U +
                  ") 毛样(面积=" + FormatLengthD(grossArea, units, unit, precision) + U + "2  周长=" +
                  length(grossLength) + U + ")",
              CRect(L + 20, Y, L + W, Y + R), kSheetLeft);
    y += R;
}

void CPrintGlobalDataView::DrawPiecePicture(CDrawContext& dc, CGPattern& p, int l, int t, int r, int b) {
    // The box grown by 5 on every side, and a real-number scale, so that a
    // small piece is no division by zero and a large one stays in its box.
    const CThumbnailShape shape = ThumbnailShapeOf(p, walk.size);
    if (shape.outline.empty()) return;
    const CThumbnailFit fit = FitThumbnail(shape.outline, CRect(l - 5, t - 5, r + 5, b + 5));
    const CPoint first = fit.Map(shape.outline.front());
    dc.MoveTo(first.x, first.y);
    for (std::size_t i = 1; i < shape.outline.size(); ++i) {
        const CPoint q = fit.Map(shape.outline[i]);
        dc.LineTo(q.x, q.y);
    }
    dc.LineTo(first.x, first.y);
    if (shape.hasGrainLine) {
        const CPoint a = fit.Map(shape.grain[0]), c = fit.Map(shape.grain[1]);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(c.x, c.y);
    }
}

bool PrintGlobalDataToPdf(CPrintGlobalDataView& view, const std::string& path, std::string& error) {
    return WriteA4Pdf(path, 300, [&](QPdfWriter& pdf) {
        view.BeginPrinting(2100, 2970, 50, 50);
        return PaintPdfPages(pdf, 254.0, view.PageCount(), [&](CDrawContext& dc, int page) { view.DrawPage(dc, page); });
    }, error);
}
