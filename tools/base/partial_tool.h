// A tool built only as far as another tool hands work to it (the smart pen
// starts many tools with a gesture and fills them with what the gesture
// picked). Until its own clicks exist, any press on it ends the operation
// it was handed, which resets the tool that attached it, and the view keeps
// its own command disabled.
#pragma once

#include "tools/base/krv_tool.h"

class CPartialTool : public CKRVTool {
public:
    using CKRVTool::CKRVTool;
    int OnLButtonDown(unsigned /*flags*/, CPoint point) override { return Refuse(point); }
    int OnRButtonDown(unsigned /*flags*/, CPoint point) override { return Refuse(point); }
    int OnEnterDown() override { return Refuse(m_ptCursor); }

protected:
    int Refuse(CPoint point) {
        m_ptCursor = point;
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return 0;
    }
};
