#include "tools/draw/draw_tool_factory.h"

#include "tools/draw/compasses_tool.h"
#include "tools/draw/curve_tool.h"
#include "tools/draw/default_tool.h"
#include "tools/draw/hv_line_tool.h"
#include "tools/draw/offset_point_tool.h"
#include "tools/draw/rectangle_tool.h"
#include "tools/draw/reference_line_tool.h"
#include "tools/draw/set_square_tool.h"
#include "tools/draw/smart_pen_tool.h"
#include "tools/draw/temp_assistant_line_tool.h"

std::unique_ptr<CKRVTool> CreateDrawTool(int no, IToolHost* host) {
    switch (no) {
    case 1:
        return std::make_unique<CTDefaultTool>(host);
    case 3:
        return std::make_unique<CTRectangle>(host);
    case 4:
        return std::make_unique<CTHVLine>(host);
    case 5:
        return std::make_unique<CTSetsqure>(host);
    case 6:
        return std::make_unique<CTCurve>(host);
    case 21:
        return std::make_unique<CTIPen>(host);
    case 22:
        return std::make_unique<CTOffsetPoint>(host);
    case 38:
        return std::make_unique<CTCompasses>(host);
    case 129:
        return std::make_unique<CTGLine>(host);
    case 131:
        return std::make_unique<CTSetTempAssistantCurve>(host);
    default:
        return nullptr;
    }
}
