#include "exchange/excel/pattern_thumbnail.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "geometry/point_transforms.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"

namespace {

constexpr double kThumbnailOneDegree = 0.017453292519944444;

void ThumbnailSetPixel(int x, int y, CThumbnailPixels& pixels) {
    if (x < 0 || y < 0 || x >= kThumbnailSize || y >= kThumbnailSize) return;
    const std::size_t at = static_cast<std::size_t>(kThumbnailSize - 1 - y) * kThumbnailRowBytes + x * 4;
    pixels[at] = pixels[at + 1] = pixels[at + 2] = 0;
}

void ThumbnailPut32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ThumbnailPut16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

void DrawThumbnailLine(int x1, int y1, int x2, int y2, CThumbnailPixels& pixels) {
    ThumbnailSetPixel(x1, y1, pixels);
    ThumbnailSetPixel(x2, y2, pixels);
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y2 < y1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        for (int y = y1; y < y2; ++y)
            ThumbnailSetPixel(x2 - RoundToInt(double(y2 - y) / (y2 - y1) * (x2 - x1)), y, pixels);
    } else {
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        if (x2 > x1)
            for (int x = x1; x < x2; ++x)
                ThumbnailSetPixel(x, y1 + RoundToInt(double(x - x1) / (x2 - x1) * (y2 - y1)), pixels);
    }
}

CThumbnailPixels DrawPatternThumbnail(CGPattern* pattern, int size) {
    CThumbnailPixels pixels(static_cast<std::size_t>(kThumbnailRowBytes) * kThumbnailSize, 0xFF);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    if (!pattern || size < 0 || size >= pattern->GetSizeCount()) return pixels;
    const CRect target(5, 5, kThumbnailSize - 10, kThumbnailSize - 10);
    CPointList outline, grain;
    CGPPrimitive* element = nullptr;
    if (pattern->FindSizeElementByType(size, kOutline, element))
        if (auto* curve = dynamic_cast<CGPCurve*>(element)) {
            if (pattern->IsSymmetric()) curve->GetUnfoldedPoints(size, outline);
            else curve->GetPoints(size, outline);
        }
    if (pattern->FindSizeElementByType(size, kGrainLine, element)) {
        CGDPPrimitive* a = nullptr;
        CGDPPrimitive* b = nullptr;
        if (element->GetEndElements(a, b))
            if (auto* pa = dynamic_cast<CGDPoint*>(a))
                if (auto* pb = dynamic_cast<CGDPoint*>(b)) grain = {pa->GetPosition(size), pb->GetPosition(size)};
    }
    if (outline.empty()) return pixels;
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    pattern->GetPlacement(inWorkArea, offset, centre, angle);
    if (std::fabs(angle) > kThumbnailOneDegree) {
        CPointList turned;
        RotatePointList(outline, centre.x, centre.y, std::sin(angle), std::cos(angle), turned);
        outline = turned;
        if (!grain.empty()) {
            RotatePointList(grain, centre.x, centre.y, std::sin(angle), std::cos(angle), turned);
            grain = turned;
        }
    }
    int left = outline[0].x, top = outline[0].y, right = outline[0].x, bottom = outline[0].y;
    for (CPoint p : outline) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    ++right;
    ++bottom;
    const double scale = std::max(double(right - left) / target.Width(), double(bottom - top) / target.Height());
    if (!(scale > 0)) return pixels;
    const CRect scaled(RoundToInt(target.left * scale), RoundToInt(target.top * scale),
                       RoundToInt(target.right * scale), RoundToInt(target.bottom * scale));
    const long long dx = (static_cast<long long>(left) + right) / 2 - (static_cast<long long>(scaled.left) + scaled.right) / 2;
    const long long dy = (static_cast<long long>(top) + bottom) / 2 - (static_cast<long long>(scaled.top) + scaled.bottom) / 2;
    auto pixel = [&](CPoint p) { return CPoint(RoundToInt((p.x - dx) / scale), RoundToInt((p.y - dy) / scale)); };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const CPoint a = pixel(outline[i]), b = pixel(outline[(i + 1) % outline.size()]);
        DrawThumbnailLine(a.x, a.y, b.x, b.y, pixels);
    }
    if (grain.size() == 2) {
        const CPoint a = pixel(grain[0]), b = pixel(grain[1]);
        DrawThumbnailLine(a.x, a.y, b.x, b.y, pixels);
    }
    return pixels;
}

std::vector<std::uint8_t> PatternBitmapFile(CGPattern* pattern, int size) {
    const CThumbnailPixels pixels = DrawPatternThumbnail(pattern, size);
    std::vector<std::uint8_t> out;
    out.reserve(kThumbnailFileBytes);
    out.push_back('B');
    out.push_back('M');
    ThumbnailPut32(out, static_cast<std::uint32_t>(kThumbnailFileBytes));
    ThumbnailPut16(out, 0);
    ThumbnailPut16(out, 0);
    ThumbnailPut32(out, 54);
    ThumbnailPut32(out, 40);
    ThumbnailPut32(out, kThumbnailSize);
    ThumbnailPut32(out, kThumbnailSize);
    ThumbnailPut16(out, 1);
    ThumbnailPut16(out, 32);
    for (int i = 0; i < 6; ++i) ThumbnailPut32(out, 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}
