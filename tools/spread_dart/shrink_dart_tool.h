// The take-in dart tool ("收省"): takes a dart in on a line. The smart pen
// hands it the one line a Shift right band held.
#pragma once

#include <string>

#include "tools/base/partial_tool.h"

class CTShrinkDart : public CPartialTool {
public:
    explicit CTShrinkDart(IToolHost* host = nullptr) : CPartialTool(host) {}
    const char* GetClassName() const override { return "CTShrinkDart"; }

    void Reset() override;
    // The line with its polyline in the size and the text typed so far; the
    // tool then waits at step 1.
    void TakeCurve(const std::string& typed, CGDPPrimitive* curve, const CPointList& polyline, int size);
    CGDPPrimitive* GetCurve() const { return m_pCurve; }
    const CPointList& GetPolyline() const { return m_polyline; }
    int GetSize() const { return m_nSize; }

private:
    CGDPPrimitive* m_pCurve = nullptr;
    CPointList m_polyline;
    int m_nSize = 0;
};
