#include "tools/dart/dart_line_tool.h"

void CTDartLine::Reset() {
    CPartialTool::Reset();
    for (CPickResult& pick : m_picks) pick.Clear();
}
