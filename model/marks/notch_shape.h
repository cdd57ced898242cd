// The shape of one notch mark, shared by every element that cuts notches:
// piece notches, dart leg notches, pleat notches and assistant-line ends.
// A mark is a CGPShapePoints record (base on the line, tip inside, four
// corners); its kind (kNotchT .. kNotchBox) decides how it is drawn.
#pragma once

#include <vector>

#include "model/draw_forward.h"
#include "model/marks/shape_point_records.h"
#include "platform/types.h"

// The record of a mark whose axis runs from base to tip, its corners half
// the width to either side of the axis (side A to the left of base->tip
// seen with y down as the kernel turns points). With base equal to tip all
// four corners lie on the base.
CGPShapePoints CalcNotchShapePoints(CPoint base, CPoint tip, int width);

// The record of a mark of the depth whose axis runs from base toward the
// point toward (a dart leg notch: toward a point 1 mm along the leg). False,
// and every point of out at base, when toward equals base (no direction).
bool CalcNotchShapeToward(CPoint base, CPoint toward, int depth, int width, CGPShapePoints& out);

// The polylines that show a mark of the kind (model units) when it is output
// at `scale` model units per pixel or plot unit: the U is rounded by the
// scale (a single stroke when its half width is under 2 output units, one
// arc when it is shallower than half its width). No polylines for a kind
// outside 1 to 5.
void NotchShapePolylines(const CGPShapePoints& shape, int kind, int width, double scale,
                         std::vector<CPointList>& out);

// Draws the mark with the line style (0 solid, 2 dotted) and the screen pen
// (1.0 plus the line-width setting).
void DrawNotchShape(CDrawContext* dc, const CGPShapePoints& shape, int kind, int width, int style, COLORREF colour,
                    double scale, int originX, int originY);
// The same turned about (cx, cy) by (sin, cos) first.
void DrawNotchShapeRotated(CDrawContext* dc, const CGPShapePoints& shape, int kind, int width, int style,
                           COLORREF colour, int cx, int cy, double sinA, double cosA, double scale, int originX,
                           int originY);
// Sends the mark's polylines to the plot output with the caller's pen.
void PlotNotchShape(CPlotDC* plot, const CGPShapePoints& shape, int kind, int width, double scale, int originX,
                    int originY);

// Every point of the record turned about (cx, cy) by (sin, cos).
CGPShapePoints RotateShape(const CGPShapePoints& shape, int cx, int cy, double sinA, double cosA);
// Every point of the record reflected about the line a*x + b*y + c = 0.
CGPShapePoints MirrorShape(const CGPShapePoints& shape, double a, double b, double c);
