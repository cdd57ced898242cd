// The distance point tool (shoulder-slope grading): two points of a piece
// (or its grain line) give a reference line, a third grade point is then
// graded so that in every size it lies at the distance the dialog gives
// from that line; the segment from its previous or next grade point may
// keep its base-size direction.
#pragma once

#include "tools/base/krv_tool.h"

class CGDCurve;
class CGDCtrlPoint;
class CGPCtrlPoint;

class CTDistancePoint : public CKRVTool {
public:
    explicit CTDistancePoint(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTDistancePoint"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 || m_bRubberBand ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // The reference mode the dialog had last (0 previous, 1 next, 2 none).
    int GetReferenceMode() const { return m_nReferenceMode; }

    // A point of the piece: its design point, the piece element it belongs
    // to, and its control point on an outline or on an internal line's curve.
    struct CPointRef {
        CGDPoint* point = nullptr;
        CGPPrimitive* element = nullptr;
        CGPCtrlPoint* pieceCtrl = nullptr;
        CGDCtrlPoint* designCtrl = nullptr;
        CGDCurve* curve = nullptr;
        int size = 0;
        bool Empty() const { return !point; }
    };

private:
    bool SnapAttempt(unsigned flags, CPoint point, unsigned kinds, unsigned pieceTypes);
    // A design-point pick turned into a control-point pick; false when the
    // point has no control point on an outline or internal line.
    bool TurnIntoCtrlPointPick();
    CPointRef RefOfPick() const;
    bool IsGraded(const CPointRef& ref) const;
    // The grade neighbours before and after the point along its line.
    void FindNeighbours(const CPointRef& ref, CGDPoint*& prev, CGDPoint*& next) const;

    CPointRef m_first;
    CPointRef m_second;
    CGPattern* m_pPattern = nullptr;
    int m_nReferenceMode = 0;
};
