#include "tools/curve_edit/curve_edit_tool_factory.h"

#include "tools/curve_edit/align_tool.h"
#include "tools/curve_edit/eraser_tool.h"

std::unique_ptr<CKRVTool> CreateCurveEditTool(int no, IToolHost* host) {
    switch (no) {
    case 7:
        return std::make_unique<CTEraser>(host);
    case 24:
        return std::make_unique<CTAlign>(host);
    default:
        return nullptr;
    }
}
