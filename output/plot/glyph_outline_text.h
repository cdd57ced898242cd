// Text as closed contours from a font's glyph outlines, for plotters and
// cutters that draw everything as lines. Glyphs are taken 1000 units high,
// curves flattened in fixed steps, nearly straight runs thinned, and the
// result scaled, turned and placed at the text position.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGlyphOutlineText {
public:
    // Appends the contours of the UTF-8 text (each closed: its first point
    // repeated last) in plot coordinates; false when a character has no
    // glyph in the font (the contours before it are kept, transformed).
    bool BuildText(int x, int y, const std::string& text, const LOGFONT& font, std::vector<CPointList>& out);

    // The quadratic curve in seven steps and its end point, repeats removed.
    static void FlattenQuadratic(CPoint q0, CPoint q1, CPoint q2, CPointList& result);
    // The cubic curve in the same seven steps.
    static void FlattenCubic(CPoint c0, CPoint c1, CPoint c2, CPoint c3, CPointList& result);
    static void RemoveRepeatedPoints(CPointList& points);
    // Distance of p from the infinite line through a and b (0 when a == b).
    static double PointLineDistance(CPoint p, CPoint a, CPoint b);
    static int RoundCoord(double v);
    // Drops every point within 5 units of the chord that skips it.
    static void ThinContour(CPointList& contour);
};

// The maker the plot context asks for outline text.
std::vector<CPointList> MakeGlyphOutlineContours(CPoint position, const LOGFONT& font, const std::string& text);
