#include "platform/drawing_context.h"

#include "platform/recording_draw_context.h"

namespace {

std::vector<CDPoint> ToDoublePoints(std::span<const CPoint> points) {
    std::vector<CDPoint> out;
    out.reserve(points.size());
    for (const CPoint& p : points) out.emplace_back(p.x, p.y);
    return out;
}

CRecordingDrawContext& DefaultScreenContext() {
    static CRecordingDrawContext dc;
    return dc;
}

CDrawContext* g_screen = nullptr;

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 1;
    if (n == 1 || i + n > text.size()) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return n;
}

int CDrawContext::SetPageUnit(int unit) {
    int old = Exchange(m_state.pageUnit, unit);
    if (old != unit) OnPageUnitChanged();
    return old;
}

CPoint CDrawContext::MoveTo(int x, int y) {
    return Exchange(m_position, CPoint(x, y));
}

void CDrawContext::LineTo(int x, int y) {
    CPoint from = Exchange(m_position, CPoint(x, y));
    DrawLine(from, m_position);
}

void CDrawContext::Polyline(std::span<const CPoint> points) {
    Polyline(std::span<const CDPoint>(ToDoublePoints(points)));
}

void CDrawContext::Polygon(std::span<const CPoint> points) {
    Polygon(std::span<const CDPoint>(ToDoublePoints(points)));
}

void CDrawContext::PolyPolygon(std::span<const CPointList> contours) {
    std::vector<CDPointList> converted;
    converted.reserve(contours.size());
    for (const CPointList& contour : contours) converted.push_back(ToDoublePoints(contour));
    PolyPolygon(std::span<const CDPointList>(converted));
}

CDrawContext& ScreenDrawContext() { return g_screen ? *g_screen : DefaultScreenContext(); }

void SetScreenDrawContext(CDrawContext* dc) { g_screen = dc; }

CScopedScreenDrawContext::CScopedScreenDrawContext(CDrawContext& dc) : m_previous(g_screen) {
    SetScreenDrawContext(&dc);
}

CScopedScreenDrawContext::~CScopedScreenDrawContext() { SetScreenDrawContext(m_previous); }

void CDrawContext::SetPixelBoxes(std::span<const CRect> boxes, COLORREF color) {
    for (const CRect& box : boxes)
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) SetPixel(x, y, color);
}
