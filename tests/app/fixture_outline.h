// A piece outline of fixed points, for tests that need a piece on screen.
#pragma once

#include "geometry/bounds.h"
#include "geometry/point_transforms.h"
#include "model/pattern.h"
#include "model/piece_element.h"

// A piece outline of fixed points.
class FixtureOutline : public CGPPrimitive {
public:
    FixtureOutline(CGPattern* pattern, CPointList points) : CGPPrimitive(pattern, kOutline), m_points(std::move(points)) {}
    bool GetPoints(int, CPointList& out) override {
        out = m_points;
        return true;
    }
    bool GetSeamLinePoints(int size, CPointList& out) override { return GetPoints(size, out); }
    CRect CalcPlacedRect(int, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) override {
        CPointList turned;
        RotatePointList(m_points, cx, cy, sinA, cosA, turned);
        CRect rect = GetPolylineRect(turned);
        rect.OffsetRect(-shiftX, -shiftY);
        return rect;
    }

protected:
    CRect CalcBoundRect(int) override { return GetPolylineRect(m_points); }

private:
    CPointList m_points;
};

#include <memory>

#include "model/style.h"

// A piece of the style with that outline, in the work area at offset.
inline CGPattern* AddFixturePiece(CGStyle& style, CPointList outline, CPoint offset) {
    CGPattern* pattern = style.AddPattern(std::make_unique<CGPattern>(&style));
    CGPPrimitive* element = pattern->AddElement(std::make_unique<FixtureOutline>(pattern, std::move(outline)));
    pattern->AddSizeElement(-1, element);
    pattern->SetPlacement(1, offset, CPoint(0, 0), 0.0);
    return pattern;
}
