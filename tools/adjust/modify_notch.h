// The notch tool's sub-tool that turns an existing notch: a click grabs
// the notch, its new direction follows the mouse as a line from its base
// point (snapping to the outline's tangent or normal there unless Ctrl is
// held), and the second click stores the new angle as one undo step. A
// notch at a design point can only be flipped along its own line.
#pragma once

#include "tools/adjust/adjust_step_tool.h"

class CGPNotchBase;

class CTModifyNotch : public CAdjustStepTool {
public:
    explicit CTModifyNotch(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyNotch"; }

    void Reset() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    int OnShiftDown() override { return 0; }
    int OnShiftUp() override { return 0; }
    int OnCtrlDown() override { return 0; }
    int OnCtrlUp() override { return 0; }
    int OnEnterDown() override { return 0; }
    int OnEnterUp() override { return 0; }
    int OnDeleteDown() override { return 0; }
    int OnDeleteUp() override { return 0; }
    int OnDigitUp(char /*digit*/) override { return 0; }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Draw(CDrawContext* dc) override;

    // The direction's end the notch will point to (piece coordinates).
    CPoint GetTarget() const { return m_ptTarget; }

private:
    CGPattern* Pattern() const;
    int HoverIdle(unsigned flags, CPoint point);
    void Turn(unsigned flags, CPoint point);
    CPoint SnapDirection(CPoint q) const;

    CGPNotchBase* m_pElement = nullptr;
    int m_nSize = 0;
    CPoint m_ptBase;
    double m_Tangent[3] = {0, 0, 0};
    double m_Normal[3] = {0, 0, 0};
    int m_nPlacementMode = 0;
    CPoint m_ptTarget;
};
