// Reducing a dense point list (a curve that arrives as many short segments:
// imported, converted, digitized or sampled by a tool) to the few key points
// through which the program's interpolating spline reproduces it within a
// tolerance. The key points then become the control points of a curve.
#pragma once

#include <vector>

#include "platform/types.h"

// The spline settings the fitter passes through to SplinePointsEx: the
// sampling tolerance (step), the optional end tangents and natural ends.
struct SplineFitOptions {
    double step = 0.0;
    bool startTangentGiven = false;
    CPoint startTangentPoint;
    bool endTangentGiven = false;
    CPoint endTangentPoint;
    bool naturalEnds = false;
};

// Chooses key points of dense (duplicates are removed from it in place);
// keys may hold wished-for key points, which are kept when they lie on dense.
// True when every dense point lies within tolerance of the spline through
// the keys, or, unless strict, when the best refinement tried stays within
// ten times the tolerance. On failure keys holds all dense points (or, for a
// closed curve that cannot be divided, what was chosen so far).
bool FitCurveToPoints(int unitsPerMM, CPointList& dense, CPointList& keys, double step, double tolerance,
                      bool startTangentGiven, CPoint startTangentPoint, bool endTangentGiven,
                      CPoint endTangentPoint, bool naturalEnds, bool strict);

// Second stage of the fitter: refines the parts between the keys with evenly
// spaced points, one more per pass in the part that deviates most, while a
// part of length L holds fewer than RoundToInt(L / unitLength) points.
bool RefineKeyPointsEvenly(const CPointList& dense, CPointList& keys, double tolerance, double unitLength,
                           const SplineFitOptions& spline, bool strict);

// Inserts into keys the dense point farthest from the chord of its part;
// false when no part has an inner point. Keys must be dense points in
// dense order.
bool InsertFarthestPoint(const CPointList& dense, CPointList& keys);

// The inner point farthest from the line through the list's ends, and its
// distance; -1 and (0, 0) below three points.
double FarthestFromChord(const CPointList& list, CPoint& farthest);

// Cuts the line at every inner point equal to a split point; neighbouring
// parts share that point.
void SplitPolylineAtPoints(const CPointList& line, const CPointList& splits, std::vector<CPointList>& parts);
