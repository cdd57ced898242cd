#include "geometry/mark_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/angle_constants.h"
#include "geometry/draw_primitives.h"
#include "geometry/point_transforms.h"
#include "geometry/text_extents.h"
#include "geometry/units.h"

namespace {


// Switches edge smoothing off for a scope when asked to.
class CNoSmoothing {
public:
    CNoSmoothing(CDrawContext& dc, bool off) : m_dc(dc), m_old(dc.GetSmoothing()) {
        if (off) dc.SetSmoothing(false);
    }
    ~CNoSmoothing() { m_dc.SetSmoothing(m_old); }
    CNoSmoothing(const CNoSmoothing&) = delete;
    CNoSmoothing& operator=(const CNoSmoothing&) = delete;
private:
    CDrawContext& m_dc;
    bool m_old;
};

// Two strokes of a mark, each from a to b, with a one-pixel solid pen.
void DrawStrokes(CDrawContext& dc, COLORREF colour, CDPoint a1, CDPoint b1, CDPoint a2, CDPoint b2) {
    CSelectObject<CPen> pen(dc, CPen{PS_SOLID, 1.0f, colour});
    if (dc.GetKind() == DrawKind::Smooth) {
        const CDPoint s1[] = {a1, b1}, s2[] = {a2, b2};
        dc.Polyline(std::span<const CDPoint>(s1));
        dc.Polyline(std::span<const CDPoint>(s2));
        return;
    }
    // Whole pixels; LineTo leaves out the end pixel.
    dc.MoveTo(RoundToInt(a1.x), RoundToInt(a1.y));
    dc.LineTo(RoundToInt(b1.x), RoundToInt(b1.y));
    dc.MoveTo(RoundToInt(a2.x), RoundToInt(a2.y));
    dc.LineTo(RoundToInt(b2.x), RoundToInt(b2.y));
}

CPoint Turned(int x, int y, const CPlacementTurn& t) {
    CPoint p(x, y);
    RotatePoint(p, t.centreX, t.centreY, t.sinA, t.cosA);
    return p;
}

// Pixel rows of the small smooth dots: half-widths from the top row down.
void DrawSmallDot(CDrawContext& dc, CPoint v, int r, COLORREF colour) {
    static const int kRadius3[] = {1, 2, 3, 3, 3, 2, 1};
    static const int kRadius2[] = {1, 2, 2, 2, 1};
    static const int kRadius1[] = {0, 1, 0};
    std::span<const int> rows = r == 3   ? std::span<const int>(kRadius3)
                                : r == 2 ? std::span<const int>(kRadius2)
                                         : std::span<const int>(kRadius1);
    // One box per pixel row, set in one call.
    CRect boxes[std::size(kRadius3)];
    const int top = v.y - static_cast<int>(rows.size() / 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = top + static_cast<int>(i);
        boxes[i] = CRect(v.x - rows[i], y, v.x + rows[i] + 1, y + 1);
    }
    dc.SetPixelBoxes(std::span<const CRect>(boxes, rows.size()), colour);
}

void DrawDotAtView(CDrawContext& dc, CPoint v, CDPoint exact, COLORREF colour, int r) {
    if (dc.GetKind() != DrawKind::Smooth) {
        CSelectObject<CBrush> brush(dc, CBrush{BS_SOLID, colour});
        CSelectObject<CPen> pen(dc, CPen{PS_SOLID, 1.0f, colour});
        dc.Ellipse(CRect(SatSub(v.x, r), SatSub(v.y, r), SatAdd(v.x, r + 1), SatAdd(v.y, r + 1)));
        return;
    }
    if (r <= 3) {
        DrawSmallDot(dc, v, r, colour);
        return;
    }
    int step = r < 10 ? 18 : r < 20 ? 10 : 5;
    double cx = RoundToInt(exact.x), cy = RoundToInt(exact.y);
    CDPointList points;
    for (int a = 0; a < 360; a += step) {
        double rad = a * kPi / 180.0;
        points.emplace_back(cx + std::cos(rad) * r, cy + std::sin(rad) * r);
    }
    FillPolygon(&dc, points, PS_SOLID, 1.0f, colour, colour);
}

// A square dot on the smooth path: a square of 2 * half + 1 pixels centred
// on the exact view point.
void DrawSmoothSquare(CDrawContext& dc, CDPoint v, int half, COLORREF colour) {
    double d = half + 0.5;
    CDPointList square = {{v.x - d, v.y - d}, {v.x + d, v.y - d}, {v.x + d, v.y + d}, {v.x - d, v.y + d}};
    CSelectObject<CBrush> brush(dc, CBrush{BS_SOLID, colour});
    CSelectObject<CPen> pen(dc, CPen{PS_NULL, 0.0f, colour});
    CNoSmoothing crisp(dc, true);
    dc.Polygon(std::span<const CDPoint>(square));
}

CPointList SquareAround(int x, int y, int h) {
    return {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
}

void DrawRectCorners(CDrawContext& dc, CPoint tl, CPoint br, int style, float width, COLORREF colour) {
    const CPoint corners[] = {tl, {br.x, tl.y}, br, {tl.x, br.y}, tl};
    if (dc.GetKind() == DrawKind::Smooth) {
        CNoSmoothing crisp(dc, true);
        CSelectObject<CPen> pen(dc, CPen{style, width, colour});
        dc.Polyline(std::span<const CPoint>(corners));
        return;
    }
    CSelectObject<CPen> pen(dc, CPen{style, static_cast<float>(static_cast<int>(width)), colour});
    dc.MoveTo(corners[0]);
    for (int i = 1; i < 5; ++i) dc.LineTo(corners[i]);
}

}  // namespace

void DrawCrossMark(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int n,
                   bool smooth) {
    if (!dc) return;
    CNoSmoothing crisp(*dc, !smooth);
    CPoint v = ModelToViewPt({x, y}, scale, originX, originY);
    DrawStrokes(*dc, colour, CDPoint(v.x - n, v.y), CDPoint(v.x + n + 1, v.y), CDPoint(v.x, v.y - n),
                CDPoint(v.x, v.y + n + 1));
}

void DrawCrossMarkRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                          int originX, int originY, int n, bool smooth) {
    CPoint p = Turned(x, y, turn);
    DrawCrossMark(dc, p.x, p.y, colour, scale, originX, originY, n, smooth);
}

void DrawXMark(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int n) {
    if (!dc) return;
    CNoSmoothing crisp(*dc, true);
    CDPoint v = dc->GetKind() == DrawKind::Smooth ? ModelToViewPtD({x, y}, scale, originX, originY) : [&] {
        CPoint r = ModelToViewPt({x, y}, scale, originX, originY);
        return CDPoint(r.x, r.y);
    }();
    DrawStrokes(*dc, colour, CDPoint(v.x - n, v.y - n), CDPoint(v.x + n + 1, v.y + n + 1), CDPoint(v.x + n, v.y - n),
                CDPoint(v.x - n - 1, v.y + n + 1));
}

void DrawXMarkRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                      int originX, int originY, int n) {
    CPoint p = Turned(x, y, turn);
    DrawXMark(dc, p.x, p.y, colour, scale, originX, originY, n);
}

void DrawRoundDot(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int r) {
    if (!dc) return;
    CNoSmoothing crisp(*dc, true);
    DrawDotAtView(*dc, ModelToViewPt({x, y}, scale, originX, originY), ModelToViewPtD({x, y}, scale, originX, originY),
                  colour, r);
}

void DrawRoundDotRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                         int originX, int originY, int r) {
    CPoint p = Turned(x, y, turn);
    DrawRoundDot(dc, p.x, p.y, colour, scale, originX, originY, r);
}

void DrawMarkedDot(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int r,
                   int n) {
    DrawRoundDot(dc, x, y, colour, scale, originX, originY, r);
    DrawXMark(dc, x, y, colour, scale, originX, originY, n);
    DrawCrossMark(dc, x, y, colour, scale, originX, originY, n, false);
}

void DrawMarkedDotRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                          int originX, int originY, int r, int n) {
    CPoint p = Turned(x, y, turn);
    DrawMarkedDot(dc, p.x, p.y, colour, scale, originX, originY, r, n);
}

int SquareDotHalf(int size) { return size <= 1 ? 1 : RoundToInt((size - 1) / 2.0); }

void DrawModelSquareDot(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY,
                        int size) {
    if (!dc) return;
    int half = SquareDotHalf(size);
    if (dc->GetKind() == DrawKind::Smooth) {
        DrawSmoothSquare(*dc, ModelToViewPtD({x, y}, scale, originX, originY), half, colour);
        return;
    }
    FillModelPolygon(dc, SquareAround(x, y, RoundToInt(half * scale)), PS_SOLID, 1.0f, colour, colour, scale, originX,
                     originY);
}

void DrawSquareDot(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                   int originX, int originY, int size) {
    if (!dc) return;
    int half = SquareDotHalf(size);
    if (dc->GetKind() == DrawKind::Smooth) {
        DrawSmoothSquare(*dc, ModelToViewRotatedPtD({x, y}, scale, originX, originY, turn), half, colour);
        return;
    }
    FillPlacedPolygon(dc, SquareAround(x, y, RoundToInt(half * scale)), PS_SOLID, 1.0f, colour, colour, turn, scale,
                      originX, originY);
}

void DrawModelRect(CDrawContext* dc, int x1, int y1, int x2, int y2, int style, float width, COLORREF colour,
                   double scale, int originX, int originY) {
    if (!dc) return;
    CPoint tl = ModelToViewPt({std::min(x1, x2), std::min(y1, y2)}, scale, originX, originY);
    CPoint br = ModelToViewPt({std::max(x1, x2), std::max(y1, y2)}, scale, originX, originY);
    DrawRectCorners(*dc, tl, br, style, width, colour);
}

void DrawViewRect(CDrawContext* dc, CDPoint p1, CDPoint p2, int style, float width, COLORREF colour) {
    if (!dc) return;
    CPoint tl(RoundToInt(std::min(p1.x, p2.x)), RoundToInt(std::min(p1.y, p2.y)));
    CPoint br(RoundToInt(std::max(p1.x, p2.x)), RoundToInt(std::max(p1.y, p2.y)));
    DrawRectCorners(*dc, tl, br, style, width, colour);
}

void DrawViewSquare(CDrawContext* dc, CDPoint centre, int size, int style, float width, COLORREF colour) {
    double half = size > 1 ? RoundToInt((size - 1) / 2.0) : 1;
    DrawViewRect(dc, CDPoint(centre.x - half, centre.y - half), CDPoint(centre.x + half, centre.y + half), style, width,
                 colour);
}

namespace {

// Pixel height and width of a model-unit font at the scale, capped at 1000
// pixels; factor tells how much larger the text is meant to be.
struct CTextSize {
    int h = 0;
    int w = 0;
    double factor = 1.0;
};

CTextSize PixelFontSize(const LOGFONT& font, double scale) {
    CTextSize s{RoundToInt(font.lfHeight / scale), RoundToInt(font.lfWidth / scale), 1.0};
    if (std::abs(s.h) > 1000 || std::abs(s.w) > 1000) {
        int m = std::abs(s.h) >= std::abs(s.w) ? s.h : s.w;
        s.factor = std::fabs(m / 1000.0);
        s.h = RoundToInt(s.h / s.factor);
        s.w = RoundToInt(s.w / s.factor);
    }
    return s;
}

}  // namespace

void DrawRotatedText(CDrawContext* dc, int x, int y, LOGFONT font, const std::string& text, COLORREF colour,
                     double scale, int originX, int originY) {
    if (!dc || !(scale > 0.0)) return;
    CTextSize size = PixelFontSize(font, scale);
    if (std::abs(size.h) < 2) return;
    font.lfHeight = size.h;
    font.lfWidth = size.w;
    CSelectObject<LOGFONT> selected(*dc, font);
    int lines = 0;
    CSize extent = GetMultilineTextExtent(*dc, text, &lines);
    if (lines <= 0) return;
    int boxHeight = RoundToInt(RoundToInt(extent.cy * size.factor) * scale);
    // Lines advance across the baseline: towards the turned bottom-left corner.
    double u = font.lfEscapement / 1800.0 * kPi;
    CPoint bottomLeft(x, y + boxHeight);
    RotatePoint(bottomLeft, x, y, std::sin(-u), std::cos(-u));
    double stepX = static_cast<double>(bottomLeft.x - x) / lines, stepY = static_cast<double>(bottomLeft.y - y) / lines;
    int oldBk = dc->SetBkMode(TRANSPARENT);
    COLORREF oldColour = dc->SetTextColor(colour);
    for (int i = 0; i < lines; ++i) {
        CPoint start(x + RoundToInt(i * stepX), y + RoundToInt(i * stepY));
        CPoint v = ModelToViewPt(start, scale, originX, originY);
        dc->TextOut(v.x, v.y, GetTextLine(text, i));
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldBk);
}
