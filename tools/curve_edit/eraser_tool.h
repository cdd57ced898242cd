// The eraser: deletes structure lines and piece elements. The smart pen
// hands it the lines the user selected and ends its operation at once.
#pragma once

#include <vector>

#include "tools/base/hand_over_receivers.h"
#include "tools/base/partial_tool.h"

class CTEraser : public CPartialTool, public ISelectionReceiver {
public:
    explicit CTEraser(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTEraser"; }

    void Reset() override;
    void TakeSelection(const std::vector<CGDPPrimitive*>& design, const std::vector<CGPPrimitive*>& pieces,
                       const std::vector<int>& sizes) override;
    // Deletes the listed elements in one undo step: structure elements that
    // others still use are hidden instead, piece elements go from every size.
    void EndOperation() override;

private:
    std::vector<CGDPPrimitive*> m_design;
    std::vector<CGPPrimitive*> m_pieces;
    std::vector<int> m_sizes;
    int m_nMode = 0;
};
