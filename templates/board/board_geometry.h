// The plain geometry of template boards: the board rectangle grown by its
// four spacings, which two corners are rounded and whether the radius fits,
// the corner points of the board outline with their control-point kinds,
// the preview outline the board dialog shows, the shapes notches leave on a
// board, and the outline of a regular template piece. Everything here works
// on plain points; the board operations put the results into pieces.
#pragma once

#include <vector>

#include "geometry/units.h"
#include "platform/types.h"

// The side whose two corners are rounded.
enum : int { kBoardRoundTop = 0, kBoardRoundBottom = 1, kBoardRoundLeft = 2, kBoardRoundRight = 3 };

// The values of the board dialog, in internal units.
struct CBoardSpacing {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int side = kBoardRoundTop;
    int radius = 0;
    friend bool operator==(const CBoardSpacing&, const CBoardSpacing&) = default;
};

// A point of an outline with the control-point kind it is given
// (16 a corner or an arc end, 8 an arc middle; 1 for the lines of shapes).
struct CBoardPoint {
    CPoint pt;
    int kind = 16;
    friend bool operator==(const CBoardPoint&, const CBoardPoint&) = default;
};
using CBoardPointList = std::vector<CBoardPoint>;

// The rectangle, normalised, with each edge moved out by its spacing.
CRect GrowBoardRect(CRect rect, const CBoardSpacing& spacing);

// Whether the board of one size may carry the rounding: sides 0 and 1 need
// width > 2r and height > r, sides 2 and 3 width >= r and height >= 2r.
// False for r <= 0 or a side outside 0..3.
bool BoardRoundingFits(const CRect& grown, int side, int radius);
// The preview's own test (the dialog's live outline): sides 0 and 1 need
// 2r < width and r < height, sides 2 and 3 r < width and 2r < height.
bool PreviewRoundingFits(const CRect& grown, int side, int radius);

// Whether the side rounds the corner (0 top-left, 1 top-right, 2
// bottom-right, 3 bottom-left).
bool BoardSideRoundsCorner(int side, int corner);

// The board outline of a grown rectangle, walked top-left, top-right,
// bottom-right, bottom-left: four corners of kind 16, or with rounding each
// rounded corner as its first tangent point (16), the arc middle (8) and
// its second tangent point (16), eight points in all.
CBoardPointList BoardCornerList(const CRect& grown, int side, int radius, bool rounded);

// The closed preview outline of a grown rectangle (first point repeated at
// the end); rounded corners are arcs within tol of the circle. The rounding
// follows PreviewRoundingFits.
CPointList BoardPreviewOutline(const CRect& grown, int side, int radius, double tol);

// The shape of a notch in its own frame: base at (0, 0), depth along +y.
// Kind 1 gives the bar and the stem, the others one polyline; a kind outside
// 1..5 gives none.
std::vector<CBoardPointList> NotchShapePolylines(int kind, int depth, int width);

// The outline of a regular template piece from its corner (x0, y0): W wide,
// H high, the two corners at y0 + H rounded with R when 2R < W and R < H.
CBoardPointList RegularTemplateOutline(CPoint corner, int width, int height, int radius);
