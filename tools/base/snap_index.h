// A bucket grid over the visible structure-line elements of a style, by
// their base-size bounding rectangles, so that snapping and hit tests on
// every mouse move look only at the elements near the cursor. The index is
// rebuilt when the style, its base size or its list of elements changes;
// code that moves elements without changing the list (an undo that keeps
// the style object, a tool that drags points) calls Invalidate.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

class CGStyle;
class CGDPPrimitive;

class CSnapIndex {
public:
    // Brings the index up to date with the style (null empties it).
    void Update(CGStyle* style);
    void Invalidate() { m_valid = false; }
    // The visible elements whose rectangle meets the box, in the style's
    // list order, each once.
    void Query(const CRect& box, std::vector<CGDPPrimitive*>& out) const;
    int GetElementCount() const { return static_cast<int>(m_elements.size()); }

private:
    void Build(CGStyle* style);
    std::uint64_t SignatureOf(CGStyle* style) const;
    void CellRange(const CRect& r, int& c0, int& r0, int& c1, int& r1) const;

    bool m_valid = false;
    CGStyle* m_style = nullptr;
    std::uint64_t m_signature = 0;
    std::vector<CGDPPrimitive*> m_elements;
    std::vector<CRect> m_rects;
    CRect m_bounds;
    int m_cellSize = 1;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<std::vector<int>> m_cells;   // element indices, ascending
    std::vector<int> m_large;                // elements spanning many cells
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
};

// The one index the tools share; the view invalidates it on undo and redo.
CSnapIndex& SharedSnapIndex();
