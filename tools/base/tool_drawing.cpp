#include "tools/base/tool_drawing.h"

#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_in_outline.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

// Where model points of a piece or of the structure drawing land in the view.
struct CToolDrawing::Mapping {
    bool placed = false;
    CPlacementTurn turn;
    double scale = 1.0;
    CPoint origin;
};

CToolDrawing::Mapping CToolDrawing::MappingOf(CGPattern* pattern) const {
    Mapping m;
    if (pattern) {
        int inWorkArea = 0;
        CPoint offset, centre;
        double sinA = 0.0, cosA = 1.0;
        pattern->GetPlacementTransform(inWorkArea, offset, centre, m.scale, sinA, cosA);
        m.placed = true;
        m.turn = CPlacementTurn{centre.x, centre.y, sinA, cosA};
        m.origin = offset;
    } else if (m_pStyle) {
        m_pStyle->GetViewTransform(m.scale, m.origin);
    }
    if (!(m.scale > 0.0)) m.scale = 1.0;
    return m;
}

void CToolDrawing::DrawPolyline(CGPattern* pattern, CDrawContext* dc, const CPointList& points, int penStyle,
                                float width, COLORREF colour) const {
    if (!dc || points.empty()) return;
    const Mapping m = MappingOf(pattern);
    auto pass = [&](COLORREF c) {
        if (m.placed)
            DrawPlacedPolyline(dc, points, penStyle, width, c, m.turn, m.scale, m.origin.x, m.origin.y);
        else
            DrawModelPolyline(dc, points, penStyle, width, c, m.scale, m.origin.x, m.origin.y);
    };
    if (dc->GetKind() == DrawKind::Smooth) {
        // Over the smoothed style a highlight first clears its path.
        pass(ToolSettings().viewBackgroundColor);
        pass(colour);
        pass(colour);
    } else {
        pass(colour);
    }
}

void CToolDrawing::DrawClosedPolyline(CGPattern* pattern, CDrawContext* dc, const CPointList& points, int penStyle,
                                      float width, COLORREF colour) const {
    if (points.empty()) return;
    CPointList closed = points;
    closed.push_back(points.front());
    DrawPolyline(pattern, dc, closed, penStyle, width, colour);
}

void CToolDrawing::FillPolygon(CGPattern* pattern, CDrawContext* dc, const CPointList& points, int penStyle,
                               float width, COLORREF penColour, COLORREF fillColour) const {
    if (!dc || points.empty()) return;
    const Mapping m = MappingOf(pattern);
    if (m.placed)
        FillPlacedPolygon(dc, points, penStyle, width, penColour, fillColour, m.turn, m.scale, m.origin.x, m.origin.y);
    else
        FillModelPolygon(dc, points, penStyle, width, penColour, fillColour, m.scale, m.origin.x, m.origin.y);
}

void CToolDrawing::FillRect(CGPattern* pattern, CDrawContext* dc, int x1, int y1, int x2, int y2, int penStyle,
                            float width, COLORREF penColour, COLORREF fillColour) const {
    FillPolygon(pattern, dc, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, penStyle, width, penColour, fillColour);
}

void CToolDrawing::DrawCrossMark(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour,
                                 int halfSize) const {
    if (!dc) return;
    const Mapping m = MappingOf(pattern);
    if (m.placed)
        DrawCrossMarkRotated(dc, x, y, colour, m.turn, m.scale, m.origin.x, m.origin.y, halfSize, false);
    else
        ::DrawCrossMark(dc, x, y, colour, m.scale, m.origin.x, m.origin.y, halfSize, false);
}

void CToolDrawing::DrawDiagonalCross(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour,
                                     int halfSize) const {
    if (!dc) return;
    const Mapping m = MappingOf(pattern);
    if (m.placed) DrawXMarkRotated(dc, x, y, colour, m.turn, m.scale, m.origin.x, m.origin.y, halfSize);
    else DrawXMark(dc, x, y, colour, m.scale, m.origin.x, m.origin.y, halfSize);
}

void CToolDrawing::DrawRoundDot(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour,
                                int radius) const {
    if (!dc) return;
    const Mapping m = MappingOf(pattern);
    if (m.placed) DrawRoundDotRotated(dc, x, y, colour, m.turn, m.scale, m.origin.x, m.origin.y, radius);
    else ::DrawRoundDot(dc, x, y, colour, m.scale, m.origin.x, m.origin.y, radius);
}

void CToolDrawing::DrawTargetMark(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour, int radius,
                                  int halfSize) const {
    if (!dc) return;
    const Mapping m = MappingOf(pattern);
    if (m.placed)
        DrawMarkedDotRotated(dc, x, y, colour, m.turn, m.scale, m.origin.x, m.origin.y, radius, halfSize);
    else
        DrawMarkedDot(dc, x, y, colour, m.scale, m.origin.x, m.origin.y, radius, halfSize);
}

void CToolDrawing::DrawSquareDot(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour,
                                 int size) const {
    if (!dc) return;
    const Mapping m = MappingOf(pattern);
    if (m.placed) ::DrawSquareDot(dc, x, y, colour, m.turn, m.scale, m.origin.x, m.origin.y, size);
    else DrawModelSquareDot(dc, x, y, colour, m.scale, m.origin.x, m.origin.y, size);
}

void CToolDrawing::DrawPointMark(CDrawContext* dc, int x, int y, int flag) {
    if (!dc) return;
    const CToolSettings& settings = ToolSettings();
    if (flag) {
        const int n = RoundToInt((settings.pointHintSize3 + 4) / 2.0);
        DrawModelRect(dc, x - n, y - n, x + n, y + n, 0, 1.0f, settings.operationMarkColor1, 1.0, 0, 0);
    } else {
        DrawCircleOutline(dc, CDPoint(x, y), settings.pointHintSize1 + 2, 0, settings.lineThickness + 1.0f,
                          settings.operationMarkColor1, true);
    }
}

void CToolDrawing::DrawPatternElements(int size, const std::vector<CGPattern*>& patterns, CDrawContext* dc,
                                       int penStyle, float width, COLORREF penColour, COLORREF fillColour) const {
    for (CGPattern* pattern : patterns) {
        CGPPrimitive* outline = nullptr;
        if (!pattern || !pattern->FindSizeElementByType(size, kOutline, outline) || !outline) continue;
        CPointList points;
        outline->GetPoints(size, points);
        DrawClosedPolyline(pattern, dc, points, penStyle, width, penColour);
        FillPolygon(pattern, dc, points, penStyle, width, penColour, fillColour);
    }
}

void CToolDrawing::FindPatternsInRect(int size, CRect rect, std::vector<CGPattern*>& out) const {
    out.clear();
    if (!m_pStyle || !ToolSettings().showPieces) return;
    const CGSizeItem* item = m_pStyle->GetSize(size);
    if (!item || !item->IsShown()) return;
    rect.NormalizeRect();
    const CPoint corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom},
                               {rect.left, rect.bottom}};
    for (CGPattern* pattern : m_pStyle->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin()) continue;
        CGPPrimitive* outline = nullptr;
        if (!pattern->FindSizeElementByType(size, kOutline, outline) || !outline) continue;
        CPointList quad;
        for (CPoint c : corners) quad.push_back(pattern->ViewToPattern(c));
        CPointList points;
        outline->GetPoints(size, points);
        if (points.size() >= 3 && PolylinesOverlap(quad, points)) out.push_back(pattern);
    }
}

CGPattern* CToolDrawing::FindPatternAtPoint(int x, int y) const {
    if (!m_pStyle) return nullptr;
    for (CGPattern* pattern : m_pStyle->GetWorkAreaPatterns()) {
        for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) {
            const CGSizeItem* item = m_pStyle->GetSize(s);
            if (!item || !item->IsShown()) continue;
            if (pattern->IsPointInPiece(s, pattern->ViewToPattern(CPoint(x, y)))) return pattern;
        }
    }
    return nullptr;
}
