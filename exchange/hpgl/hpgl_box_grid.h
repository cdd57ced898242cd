// A uniform grid over integer boxes: finds the boxes that may meet a query
// box without comparing it with every box, so that the plot conversion's
// containment searches stay near linear in the number of strokes.
#pragma once

#include <vector>

#include "platform/types.h"

class HpglBoxGrid {
public:
    // Indexes the boxes by their position in the vector; boxes whose right
    // is left of their left (nothing seen) are never returned.
    void Build(const std::vector<CRect>& boxes);
    // Ascending indexes of the boxes that may meet the query box (a superset).
    void Query(const CRect& query, std::vector<int>& out) const;

private:
    long long CellX(long long x) const;
    long long CellY(long long y) const;

    long long m_left = 0, m_top = 0, m_cellW = 1, m_cellH = 1;
    int m_cells = 0;
    std::vector<std::vector<int>> m_grid;
    std::vector<int> m_large;   // boxes spanning too many cells, always returned
};
