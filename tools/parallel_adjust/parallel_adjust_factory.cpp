#include "tools/parallel_adjust/parallel_adjust_factory.h"

#include "tools/parallel_adjust/segment_adjust_tool.h"

std::unique_ptr<CKRVTool> CreateParallelAdjustTool(int no, IToolHost* host) {
    switch (no) {
    case 84: return std::make_unique<CTSegmentAdjust>(host, false, "CTParallelModify_D");
    case 85: return std::make_unique<CTSegmentAdjust>(host, false, "CTParallelModify_P");
    case 88: return std::make_unique<CTSegmentAdjust>(host, true, "CTProportionModify_D");
    case 89: return std::make_unique<CTSegmentAdjust>(host, true, "CTProportionModify_P");
    default: return nullptr;
    }
}
