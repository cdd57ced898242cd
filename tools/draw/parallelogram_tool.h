// The parallelogram tool: two horizontal sides and two slanted ones. Two
// clicks propose 45-degree slanted sides through the second click; the
// parallelogram dialog sets the side lengths and the angle.
#pragma once

#include "tools/draw/corner_shape_tool.h"

class CTParallQuadrangle : public CCornerShapeTool {
public:
    explicit CTParallQuadrangle(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTParallQuadrangle"; }

    // Recomputes the corners; the dialog calls it on every edit.
    void BuildFromValues(int side, int slant, double angle);

protected:
    void SetDefaultValues(int dx, int dy) override;
    CPointList BuildCorners(CPoint p) const override;
    bool RunShapeDialog() override;

private:
    int m_nSideLength = 0;
    int m_nSlantLength = 0;
    double m_dAngle = 45.0;
};
