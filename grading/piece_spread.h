// Spreading the pieces of the work area apart: each piece's rectangle
// (already enlarged by the margin) is pushed away from the rectangles placed
// before it until it overlaps none, at most five pushes; what still
// overlaps is laid out in rows (or columns) beside the placed group.
#pragma once

#include <vector>

#include "platform/types.h"

inline constexpr int kSpreadTries = 5;
inline constexpr int kSpreadMarginMM = 10;

// Every placed rectangle that overlaps r (touching is no overlap).
bool FindOverlaps(const CRect& r, const std::vector<CRect>& placed, std::vector<CRect>& out);
// The vector that pushes cur away from the placed rectangles.
CPoint ComputeSpreadShift(const CRect& cur, const std::vector<CRect>& placed);
// Shifts (to add to each rectangle) for the leftovers, laid beside placed.
void PlaceLeftoverPieces(const std::vector<CRect>& leftovers, const std::vector<CRect>& placed,
                         std::vector<CPoint>& shifts);
// Shifts of every rectangle so that none overlaps another; false (all
// shifts zero) when nothing overlapped or there is at most one rectangle.
bool SpreadRectangles(const std::vector<CRect>& rects, std::vector<CPoint>& shifts);
