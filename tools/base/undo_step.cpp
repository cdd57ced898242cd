#include "tools/base/undo_step.h"

#include "model/style.h"

CUndoStep::CUndoStep(IUndoSink* sink) : m_pSink(sink) {
    if (m_pSink) m_pSnapshot = m_pSink->OpenUndoStep();
}

CUndoStep::~CUndoStep() = default;

void CUndoStep::Commit() {
    if (!m_pSink) return;
    IUndoSink* sink = m_pSink;
    m_pSink = nullptr;
    sink->CommitUndoStep(std::move(m_pSnapshot));
}

void CUndoStep::Cancel() {
    m_pSink = nullptr;
    m_pSnapshot.reset();
}

bool CUndoStep::Rollback() {
    if (!m_pSink) return false;
    IUndoSink* sink = m_pSink;
    m_pSink = nullptr;
    return m_pSnapshot && sink->RollbackUndoStep(std::move(m_pSnapshot));
}
