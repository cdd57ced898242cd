// The corner tool: two lines clicked one after the other are cut back or
// extended to where they meet, each keeping its part on the side where it
// was clicked. Structure lines of the style and internal lines of pieces;
// both lines of one corner come from one domain. A tool that has picked two
// lines already (the smart pen) hands them over with SetLines and passes its
// press on: the press then chooses which of the angles between them stays.
#pragma once

#include "tools/base/hand_over_receivers.h"
#include "tools/base/krv_tool.h"
#include "tools/draw/corner_geometry.h"

class CGDCurve;

class CTCorner : public CKRVTool, public ILinePairReceiver {
public:
    explicit CTCorner(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTCorner"; }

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

    // Two whole lines picked elsewhere: the next press chooses the kept parts.
    void SetLines(const CPickResult& first, const CPickResult& second);
    void TakeLinePair(const CPickResult& first, const CPickResult& second) override { SetLines(first, second); }
    const CCornerLegs& GetLegs() const { return m_legs; }

private:
    // The design curve behind a pick: the line picked whole, or the curve an
    // internal line shows.
    static CGDCurve* LineOf(const CPickResult& pick);
    CPointList PointsOf(const CPickResult& pick) const;
    int ComputeCorner();
    int ChooseKeptParts(CPoint view);
    CGDCurve* MakeCornerCurve(CGDCurve* old, const CPointList& leg) const;
    // Inner grade points of the old line that the new one keeps stay grade points.
    void TransferInnerGradePoints(CGDCurve* old, CGDCurve* made) const;
    void GradeCornerInOtherSizes(CGDCurve* old1, CGDCurve* old2, CGDCurve* new1, CGDCurve* new2, bool atStart1,
                                 bool atStart2) const;

    CPickResult m_pickFirst;
    CPickResult m_pickSecond;
    CCornerLegs m_legs;
};
