#include "tools/adjust/adjust_step_tool.h"

void CAdjustStepTool::Reset() {
    CKRVTool::Reset();
    m_bUndoPushed = 0;
}

void CAdjustStepTool::Cancel() {
    if (m_bUndoPushed && IsBusy()) RollbackUndo();
    CKRVTool::Cancel();
    Repaint();
}

void CAdjustStepTool::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    Repaint();
}

void CAdjustStepTool::Snapshot() {
    if (m_bUndoPushed) return;
    PushUndo();
    m_bUndoPushed = 1;
}

void CAdjustStepTool::FinishChange() {
    m_bUndoPushed = 0;
    CommitUndo();
    Repaint();
}

void CAdjustStepTool::DropChange() {
    DropUndo();
    m_bUndoPushed = 0;
}

void CAdjustStepTool::Repaint() const {
    if (m_pHost) m_pHost->InvalidateView();
}
