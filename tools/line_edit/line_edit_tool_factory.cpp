#include "tools/line_edit/line_edit_tool_factory.h"

#include "tools/line_edit/snip_curve_tool.h"
#include "tools/line_edit/stretch_curve_tool.h"

std::unique_ptr<CKRVTool> CreateLineEditTool(int no, IToolHost* host) {
    switch (no) {
    case 23:
        return std::make_unique<CTSnipCurve>(host);
    case 27:
        return std::make_unique<CTStretchCurve>(host);
    default:
        return nullptr;
    }
}
