#include "tools/base/tool_settings.h"

CToolSettings& ToolSettings() {
    static CToolSettings settings;
    return settings;
}
