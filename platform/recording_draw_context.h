// A drawing context that draws nothing and keeps a list of every drawing
// call with the device state it was made in, so that tests can check what
// drawing code asked for. Text is measured by a fixed metric that needs no
// fonts, so measurements are the same on every machine.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/drawing_context.h"

enum class DrawCall {
    LineTo, Polyline, Polygon, PolyPolygon, Rectangle, Ellipse, Arc, SetPixel,
    TextOut, DrawText, IntersectClipRect, ResetClip, Image,
};

struct CDrawRecord {
    DrawCall call = DrawCall::LineTo;
    // LineTo: from and to; Arc: the start and end ray points; TextOut: the
    // anchor; SetPixel: the pixel; polygons: every point, contour after contour.
    CDPointList points;
    std::vector<std::size_t> counts;   // PolyPolygon: points per contour
    CRect rect;                        // box shapes, DrawText, clip rectangles
    std::string text;
    unsigned format = 0;               // DrawText flags
    COLORREF color = 0;                // SetPixel; Image: the key colour
    // Image: the corners upper left, upper right, lower left in points, the
    // width and height in rect, format 1 when the key colour is left out,
    // and the rows.
    std::vector<std::uint8_t> pixels;
    CDrawState state;                  // pen, brush, font, rop, modes at the call
};

class CRecordingDrawContext : public CDrawContext {
public:
    explicit CRecordingDrawContext(DrawKind kind = DrawKind::Plain, int dpi = 96);

    std::vector<CDrawRecord> records;

    using CDrawContext::Polyline;
    using CDrawContext::Polygon;
    using CDrawContext::PolyPolygon;

    int GetDeviceCaps(int index) const override;
    void IntersectClipRect(const CRect& rect) override;
    void ResetClip() override;
    void Polyline(std::span<const CDPoint> points) override;
    void Polygon(std::span<const CDPoint> points) override;
    void PolyPolygon(std::span<const CDPointList> contours) override;
    void Rectangle(const CRect& box) override;
    void Ellipse(const CRect& box) override;
    void Arc(const CRect& box, const CPoint& start, const CPoint& end) override;
    void SetPixel(int x, int y, COLORREF color) override;
    void TextOut(int x, int y, const std::string& text) override;
    int DrawText(const std::string& text, const CRect& box, unsigned format) override;
    // Each character is half as wide as the font is high (or lfWidth when it
    // is set), characters outside ASCII twice that, as the two bytes they take
    // in the local code page; the height is the font height.
    CSize GetTextExtent(const std::string& text) const override;
    void DrawImage(const CDPoint& upperLeft, const CDPoint& upperRight, const CDPoint& lowerLeft, int width,
                   int height, int stride, const std::uint8_t* pixels, bool useKey, COLORREF key) override;

protected:
    void DrawLine(const CPoint& from, const CPoint& to) override;

private:
    CDrawRecord& Add(DrawCall call);

    int m_dpi;
};

// The fixed metric of the recording context, for a font and a text.
CSize RecordedTextExtent(const LOGFONT& font, const std::string& text);
