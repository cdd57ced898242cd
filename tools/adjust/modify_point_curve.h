// The adjust tool's sub-tool for design points and design curves: the
// points and lines of the structure drawing, a piece's internal lines and
// the points and lines that marks hang on. A clicked point follows the
// cursor until the next click; on a line, a click picks up the control
// point under the cursor (or inserts one where the line is clicked) and the
// next click drops it. Insert adds a control point, Delete (or a right click
// on a curve point) removes one, Shift switches corner and curve, Enter
// moves the point under the cursor by a typed offset, and digits divide a
// one-segment line into equal parts. Each change is one undo step.
#pragma once

#include <vector>

#include "tools/adjust/adjust_step_tool.h"

class CGDCtrlPoint;
class CGDCurve;
class CGDPoint;

class CTModifyPointCurve : public CAdjustStepTool {
public:
    explicit CTModifyPointCurve(IToolHost* host);
    const char* GetClassName() const override { return "CTModifyPointCurve"; }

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

    int GetState() const { return m_nState; }
    CGDPPrimitive* GetLine() const { return m_pLine; }
    CGDPoint* GetPoint() const { return m_pPoint; }

private:
    CGPattern* LinePattern() const;
    CGDCurve* Curve() const;
    bool IsBusy() const override { return m_nState != 0; }
    void MovePoint(CGDPoint* point, CPoint target);
    void DragTo(unsigned flags, CPoint point);
    int HoverLine(CPoint point);
    void Drop();
    bool DeleteCtrlPoint();
    // The end point of a line that carries drill holes or buttonholes: it
    // is moved through the move-amount dialog, not dragged.
    bool IsMarkedLineEndPoint() const;
    bool RunOffsetDialog();
    void DivideLine(int count);

    int m_bDialogOpen = 0;
    CPoint m_ptDialog;
    CGDPPrimitive* m_pLine = nullptr;
    CGPPrimitive* m_pPieceElement = nullptr;
    int m_nSize = 0;
    int m_nState = 0;
    CGDPoint* m_pPoint = nullptr;
    CGDCtrlPoint* m_pCtrlPoint = nullptr;
    CPoint m_ptInsert;
    CPoint m_ptStart;
    CPointList m_LinePoints;
    std::vector<CPointList> m_SizePolylines;
    CGDPoint* m_pSnapPoint = nullptr;
    int m_bDigitOnePending = 0;
};
