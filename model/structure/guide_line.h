// An endless construction line of the style's structure drawing:
// horizontal, vertical or at an angle through one model point. It has no
// extent of its own: each drawing clips it to what the view shows and keeps
// that segment, and only a line that produced a segment can be picked.
#pragma once

#include "model/design_element.h"

enum : int { kGuideHorizontal = 1, kGuideVertical = 2, kGuideAngled = 3 };

class CGDGuideLine : public CGDPPrimitive {
public:
    CGDGuideLine(CGStyle* owner, COLORREF colour, int shown);

    // Mode 1 or 2 through (x, y).
    void SetLine(int mode, int x, int y);
    void SetAngledLine(int x, int y, double angle);
    void SetPoint(int x, int y);
    int GetMode() const { return m_mode; }
    CPoint GetPoint() const { return m_point; }
    double GetAngle() const { return m_angle; }
    // 1 while the last drawing showed no segment (snapping skips the line).
    int IsNotShown() const { return m_notShown; }
    void GetEnds(CPoint& end1, CPoint& end2) const;
    // Clips the line to the view's client area and draws the segment; the
    // line is shown in the base size only.
    void DrawLine(int size, CDrawContext* dc, int penStyle, COLORREF colour, double scale, CPoint origin);

    CRect GetBoundRect(int) override { return {}; }
    int HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance) override;
    void DrawAt(int size, CDrawContext* dc, double scale, CPoint origin) override;
    void DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) override;
    // Record: the common part, mode, point, angle.
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    void CopyFrom(const CGDPPrimitive& source) override;
    CGDPPrimitive* GetCopy(std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies,
                           bool copy) override;
    void Scale(double factor) override;
    static int SkipRead(CArchive& ar);

    // The segment of the line inside the model rectangle m0 (top left) to
    // m1 (bottom right); false when the line does not cross it.
    bool ClipToModelRect(CPoint m0, CPoint m1, CPoint viewPoint, const CRect& client, CPoint& end1,
                         CPoint& end2) const;

private:
    int m_mode = kGuideHorizontal;
    CPoint m_point;
    double m_angle = 0.0;
    CPoint m_end1, m_end2;
    int m_notShown = 1;
};
