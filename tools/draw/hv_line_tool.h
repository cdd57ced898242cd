// The horizontal and vertical line tool: an L of one horizontal and one
// vertical straight line joining two points, horizontal and vertical in the
// work area also on a turned piece. The right button chooses whether the L
// starts horizontally or vertically; the choice stays for later lines.
#pragma once

#include "tools/base/krv_tool.h"

class CTHVLine : public CKRVTool {
public:
    explicit CTHVLine(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTHVLine"; }

    void Reset() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    bool IsHorizontalFirst() const { return m_bHorizontalFirst != 0; }
    // The two points and the corner in the frame of the L (its piece or the model).
    void GetPoints(CPoint& a, CPoint& corner, CPoint& b) const;

private:
    CGPattern* Frame() const { return m_pickFirst.m_pPattern ? m_pickFirst.m_pPattern : m_pickSecond.m_pPattern; }
    CPoint ToWorkArea(CPoint v) const;
    CPoint FromWorkArea(CPoint v) const;

    CPickResult m_pickFirst;
    CPickResult m_pickSecond;
    int m_bHorizontalTyped = 0;
    int m_nHorizontal = 0;
    int m_nVertical = 0;
    int m_bHorizontalFirst = 1;
};
