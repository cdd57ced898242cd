// The tool "辅助线放码": hovering shows an end of an assistant line that
// may be graded along the outline; a double click snaps it onto the outline
// and opens the dialog "辅助线点放码" for it, with the grade points around it
// on the outline as positioning points A and B. While the dialog's
// "更改定位点" is on, a click on an outline point moves A or B.
#pragma once

#include "model/document/grade_spans.h"
#include "tools/base/krv_tool.h"
#include "tools/grading/aux_point_grade.h"

inline constexpr int kAuxPointGradeCursor = 857;
inline constexpr int kAuxPointPickCursor = 2787;

class CTGradeAssistantCurve : public CKRVTool {
public:
    explicit CTGradeAssistantCurve(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTGradeAssistantCurve"; }

    void Reset() override;
    void Deactivate() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnLButtonDblClk(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override { return 1; }
    int CanUndoStep() const override { return 0; }
    void Draw(CDrawContext* dc) override;

    CAuxPointGradeState& GetDialogState() { return m_dlg; }
    const CGradeSelectedPoint& GetSelectedPoint() const { return m_selected; }
    // The dialog's values of every size, put into the model.
    bool ApplyValues(const std::vector<double>& values);
    // A new positioning point clicked in anchor-picking mode.
    void SetPositioningPoint(CGDPoint* x);

    // Whether the point is shared by an outline and an assistant line's end:
    // the outline and the lines that use it.
    bool CanGradeShared(const CGradeSelectedPoint& point, std::vector<CGPPrimitive*>& elements) const;

private:
    bool OpenAtLineEnd();
    bool OpenAtSharedPoint(const std::vector<CGPPrimitive*>& elements);
    void FillValues();
    void ComputeDirections();
    void CloseDialog();
    CPointList OutlinePoints(int size) const;

    CGradeSelectedPoint m_selected;
    CGDPoint* m_pCandidate = nullptr;
    CAuxPointGradeState m_dlg;
};
