// The seam builders' working record of one outline vertex: its position,
// corner type (-1 for a vertex without seam data) and the widths and corner
// parameters that hold there.
#pragma once

#include <vector>

#include "platform/types.h"

struct CSeamVertex {
    CPoint m_pt;
    int m_nType = -1;
    int m_nWidthIn = 0;    // width of the edge ending here
    int m_nWidthOut = 0;   // width of the edge starting here
    int m_nExtend = 0;     // corner parameter e
    int m_nLength1 = 0;
    int m_nLength2 = 0;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
};
using CSeamVertexList = std::vector<CSeamVertex>;

// One vertex per point, without seam data.
CSeamVertexList MakeSeamVertices(const CPointList& points);
// Gives every vertex between two seamed ones type 1 and the width that runs
// linearly along the vertices from the out-width of the first to the
// in-width of the next. Returns the index of the first seamed vertex, -1
// when there is none.
int InterpolateSeamWidths(CSeamVertexList& ring);
