// Which item the quick tool bar's line combos select for the current line
// settings, and what choosing an item sets.
#pragma once

#include <span>

#include "platform/types.h"

// Line colour combo: the highest index from 63 down to 1 whose colour is the
// current one, else 0.
int LineColorSelection(std::span<const COLORREF> palette, COLORREF current);

// Line-style combo: items 0 to 3 the styles 0 to 3 at width 1, 4 the thick
// line, 5 and 6 the styles 128 and 129, then one item per recent
// curve-library style (style 130), and last the item that opens a
// curve-library file.
inline constexpr int kLineStyleFixedItems = 8;
struct CLineStyleChoice {
    int item = 0;
    int style = 0;   // the line style and width after the selection
    int width = 1;
};
// The item for a style and width. Style 130 selects the first recent style,
// or, with none, falls back to style 0 at width 1 like any unknown style.
CLineStyleChoice LineStyleSelection(int style, int width, int recentStyles);
// What choosing an item sets; the file item changes nothing (style -1).
CLineStyleChoice LineStyleOfItem(int item, int recentStyles);

// Curve-shape combo: twelve shapes, a kind and the side of its motif (side
// 0 leaves the side as it is).
struct CCurveShapeItem {
    int kind;
    int side;
};
inline constexpr int kCurveShapeItemCount = 12;
CCurveShapeItem CurveShapeOfItem(int item);
int CurveShapeSelection(int kind, int side);

// Assistant-line output combo: type 0 item 0, 1 item 1, any other item 2.
int AuxLineOutputSelection(int type);
