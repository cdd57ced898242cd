// Reverse equal-distance points: from a point P1 on a line, two new points
// on the line, one on each side of P1, at the same distance d measured along
// the line. Before the second click the distance follows the cursor; after
// it the distance is the one confirmed (or typed) in the dialog. On a closed
// line both points lie along the outline; on an open line a point that
// would fall beyond an end lies on the straight extension of the line.
#pragma once

#include <vector>

#include "platform/types.h"

class CGDPoint;
class CGPattern;
class CGStyle;

struct CReverseDistancePoints {
    CPointList line;              // the line through P1 (closed when its ends are equal)
    CPoint first;                 // P1
    CPoint cursor;                // the current pick point
    bool secondTaken = false;     // the second click was made
    CPoint second;                // its point
    int distance = 0;             // d, one way, model units
    CPoint a, b;                  // the results; b (0, 0) when nothing is computed
};

// Computes a and b (and d before the second click): 1 when set, 0 without a
// line, -2 when P1 lies farther than 0.1 mm from the line (the line is then
// emptied).
int ComputeReversePoints(int upm, CReverseDistancePoints& points);

// The point at the signed length s along the part from its first point;
// beyond its last point (s greater than its length, or negative) on the ray
// that continues its end, measured from the vertex at least 0.1 mm before
// the end. False at exactly the part's length (callers take the end itself)
// or when the part is too short to give a direction.
bool PointAtLengthExtended(int upm, const CPointList& part, double s, CPoint& out);

// Half of a typed total of both sides, rounded half away from zero.
int ReverseDistanceFromTotal(int total);

// The two result points as new shown design points in every size: on the
// structure drawing without a pattern; on a piece with a piece point on
// each, in the listed sizes (every size when the list is empty).
void CreateReversePoints(CGStyle* style, CGPattern* pattern, CPoint a, CPoint b, const std::vector<int>& sizes,
                         std::vector<CGDPoint*>& made);

// New shown design points at the positions in every size, the same way.
void CreateShownPoints(CGStyle* style, CGPattern* pattern, const CPointList& points, const std::vector<int>& sizes,
                       std::vector<CGDPoint*>& made);
