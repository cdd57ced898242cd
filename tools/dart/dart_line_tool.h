// The dart cap tool ("加省山"): closes a dart with its cap from four lines.
// The smart pen hands it four selected lines in cap order.
#pragma once

#include <array>

#include "tools/base/partial_tool.h"

class CTDartLine : public CPartialTool {
public:
    explicit CTDartLine(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTDartLine"; }

    void Reset() override;
    // The cap itself is not made yet: the operation ends unchanged.
    void EndOperation() override {
        CKRVTool::EndOperation();
        Reset();
    }
    void SetPicks(const std::array<CPickResult, 4>& picks) { m_picks = picks; }
    const std::array<CPickResult, 4>& GetPicks() const { return m_picks; }

private:
    std::array<CPickResult, 4> m_picks;
};
