// The stretch tool: stretches a line from the point pressed on it. The smart
// pen starts it with a Shift right click on a line.
#pragma once

#include "tools/base/partial_tool.h"

class CTStretchCurve : public CPartialTool {
public:
    explicit CTStretchCurve(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTStretchCurve"; }
};
