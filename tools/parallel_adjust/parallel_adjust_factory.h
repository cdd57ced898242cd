// The parallel and proportional adjusting tools of the view's tool table.
#pragma once

#include <memory>

#include "tools/base/krv_tool.h"

// The tool of that number when it belongs to this family, else null.
std::unique_ptr<CKRVTool> CreateParallelAdjustTool(int no, IToolHost* host);
