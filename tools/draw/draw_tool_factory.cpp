#include "tools/draw/draw_tool_factory.h"

#include "tools/draw/arc_tangent_tool.h"
#include "tools/draw/compasses_tool.h"
#include "tools/draw/corner_tool.h"
#include "tools/draw/curve_tool.h"
#include "tools/draw/default_tool.h"
#include "tools/draw/distance_point_tool.h"
#include "tools/draw/divider_tool.h"
#include "tools/draw/ellipse_tool.h"
#include "tools/draw/hv_line_tool.h"
#include "tools/draw/int_parallel_tool.h"
#include "tools/draw/offset_point_tool.h"
#include "tools/draw/parallel_tool.h"
#include "tools/draw/parallelogram_tool.h"
#include "tools/draw/rectangle_tool.h"
#include "tools/draw/reference_line_tool.h"
#include "tools/draw/set_square_tool.h"
#include "tools/draw/smart_pen_tool.h"
#include "tools/draw/temp_assistant_line_tool.h"
#include "tools/draw/trapezoid_tool.h"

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
    case 26:
        return std::make_unique<CTCorner>(host);
    case 29:
        return std::make_unique<CTParallel>(host);
    case 30:
        return std::make_unique<CTIntParallel>(host);
    case 35:
        return std::make_unique<CTArcTangent>(host);
    case 38:
        return std::make_unique<CTCompasses>(host);
    case 129:
        return std::make_unique<CTGLine>(host);
    case 131:
        return std::make_unique<CTSetTempAssistantCurve>(host);
    case 54:
        return std::make_unique<CTDistancePoint>(host);
    case 69:
        return std::make_unique<CTDividerPoint>(host);
    case 119:
        return std::make_unique<CTEllipse>(host);
    case 150:
        return std::make_unique<CTParallQuadrangle>(host);
    case 151:
        return std::make_unique<CTTrapezia>(host);
    default:
        return nullptr;
    }
}
