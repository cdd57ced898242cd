// The set square: a straight line at a right angle to a base line, or
// parallel to it, from a start point. The base line is given by two points
// or by clicking a straight line; the start lies on the base line or
// anywhere; the end follows the cursor along whichever of the perpendicular
// and the parallel through the start is nearer, and snaps to the foot on
// the base line or to a crossing line. On a piece the line is an internal
// line graded so that it stays perpendicular (or parallel) in every size.
#pragma once

#include "tools/base/krv_tool.h"

class CTSetsqure : public CKRVTool {
public:
    explicit CTSetsqure(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTSetsqure"; }

    void Reset() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    bool IsPerpendicular() const { return m_bPerpendicular != 0; }
    int GetEndSnap() const { return m_nEndSnap; }

private:
    CGPattern* Frame() const { return m_pickBase1.m_pPattern; }
    // Grades the start and end points per size on a piece.
    void GradeLine(CGDPoint* start, CGDPoint* end);
    CPoint BasePoint(const CPickResult& pick, CPoint fallback, int size) const;
    void MoveEnd(unsigned flags, CPoint point);

    CPoint m_ptBaseStart;
    CPoint m_ptBaseEnd;
    CPickResult m_pickBase1;
    CPickResult m_pickBase2;
    CPickResult m_pickStart;
    CPickResult m_pickEnd;
    int m_bStartOnBase = 0;
    int m_nEndSnap = 0;
    int m_bPerpendicular = 1;
    int m_bLengthDialogOpen = 0;
    CPointList m_snapCurve;   // the line the end snapped to
};
