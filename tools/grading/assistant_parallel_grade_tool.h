// The tool "辅助线平行放码": the user selects open assistant lines of one
// piece (click or band), then clicks the border they lean on (an outline
// span or another assistant line of that piece). In every size other than
// the base size each line keeps its base-size shape, shifted parallel
// through its far end's position in that size, and its near end is carried
// along the line's end direction onto that size's border. One undo step.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/grading/grade_line_pick.h"

class CGPAssistantLine;

inline constexpr int kAssistantParallelCursor = 2175;
inline constexpr int kAssistantParallelLinesPrompt = 38026;    // "点击左键或者框选选择辅助线"
inline constexpr int kAssistantParallelBorderPrompt = 38027;   // "点击左键选择靠边线"

// The base-size line fitted to the point f: the foot of f on the polyline
// and the distance d to it; the polyline is cut at the foot (the part
// toward the near end kept), or extended in a straight line from its end
// when the foot falls on an end.
void FitLineToPoint(const CPointList& polyline, CPoint f, bool nearIsLast, int unitsPerMM, CPointList& fitted,
                    double& distance);

class CTAssistantCurveParallelGrade : public CKRVTool {
public:
    explicit CTAssistantCurveParallelGrade(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTAssistantCurveParallelGrade"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    const std::vector<CGPAssistantLine*>& GetLines() const { return m_lines; }
    CGPattern* GetPiece() const { return m_pPiece; }

private:
    bool CollectBandLines();
    // The open assistant line under the cursor, or (phase 1) the border.
    bool FindAt(CPoint point, CGradeLinePick& out) const;
    void GradeLine(const std::vector<CPointList>& borders, CGPAssistantLine* line);

    CGPattern* m_pPiece = nullptr;
    int m_nSize = 0;
    std::vector<CGPAssistantLine*> m_lines;
    CGradeLinePick m_hover;
    CGradeLinePick m_border;
};
