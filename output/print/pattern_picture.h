// Pictures of pieces as 24-bit bitmap files: one piece filling the picture,
// or a contact sheet with every chosen piece framed in its own cell.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CGStyle;
class CGPattern;
class CDrawContext;

// Pieces of a sheet: 1 the work-area pieces, 2 every piece that is not a
// linked twin, otherwise the given selection.
std::vector<CGPattern*> PatternsOfSheetMode(CGStyle& style, int sheetMode, const std::vector<CGPattern*>& selection);
// The base size's bounds (baseOnly), else the union over all sizes; a
// symmetric piece shown folded counts with its mirrored half, as it is drawn.
CRect GetPatternExtent(CGPattern& pattern, bool baseOnly);
// The size's bounds as the piece is drawn: with the mirrored half of a
// symmetric piece shown folded.
CRect GetDrawnSizeBounds(CGPattern& pattern, int size);
// The largest fitting ratio of the pieces in a cell, and its piece (the
// first of equals); 1.0 for none.
double GetLargestPatternRatio(const std::vector<CGPattern*>& pieces, bool baseOnly, int cellWidth, int cellHeight,
                              CGPattern** largest);
// Draws the piece unturned (its turn is kept) fitted into the cell less 5
// pixels a side; the frame variant outlines the cell with the current pen.
void DrawPatternInRect(CDrawContext& dc, CGPattern& pattern, bool baseOnly, int left, int top, int width, int height);
void DrawPatternInFrame(CDrawContext& dc, CGPattern& pattern, bool baseOnly, int left, int top, int width, int height);

// The sheet: false (no file) when no piece is chosen, the size is not a
// sensible picture, or the file cannot be written.
bool SavePatternSheetBitmap(const std::vector<CGPattern*>& pieces, bool baseOnly, int width, int height,
                            COLORREF background, const std::string& path);
bool SavePatternBitmap(CGPattern& pattern, bool baseOnly, int width, int height, COLORREF background,
                       const std::string& path);
