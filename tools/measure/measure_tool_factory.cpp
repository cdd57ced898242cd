#include "tools/measure/measure_tool_factory.h"

#include "tools/measure/compare_length_tool.h"

std::unique_ptr<CKRVTool> CreateMeasureTool(int no, IToolHost* host) {
    if (no == kToolCompareLength) return std::make_unique<CTCompareLength>(host);
    return nullptr;
}
