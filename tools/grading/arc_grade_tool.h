// The tool "圆弧放码": it finds the arc under the cursor (an arc span of an
// outline, or an arc of the structure curve an assistant line shows),
// highlights it and on a click hands it to the modeless arc grading dialog,
// which stays open while the tool is current and follows every other arc
// clicked. The dialog's apply grades the arc in one undo step.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/grading/arc_grade.h"

inline constexpr int kArcGradeCursor = 848;

class CTGradeCircle : public CKRVTool {
public:
    explicit CTGradeCircle(IToolHost* host = nullptr);
    const char* GetClassName() const override { return "CTGradeCircle"; }

    void Reset() override;
    void Deactivate() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    int CanUndoStep() const override { return (m_nStep > 0 || m_pArcElement || IsRubberBand()) ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // The dialog's state (what the dialog shows) and its apply.
    CArcGradeState& GetArcState() { return m_arcDlg; }
    bool ApplyArc(const std::vector<CArcGradeRecord>& records);
    CGPPrimitive* GetHoverElement() const { return m_pArcElement; }
    const CPointList& GetHoverPoints() const { return m_hoverPoints; }

private:
    void CloseDialog();
    void ForgetHover();

    CPointList m_arcPoints;
    CPointList m_hoverPoints;
    CGPPrimitive* m_pArcElement = nullptr;
    CGDPoint* m_pArcStart = nullptr;
    CGDPoint* m_pArcMiddle = nullptr;
    CGDPoint* m_pArcEnd = nullptr;
    CGPattern* m_pHoverPiece = nullptr;
    CArcGradeState m_arcDlg;
};
