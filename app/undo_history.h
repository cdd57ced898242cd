// The undo and redo history: whole-style snapshots.
//
// The undo list is shared by the user-interface thread and the trimming
// thread, which removes the oldest step every half second while 20 or more
// are queued, so that a burst of changes shrinks back to 19 steps. Both take
// the undo lock around each access and never hold it while they wait. The
// redo list belongs to the user-interface thread alone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class CGStyle;

// One undo or redo step: it owns a complete copy of a style.
struct CStyleUndoStep {
    explicit CStyleUndoStep(std::unique_ptr<CGStyle> s);
    ~CStyleUndoStep();
    std::unique_ptr<CGStyle> style;
};

class CUndoHistory {
public:
    static constexpr int kTrimFrom = 20;     // the thread trims while this many steps are queued
    static constexpr int kRecordLimit = 30;  // more snapshots than this never exist at once
    static constexpr std::chrono::milliseconds kTrimInterval{500};

    explicit CUndoHistory(std::chrono::milliseconds trimInterval = kTrimInterval);
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // Appends a snapshot as the newest undo step and empties the redo list.
    // When the trimming thread has fallen behind, the oldest steps go at
    // once, so the caller never waits.
    void Record(std::unique_ptr<CGStyle> snapshot);

    // Exchange `current` with the newest undo (redo) step; the replaced
    // style becomes the newest redo (undo) step. False, and nothing
    // changed, when the list is empty.
    bool Undo(std::unique_ptr<CGStyle>& current);
    bool Redo(std::unique_ptr<CGStyle>& current);

    int UndoCount() const;
    int RedoCount() const { return static_cast<int>(m_redo.size()); }
    void DiscardLastUndo();
    void DiscardLastRedo();
    void ClearUndo();
    void ClearRedo();

    // The trimming thread; Stop asks it to end and waits until it has.
    void StartTrimming();
    void StopTrimming();
    bool IsTrimming() const { return m_thread.joinable(); }

private:
    using Step = std::unique_ptr<CStyleUndoStep>;
    void TrimLoop();
    // Removes the oldest undo step when at least `from` are queued.
    Step TakeOldestIfAtLeast(int from);

    const std::chrono::milliseconds m_trimInterval;
    mutable std::mutex m_undoLock;
    std::deque<Step> m_undo;  // oldest first
    std::deque<Step> m_redo;  // the next to redo last

    std::thread m_thread;
    std::mutex m_stopLock;
    std::condition_variable m_stopSignal;
    bool m_stopRequested = false;
};
