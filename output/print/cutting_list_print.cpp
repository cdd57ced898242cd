#include "output/print/cutting_list_print.h"
#include "output/print/pattern_picture.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <ctime>

#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "output/print/global_data_sheet.h"
#include "output/print/a4_pdf.h"
#include "output/print/qpainter_draw_context.h"
#include "platform/data_root.h"
#include "platform/string_table.h"

namespace {

constexpr int kCutListFormWidth = 1580;
constexpr int kCutListNotchType = 32;
constexpr int kCutListDrillType = 8;

void CutListLine(CDrawContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void CutListText(CDrawContext& dc, const std::string& text, const CRect& box, unsigned format) {
    dc.DrawText(text, box, format | DT_SINGLELINE);
}

std::string CutListNumber(const char* format, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

std::string CutListToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

// The print font: a character height in 0.1 mm.
LOGFONT CutListFont(const LOGFONT& base, int height) {
    LOGFONT f = base;
    f.lfHeight = -height;
    f.lfWidth = 0;
    f.lfWeight = FW_NORMAL;
    return f;
}

}  // namespace

std::string CuttingListLogoPath() { return (qmkvt::ProgramFolder() / "DudaraziRU.bmp").string(); }

CPrintPatternInfoView::CPrintPatternInfoView(CGStyle& style, bool allPatterns, std::string pathName,
                                             std::string logoPath)
    : style(style), pathName(std::move(pathName)) {
    if (allPatterns && style.GetOriginalPatternCount() > 0) {
        for (int i = 0; i < style.GetPatternCount(); ++i)
            if (CGPattern* p = style.GetPatternAt(i); p && !p->IsLinkedTwin()) pieces.push_back(p);
    } else {
        pieces = style.GetWorkAreaPatterns();
    }
    QImage logo;
    if (!logoPath.empty() && logo.load(QString::fromStdString(logoPath))) {
        logo = logo.convertToFormat(QImage::Format_ARGB32);
        logoWidth = logo.width();
        logoHeight = logo.height();
        for (int y = 0; y < logoHeight; ++y) {
            const uchar* row = logo.constScanLine(y);
            logoPixels.insert(logoPixels.end(), row, row + logoWidth * 4);
        }
    }
}

CGPattern* CPrintPatternInfoView::PatternOfPage(int page) const {
    return page >= 1 && page <= PageCount() ? pieces[page - 1] : nullptr;
}

void CPrintPatternInfoView::DrawPage(CDrawContext& dc, int page) {
    CGPattern* piece = PatternOfPage(page);
    if (!piece) return;
    const int L = formLeft, T = formTop, R = L + kCutListFormWidth;
    const CPen oldPen = dc.SelectObject(CPen{PS_SOLID, 2.0f, 0});
    const LOGFONT oldFont = dc.GetCurrentFont();
    if (!logoPixels.empty())
        dc.DrawImage(CDPoint(L, T), CDPoint(L + 300, T), CDPoint(L, T + 300), logoWidth, logoHeight, logoWidth * 4,
                     logoPixels.data(), false, 0);
    for (int y : {380, 445, 510, 575, 640, 1570, 2530}) CutListLine(dc, L, T + y, R, T + y);
    CutListLine(dc, L, T + 380, L, T + 2520);
    CutListLine(dc, R, T + 380, R, T + 2520);
    for (int x : {330, 660, 950, 1265}) CutListLine(dc, L + x, T + 380, L + x, T + 510);
    dc.SelectObject(CutListFont(oldFont, 64));
    CutListText(dc, qmkvt::LoadString(20200), CRect(L, T + 70, R, T + 150), DT_CENTER | DT_VCENTER);
    dc.SelectObject(CutListFont(oldFont, 37));
    CutListText(dc, qmkvt::LoadString(20171) + style.GetStyleName(), CRect(L, T + 300, R, T + 370), DT_LEFT | DT_BOTTOM);
    CutListText(dc, fixedDate.empty() ? CutListToday() : fixedDate, CRect(L, T + 300, R, T + 370), DT_RIGHT | DT_BOTTOM);
    const auto& materials = piece->GetMaterials();
    std::string names, counts;
    for (const CPatternMaterial& m : materials) {
        const std::string sep = materials.size() >= 2 ? ";" : "";
        names += m.name + sep;
        counts += std::to_string(m.pieceCounts.empty() ? 0 : m.pieceCounts[0]) + sep;
    }
    const int base = style.GetBaseSize();
    auto row = [&](int x, int top, int bottom, const std::string& text) {
        CutListText(dc, text, CRect(L + x, T + top, R, T + bottom), DT_LEFT | DT_VCENTER);
    };
    row(10, 380, 445, qmkvt::LoadString(20201) + piece->GetName());
    row(340, 380, 445, qmkvt::LoadString(20202) + piece->GetDescription());
    row(670, 380, 445, qmkvt::LoadString(20203) + names);
    row(960, 380, 445, qmkvt::LoadString(20204) + CutListNumber("%2.2f%%", piece->GetXRatio()));
    row(1275, 380, 445, qmkvt::LoadString(20205) + CutListNumber("%2.2f%%", piece->GetYRatio()));
    row(10, 445, 510, qmkvt::LoadString(20206) + piece->GetCode());
    row(340, 445, 510, qmkvt::LoadString(20207) + counts);
    row(670, 445, 510, qmkvt::LoadString(20208) + std::to_string(CountSizeElementsOfType(*piece, base, kCutListNotchType)) +
                           qmkvt::LoadString(20209));
    row(960, 445, 510, qmkvt::LoadString(20210) + std::to_string(CountSizeElementsOfType(*piece, base, kCutListDrillType)) +
                           qmkvt::LoadString(20209));
    row(1275, 445, 510, qmkvt::LoadString(20211) + CutListNumber("%2.2f", piece->GetMaxTilt()) + qmkvt::LoadString(20212));
    row(10, 510, 570, qmkvt::LoadString(20213));
    row(10, 570, 640, qmkvt::LoadString(20214));
    CutListText(dc, qmkvt::LoadString(20215), CRect(L + 10, T + 1580, R, T + 1670), DT_LEFT | DT_TOP);
    CutListText(dc, qmkvt::LoadString(20216) + pathName, CRect(L + 10, T + 2540, R, T + 2630), DT_LEFT | DT_TOP);
    DrawPicture(dc, *piece);
    CutListText(dc, qmkvt::LoadString(20016), CRect(L + 1100, T + 2540, R, T + 2630), DT_LEFT | DT_BOTTOM);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CPrintPatternInfoView::DrawPicture(CDrawContext& dc, CGPattern& piece) {
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    piece.GetPlacement(inWorkArea, offset, centre, angle);
    const int base = style.GetBaseSize();
    // A piece shown folded is drawn with its mirrored half.
    const CRect bounds = GetDrawnSizeBounds(piece, base);
    const CRect target(formLeft + 100 + 5, formTop + 740 + 5, formLeft + 1480 - 5, formTop + 1470 - 5);
    double ratio = double(bounds.Height()) / target.Height();
    ratio = std::max(ratio, double(bounds.Width()) / target.Width());
    if (!(ratio > 0)) return;   // nothing with an extent to draw
    const CRect scaled(RoundToInt(target.left * ratio), RoundToInt(target.top * ratio), RoundToInt(target.right * ratio),
                       RoundToInt(target.bottom * ratio));
    const CPoint origin(static_cast<int>((static_cast<long long>(bounds.left) + bounds.right) / 2 -
                                         (static_cast<long long>(scaled.left) + scaled.right) / 2),
                        static_cast<int>((static_cast<long long>(bounds.top) + bounds.bottom) / 2 -
                                         (static_cast<long long>(scaled.top) + scaled.bottom) / 2));
    piece.SetPlacement(inWorkArea, offset, centre, 0.0);
    piece.RefreshSize(base);
    piece.DrawSizeElements(&dc, base, ratio, origin);
    piece.SetPlacement(inWorkArea, offset, centre, angle);
    piece.RefreshSize(base);
}

bool PrintCuttingListToPdf(CPrintPatternInfoView& view, const std::string& path, std::string& error) {
    if (view.PageCount() == 0) {
        error = "There is no piece to print.";
        return false;
    }
    return WriteA4Pdf(path, 300, [&](QPdfWriter& pdf) {
        return PaintPdfPages(pdf, 254.0, view.PageCount(), [&](CDrawContext& dc, int page) { view.DrawPage(dc, page); });
    }, error);
}
