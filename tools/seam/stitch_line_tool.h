// The stitch line tool "缝迹线": lays stitch lines along stretches of piece
// outlines by writing stitch records (the curve draws them). A click on one
// control point sets a run from it with a signed length, or around the
// whole outline; a press on one control point and a release on another sets
// the run between them; spans clicked one by one (a second click unpicks)
// or caught in a rubber band are chained into runs that a right click sets
// with one dialog.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/seam/seam_picking.h"

class CGPCtrlPoint;
struct CStitchValues;

class CTSeamSticth : public CKRVTool {
public:
    explicit CTSeamSticth(IToolHost* host);
    const char* GetClassName() const override { return "CTSeamSticth"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    int UndoStep() override;
    int CanUndoStep() const override;
    void Draw(CDrawContext* dc) override;

    // One-point run through dialog 776; run between two points through 777.
    void ApplyAtPoint(CGPCtrlPoint* point);
    void ApplyBetweenPoints(CGPCtrlPoint* start, CGPCtrlPoint* end);

    const std::vector<CSeamPick>& GetPickedSpans() const { return m_spans; }

private:
    void Changed(CGPCtrlPoint* point);
    void ApplyToPickedSpans();

    CGPCtrlPoint* m_pFirst = nullptr;
    CGPattern* m_pPattern = nullptr;
    int m_nSize = -1;
    std::vector<CSeamPick> m_spans;
    CSeamPick m_hover;
};
