// The one interpolating spline of the program: a C2 cubic through the given
// points, parametrised by chord length, sampled so that no chord strays more
// than a tolerance from the curve; and a quadratic curve through three points.
#pragma once

#include <array>
#include <vector>

#include "platform/types.h"

// Builds the spline through list and samples it into out (out may be list).
// Closed lists repeat their first point last (one that does not is closed
// first). Returns false when the curve
// cannot be built (fewer than 3 open / 4 closed points, a zero chord, a
// singular system); out is then a copy of list. A tangent point equal to the
// end it belongs to switches that tangent off.
bool SplineThroughPoints(const CPointList& list, bool closed, double tolerance, CPointList& out,
                         bool startTangentGiven, CPoint startTangentPoint, bool endTangentGiven,
                         CPoint endTangentPoint, bool naturalEnds);
// SplineThroughPoints without tangent points.
bool SplineThroughPointsPlain(const CPointList& list, bool closed, double tolerance, CPointList& out,
                              bool naturalEnds);
// The names the curve builders call span by span.
bool SplinePoints(const CPointList& list, bool closed, double tolerance, CPointList& out,
                  bool naturalEnds);
bool SplinePointsEx(const CPointList& list, bool closed, double tolerance, CPointList& out,
                    bool startTangentGiven, CPoint startTangentPoint, bool endTangentGiven,
                    CPoint endTangentPoint, bool naturalEnds);

// Row k of a tridiagonal system: {coefficient of variable k-1, diagonal,
// coefficient of variable k+1}. In a periodic system row 0's first slot is the
// coefficient of the last variable and the last row's third slot that of variable 0.
using TridiagonalRow = std::array<double, 3>;
// Gaussian elimination without pivoting; rhs becomes the solution. False on a
// negligible pivot (rhs then undefined).
bool SolveTridiagonal(const std::vector<TridiagonalRow>& rows, std::vector<double>& rhs);
// The periodic system (at least 3 rows); false on a negligible pivot.
bool SolveCyclicTridiagonal(const std::vector<TridiagonalRow>& rows, std::vector<double>& rhs);

// Quadratic curve through start, middle (at t = 0.5) and end, sampled within
// tolerance (below half a unit counts as half: no whole-unit point can get
// nearer). Expects at least three points; fewer are copied.
bool FlattenQuadraticCurve(const CPointList& list, double tolerance, CPointList& out);
// Rounded point of the quadratic Bezier (p0, c, p2) at t.
CPoint QuadBezierPoint(double p0x, double p0y, double cx, double cy, double p2x, double p2y, double t);
// Parameter where the Bezier's tangent is parallel to a->b, or -1.
double QuadBezierParamParallel(double p0x, double p0y, double cx, double cy, double p2x, double p2y,
                               CPoint a, CPoint b);
