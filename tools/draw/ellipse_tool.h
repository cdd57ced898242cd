// The ellipse tool: one closed smooth line through 28 new points. A first
// click on nothing starts box mode (the two clicks are opposite corners of
// the box about the ellipse; width and height can be typed or edited in
// the dialog); a first click on a point or a line starts axis mode (the two
// points are the ends of one axis; the dialog asks for the other axis, and
// on a piece every size follows the two points).
#pragma once

#include "tools/base/krv_tool.h"

class CTEllipse : public CKRVTool {
public:
    explicit CTEllipse(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTEllipse"; }

    void Reset() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override { return m_nStep > 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    int IsBoxMode() const { return m_bBoxMode; }
    // The ellipse as it stands (placed frame mapped back to the first
    // point's frame); empty when the values make none.
    CPointList CurrentEllipse(bool forDrawing) const;

private:
    CGPattern* Frame() const { return m_pickFirst.m_pPattern; }
    CPoint Placed(CPoint p, CGPattern* pattern) const;
    CPoint ToViewAxes(CPoint v) const;
    CPoint FromViewAxes(CPoint v) const;
    // The ellipse in the placed frame for the two placed points.
    CPointList AxisEllipse(CPoint p1, CPoint p2, int width, int height) const;
    void SetSecondBySize(int width, int height, int signX, int signY);

    CPickResult m_pickFirst;
    CPickResult m_pickSecond;
    int m_bWidthTyped = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bBoxMode = 1;
    int m_bDialogOpen = 0;
};
