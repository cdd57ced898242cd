// The construction every version-100 corner rule starts from: the offset
// points and lines of the incoming and outgoing edges and the edge lines.
#pragma once

#include "model/curves/pattern_curve.h"

struct CLineCoef {
    double a = 0, b = 0, c = 0;
};

struct CCornerFrame {
    CPoint A1, A2, B1, B2;   // offset ends of the incoming and the outgoing edge
    CLineCoef L1, L2;        // offset lines
    CLineCoef E1, E2;        // edge lines P-Q and Q-R
    explicit CCornerFrame(const CCornerArgs& c);
};

CLineCoef LineThrough(CPoint p1, CPoint p2);
// The line through p parallel to the direction a->b.
CLineCoef ParallelThrough(double px, double py, CPoint a, CPoint b);
// 1 when the lines meet in one point (written, rounded).
int Meet(const CLineCoef& l1, const CLineCoef& l2, CPoint& out);
CPoint Foot(CPoint p, const CLineCoef& l);
CPoint Mirrored(CPoint p, const CLineCoef& l);
// P == Q or Q == R: the vertex stands for itself.
bool IsDegenerateCorner(const CCornerArgs& c);
// The corner turns toward the seam side of the incoming widths.
bool CornerSideHolds(const CCornerArgs& c);
// Q + the unit vector from a to b times len, rounded.
CPoint StepFrom(CPoint q, CPoint a, CPoint b, double len);
// The crossing in the list nearest to p; false for an empty list.
bool NearestOf(const CPointList& list, CPoint p, CPoint& out);
// The guard every version-100 corner rule starts with: a degenerate vertex
// stands for itself and, with sideTest, a corner turning away from the seam
// side becomes an intersecting corner. True when the guard built the corner.
bool CornerGuardHandled(CGPCurve& curve, int size, const CCornerArgs& c, const CPointList& raw, CPointList& out,
                        bool sideTest);
