// The parallel grading tool "平行放码": the user clicks or bands outline
// spans and assistant lines and ends with the right button; each chosen
// line gets an arrow and a label ("L", its number when there are several,
// " > 0") for the side a positive value moves it to, and the dialog asks
// for the distance of each line in every size. OK rebuilds every size of
// each line as the parallel offset of its base-size shape.
#pragma once

#include <string>
#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/grading/grade_line_pick.h"
#include "tools/grading/parallel_grade_geometry.h"

inline constexpr int kParallelGradeCursor = 985;
inline constexpr int kParallelGradePrompt = 40125;

class CTParallelGrade : public CKRVTool {
public:
    // A chosen line: an outline span (its control points and base
    // polyline) or a whole assistant line.
    using CChosenLine = CGradeLinePick;

    explicit CTParallelGrade(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTParallelGrade"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return (IsRubberBand() || !m_chosen.empty()) ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    const std::vector<CChosenLine>& GetChosenLines() const { return m_chosen; }
    const std::vector<std::string>& GetLabels() const { return m_labels; }
    // The dialog's column of line k: its per-size values.
    void SetLineValues(int line, const std::vector<int>& values);

private:
    bool FindLineAt(CPoint point, CChosenLine& out) const;
    void Toggle(const CChosenLine& line);
    void BuildPreview();
    void BuildGroups();
    void ApplyOffsets();

    std::vector<CChosenLine> m_chosen;
    CChosenLine m_hover;
    std::vector<CPointList> m_arrows;   // piece coordinates, with m_arrowPieces
    std::vector<CGPattern*> m_arrowPieces;
    std::vector<std::string> m_labels;
    std::vector<CPoint> m_labelAt;      // model points of the labels
    std::vector<CGPPrimitive*> m_groupElements;
    std::vector<std::vector<CParallelGradeSpan>> m_groupSpans;
};
