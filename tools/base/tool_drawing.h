// How tools draw their rubber lines, previews and point marks. Points are
// model points: with a pattern they are that piece's coordinates and go
// through its placement in the work area, without one they are coordinates
// of the style's structure drawing and go through the style's view
// transform. A pen is (style 0 solid or 2 dotted, width in pixels, colour).
// Drawn into the view's own smooth frame a polyline is drawn three times,
// first in the view's background colour, so that it stands out over the
// style; into any other context (plain screen, printer) once. A null
// context draws nothing. Two finders give the pieces under a rubber band
// or under a point.
#pragma once

#include <vector>

#include "platform/drawing_context.h"
#include "platform/types.h"

class CGPattern;
class CGStyle;

class CToolDrawing {
public:
    explicit CToolDrawing(CGStyle* style) : m_pStyle(style) {}

    void DrawPolyline(CGPattern* pattern, CDrawContext* dc, const CPointList& points, int penStyle, float width,
                      COLORREF colour) const;
    // The polyline closed back to its first point (the caller's list stays).
    void DrawClosedPolyline(CGPattern* pattern, CDrawContext* dc, const CPointList& points, int penStyle,
                            float width, COLORREF colour) const;
    void FillPolygon(CGPattern* pattern, CDrawContext* dc, const CPointList& points, int penStyle, float width,
                     COLORREF penColour, COLORREF fillColour) const;
    // The corners (x1, y1), (x2, y1), (x2, y2), (x1, y2) filled.
    void FillRect(CGPattern* pattern, CDrawContext* dc, int x1, int y1, int x2, int y2, int penStyle, float width,
                  COLORREF penColour, COLORREF fillColour) const;
    // Marks at one model point; sizes in pixels.
    void DrawCrossMark(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour, int halfSize) const;
    void DrawDiagonalCross(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour, int halfSize) const;
    void DrawRoundDot(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour, int radius) const;
    void DrawTargetMark(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour, int radius,
                        int halfSize) const;
    void DrawSquareDot(CGPattern* pattern, CDrawContext* dc, int x, int y, COLORREF colour, int size) const;
    // The point hint at a view position (pixels): a square outline when
    // flagged, else a circle outline, in the first operation-mark colour.
    static void DrawPointMark(CDrawContext* dc, int x, int y, int flag);
    // The first outline of each pattern in the size, outlined and filled.
    void DrawPatternElements(int size, const std::vector<CGPattern*>& patterns, CDrawContext* dc, int penStyle,
                             float width, COLORREF penColour, COLORREF fillColour) const;

    // The work-area pieces whose outline in the size meets the rectangle
    // (view pixels, any corner order); none while pieces are hidden or the
    // size is hidden.
    void FindPatternsInRect(int size, CRect rect, std::vector<CGPattern*>& out) const;
    // The first work-area piece holding the view point in a shown size.
    CGPattern* FindPatternAtPoint(int x, int y) const;

private:
    struct Mapping;
    Mapping MappingOf(CGPattern* pattern) const;

    CGStyle* m_pStyle;
};
