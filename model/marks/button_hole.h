// Button holes on a pattern piece: one on a structure point, or groups along
// a structure curve, laid out as drill holes are. Every button hole is the
// template shape computed at its position; with the option "与线成固定角度"
// (at a fixed angle to the line) each is also turned by the curve's
// direction there, so that the button holes follow the curve.
#pragma once

#include <vector>

#include "model/marks/button_hole_shape.h"
#include "model/marks/hole_mark.h"

class CGPButtonHole : public CGPHoleMark {
public:
    explicit CGPButtonHole(CGPattern* pattern);
    CGPButtonHole(CGPattern* pattern, CGDPPrimitive* anchor, const CGPButtonHoleShape& shape);

    void SetSingle(CGDPPrimitive* anchor, const CGPButtonHoleShape& shape);
    void SetFromStart(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint, int forward,
                      const std::vector<int>& startOffsets, const std::vector<std::vector<int>>& gaps, int perGroup,
                      const std::vector<int>& spacing, const CGPButtonHoleShape& shape);
    void SetBetween(CGDPPrimitive* curve, const std::vector<int>& groupCounts, CGDPoint* startPoint,
                    const std::vector<int>& startOffsets, CGDPoint* endPoint, const std::vector<int>& endOffsets,
                    int showFirst, int showLast, int perGroup, const std::vector<int>& spacing,
                    const CGPButtonHoleShape& shape);
    void SetData(const CHoleLayout& layout, const CGPButtonHoleShape& shape);
    void GetData(CHoleLayout& layout, CGPButtonHoleShape& shape) const;
    void SetOption(int angleToLine);
    int GetOption() const { return m_bAngleToLine; }
    void SetShape(const CGPButtonHoleShape& shape);
    CGPButtonHoleShape GetShape() const { return m_shape; }

    // Computed button holes of the size, without recomputing.
    int GetHoleCount(int size) const;
    int GetHole(int size, int index, CGPButtonHoleShape& out);
    // Every computed button hole of the size; 1 also when there is none.
    int GetHoles(int size, std::vector<CGPButtonHoleShape>& out);

    QMKVT_MARK_KIND_SLOTS;
    static int SkipRead(CArchive& ar, int version, int sizeCount);

    // One computed button hole, turned about (cx, cy) by (sin, cos); with
    // mirrored nonzero also its mirror image about a x + b y + c = 0.
    static void DrawShape(const CGPButtonHoleShape& shape, CDrawContext* dc, COLORREF colour, int cx, int cy,
                          double sinA, double cosA, double scale, int ox, int oy, int mirrored, double a, double b,
                          double c);
    // The same on the plot output with the pen the caller selected.
    static void PlotShape(const CGPButtonHoleShape& shape, CPlotDC* plot, int cx, int cy, double sinA, double cosA,
                          double scale, int ox, int oy, int mirrored, double a, double b, double c);

protected:
    void InsertCache(int index) override;
    void RemoveCache(int index) override;

private:
    CGPButtonHoleShape m_shape;
    int m_bAngleToLine = 0;
    std::vector<std::vector<CGPButtonHoleShape>> m_aShapes;   // per size, valid while the size is not stale
};
