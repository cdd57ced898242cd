#include "tools/rulegrade/rule_grade_tool_factory.h"

#include "tools/rulegrade/line_grade_tool.h"

std::unique_ptr<CKRVTool> CreateRuleGradeTool(int no, IToolHost* host) {
    switch (no) {
    case kToolLineGrade:
        return std::make_unique<CTLineGrade>(host);
    default:
        return nullptr;
    }
}
