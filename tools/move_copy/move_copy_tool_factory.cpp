#include "tools/move_copy/move_copy_tool_factory.h"

#include "tools/move_copy/move_paste_tool.h"

std::unique_ptr<CKRVTool> CreateMoveCopyTool(int no, IToolHost* host) {
    return no == 25 ? std::make_unique<CTMovePaste>(host) : nullptr;
}
