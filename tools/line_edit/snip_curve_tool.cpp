#include "tools/line_edit/snip_curve_tool.h"

void CTSnipCurve::Reset() {
    CPartialTool::Reset();
    m_lines.clear();
    m_pOwnerPattern = nullptr;
    m_nSize = 0;
}

void CTSnipCurve::TakeLine(const std::string& typed, CGPattern* owner, CGDPPrimitive* line, int size) {
    TakeTypedInput(typed, "", "", 1);
    m_pOwnerPattern = owner;
    m_lines.push_back(line);
    m_nSize = size;
    m_nStep = 0;
    m_nMode = 0;
}
