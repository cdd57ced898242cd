#include "controls/grid_model/grid_cell_edge.h"

#include "platform/archive.h"

int CGridCellEdge::Write(CArchive& ar) const {
    ar << static_cast<std::uint32_t>(m_crColor) << static_cast<std::int32_t>(m_nWidth)
       << static_cast<std::int32_t>(m_ptStart.x) << static_cast<std::int32_t>(m_ptStart.y)
       << static_cast<std::int32_t>(m_ptEnd.x) << static_cast<std::int32_t>(m_ptEnd.y);
    return 1;
}

int CGridCellEdge::Read(CArchive& ar) {
    std::uint32_t color = 0;
    std::int32_t width = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ar >> color >> width >> x1 >> y1 >> x2 >> y2;
    m_crColor = color;
    m_nWidth = width;
    m_ptStart = {x1, y1};
    m_ptEnd = {x2, y2};
    return 1;
}
