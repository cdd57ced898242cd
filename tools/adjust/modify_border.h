// The adjust tool's sub-tool for the outline and the inner outlines of a
// piece. It works on one span of the curve at a time (the run of control
// points that the curve turns into one polyline, spline or arc): it drags a
// control point or an end tangent point (snapping to the points of the
// pieces in the work area unless Ctrl is held), inserts a control point
// (Insert, or a click on the line that drags the new point at once),
// deletes one (Delete, or a right click on a curve point), switches a point
// between straight and curve (Shift), and moves a point by a typed offset
// (Enter). A move in the base size moves every size by the same offset; in
// another size only that size moves, and the control point becomes a grade
// point. Each drop, insertion or deletion is one undo step.
#pragma once

#include <vector>

#include "model/curves/pattern_curve.h"
#include "tools/adjust/adjust_step_tool.h"

class CGDPoint;

class CTModifyBorder : public CAdjustStepTool {
public:
    explicit CTModifyBorder(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyBorder"; }

    void Reset() override;
    int CanUndoStep() const override { return m_nState != 0 ? 1 : 0; }
    int OnShiftDown() override;
    int OnCtrlDown() override;
    int OnEnterDown() override;
    int OnDeleteDown() override;
    int OnInsertDown() override;
    int OnDigitDown(char digit) override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    int MoveCursorTo(int dx, int dy) override;
    void Draw(CDrawContext* dc) override;

    // ---- State, for the adjust tool and tests ----
    int GetState() const { return m_nState; }
    CGPCurve* GetCurve() const { return m_pCurve; }
    const CCtrlPointPtrs& GetSpan() const { return m_SpanCtrlPoints; }
    CGDPoint* GetMovingPoint() const { return m_pMovingPoint; }
    // The equal-division count typed while dragging (the setting itself).
    bool IsDialogOpen() const { return m_bOffsetDialog != 0; }

private:
    CGPattern* Pattern() const { return m_pCurve ? m_pCurve->GetPattern() : nullptr; }
    bool IsBusy() const override { return m_nState != 0; }
    void RefreshSpan();
    void RelocateSpan(CPoint at);
    void NotifyPiece();
    void ResetCtrlPoints(bool keepOwnList = true);
    void MovePoint(CGDPoint* point, CPoint target);
    void UpdateGradePoint();
    bool IsTangentPoint() const;
    int Hover(unsigned flags, CPoint point);
    void Drag(unsigned flags, CPoint point);
    void DragTangent(unsigned flags, CPoint point);
    bool DeleteCtrlPoint();
    bool RunOffsetDialog(CPoint reference, CPoint shownOffset, bool afterDrop);
    void Repaint(bool modelChanged) const;
    // Digits over a spline span: its inner points replaced by n - 1 evenly
    // spaced curve points, each size measured along its own span.
    void RespaceSpan(int count);
    // The notches on the span's inner points move onto its end points first.
    void ReanchorSpanNotches();
    void NoteOutlineOrientation();

public:
    // The seam line next to the dragged control point while it is dragged:
    // its two edges to the neighbouring control points offset outwards by
    // their seam widths and joined. The view keeps its picture of the style
    // during a drag (the whole seam is built again at the drop), so this is
    // what shows the seam line following the point.
    CPointList SeamPreview() const;

private:
    int m_nOrientation = 1;   // sign of the outline's area in the working size

    int m_bOffsetDialog = 0;
    CPoint m_ptOffsetTarget;
    CGPCurve* m_pCurve = nullptr;
    int m_nSize = 0;
    int m_nState = 0;
    CGDPoint* m_pMovingPoint = nullptr;
    CGDPoint* m_pSnapPoint = nullptr;
    CGPCtrlPoint* m_pCtrlPoint = nullptr;
    CPoint m_ptOnSpan;
    CCtrlPointPtrs m_SpanCtrlPoints;
    CPointList m_SpanPolyline;
    int m_nSpanType = 0;
    CPoint m_ptStart;
    CPointList m_OriginalSpanPolyline;
    std::vector<CPointList> m_SizeSpanPolylines;
    int m_bDigitOnePending = 0;
};
