#include "tools/base/krv_tool.h"

namespace {

// Sub-tool links are set by tools at run time; a chain longer than this is
// a loop that does not pass the asking tool, and ends where it is.
constexpr int kMaxSubToolHops = 16;

}  // namespace

void CKRVTool::SetDragStart(CPoint start, const CKRVTool* asking) {
    CKRVTool* tool = this;
    for (int hop = 0; hop < kMaxSubToolHops && tool->m_pSubTool && tool->m_pSubTool != asking; ++hop)
        tool = tool->m_pSubTool;
    tool->m_ptBandStart = start;
}

CPoint CKRVTool::GetDragStart(const CKRVTool* asking) const {
    const CKRVTool* tool = this;
    for (int hop = 0; hop < kMaxSubToolHops && tool->m_pSubTool && tool->m_pSubTool != asking; ++hop)
        tool = tool->m_pSubTool;
    return tool->m_ptBandStart;
}
