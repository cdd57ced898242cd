// The drawing surface that model elements, tools and the view draw into.
// It keeps the device state of a classic device context (the selected pen,
// brush and font, the raster operation, fill mode, text colours) and leaves
// the drawing itself to a back end: the view's QPainter context on screen and
// on paper, the plot output context, and the recording context of the tests.
// Drawing code never learns which back end it talks to; where a primitive
// must draw differently on screen, smooth or on paper it asks GetKind().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

// A view position with sub-pixel precision (client pixels, y down).
struct CDPoint {
    double x = 0.0;
    double y = 0.0;

    constexpr CDPoint() = default;
    constexpr CDPoint(double x_, double y_) : x(x_), y(y_) {}
    friend constexpr bool operator==(const CDPoint&, const CDPoint&) = default;
};

using CDPointList = std::vector<CDPoint>;

// Pen styles; the line style codes 0 to 3 of the drawing code are these.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_NULL = 5 };
// Brush styles: a solid fill, or none (outlines only).
enum : int { BS_SOLID = 0, BS_HOLLOW = 1 };
// Raster operations: plain drawing, XOR with the pen colour (marks drawn
// twice to erase them) and inverting what is there.
enum : int { R2_NOT = 6, R2_XORPEN = 7, R2_COPYPEN = 13 };
// Polygon fill rules: odd-even (inner contours become holes) and nonzero.
enum : int { ALTERNATE = 1, WINDING = 2 };
// Text background: left as it is, or filled with the background colour.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Device capabilities asked by the print path: pixels per inch.
enum : int { LOGPIXELSX = 88, LOGPIXELSY = 90 };
// Units of the coordinates given to the drawing calls: device pixels, or
// millimetres on paper (the print path draws lines in millimetres).
enum : int { UnitPixel = 2, UnitMillimeter = 6 };
// DrawText layout flags.
enum : unsigned {
    DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2,
    DT_TOP = 0x0, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
};

// Font height used when a font record leaves the height 0.
constexpr int kDefaultFontHeight = 16;

struct CPen {
    int style = PS_SOLID;
    float width = 1.0f;   // pixels (or millimetres in UnitMillimeter)
    COLORREF color = RGB(0, 0, 0);

    friend bool operator==(const CPen&, const CPen&) = default;
};

struct CBrush {
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);

    friend bool operator==(const CBrush&, const CBrush&) = default;
};

// Which of the three drawing paths a context stands for.
enum class DrawKind {
    Plain,         // screen, whole pixels, no smoothing
    Smooth,        // screen with smooth curves: sub-pixel and antialiased
    Print,         // a printer: lines in millimetres, high-quality smoothing
    PrintPreview,  // the print preview: printing, but in screen pixels
};

// Everything a drawing call depends on besides its own arguments.
struct CDrawState {
    CPen pen;
    CBrush brush;
    LOGFONT font;
    int rop = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int charExtra = 0;   // pixels added after every character but the last
    int pageUnit = UnitPixel;
    // Edge smoothing of the smooth path; marks switch it off for a moment so
    // that their pixels stay crisp. The plain path never smooths.
    bool smoothing = true;

    friend bool operator==(const CDrawState&, const CDrawState&) = default;
};

class CDrawContext {
public:
    explicit CDrawContext(DrawKind kind) : m_kind(kind) {}
    virtual ~CDrawContext() = default;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    DrawKind GetKind() const { return m_kind; }
    // Printer and print preview alike.
    bool IsPrinting() const { return m_kind == DrawKind::Print || m_kind == DrawKind::PrintPreview; }
    virtual int GetDeviceCaps(int index) const = 0;

    // Selecting an object returns the one it replaces, to be selected back.
    CPen SelectObject(const CPen& pen) { return Exchange(m_state.pen, pen); }
    CBrush SelectObject(const CBrush& brush) { return Exchange(m_state.brush, brush); }
    LOGFONT SelectObject(const LOGFONT& font) { return Exchange(m_state.font, font); }
    const CPen& GetCurrentPen() const { return m_state.pen; }
    const CBrush& GetCurrentBrush() const { return m_state.brush; }
    const LOGFONT& GetCurrentFont() const { return m_state.font; }

    // Modes; each setter returns the previous value.
    int SetROP2(int rop) { return Exchange(m_state.rop, rop); }
    int GetROP2() const { return m_state.rop; }
    int SetPolyFillMode(int mode) { return Exchange(m_state.polyFillMode, mode); }
    int GetPolyFillMode() const { return m_state.polyFillMode; }
    int SetBkMode(int mode) { return Exchange(m_state.bkMode, mode); }
    int GetBkMode() const { return m_state.bkMode; }
    COLORREF SetBkColor(COLORREF c) { return Exchange(m_state.bkColor, c); }
    COLORREF GetBkColor() const { return m_state.bkColor; }
    COLORREF SetTextColor(COLORREF c) { return Exchange(m_state.textColor, c); }
    COLORREF GetTextColor() const { return m_state.textColor; }
    int SetTextCharacterExtra(int extra) { return Exchange(m_state.charExtra, extra); }
    int GetTextCharacterExtra() const { return m_state.charExtra; }
    bool SetSmoothing(bool on) { return Exchange(m_state.smoothing, on); }
    bool GetSmoothing() const { return m_state.smoothing; }
    int SetPageUnit(int unit);
    int GetPageUnit() const { return m_state.pageUnit; }
    const CDrawState& GetState() const { return m_state; }
    // The device area the drawing is for (a view's client rectangle, right
    // and bottom inclusive); lines drawn to the window's edges, such as
    // guide lines, are clipped to it. Whoever draws sets it; until then it
    // is a full-HD screen.
    void SetClientRect(const CRect& rect) { m_client = rect; }
    const CRect& GetClientRect() const { return m_client; }

    // Clipping, in the coordinates of the drawing calls.
    virtual void IntersectClipRect(const CRect& rect) = 0;
    // Removes every clip rectangle.
    virtual void ResetClip() = 0;

    // Lines with the current pen. LineTo leaves out its end pixel, so that
    // joined segments do not paint their common pixel twice.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(const CPoint& p) { return MoveTo(p.x, p.y); }
    void LineTo(int x, int y);
    void LineTo(const CPoint& p) { LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_position; }
    void Polyline(std::span<const CPoint> points);
    virtual void Polyline(std::span<const CDPoint> points) = 0;

    // Areas: filled with the current brush by the current fill mode and
    // outlined with the current pen.
    void Polygon(std::span<const CPoint> points);
    virtual void Polygon(std::span<const CDPoint> points) = 0;
    // Several contours filled as one area (with ALTERNATE an inner contour
    // is a hole), each outlined.
    void PolyPolygon(std::span<const CPointList> contours);
    virtual void PolyPolygon(std::span<const CDPointList> contours) = 0;
    // Box shapes: the right and bottom edges of the box lie outside them.
    virtual void Rectangle(const CRect& box) = 0;
    virtual void Ellipse(const CRect& box) = 0;
    // The part of the ellipse in box running counter-clockwise from the ray
    // towards start to the ray towards end.
    virtual void Arc(const CRect& box, const CPoint& start, const CPoint& end) = 0;
    virtual void SetPixel(int x, int y, COLORREF color) = 0;
    // Every pixel of each box (right and bottom edges outside) set to the
    // colour as SetPixel sets one; a back end may fill a box at once.
    virtual void SetPixelBoxes(std::span<const CRect> boxes, COLORREF color);

    // Text in the selected font and the text colour. TextOut puts the top
    // left corner of the text at (x, y), turned about that point by the
    // font's escapement (tenths of a degree, counter-clockwise).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Lays text out in box by the DT_ flags; returns the height of the text.
    virtual int DrawText(const std::string& text, const CRect& box, unsigned format) = 0;
    // Size of the text in the selected font, unturned and without the
    // character extra.
    virtual CSize GetTextExtent(const std::string& text) const = 0;

    // An image of 32-bit pixel rows (blue, green, red, alpha; top row first,
    // stride bytes apart) drawn into the parallelogram with these upper-left,
    // upper-right and lower-left corners. With useKey, pixels of the key
    // colour are left out whatever their alpha. A back end that shows no
    // images ignores it.
    virtual void DrawImage(const CDPoint& /*upperLeft*/, const CDPoint& /*upperRight*/,
                           const CDPoint& /*lowerLeft*/, int /*width*/, int /*height*/, int /*stride*/,
                           const std::uint8_t* /*pixels*/, bool /*useKey*/, COLORREF /*key*/) {}

protected:
    virtual void DrawLine(const CPoint& from, const CPoint& to) = 0;
    virtual void OnPageUnitChanged() {}

private:
    template <class T>
    static T Exchange(T& slot, const T& value) {
        T old = slot;
        slot = value;
        return old;
    }

    DrawKind m_kind;
    CDrawState m_state;
    CRect m_client{0, 0, 1919, 1079};
    CPoint m_position;
};

// Selects an object for the lifetime of a scope and puts the previous back.
template <class T>
class CSelectObject {
public:
    CSelectObject(CDrawContext& dc, const T& object) : m_dc(dc), m_old(dc.SelectObject(object)) {}
    ~CSelectObject() { m_dc.SelectObject(m_old); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
private:
    CDrawContext& m_dc;
    T m_old;
};

// Bytes of the UTF-8 character that starts at text[i] (i < size): the unit
// in which text is measured. A byte that starts no valid character is a
// character of its own.
std::size_t Utf8CharLength(std::string_view text, std::size_t i);

// The context that measures text for code that draws nothing (text boxes of
// the model); never null. The program installs one with its screen fonts;
// without one, text is measured by the recording context's fixed metric.
CDrawContext& ScreenDrawContext();
// Installs a measuring context (not owned); null puts the default back.
void SetScreenDrawContext(CDrawContext* dc);

// Installs a measuring context for the lifetime of a scope.
class CScopedScreenDrawContext {
public:
    explicit CScopedScreenDrawContext(CDrawContext& dc);
    ~CScopedScreenDrawContext();
    CScopedScreenDrawContext(const CScopedScreenDrawContext&) = delete;
    CScopedScreenDrawContext& operator=(const CScopedScreenDrawContext&) = delete;
private:
    CDrawContext* m_previous;
};
