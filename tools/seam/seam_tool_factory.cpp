#include "tools/seam/seam_tool_factory.h"

#include "tools/seam/quilt_tool.h"
#include "tools/seam/seam_to_border.h"
#include "tools/seam/seam_tool.h"
#include "tools/seam/stitch_line_tool.h"

std::unique_ptr<CKRVTool> CreateSeamTool(int no, IToolHost* host) {
    switch (no) {
    case 45:
        return std::make_unique<CTSeam>(host);
    case 66:
        return std::make_unique<CTQuilt>(host);
    case 67:
        return std::make_unique<CTSeamSticth>(host);
    case 115:
        return std::make_unique<CTSeamToBorder>(host);
    default:
        return nullptr;
    }
}
