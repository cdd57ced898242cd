#include "tools/templates/stitch_tool_factory.h"

#include "tools/templates/auto_sort_template.h"
#include "tools/templates/presser_line_tool.h"
#include "tools/templates/stitch_attr_tool.h"

std::unique_ptr<CKRVTool> CreateStitchTool(int no, IToolHost* host) {
    switch (no) {
    case 144:
        return std::make_unique<CTAutoSortTemplate>(host);
    case 145:
        return std::make_unique<CTPresserLine>(host);
    case 146:
        return std::make_unique<CTStitchParam>(host);
    default:
        return nullptr;
    }
}
