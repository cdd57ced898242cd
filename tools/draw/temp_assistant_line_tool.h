// Marks internal lines of pieces as temporary: a click on a line marks it,
// a band marks every shown internal line it touches in every shown size.
// Temporary lines are drawn, plotted and picked only while their display
// switch is on; choosing this tool switches it off, so a marked line
// vanishes at once.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"

class CTSetTempAssistantCurve : public CKRVTool {
public:
    explicit CTSetTempAssistantCurve(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTSetTempAssistantCurve"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    // Marks the listed lines in one undo step.
    void EndOperation() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

private:
    std::vector<CGPPrimitive*> m_lines;
};
