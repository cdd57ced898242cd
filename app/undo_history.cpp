#include "app/undo_history.h"

#include "model/style.h"

CStyleUndoStep::CStyleUndoStep(std::unique_ptr<CGStyle> s) : style(std::move(s)) {}
CStyleUndoStep::~CStyleUndoStep() = default;

CUndoHistory::CUndoHistory(std::chrono::milliseconds trimInterval) : m_trimInterval(trimInterval) {}

CUndoHistory::~CUndoHistory() { StopTrimming(); }

void CUndoHistory::Record(std::unique_ptr<CGStyle> snapshot) {
    std::deque<Step> dropped;  // deleted after the lock is released
    {
        std::lock_guard lock(m_undoLock);
        while (static_cast<int>(m_undo.size()) >= kRecordLimit) {
            dropped.push_back(std::move(m_undo.front()));
            m_undo.pop_front();
        }
        m_undo.push_back(std::make_unique<CStyleUndoStep>(std::move(snapshot)));
    }
    ClearRedo();
}

bool CUndoHistory::Undo(std::unique_ptr<CGStyle>& current) {
    Step step;
    {
        std::lock_guard lock(m_undoLock);
        if (m_undo.empty()) return false;
        step = std::move(m_undo.back());
        m_undo.pop_back();
    }
    m_redo.push_back(std::make_unique<CStyleUndoStep>(std::move(current)));
    current = std::move(step->style);
    return true;
}

bool CUndoHistory::Redo(std::unique_ptr<CGStyle>& current) {
    if (m_redo.empty()) return false;
    Step dropped;
    {
        std::lock_guard lock(m_undoLock);
        // Redo makes room for the step it gives back to the undo list.
        if (static_cast<int>(m_undo.size()) == kTrimFrom) {
            dropped = std::move(m_undo.front());
            m_undo.pop_front();
        }
        m_undo.push_back(std::make_unique<CStyleUndoStep>(std::move(current)));
    }
    current = std::move(m_redo.back()->style);
    m_redo.pop_back();
    return true;
}

int CUndoHistory::UndoCount() const {
    std::lock_guard lock(m_undoLock);
    return static_cast<int>(m_undo.size());
}

void CUndoHistory::DiscardLastUndo() {
    Step step;
    std::lock_guard lock(m_undoLock);
    if (m_undo.empty()) return;
    step = std::move(m_undo.back());
    m_undo.pop_back();
}

void CUndoHistory::DiscardLastRedo() {
    if (!m_redo.empty()) m_redo.pop_back();
}

void CUndoHistory::ClearUndo() {
    std::deque<Step> all;
    {
        std::lock_guard lock(m_undoLock);
        all.swap(m_undo);
    }
}

void CUndoHistory::ClearRedo() { m_redo.clear(); }

CUndoHistory::Step CUndoHistory::TakeOldestIfAtLeast(int from) {
    std::lock_guard lock(m_undoLock);
    if (static_cast<int>(m_undo.size()) < from) return nullptr;
    Step step = std::move(m_undo.front());
    m_undo.pop_front();
    return step;
}

void CUndoHistory::StartTrimming() {
    if (m_thread.joinable()) return;
    {
        std::lock_guard lock(m_stopLock);
        m_stopRequested = false;
    }
    m_thread = std::thread([this] { TrimLoop(); });
}

void CUndoHistory::StopTrimming() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_stopLock);
        m_stopRequested = true;
    }
    m_stopSignal.notify_all();
    m_thread.join();
}

void CUndoHistory::TrimLoop() {
    for (;;) {
        TakeOldestIfAtLeast(kTrimFrom);  // the step and its style die here, outside the lock
        std::unique_lock lock(m_stopLock);
        if (m_stopSignal.wait_for(lock, m_trimInterval, [this] { return m_stopRequested; })) return;
    }
}
