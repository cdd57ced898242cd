// The curve tool: a line through clicked points, straight between corner
// points and smooth through runs of curve points (a click with Shift held,
// or Shift pressed and released after it, makes a corner), ended by the
// right button; a right double-click after the first point makes a single
// point. After the first point the right button switches the length mode:
// the second click then ends a straight line in a direction rounded to 45
// degrees, of the clicked or typed length.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"

class CTCurve : public CKRVTool {
public:
    explicit CTCurve(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTCurve"; }

    void Reset() override;
    int OnShiftDown() override;
    int OnShiftUp() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnRButtonDblClk(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;
    int MoveCursorTo(int dx, int dy) override;

    // A pick is taken unless it lies within 0.1 mm of the last one (same frame).
    bool CanAddPick(const CPickResult& pick) const;
    void BuildPreview();
    bool IsLengthMode() const { return m_bLengthMode != 0; }
    const CPointList& GetPreview() const { return m_preview; }
    const std::vector<int>& GetPointFlags() const { return m_flags; }

private:
    void AddPick(const CPickResult& pick, int flag);
    int MoveInLengthMode(unsigned flags, CPoint point);
    void FinishLengthLine();
    CPoint FirstPointInView() const;
    // The point of a pick in the frame of the first pick.
    CPoint InFirstFrame(const CPickResult& pick) const;

    CPointList m_preview;
    std::vector<CPickResult> m_picks;
    std::vector<int> m_flags;   // 1 curve point, 0 corner
    int m_bLengthMode = 0;
    int m_bClickDuringShift = 0;
    int m_bLengthDialogOpen = 0;
    int m_bOffsetDialogOpen = 0;
    int m_bShiftHeld = 0;
};
