// Automatic arrangement of piece rectangles in a band as high as the usable
// plotter paper: pieces stack in columns across the band, the gaps beside
// narrower pieces take smaller pieces, and pieces may be turned by a
// quarter turn where that helps. Rectangles only, never outlines. Model y
// grows downwards; the band runs from y = 0 up to y = -height.
#pragma once

#include <vector>

#include "platform/types.h"

struct CArrangeItem {
    CRect rect;            // moved and turned by the arrangement
    int index = 0;         // position in the input
    double area = 0;       // width x height when built, grown or shrunk
    int portrait = 0;      // width < height when built
    int turned = 0;        // the arrangement turned it
};

// One item per rectangle, in order.
std::vector<CArrangeItem> BuildArrangeItems(const std::vector<CRect>& rects);
// True when an item is taller than the band while narrower than it.
bool SomeItemNeedsTurning(const std::vector<CArrangeItem>& items, int bandHeight);
// The rectangle keeps its centre and exchanges width and height.
void TurnArrangeItem(CArrangeItem& item);
// Arranges the items in place (returned in input order): each keeps `gap`
// to the others, and lies inside the band unless it is taller than it.
void ArrangeItems(std::vector<CArrangeItem>& items, int bandHeight, int gap, bool turning);
// Both layouts where turning is allowed; the narrower wins, the unturned
// one on a tie. Without turning, the one layout.
std::vector<CArrangeItem> ArrangeRectangles(const std::vector<CRect>& rects, int bandHeight, int gap,
                                            bool allowTurning);
