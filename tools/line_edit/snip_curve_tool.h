// The snip tool ("剪断线"): cuts a line at clicked points. The smart pen
// hands it the one line a right band held.
#pragma once

#include <string>
#include <vector>

#include "tools/base/partial_tool.h"

class CTSnipCurve : public CPartialTool {
public:
    explicit CTSnipCurve(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTSnipCurve"; }

    void Reset() override;
    // The line to cut (on its piece, or on the style for null) in its size,
    // with the text typed so far; the tool starts at step 0 in its default mode.
    void TakeLine(const std::string& typed, CGPattern* owner, CGDPPrimitive* line, int size);
    const std::vector<CGDPPrimitive*>& GetLines() const { return m_lines; }
    CGPattern* GetOwnerPattern() const { return m_pOwnerPattern; }
    int GetSize() const { return m_nSize; }
    int GetMode() const { return m_nMode; }

private:
    std::vector<CGDPPrimitive*> m_lines;
    CGPattern* m_pOwnerPattern = nullptr;
    int m_nSize = 0;
    int m_nMode = 0;
};
