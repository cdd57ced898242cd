// The fixed rules by which the AutoCAD DXF import flattens curves into a few
// points (internal coordinates, y already turned over).
#pragma once

#include "platform/types.h"

// Start, middle and end of an arc about c with radius r from angle a1 to a2
// (degrees, counter-clockwise in the file).
void AcadArcToPoints(CPoint c, int r, double a1, double a2, CPointList& out);
// (cx, cy + r), (cx + r, cy), (cx, cy - r).
void AcadCircleToPoints(CPoint c, int r, CPointList& out);
// A full ellipse as 28 points, an elliptical arc in steps of 2 pi / 28; m is
// the end of the major axis, start and end are parameters in radians.
void AcadEllipseToPoints(CPoint c, CPoint m, double ratio, double start, double end, CPointList& out);
// The arc mid-point of a bulged LWPOLYLINE segment (centre method) and of a
// POLYLINE segment (sagitta method); false when the segment is straight.
bool AcadBulgeCentreMid(CPoint p, CPoint q, double bulge, CPoint& mid);
bool AcadBulgeSagittaMid(CPoint p, CPoint q, double bulge, CPoint& mid);
