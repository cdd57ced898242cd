// Swapping a piece's seam-allowance line and its edge line ("缝份和边线互换",
// F5). A first swap gives the piece a new outline along its cutting line, in
// every size, and keeps the old outline as a follower curve carrying the old
// seam records, so that the piece still shows its sewing line. Notches on the
// old outline follow: an ordinary notch on the new outline, where the old one
// met the cutting line, paired with a linked notch on the follower where the
// old one was; darts and pleats likewise. A swap of a piece that has such a pair swaps back: the
// follower becomes the outline again and the outline the follower, the
// notch pairs rebuilt the other way round.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"

class CGPCurve;
class CGDPoint;
class CGDPPrimitive;

class CTSeamToBorder : public CKRVTool {
public:
    explicit CTSeamToBorder(IToolHost* host);
    const char* GetClassName() const override { return "CTSeamToBorder"; }

    void Reset() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 0; }
    void Cancel() override {}
    void EndOperation() override;
    int UndoStep() override { return 0; }
    void Draw(CDrawContext* /*dc*/) override {}

    // Swaps the piece's outline with its cutting line, or back. A piece with
    // inner outlines swaps only the curves given (the curves of the points
    // the point-selection tool has selected); with none given it is left as
    // it is. One undo step when something changed; true then.
    bool SwapSeamAndBorder(CGPattern* pattern, const std::vector<CGPCurve*>& chosen = {});

private:
    void SwapCurve(CGPattern* pattern, CGPCurve* curve, CGPCurve* follower, bool outer);
    void FirstSwap(CGPattern* pattern, CGPCurve* curve, bool outer);
    void SwapBack(CGPattern* pattern, CGPCurve* follower);
    CGPCurve* CopyCurveWithNewPoints(CGPattern* pattern, CGPCurve* curve, bool outer);
    CGDPoint* MapDesignPoint(CGPattern* pattern, CGDPoint* source);
    // A point through MapDesignPoint, a structure curve as a copy through
    // the mapped points; anything else stays.
    CGDPPrimitive* MapDesignElement(CGPattern* pattern, CGDPPrimitive* element);
    void FitToSeamLine(CGPattern* pattern, CGPCurve* outline);
    void RebuildSpansFromSeamLine(CGPattern* pattern, CGPCurve* oldCurve, CGPCurve* outline);
    // A new curve of the follower kind (or, from a follower, of the outline
    // kind) that takes over the control points and records of curve.
    CGPCurve* MoveIntoNewCurve(CGPattern* pattern, CGPCurve* curve, int type, CGPCurve* source, int flag);
    void RetargetCurveReferences(CGPattern* pattern, CGPCurve* from, CGPCurve* to);
    void RepairSymmetryAxis(CGPattern* pattern);

    CGPattern* m_pPickedPattern = nullptr;
    std::vector<CGDPoint*> m_copiedPoints;
    std::vector<CGDPoint*> m_sourcePoints;
};
