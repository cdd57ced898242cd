#include "tools/spread_dart/spread_dart_tool_factory.h"

#include "tools/spread_dart/shrink_dart_tool.h"

std::unique_ptr<CKRVTool> CreateSpreadDartTool(int no, IToolHost* host) {
    return no == 31 ? std::make_unique<CTShrinkDart>(host) : nullptr;
}
