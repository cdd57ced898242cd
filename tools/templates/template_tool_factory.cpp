#include "tools/templates/template_tool_factory.h"

#include "tools/templates/laser_template_tool.h"

std::unique_ptr<CKRVTool> CreateTemplateTool(int no, IToolHost* host) {
    switch (no) {
    case 142:
        return std::make_unique<CTLaserTemplate>(host);
    default:
        return nullptr;
    }
}
