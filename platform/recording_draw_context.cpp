#include "platform/recording_draw_context.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

int ClampToInt(double v) {
    constexpr double kMax = std::numeric_limits<int>::max() - 1;
    return v > kMax ? static_cast<int>(kMax) : static_cast<int>(std::lround(v));
}

}  // namespace

CSize RecordedTextExtent(const LOGFONT& font, const std::string& text) {
    double height = font.lfHeight == 0 ? kDefaultFontHeight : std::fabs(static_cast<double>(font.lfHeight));
    double narrow = font.lfWidth == 0 ? height / 2.0 : std::fabs(static_cast<double>(font.lfWidth));
    double width = 0.0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Utf8CharLength(text, i);
        width += n == 1 ? narrow : 2.0 * narrow;
        i += n;
    }
    return {ClampToInt(width), ClampToInt(height)};
}

CRecordingDrawContext::CRecordingDrawContext(DrawKind kind, int dpi) : CDrawContext(kind), m_dpi(dpi) {}

int CRecordingDrawContext::GetDeviceCaps(int index) const {
    return index == LOGPIXELSX || index == LOGPIXELSY ? m_dpi : 0;
}

CDrawRecord& CRecordingDrawContext::Add(DrawCall call) {
    CDrawRecord& r = records.emplace_back();
    r.call = call;
    r.state = GetState();
    return r;
}

void CRecordingDrawContext::IntersectClipRect(const CRect& rect) { Add(DrawCall::IntersectClipRect).rect = rect; }

void CRecordingDrawContext::ResetClip() { Add(DrawCall::ResetClip); }

void CRecordingDrawContext::DrawLine(const CPoint& from, const CPoint& to) {
    Add(DrawCall::LineTo).points = {CDPoint(from.x, from.y), CDPoint(to.x, to.y)};
}

void CRecordingDrawContext::Polyline(std::span<const CDPoint> points) {
    Add(DrawCall::Polyline).points.assign(points.begin(), points.end());
}

void CRecordingDrawContext::Polygon(std::span<const CDPoint> points) {
    Add(DrawCall::Polygon).points.assign(points.begin(), points.end());
}

void CRecordingDrawContext::PolyPolygon(std::span<const CDPointList> contours) {
    CDrawRecord& r = Add(DrawCall::PolyPolygon);
    for (const CDPointList& contour : contours) {
        r.points.insert(r.points.end(), contour.begin(), contour.end());
        r.counts.push_back(contour.size());
    }
}

void CRecordingDrawContext::Rectangle(const CRect& box) { Add(DrawCall::Rectangle).rect = box; }

void CRecordingDrawContext::Ellipse(const CRect& box) { Add(DrawCall::Ellipse).rect = box; }

void CRecordingDrawContext::Arc(const CRect& box, const CPoint& start, const CPoint& end) {
    CDrawRecord& r = Add(DrawCall::Arc);
    r.rect = box;
    r.points = {CDPoint(start.x, start.y), CDPoint(end.x, end.y)};
}

void CRecordingDrawContext::SetPixel(int x, int y, COLORREF color) {
    CDrawRecord& r = Add(DrawCall::SetPixel);
    r.points = {CDPoint(x, y)};
    r.color = color;
}

void CRecordingDrawContext::TextOut(int x, int y, const std::string& text) {
    CDrawRecord& r = Add(DrawCall::TextOut);
    r.points = {CDPoint(x, y)};
    r.text = text;
}

void CRecordingDrawContext::DrawImage(const CDPoint& upperLeft, const CDPoint& upperRight, const CDPoint& lowerLeft,
                                      int width, int height, int stride, const std::uint8_t* pixels, bool useKey,
                                      COLORREF key) {
    CDrawRecord& r = Add(DrawCall::Image);
    r.points = {upperLeft, upperRight, lowerLeft};
    r.rect = CRect(0, 0, width, height);
    r.format = useKey ? 1 : 0;
    r.color = key;
    if (pixels && width > 0 && height > 0 && stride >= width * 4)
        for (int y = 0; y < height; ++y)
            r.pixels.insert(r.pixels.end(), pixels + static_cast<std::size_t>(y) * stride,
                            pixels + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(width) * 4);
}

int CRecordingDrawContext::DrawText(const std::string& text, const CRect& box, unsigned format) {
    CDrawRecord& r = Add(DrawCall::DrawText);
    r.rect = box;
    r.text = text;
    r.format = format;
    return GetTextExtent(text).cy;
}

CSize CRecordingDrawContext::GetTextExtent(const std::string& text) const {
    return RecordedTextExtent(GetCurrentFont(), text);
}
