// One undo step of a change to the style. The step is opened before the
// change (a whole-style snapshot of the state before it is taken), the
// change is made, and the step is committed once: the snapshot becomes the
// newest undo step. A step that is cancelled, or goes out of scope without
// a commit, is dropped and nothing is recorded.
//
//     CUndoStep step(host->GetUndoSink());
//     ... change the style ...
//     step.Commit();
#pragma once

#include <memory>

class CGStyle;

// The keeper of the undo history (the design document).
class IUndoSink {
public:
    virtual ~IUndoSink() = default;
    // A step opens: a copy of the whole style as it is now, or null when no
    // step is to be kept (no style, undo switched off).
    virtual std::unique_ptr<CGStyle> OpenUndoStep() = 0;
    // The change is made: the style is modified, and a snapshot that was
    // taken becomes the newest undo step.
    virtual void CommitUndoStep(std::unique_ptr<CGStyle> snapshot) = 0;
    // The change is given back: the style returns to the snapshot as an
    // undo of the step would put it (the cancelled state may be redone).
    // False when the keeper cannot give it back.
    virtual bool RollbackUndoStep(std::unique_ptr<CGStyle> /*snapshot*/) { return false; }
};

class CUndoStep {
public:
    // A null sink records nothing.
    explicit CUndoStep(IUndoSink* sink);
    ~CUndoStep();
    CUndoStep(const CUndoStep&) = delete;
    CUndoStep& operator=(const CUndoStep&) = delete;

    // Records the step; only the first call does anything.
    void Commit();
    // Drops the step; a later Commit does nothing.
    void Cancel();
    // Gives the change back (the sink restores the snapshot); true when the
    // style was restored. The step is spent either way.
    bool Rollback();
    bool IsOpen() const { return m_pSink != nullptr; }

private:
    IUndoSink* m_pSink;
    std::unique_ptr<CGStyle> m_pSnapshot;
};
