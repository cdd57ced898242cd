// Marks at model points (crosses, diagonal crosses, round and square dots),
// rectangle outlines and multi-line texts at any angle. Mark sizes are
// pixels, so marks keep their size at every zoom; text sizes are model
// units, so texts scale with the drawing. Crosses, dots, rectangles and
// texts draw the same way on the plain and the print paths (whole pixels);
// the smooth path differs where noted. Null contexts draw nothing.
#pragma once

#include <string>

#include "geometry/view_mapping.h"
#include "platform/drawing_context.h"

// Upright cross of half-size n. On the smooth path smooth false draws it
// without edge smoothing.
void DrawCrossMark(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int n,
                   bool smooth);
void DrawCrossMarkRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                          int originX, int originY, int n, bool smooth);
// Diagonal cross of half-size n.
void DrawXMark(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int n);
void DrawXMarkRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                      int originX, int originY, int n);
// Filled round dot of radius r; small dots on the smooth path are fixed
// pixel patterns.
void DrawRoundDot(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int r);
void DrawRoundDotRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                         int originX, int originY, int r);
// A round dot with both crosses over it.
void DrawMarkedDot(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY, int r,
                   int n);
void DrawMarkedDotRotated(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                          int originX, int originY, int r, int n);
// Half the side of a square dot of the given size: 1 up to size 3, then
// RoundToInt((size - 1) / 2).
int SquareDotHalf(int size);
// Filled square dot, axis-parallel; DrawSquareDot turns with the placement.
void DrawModelSquareDot(CDrawContext* dc, int x, int y, COLORREF colour, double scale, int originX, int originY,
                        int size);
void DrawSquareDot(CDrawContext* dc, int x, int y, COLORREF colour, const CPlacementTurn& turn, double scale,
                   int originX, int originY, int size);

// Outline of the axis-parallel model rectangle spanned by two corners.
void DrawModelRect(CDrawContext* dc, int x1, int y1, int x2, int y2, int style, float width, COLORREF colour,
                   double scale, int originX, int originY);
// Outline of the view rectangle spanned by two points.
void DrawViewRect(CDrawContext* dc, CDPoint p1, CDPoint p2, int style, float width, COLORREF colour);
// Outline of a square of the given size around a view point.
void DrawViewSquare(CDrawContext* dc, CDPoint centre, int size, int style, float width, COLORREF colour);

// The text's first line has its top-left corner at the model point (x, y);
// font.lfHeight and lfWidth are model units and lfEscapement turns the text
// (tenths of a degree, counter-clockwise). Lines break at CR, LF or CR LF.
// Nothing is drawn when the text would be less than 2 pixels high; glyphs
// taller than 1000 pixels are drawn 1000 pixels high while the lines keep
// the spacing of their full size.
void DrawRotatedText(CDrawContext* dc, int x, int y, LOGFONT font, const std::string& text, COLORREF colour,
                     double scale, int originX, int originY);
