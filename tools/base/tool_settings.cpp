#include "tools/base/tool_settings.h"

#include "geometry/units.h"

CToolSettings& ToolSettings() {
    static CToolSettings settings;
    return settings;
}

int ParseToolLength(const std::string& text, int unitsPerMM) {
    const CToolSettings& s = ToolSettings();
    return ParseLength(text, unitsPerMM, s.lengthUnit, s.precisionAsDenominator, s.lengthPrecision);
}
