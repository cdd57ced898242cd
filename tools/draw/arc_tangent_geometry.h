// Tangent lines to circles and arcs: from a point to a circle, and the
// common tangents of two circles, in integer model units. A circle comes
// from the three control points of an arc segment; a three-point arc keeps
// only tangent points on its own side of its chord.
#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"

struct CTangentCircle {
    CPoint centre;
    int radius = 0;
};

// One candidate line: (point on the first circle, the outer point or the
// point on the second circle).
using CTangentLine = std::pair<CPoint, CPoint>;

// The circle through the three points; false for coinciding or collinear
// points or any other count.
bool TangentCircleOf(const CPointList& arcPoints, CTangentCircle& out);

// Whether the point of the circle lies on the arc A, B, C (B its middle
// point); every point does when the arc is a full circle.
bool IsOnTangentArc(const CPointList& arcPoints, bool fullCircle, CPoint t);

// The tangents from p: (t1, p), (t2, p) with t2 the mirror of t1 across the
// line from the centre to p; none when p lies inside the circle.
std::vector<CTangentLine> TangentsFromPoint(const CTangentCircle& circle, CPoint p);

// The common tangents of two circles: outer, mirrored outer, then (for
// separate circles) inner and mirrored inner; none when one circle lies
// inside the other or both have one centre.
std::vector<CTangentLine> CommonTangents(const CTangentCircle& c1, const CTangentCircle& c2);
