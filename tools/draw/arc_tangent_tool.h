// The arc tangent tool: a straight line tangent to a circle or circular arc,
// from a point to the arc or between two arcs. An arc is a three-point arc
// segment or a full circle of arc points of a structure line (also when a
// piece's internal line shows it); the new line belongs to the style or to
// the piece of the first pick.
#pragma once

#include "tools/base/krv_tool.h"
#include "model/structure/design_curve.h"

class CTArcTangent : public CKRVTool {
public:
    explicit CTArcTangent(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTArcTangent"; }

    void Reset() override;
    int ApplyTypedInput() override { return 1; }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep != 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    const CPointList& GetTangentLine() const { return m_tangent; }

private:
    // The arc segment of the curve nearest to the cursor point, when it is
    // one: its control points and polyline in the size.
    static void FindArcSegment(int size, CPoint at, CGDCurve* curve, CtrlPointList& points, CPointList& polyline);
    CPointList ArcPositions(const CtrlPointList& points) const;
    bool PointTangent(const CtrlPointList& arc, const CPickResult& pick);
    bool CircleTangent();
    CPoint PickPoint(const CPickResult& pick) const;

    int m_nFirstSize = -1;
    CGPattern* m_pFirstPattern = nullptr;
    CPickResult m_pickFirst;
    CtrlPointList m_arcPoints[2];
    CPointList m_arcPolylines[2];
    CPointList m_tangent;
};
