#include "geometry/text_extents.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "geometry/angle_constants.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"

namespace {


// Box size in model units: the font turned to pixels by scale, measured on
// the screen context, and the result brought back to model units.
CSize MeasureModelText(const LOGFONT& lf, const std::string& text, double scale) {
    LOGFONT font = lf;
    font.lfHeight = RoundToInt(lf.lfHeight / scale);
    font.lfWidth = RoundToInt(lf.lfWidth / scale);
    font.lfEscapement = 0;
    CDrawContext& dc = ScreenDrawContext();
    CSelectObject<LOGFONT> select(dc, font);
    CSize size = GetTextExtentEx(dc, text);
    return {RoundToInt(double(size.cx) * scale), RoundToInt(double(size.cy) * scale)};
}

// Turns points about origin by the escapement of lf (counter-clockwise on
// screen, where y points down).
void TurnByEscapement(const LOGFONT& lf, const CPoint& origin, std::initializer_list<CPoint*> points) {
    double a = -double(lf.lfEscapement) / 1800.0 * kPi;
    double s = std::sin(a);
    double c = std::cos(a);
    for (CPoint* p : points) RotatePoint(*p, origin.x, origin.y, s, c);
}

}  // namespace

CSize GetMultilineTextExtent(CDrawContext& dc, const std::string& text, int* lineCount) {
    const int extra = dc.GetTextCharacterExtra();
    int lines = 0;
    bool lineHasText = false;
    // Sums of many wide characters are taken in 64 bits; the box is held
    // at the int range.
    std::int64_t maxWidth = 0, maxHeight = 0, lineWidth = 0, lineHeight = 0;
    auto endLine = [&] {
        if (extra < lineWidth) lineWidth -= extra;
        maxHeight = std::max(maxHeight, lineHeight);
        maxWidth = std::max(maxWidth, lineWidth);
    };
    for (std::size_t i = 0; i < text.size();) {
        if (IsTextLineBreak(text[i])) {
            endLine();
            ++lines;
            lineHasText = false;
            lineWidth = lineHeight = 0;
            ++i;
            if (i < text.size() && IsTextLineBreak(text[i])) ++i;
            continue;
        }
        lineHasText = true;
        std::size_t n = Utf8CharLength(text, i);
        CSize unit = dc.GetTextExtent(text.substr(i, n));
        i += n;
        lineWidth += unit.cx + extra;
        lineHeight = std::max<std::int64_t>(lineHeight, unit.cy);
    }
    if (lineHasText) ++lines;
    endLine();
    if (lineCount) *lineCount = lines;
    return {SaturateInt(maxWidth), SaturateInt(maxHeight * lines)};
}

CSize GetTextExtentEx(CDrawContext& dc, const std::string& text) {
    return GetMultilineTextExtent(dc, text, nullptr);
}

CSize GetFontTextExtent(const LOGFONT& lf, const std::string& text) {
    LOGFONT font = lf;
    font.lfEscapement = 0;
    CDrawContext& dc = ScreenDrawContext();
    CSelectObject<LOGFONT> select(dc, font);
    return GetTextExtentEx(dc, text);
}

CSize GetRotatedTextBox(const LOGFONT& lf, const std::string& text, const CPoint& origin,
                        CPoint& cornerY, CPoint& cornerX, CPoint& cornerXY, double scale) {
    if (!(scale > 0.0)) {
        cornerY = cornerX = cornerXY = origin;
        return {};
    }
    CSize size = MeasureModelText(lf, text, scale);
    cornerX = origin + CSize(size.cx, 0);
    cornerY = origin + CSize(0, size.cy);
    cornerXY = origin + size;
    TurnByEscapement(lf, origin, {&cornerX, &cornerY, &cornerXY});
    return size;
}

CSize GetRotatedTextBoxUp(const LOGFONT& lf, const std::string& text, CPoint& cornerUp,
                          const CPoint& origin, CPoint& cornerUpX, CPoint& cornerX, double scale) {
    if (!(scale > 0.0)) {
        cornerUp = cornerUpX = cornerX = origin;
        return {};
    }
    CSize size = MeasureModelText(lf, text, scale);
    cornerUp = origin + CSize(0, -size.cy);
    cornerUpX = origin + CSize(size.cx, -size.cy);
    cornerX = origin + CSize(size.cx, 0);
    TurnByEscapement(lf, origin, {&cornerUp, &cornerUpX, &cornerX});
    return size;
}
