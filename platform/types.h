// Value types that the model and the geometry kernel share: integer points,
// sizes and rectangles in the manner the drawing code expects, colours and
// the stored font description.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CSize;

// Coordinate sums and differences are taken in 64 bits and held at the ends
// of the int range, so that arithmetic on far points never wraps.
constexpr int SaturateInt(std::int64_t v) {
    return v > 2147483647 ? 2147483647 : v < -2147483647 - 1 ? -2147483647 - 1 : static_cast<int>(v);
}
constexpr int SatAdd(int a, int b) { return SaturateInt(std::int64_t(a) + b); }
constexpr int SatSub(int a, int b) { return SaturateInt(std::int64_t(a) - b); }

struct CPoint {
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int x_, int y_) : x(x_), y(y_) {}

    constexpr void Offset(int dx, int dy) { x = SatAdd(x, dx); y = SatAdd(y, dy); }
    constexpr void SetPoint(int x_, int y_) { x = x_; y = y_; }

    constexpr CPoint& operator+=(const CPoint& p) { Offset(p.x, p.y); return *this; }
    constexpr CPoint& operator-=(const CPoint& p) { x = SatSub(x, p.x); y = SatSub(y, p.y); return *this; }
    constexpr CPoint operator-() const { return {SatSub(0, x), SatSub(0, y)}; }
    friend constexpr CPoint operator+(CPoint a, const CPoint& b) { return a += b; }
    friend constexpr CPoint operator-(CPoint a, const CPoint& b) { return a -= b; }
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int cx_, int cy_) : cx(cx_), cy(cy_) {}

    friend constexpr CSize operator+(CSize a, const CSize& b) { return {SatAdd(a.cx, b.cx), SatAdd(a.cy, b.cy)}; }
    friend constexpr CSize operator-(CSize a, const CSize& b) { return {SatSub(a.cx, b.cx), SatSub(a.cy, b.cy)}; }
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

constexpr CPoint operator+(CPoint p, const CSize& s) { return {SatAdd(p.x, s.cx), SatAdd(p.y, s.cy)}; }
constexpr CPoint operator-(CPoint p, const CSize& s) { return {SatSub(p.x, s.cx), SatSub(p.y, s.cy)}; }

// A rectangle whose right and bottom edges lie outside it: a point on them is
// not in the rectangle, and Width() is right - left.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(const CPoint& topLeft, const CPoint& bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
    constexpr CRect(const CPoint& topLeft, const CSize& size)
        : left(topLeft.x), top(topLeft.y), right(SatAdd(topLeft.x, size.cx)), bottom(SatAdd(topLeft.y, size.cy)) {}

    constexpr int Width() const { return SatSub(right, left); }
    constexpr int Height() const { return SatSub(bottom, top); }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint CenterPoint() const {
        return {static_cast<int>((std::int64_t(left) + right) / 2), static_cast<int>((std::int64_t(top) + bottom) / 2)};
    }

    // Empty: no area (width or height zero or negative).
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Null: all four edges zero.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(const CPoint& p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void NormalizeRect() {
        if (left > right) { int t = left; left = right; right = t; }
        if (top > bottom) { int t = top; top = bottom; bottom = t; }
    }
    constexpr void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    constexpr void InflateRect(int l, int t, int r, int b) {
        left = SatSub(left, l); top = SatSub(top, t); right = SatAdd(right, r); bottom = SatAdd(bottom, b);
    }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(SatSub(0, dx), SatSub(0, dy)); }
    constexpr void OffsetRect(int dx, int dy) {
        left = SatAdd(left, dx); right = SatAdd(right, dx); top = SatAdd(top, dy); bottom = SatAdd(bottom, dy);
    }
    constexpr void OffsetRect(const CPoint& p) { OffsetRect(p.x, p.y); }

    // Smallest rectangle holding both; an empty operand is ignored. Returns
    // false (and leaves this rectangle empty) when both are empty.
    constexpr bool UnionRect(const CRect& a, const CRect& b) {
        if (a.IsRectEmpty() && b.IsRectEmpty()) { SetRectEmpty(); return false; }
        if (a.IsRectEmpty()) { *this = b; return true; }
        if (b.IsRectEmpty()) { *this = a; return true; }
        SetRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
        return true;
    }
    // Common part of both; returns false (and leaves this rectangle null)
    // when they do not overlap.
    constexpr bool IntersectRect(const CRect& a, const CRect& b) {
        CRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
        if (r.IsRectEmpty()) { SetRectEmpty(); return false; }
        *this = r;
        return true;
    }
    constexpr bool EqualRect(const CRect& r) const { return *this == r; }

    constexpr CRect& operator+=(const CPoint& p) { OffsetRect(p); return *this; }
    constexpr CRect& operator-=(const CPoint& p) { OffsetRect(SatSub(0, p.x), SatSub(0, p.y)); return *this; }
    constexpr CRect& operator&=(const CRect& r) { IntersectRect(*this, r); return *this; }
    constexpr CRect& operator|=(const CRect& r) { UnionRect(*this, r); return *this; }
    friend constexpr CRect operator&(CRect a, const CRect& b) { return a &= b; }
    friend constexpr CRect operator|(CRect a, const CRect& b) { return a |= b; }
    friend constexpr CRect operator+(CRect a, const CPoint& p) { return a += p; }
    friend constexpr CRect operator-(CRect a, const CPoint& p) { return a -= p; }
    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// Every polyline, outline and geometry result is an ordered list of points.
using CPointList = std::vector<CPoint>;

// 0x00bbggrr, as the design document stores colours.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Font description as the design document stores it. The face name is UTF-8
// in memory; on a stream it is limited to 31 bytes of the local code page.
struct LOGFONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;   // tenths of a degree, counter-clockwise
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;     // 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::string lfFaceName;

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

constexpr int LF_FACESIZE = 32;   // face name buffer, terminator included
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr std::uint8_t GB2312_CHARSET = 134;
constexpr std::uint8_t DEFAULT_CHARSET = 1;
