#include "exchange/excel/piece_thumbnail.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "geometry/bounds.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/grain_line.h"
#include "model/pattern.h"
#include "geometry/segment_clip.h"
#include "model/design_element.h"

namespace {

constexpr int kThumbnailOutlineType = 1;
constexpr int kThumbnailGrainType = 4;

void PutThumbLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void SetThumbnailPixel(int x, int y, std::vector<std::uint8_t>& pixels) {
    if (x < 0 || y < 0 || x >= kThumbnailSide || y >= kThumbnailSide) return;
    const std::size_t at = static_cast<std::size_t>(kThumbnailSide - 1 - y) * kThumbnailRowBytes + x * 4;
    pixels[at] = pixels[at + 1] = pixels[at + 2] = pixels[at + 3] = 0;
}

}  // namespace

CThumbnailShape ThumbnailShapeOf(CGPattern& pattern, int size) {
    CThumbnailShape shape;
    CGPPrimitive* outline = nullptr;
    CGPPrimitive* grain = nullptr;
    if (pattern.FindSizeElementByType(size, kThumbnailOutlineType, outline) && outline) {
        auto* curve = dynamic_cast<CGPCurve*>(outline);
        if (curve && pattern.IsSymmetric()) curve->GetUnfoldedPoints(size, shape.outline);
        else outline->GetPoints(size, shape.outline);
    }
    if (pattern.FindSizeElementByType(size, kThumbnailGrainType, grain) && grain) {
        CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
        if (grain->GetEndElements(e1, e2)) {
            auto* p1 = dynamic_cast<CGDPoint*>(e1);
            auto* p2 = dynamic_cast<CGDPoint*>(e2);
            if (p1 && p2) {
                shape.grain[0] = p1->GetPosition(size);
                shape.grain[1] = p2->GetPosition(size);
                shape.hasGrainLine = true;
            }
        }
    }
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    pattern.GetPlacement(inWorkArea, offset, centre, angle);
    if (std::fabs(angle) > 3.14159265359 / 180) {
        const double s = std::sin(angle), c = std::cos(angle);
        CPointList turned;
        RotatePointList(shape.outline, centre.x, centre.y, s, c, turned);
        shape.outline = std::move(turned);
        for (CPoint& p : shape.grain) RotatePoint(p, centre.x, centre.y, s, c);
    }
    return shape;
}

CPoint CThumbnailFit::Map(CPoint m) const {
    return CPoint(RoundToInt((double(m.x) - offset.x) / scale), RoundToInt((double(m.y) - offset.y) / scale));
}

CThumbnailFit FitThumbnail(const CPointList& outline, const CRect& box) {
    CThumbnailFit fit;
    if (outline.empty() || box.Width() <= 0 || box.Height() <= 0) return fit;
    const CRect r = GetPolylineRect(outline);
    const double hr = double(r.Height()) / box.Height(), wr = double(r.Width()) / box.Width();
    fit.scale = wr > hr ? wr : hr;
    if (!(fit.scale > 0)) fit.scale = 1.0;
    const CRect scaled(RoundToInt(box.left * fit.scale), RoundToInt(box.top * fit.scale),
                       RoundToInt(box.right * fit.scale), RoundToInt(box.bottom * fit.scale));
    fit.offset = CPoint(static_cast<int>((static_cast<long long>(r.left) + r.right) / 2 -
                                         (static_cast<long long>(scaled.left) + scaled.right) / 2),
                        static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2 -
                                         (static_cast<long long>(scaled.top) + scaled.bottom) / 2));
    return fit;
}

void DrawPixelLine(int x1, int y1, int x2, int y2, std::vector<std::uint8_t>& pixels) {
    // A line leaving the picture (a grain line beyond the outline) is cut at
    // its edges first, so that no loop runs beyond the picture.
    const CRect picture(0, 0, kThumbnailSide, kThumbnailSide);
    if (!picture.PtInRect(CPoint(x1, y1)) || !picture.PtInRect(CPoint(x2, y2))) {
        CPoint a(x1, y1), b(x2, y2);
        if (!ClipSegmentEnds(a, b, CRect(0, 0, kThumbnailSide - 1, kThumbnailSide - 1))) return;
        x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    }
    SetThumbnailPixel(x1, y1, pixels);
    SetThumbnailPixel(x2, y2, pixels);
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
        for (int y = y1; y < y2; ++y)
            SetThumbnailPixel(x2 - RoundToInt(double(y2 - y) / (y2 - y1) * (x2 - x1)), y, pixels);
    } else {
        if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
        for (int x = x1; x2 > x1 && x < x2; ++x)
            SetThumbnailPixel(x, y1 + RoundToInt(double(x - x1) / (x2 - x1) * (y2 - y1)), pixels);
    }
}

std::vector<std::uint8_t> DrawPieceToPixels(CGPattern& pattern, int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kThumbnailSide) * kThumbnailRowBytes, 0xFF);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    const CThumbnailShape shape = ThumbnailShapeOf(pattern, size);
    if (shape.outline.empty()) return pixels;
    const CThumbnailFit fit = FitThumbnail(shape.outline, CRect(5, 5, kThumbnailSide - 10, kThumbnailSide - 10));
    CPoint previous = fit.Map(shape.outline.back());
    for (const CPoint& p : shape.outline) {
        const CPoint q = fit.Map(p);
        DrawPixelLine(previous.x, previous.y, q.x, q.y, pixels);
        previous = q;
    }
    if (shape.hasGrainLine) {
        const CPoint a = fit.Map(shape.grain[0]), b = fit.Map(shape.grain[1]);
        DrawPixelLine(a.x, a.y, b.x, b.y, pixels);
    }
    return pixels;
}

std::vector<std::uint8_t> PieceBitmapFileBytes(CGPattern& pattern, int size) {
    std::vector<std::uint8_t> out;
    out.reserve(kThumbnailFileSize);
    PutThumbLe(out, 0x4D42, 2);
    PutThumbLe(out, kThumbnailFileSize, 4);
    PutThumbLe(out, 0, 4);
    PutThumbLe(out, 54, 4);
    PutThumbLe(out, 40, 4);
    PutThumbLe(out, kThumbnailSide, 4);
    PutThumbLe(out, kThumbnailSide, 4);
    PutThumbLe(out, 1, 2);
    PutThumbLe(out, 32, 2);
    for (int i = 0; i < 6; ++i) PutThumbLe(out, 0, 4);
    const std::vector<std::uint8_t> pixels = DrawPieceToPixels(pattern, size);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

bool WritePieceBitmap(CGPattern& pattern, int size, const std::string& path) {
    const std::vector<std::uint8_t> bytes = PieceBitmapFileBytes(pattern, size);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
