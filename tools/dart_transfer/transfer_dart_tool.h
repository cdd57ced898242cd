// Dart transfer on structure lines ("转省"): moves a dart to other lines.
// The smart pen hands it the selected lines and the line Shift-pressed.
#pragma once

#include <vector>

#include "tools/base/partial_tool.h"

class CTTransferDart_D : public CPartialTool {
public:
    explicit CTTransferDart_D(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTTransferDart_D"; }

    void Reset() override;
    // The first lines (with their polylines in the size) and the second
    // line; the tool then waits at step 1.
    void TakeLines(const std::vector<CGDPPrimitive*>& first, const std::vector<CPointList>& firstPolylines,
                   CGDPPrimitive* second, const CPointList& secondPolyline, int size);
    const std::vector<CGDPPrimitive*>& GetFirstLines() const { return m_first; }
    const std::vector<CPointList>& GetFirstPolylines() const { return m_firstPolylines; }
    const std::vector<CGDPPrimitive*>& GetSecondLines() const { return m_second; }
    const std::vector<CPointList>& GetSecondPolylines() const { return m_secondPolylines; }
    int GetSize() const { return m_nSize; }

private:
    std::vector<CGDPPrimitive*> m_first;
    std::vector<CPointList> m_firstPolylines;
    std::vector<CGDPPrimitive*> m_second;
    std::vector<CPointList> m_secondPolylines;
    int m_nSize = 0;
};
