// Model geometry sent to the plot output: the point mark that plotted pieces
// and structure lines carry, and point lists as open or closed polylines.
// A scale is model units per plot unit; the origin is the model point that
// lands on plot (0, 0).
#pragma once

#include "geometry/view_mapping.h"
#include "platform/plot_dc.h"
#include "platform/types.h"

// The view and plot mapping of a model point (ModelToViewXY): rounded (x - origin) / scale.
CPoint ModelToViewPt(CPoint p, double scale, CPoint origin);

// An eight-rayed star of radius size (model units) inside the octagon
// through its tips, with a second octagon of half that radius.
void PlotPointMark(CPlotDC* plot, CPoint p, double size, double scale, int originX, int originY);
// The list as an open polyline.
void PlotPointList(CPlotDC* plot, const CPointList& points, double scale, int originX, int originY);
// The list as a closed polyline.
void PlotPointPolygon(CPlotDC* plot, const CPointList& points, double scale, int originX, int originY);
