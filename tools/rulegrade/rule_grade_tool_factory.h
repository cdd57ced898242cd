// The line and rule grading tools, by their number in the tool table.
#pragma once

#include <memory>

class CKRVTool;
class IToolHost;

inline constexpr int kToolLineGrade = 155;

// The tool of that number, or null while its class is not built.
std::unique_ptr<CKRVTool> CreateRuleGradeTool(int no, IToolHost* host);
