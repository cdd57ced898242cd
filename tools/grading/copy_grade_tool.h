// The tool "拷贝点放码量": the user picks source grade points (clicks, a run
// along a line, a band, or a click inside a piece for its whole outline),
// then target grade points; the sources' grade values go onto the targets
// in pick order, the last source serving the remaining targets. With Ctrl
// at the target pick the sources stay for further targets.
#pragma once

#include "tools/grading/copy_grade_values.h"
#include "tools/grading/select_tool.h"

inline constexpr int kCopyGradeSourceCursor = 905;
inline constexpr int kCopyGradeTargetCursor = 906;
inline constexpr int kCopyGradePrompt = 40108;

class CTCopyGradeValue : public CTSelect {
public:
    explicit CTCopyGradeValue(IToolHost* host = nullptr) : CTSelect(host) {}
    const char* GetClassName() const override { return "CTCopyGradeValue"; }

    void Reset() override;
    void Activate() override { CKRVTool::Activate(); }
    void Deactivate() override;
    int OnCtrlDown() override;
    int OnCtrlUp() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override {
        CKRVTool::Cancel();
        if (m_pHost) m_pHost->InvalidateView();
    }
    void EndOperation() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    int CanUndoStep() const override;
    void Draw(CDrawContext* dc) override;

    // What the copy dialog chose.
    CCopyGradeChoices& Choices() { return m_choices; }
    const CGradeSelection& GetSources() const { return m_sources; }
    const CGradeSelection& GetTargets() const { return m_targets; }

private:
    void Take(const CGradeSelection& records, unsigned flags);

    CGradeSelection m_sources;
    CGradeSelection m_targets;
    int m_nWorkSize = -1;
    int m_bRepeat = 0;
    CCopyGradeChoices m_choices;
    bool m_bDialogShown = false;
};
