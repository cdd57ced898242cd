#include "tools/dart_transfer/transfer_dart_tool.h"

void CTTransferDart_D::Reset() {
    CPartialTool::Reset();
    m_first.clear();
    m_firstPolylines.clear();
    m_second.clear();
    m_secondPolylines.clear();
    m_nSize = 0;
}

void CTTransferDart_D::TakeLines(const std::vector<CGDPPrimitive*>& first,
                                 const std::vector<CPointList>& firstPolylines, CGDPPrimitive* second,
                                 const CPointList& secondPolyline, int size) {
    m_first = first;
    m_firstPolylines = firstPolylines;
    m_second = {second};
    m_secondPolylines = {secondPolyline};
    m_nSize = size;
    m_nStep = 1;
}
