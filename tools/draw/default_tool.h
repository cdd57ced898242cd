// The default tool: it snaps the cursor like every tool; a left click makes
// the snapped point the rulers' zero point, a right click shows the drawing
// at real size on the screen. It changes nothing in the model.
#pragma once

#include "tools/base/krv_tool.h"

class CTDefaultTool : public CKRVTool {
public:
    explicit CTDefaultTool(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTDefaultTool"; }

    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
};
