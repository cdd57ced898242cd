#include "tools/adjust/adjust_tool_factory.h"

#include "tools/adjust/modify_border.h"
#include "tools/adjust/modify_dart.h"
#include "tools/adjust/modify_group_ware.h"
#include "tools/adjust/modify_holes.h"
#include "tools/adjust/modify_notch.h"
#include "tools/adjust/modify_pleat.h"
#include "tools/adjust/modify_point_curve.h"
#include "tools/adjust/modify_tool.h"

std::unique_ptr<CKRVTool> CreateAdjustTool(int no, IToolHost* host) {
    switch (no) {
    case 8:
        return std::make_unique<CTModify>(host);
    case 9:
        return std::make_unique<CTModifyPointCurve>(host);
    case 10:
        return std::make_unique<CTModifyBorder>(host);
    case 12:
        return std::make_unique<CTModifyDrill>(host);
    case 13:
        return std::make_unique<CTModifyNotch>(host);
    case 14:
        return std::make_unique<CTModifyDart>(host);
    case 15:
        return std::make_unique<CTModifyPleat>(host);
    case 16:
        return std::make_unique<CTModifyButtonHole>(host);
    case 17:
        return std::make_unique<CTModifyGroupWare>(host);
    default:
        return nullptr;
    }
}
