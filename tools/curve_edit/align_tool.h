// The align tool ("靠边"): brings lines to a boundary line. The smart pen
// hands it the selected lines and the boundary the user pressed on.
#pragma once

#include <vector>

#include "tools/base/partial_tool.h"

class CTAlign : public CPartialTool {
public:
    explicit CTAlign(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTAlign"; }

    void Reset() override;
    // The lines to bring (structure curves, internal lines with their
    // sizes) and the boundary pick; the tool then waits at step 1.
    void TakeLines(const std::vector<CGDPPrimitive*>& curves, const std::vector<CGPPrimitive*>& lines,
                   const std::vector<int>& sizes, const CPickResult& boundary);
    const std::vector<CGDPPrimitive*>& GetCurves() const { return m_curves; }
    const std::vector<CGPPrimitive*>& GetLines() const { return m_lines; }
    const std::vector<int>& GetSizes() const { return m_sizes; }
    const CPickResult& GetBoundary() const { return m_boundary; }
    int AreLinesGiven() const { return m_bLinesGiven; }

private:
    std::vector<CGDPPrimitive*> m_curves;
    std::vector<CGPPrimitive*> m_lines;
    std::vector<int> m_sizes;
    int m_bLinesGiven = 0;
    CPickResult m_boundary;
    CPickResult m_second;
};
