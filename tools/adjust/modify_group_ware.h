// The adjust tool's sub-tool for component groups on a piece: a frame with
// handles around the component moves it (inside), turns it (near a
// corner), resizes it along one axis (an edge) or keeping its proportions
// (a corner with Ctrl). A click starts a drag, the next click applies it;
// further drags continue from there within the same undo step. A right
// click sets an exact width and height in the scale dialog.
#pragma once

#include <vector>

#include "model/records/library_part.h"
#include "tools/adjust/group_ware_frame.h"
#include "tools/adjust/adjust_step_tool.h"

class CTModifyGroupWare : public CAdjustStepTool {
public:
    explicit CTModifyGroupWare(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyGroupWare"; }

    void Reset() override;
    int CanUndoStep() const override { return m_bUndoPushed; }
    int OnShiftDown() override { return 0; }
    int OnCtrlDown() override { return 0; }
    int OnEnterDown() override { return 0; }
    int OnDeleteDown() override { return 0; }
    int OnDigitUp(char /*digit*/) override { return 0; }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Draw(CDrawContext* dc) override;

    // ---- State, for tests ----
    int GetHoverHandle() const { return m_nHoverHandle; }
    int GetDragHandle() const { return m_nDragHandle; }
    const CGroupWareFrame& GetWorkingFrame() const { return m_work; }
    const std::vector<CGGroupWareItem>& GetPreviewItems() const { return m_previewItems; }

private:
    bool Take();
    void Hover(unsigned flags, CPoint p);
    void Drag(CPoint p);
    void RecalcFrame();
    void BuildPreviewItems();
    CGPattern* Pattern() const { return m_pElement ? m_pElement->GetPattern() : nullptr; }

    CGPGroupWare* m_pElement = nullptr;
    int m_nSize = 0;
    CGroupWareFrame m_start;
    CGroupWareFrame m_work;
    double m_dAngle = 0.0;
    int m_bActive = 0;
    int m_nDragHandle = 0;
    int m_nHoverHandle = 0;
    CPoint m_ptSnapped;
    CPoint m_ptPrevious;
    CPoint m_ptCurrent;
    std::vector<CGGroupWareItem> m_previewItems;
    std::vector<CGGroupWareItem> m_startItems;
};
