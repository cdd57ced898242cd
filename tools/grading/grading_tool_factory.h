// The grading tools that exist, by their number in the tool table.
#pragma once

#include <memory>

class CKRVTool;
class IToolHost;

// The tool of that number, or null while its class is not built.
std::unique_ptr<CKRVTool> CreateGradingTool(int no, IToolHost* host);
