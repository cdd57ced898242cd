// The dividers. Mode 1 divides into equal parts: a click on a line divides
// the whole line; two ends (a point, then another) divide the straight
// stretch between them, or the stretch along a line through the first end
// clicked in between. The digit keys set the number of parts. Mode 2 (Shift
// switches) makes two points on a line at equal distances on both sides of
// a point of it. The new points are shown points of the style or the piece.
#pragma once

#include "tools/base/krv_tool.h"
#include "tools/draw/reverse_distance_points.h"

class CTDividerPoint : public CKRVTool {
public:
    explicit CTDividerPoint(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTDividerPoint"; }

    void Reset() override;
    int OnShiftDown() override { return 0; }
    int OnShiftUp() override;
    int OnDigitDown(char digit) override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    // Mode 1: switches the arc sub-mode (a chain of shallow arcs, one per
    // part, instead of points).
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep != 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    int GetMode() const { return m_nMode; }
    int IsArcMode() const { return m_bArcMode; }
    // Start, apex and end of each arc of the chain.
    const CPointList& GetArcTriples() const { return m_arcTriples; }
    // Mode 1: the division points; mode 2: the line carrying the results.
    const CPointList& GetDivisionPoints() const { return m_divisionPoints; }
    // 1 computed, 0 nothing to compute, -2 the first point is off the line.
    int ComputePoints(int mode);

private:
    static bool CarriesLine(const CPickResult& pick);
    CPointList LineOf(const CPickResult& pick) const;
    int AcceptSecondPick();
    // Shift-click on a line: the exact position on it (typed or by the
    // point-position dialog); false when it was cancelled.
    bool RunExactClick(unsigned flags, CPoint point, int& endFlag);
    int ComputeArcs();
    void CreateArcChain(CGStyle* style, CGPattern* pattern);

    int m_nMode = 1;
    CPickResult m_pickFirst;
    CPickResult m_pickSecond;
    CPoint m_ptEnd;
    CPointList m_divisionPoints;
    CPointList m_referenceLine;
    CReverseDistancePoints m_reverse;
    int m_bModeSwitchAllowed = 1;
    int m_bArcMode = 0;
    int m_bFirstExact = 0;    // the first end was placed by exact input on a line
    int m_bSecondExact = 0;
    int m_bExactClick = 0;    // a Shift-click runs the exact input of the base

    CPointList m_arcTriples;
    CPointList m_arcPolyline;
};
