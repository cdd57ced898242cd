#include "tools/dart/dart_tool_factory.h"

#include "tools/dart/dart_line_tool.h"

std::unique_ptr<CKRVTool> CreateDartTool(int no, IToolHost* host) {
    return no == 28 ? std::make_unique<CTDartLine>(host) : nullptr;
}
