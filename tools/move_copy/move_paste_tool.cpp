#include "tools/move_copy/move_paste_tool.h"

void CTMovePaste::Reset() {
    CPartialTool::Reset();
    m_design.clear();
    m_pieces.clear();
    m_sizes.clear();
    m_bShiftHeld = 0;
}

void CTMovePaste::TakeSelection(const std::vector<CGDPPrimitive*>& design, const std::vector<CGPPrimitive*>& pieces,
                                const std::vector<int>& sizes) {
    m_bShiftHeld = 1;
    m_design = design;
    m_pieces = pieces;
    m_sizes = sizes;
}
