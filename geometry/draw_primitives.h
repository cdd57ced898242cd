// Lines, outlines, filled areas and circles drawn at view positions or at
// model points, the way every element, tool and the view draw them. Each
// call takes the drawing context (null draws nothing) and draws by its kind
// so that the three paths give the same picture:
//   Plain (the classic screen device): points rounded to whole pixels, pen
//     widths truncated to whole pixels, a polyline given one extra point one
//     pixel below its end so that the end pixel is painted although the
//     device leaves out the last pixel of a line;
//   Smooth: sub-pixel points and fractional widths, antialiased; several
//     contours fill as one area by the odd rule (inner ones become holes);
//   Print and PrintPreview: on a printer the points and the width go to
//     millimetres (the width one and a half times the pixel width); in the
//     preview the points stay, and filled outlines are 1.5 times as wide.
// Line style codes: 0 solid, 1 dashed, 2 dotted, 3 dash-dot; other codes go
// to the pen as they are. Widths are pixels.
#pragma once

#include <span>
#include <vector>

#include "geometry/view_mapping.h"
#include "platform/drawing_context.h"

// Draws the open polyline through the points; nothing for an empty list.
void DrawPolyline(CDrawContext* dc, const CDPointList& points, int style, float width, COLORREF colour);
// The polyline closed back to its first point.
void DrawClosedPolyline(CDrawContext* dc, const CDPointList& points, int style, float width, COLORREF colour);
void DrawModelPolyline(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF colour,
                       double scale, int originX, int originY);
void DrawModelClosedPolyline(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF colour,
                             double scale, int originX, int originY);
void DrawPlacedPolyline(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF colour,
                        const CPlacementTurn& turn, double scale, int originX, int originY);

// Fills the polygon in fillColour and outlines it with the line style.
void FillPolygon(CDrawContext* dc, const CDPointList& points, int style, float width, COLORREF lineColour,
                 COLORREF fillColour);
void FillModelPolygon(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF lineColour,
                      COLORREF fillColour, double scale, int originX, int originY);
void FillPlacedPolygon(CDrawContext* dc, const CPointList& points, int style, float width, COLORREF lineColour,
                       COLORREF fillColour, const CPlacementTurn& turn, double scale, int originX, int originY);
// Several contours: on the smooth path one area by the odd rule; on the
// other paths each contour filled in turn, later ones over earlier ones.
void FillContours(CDrawContext* dc, std::span<const CDPointList> contours, int style, float width,
                  COLORREF lineColour, COLORREF fillColour);
void FillModelContours(CDrawContext* dc, std::span<const CPointList> contours, int style, float width,
                       COLORREF lineColour, COLORREF fillColour, double scale, int originX, int originY);

// The points of a circle outline: the centre rounded to whole pixels, a step
// of 18 degrees below radius 10, 10 degrees below 20, else 5; the last point
// repeats the first (21, 37 or 73 points).
CDPointList CirclePoints(CDPoint centre, double radius);
// The circle as a closed polyline. On the smooth path, smooth false draws
// it without edge smoothing.
void DrawCircleOutline(CDrawContext* dc, CDPoint centre, double radius, int style, float width, COLORREF colour,
                       bool smooth);
