#include "tools/spread_dart/shrink_dart_tool.h"

void CTShrinkDart::Reset() {
    CPartialTool::Reset();
    m_pCurve = nullptr;
    m_polyline.clear();
    m_nSize = 0;
}

void CTShrinkDart::TakeCurve(const std::string& typed, CGDPPrimitive* curve, const CPointList& polyline, int size) {
    TakeTypedInput(typed, "", "", 1);
    m_pCurve = curve;
    m_polyline = polyline;
    m_nSize = size;
    m_nStep = 1;
}
