// Curves of the formula-method designs arrive as dense runs of typed control
// points. These functions reduce such a run to key records: the fixed points
// (types 1 and 3) stay, and further keys are added until the natural spline
// through the keys follows the dense points within a tolerance.
#pragma once

#include "geometry/ctrl_point_rec.h"
#include "platform/types.h"

// Open curve. out is emptied and refilled: the first and last input records
// (type 0), the fixed records between them and the fitted keys (type 1,
// extra 0) in curve order. Always 1.
int CurveFromCtrlPoints(int unitsPerMM, const CCtrlPointList& input, double tolerance,
                        CCtrlPointList& out);
// Closed curve: every fixed record and the fitted keys, no type-0 ends. Always 1.
int CurveFromCtrlPointsEx(int unitsPerMM, const CCtrlPointList& input, double tolerance,
                          CCtrlPointList& out);

// Adds keys (dense points, in dense order) until the spline through them
// follows dense. Midpoints added in the last stage are also inserted into
// dense. 0 (keys unchanged) when dense has fewer than three points, else 1.
int FitSplineKeysOpen(int unitsPerMM, CPointList& dense, double tolerance, CPointList& keys);
// The same for a closed curve (dense does not repeat its first point and
// is left as it is).
int FitSplineKeysClosed(int unitsPerMM, const CPointList& dense, double tolerance, CPointList& keys);

// The point of p farthest from q, measured along p's normal at each point;
// distance receives that distance. (0, 0) and 0 for an empty p; the largest
// double for an empty q.
CPoint MaxDeviationAlongNormals(int unitsPerMM, const CPointList& p, const CPointList& q,
                                double& distance);
