#include "output/print/pattern_picture.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "output/print/qpainter_draw_context.h"

namespace {

// Pictures beyond this side are a mistake, not a picture anyone wants.
constexpr int kMaxPictureSide = 20000;

void PutPictureLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool SaveBitmapFile(const QImage& image, const std::string& path) {
    const int w = image.width(), h = image.height();
    const int s = (3 * w + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    out.reserve(54 + static_cast<std::size_t>(s) * h);
    PutPictureLe(out, 0x4D42, 2);
    PutPictureLe(out, 54 + static_cast<std::uint32_t>(s) * h, 4);
    PutPictureLe(out, 0, 4);
    PutPictureLe(out, 54, 4);
    PutPictureLe(out, 40, 4);
    PutPictureLe(out, w, 4);
    PutPictureLe(out, h, 4);
    PutPictureLe(out, 1, 2);
    PutPictureLe(out, 24, 2);
    for (int i = 0; i < 6; ++i) PutPictureLe(out, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.push_back(static_cast<std::uint8_t>(qBlue(row[x])));
            out.push_back(static_cast<std::uint8_t>(qGreen(row[x])));
            out.push_back(static_cast<std::uint8_t>(qRed(row[x])));
        }
        out.insert(out.end(), s - 3 * w, 0);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

void DrawPatternAllSizes(CDrawContext& dc, CGPattern& pattern, bool baseOnly, double scale, CPoint origin) {
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    pattern.GetPlacement(inWorkArea, offset, centre, angle);
    pattern.SetPlacement(inWorkArea, offset, centre, 0.0);
    const CGStyle* style = pattern.GetStyle();
    const int base = style ? style->GetBaseSize() : 0;
    auto draw = [&](int size) {
        pattern.RefreshSize(size);
        pattern.DrawSizeElements(&dc, size, scale, origin);
        pattern.DrawSizePictures(&dc, size, scale, origin);
        pattern.RefreshSize(size);
    };
    if (!baseOnly)
        for (int s = 0; s < pattern.GetSizeCount(); ++s)
            if (s != base) draw(s);
    draw(base);
    pattern.SetPlacement(inWorkArea, offset, centre, angle);
}

// A picture of the size filled with the background and outlined as the
// sheet's rectangle is.
bool PreparePicture(QImage& image, int width, int height, COLORREF background) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    image = QImage(width, height, QImage::Format_RGB32);
    image.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    return true;
}

}  // namespace

std::vector<CGPattern*> PatternsOfSheetMode(CGStyle& style, int sheetMode, const std::vector<CGPattern*>& selection) {
    if (sheetMode == 1) return style.GetWorkAreaPatterns();
    if (sheetMode == 2) {
        std::vector<CGPattern*> all;
        for (int i = 0; i < style.GetPatternCount(); ++i)
            if (CGPattern* p = style.GetPatternAt(i); p && !p->IsLinkedTwin()) all.push_back(p);
        return all;
    }
    return selection;
}

CRect GetDrawnSizeBounds(CGPattern& pattern, int size) {
    CRect r = pattern.GetSizeBoundRect(size);
    if (!pattern.IsSymmetric() || pattern.IsUnfolded() || r.IsRectEmpty()) return r;
    CRect mirrored;
    bool first = true;
    for (CPoint corner : {r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom)}) {
        const CPoint m = pattern.MirrorAboutSymmetryAxis(size, corner);
        mirrored = first ? CRect(m.x, m.y, m.x, m.y)
                         : CRect(std::min(mirrored.left, m.x), std::min(mirrored.top, m.y),
                                 std::max(mirrored.right, m.x), std::max(mirrored.bottom, m.y));
        first = false;
    }
    r.UnionRect(r, mirrored);
    return r;
}

CRect GetPatternExtent(CGPattern& pattern, bool baseOnly) {
    const CGStyle* style = pattern.GetStyle();
    if (baseOnly) return GetDrawnSizeBounds(pattern, style ? style->GetBaseSize() : 0);
    CRect r;
    for (int s = 0; s < pattern.GetSizeCount(); ++s) r.UnionRect(r, GetDrawnSizeBounds(pattern, s));
    return r;
}

double GetLargestPatternRatio(const std::vector<CGPattern*>& pieces, bool baseOnly, int cellWidth, int cellHeight,
                              CGPattern** largest) {
    double best = 1.0;
    bool any = false;
    for (CGPattern* p : pieces) {
        const CRect e = GetPatternExtent(*p, baseOnly);
        const double ratio = std::max(double(e.Width()) / cellWidth, double(e.Height()) / cellHeight);
        if (!any || ratio > best) {
            best = ratio;
            if (largest) *largest = p;
            any = true;
        }
    }
    return best;
}

void DrawPatternInRect(CDrawContext& dc, CGPattern& pattern, bool baseOnly, int left, int top, int width, int height) {
    const CRect target(left + 5, top + 5, left + width - 5, top + height - 5);
    if (target.Width() <= 0 || target.Height() <= 0) return;
    const CRect e = GetPatternExtent(pattern, baseOnly);
    const double hr = double(e.Height()) / target.Height(), wr = double(e.Width()) / target.Width();
    const double ratio = wr > hr ? wr : hr;
    if (!(ratio > 0)) return;
    const CRect scaled(RoundToInt(target.left * ratio), RoundToInt(target.top * ratio),
                       RoundToInt(target.right * ratio), RoundToInt(target.bottom * ratio));
    const CPoint origin(
        static_cast<int>((static_cast<long long>(e.left) + e.right) / 2 - (static_cast<long long>(scaled.left) + scaled.right) / 2),
        static_cast<int>((static_cast<long long>(e.top) + e.bottom) / 2 - (static_cast<long long>(scaled.top) + scaled.bottom) / 2));
    DrawPatternAllSizes(dc, pattern, baseOnly, ratio, origin);
}

void DrawPatternInFrame(CDrawContext& dc, CGPattern& pattern, bool baseOnly, int left, int top, int width, int height) {
    DrawPatternInRect(dc, pattern, baseOnly, left, top, width, height);
    dc.MoveTo(left, top);
    dc.LineTo(left + width, top);
    dc.LineTo(left + width, top + height);
    dc.LineTo(left, top + height);
    dc.LineTo(left, top);
}

bool SavePatternSheetBitmap(const std::vector<CGPattern*>& pieces, bool baseOnly, int width, int height,
                            COLORREF background, const std::string& path) {
    const int n = static_cast<int>(pieces.size());
    QImage image;
    if (n == 0 || !PreparePicture(image, width, height, background)) return false;
    const int d = std::max(1, RoundToInt(std::sqrt(double(n))));
    const int cellWidth = width / d, cellHeight = d * d < n ? height / (d + 1) : height / d;
    if (cellWidth <= 0 || cellHeight <= 0) return false;
    {
        QPainter painter(&image);
        CQPainterDrawContext dc(painter, DrawKind::Plain);
        dc.Rectangle(CRect(0, 0, width, height));
        int x = 0, y = 0;
        for (CGPattern* p : pieces) {
            DrawPatternInFrame(dc, *p, baseOnly, x, y, cellWidth, cellHeight);
            x += cellWidth;
            if (x + cellWidth > width) {
                x = 0;
                y += cellHeight;
                if (y > height) break;
            }
        }
    }
    return SaveBitmapFile(image, path);
}

bool SavePatternBitmap(CGPattern& pattern, bool baseOnly, int width, int height, COLORREF background,
                       const std::string& path) {
    QImage image;
    if (!PreparePicture(image, width, height, background)) return false;
    {
        QPainter painter(&image);
        CQPainterDrawContext dc(painter, DrawKind::Plain);
        dc.Rectangle(CRect(0, 0, width, height));
        DrawPatternInRect(dc, pattern, baseOnly, 0, 0, width, height);
    }
    return SaveBitmapFile(image, path);
}
