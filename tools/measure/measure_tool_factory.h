// The measuring tools that exist, by their number in the tool table.
#pragma once

#include <memory>

class CKRVTool;
class IToolHost;

inline constexpr int kToolCompareLength = 72;

// The tool of that number, or null while its class is not built.
std::unique_ptr<CKRVTool> CreateMeasureTool(int no, IToolHost* host);
