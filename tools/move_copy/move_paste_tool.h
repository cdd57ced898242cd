// The move tool ("移动"): moves or copies elements. The smart pen hands it
// the selected lines with a Shift right press.
#pragma once

#include <vector>

#include "tools/base/hand_over_receivers.h"
#include "tools/base/partial_tool.h"

class CTMovePaste : public CPartialTool, public ISelectionReceiver {
public:
    explicit CTMovePaste(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTMovePaste"; }

    void Reset() override;
    // Shift is down for this gesture: it must not switch the tool's mode.
    void TakeSelection(const std::vector<CGDPPrimitive*>& design, const std::vector<CGPPrimitive*>& pieces,
                       const std::vector<int>& sizes) override;
    int OnShiftUp() override {
        m_bShiftHeld = 0;
        return 1;
    }
    const std::vector<CGDPPrimitive*>& GetDesignElements() const { return m_design; }
    const std::vector<CGPPrimitive*>& GetPieceElements() const { return m_pieces; }
    const std::vector<int>& GetSizes() const { return m_sizes; }
    int IsShiftHeld() const { return m_bShiftHeld; }

private:
    std::vector<CGDPPrimitive*> m_design;
    std::vector<CGPPrimitive*> m_pieces;
    std::vector<int> m_sizes;
    int m_bShiftHeld = 0;
};
