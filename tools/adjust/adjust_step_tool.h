// The steps the adjust sub-tools share: one undo step opened at the first
// change of an operation and recorded when the change is complete, given
// back by Esc (or the view's Undo) while the operation runs, and the view
// repainted after a change.
#pragma once

#include "tools/base/krv_tool.h"

class CAdjustStepTool : public CKRVTool {
public:
    using CKRVTool::CKRVTool;

    void Reset() override;
    // A change in progress goes back with its undo step; then the reset.
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    // Key and button releases are taken: every action happens on presses.
    int OnShiftUp() override { return 1; }
    int OnCtrlUp() override { return 1; }
    int OnEnterUp() override { return 1; }
    int OnDeleteUp() override { return 1; }
    int OnInsertUp() override { return 1; }
    int OnDigitUp(char /*digit*/) override { return 1; }
    int OnLButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }

protected:
    // Opens the operation's undo step once, right before its first change.
    void Snapshot();
    // The change is complete: its step is recorded, the next change opens
    // a new one, and the view is repainted.
    void FinishChange();
    // Nothing was changed after all: the open step goes unrecorded.
    void DropChange();
    void Repaint() const;
    // Whether an operation runs whose change Esc gives back.
    virtual bool IsBusy() const { return true; }

    int m_bUndoPushed = 0;
};
