#include "tools/curve_edit/align_tool.h"

void CTAlign::Reset() {
    CPartialTool::Reset();
    m_curves.clear();
    m_lines.clear();
    m_sizes.clear();
    m_bLinesGiven = 0;
    m_boundary.Clear();
    m_second.Clear();
}

void CTAlign::TakeLines(const std::vector<CGDPPrimitive*>& curves, const std::vector<CGPPrimitive*>& lines,
                        const std::vector<int>& sizes, const CPickResult& boundary) {
    m_curves = curves;
    m_lines = lines;
    m_sizes = sizes;
    m_bLinesGiven = 1;
    m_boundary = boundary;
    m_second.Clear();
    m_nStep = 1;
}
