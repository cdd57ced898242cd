// The trapezoid tool: two horizontal parallel sides. Two clicks propose an
// isosceles trapezoid with 45-degree legs (a triangle when the second click
// is steep); the trapezoid dialog sets top, bottom, height and shape.
#pragma once

#include "tools/draw/corner_shape_tool.h"

class CTTrapezia : public CCornerShapeTool {
public:
    explicit CTTrapezia(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTTrapezia"; }

    // Recomputes the corners; the dialog calls it on every change.
    void BuildFromValues(int top, int bottom, int height, int shape);

protected:
    void SetDefaultValues(int dx, int dy) override;
    CPointList BuildCorners(CPoint p) const override;
    bool RunShapeDialog() override;

private:
    int m_nTopLength = 0;
    int m_nBottomLength = 0;
    int m_nHeight = 0;
    int m_nShape = 0;
};
