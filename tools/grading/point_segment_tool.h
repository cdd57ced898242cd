// The tool "点随线段放码": two clicks on grade points A and B of a piece
// give a segment; then each click or band on further points of that piece
// (drill holes, button holes, assistant points, any grade point) grades
// them along the segment in every size. With Ctrl held at the grading
// click the segment stays for more points.
#pragma once

#include "tools/grading/select_tool.h"

inline constexpr int kPointSegmentCursor = 911;
inline constexpr int kPointSegmentPrompt = 41002;

class CTPointSegmentGrade : public CTSelect {
public:
    explicit CTPointSegmentGrade(IToolHost* host = nullptr) : CTSelect(host) {}
    const char* GetClassName() const override { return "CTPointSegmentGrade"; }

    void Reset() override;
    void Activate() override { CKRVTool::Activate(); }
    void Deactivate() override { CKRVTool::Deactivate(); }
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
    int CanUndoStep() const override { return (m_nStep > 0 || IsRubberBand()) ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    CGDPoint* GetSegmentStart() const { return m_pA; }
    CGDPoint* GetSegmentEnd() const { return m_pB; }

private:
    bool PickSegmentPoint(unsigned flags, CPoint point);
    void GradeCandidates();
    // The end point made where the picked line crosses the axis through A.
    CGDPoint* MakeLineEndPoint();

    CGPattern* m_pPiece = nullptr;
    int m_nWorkSize = -1;
    CGDPoint* m_pA = nullptr;
    CGDPoint* m_pB = nullptr;
    // A second end picked on a line: the line and the spot; the point is
    // made with the grading, in its undo step.
    CGPPrimitive* m_pLine = nullptr;
    CPoint m_ptSpot;
};
