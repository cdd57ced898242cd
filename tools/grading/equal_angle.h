// Keeping an angle of a piece equal to its base-size value in every size:
// at a grade point between its two neighbouring grade points, or at a
// vertex between two end points with one end moved along an axis of the
// screen or set at a given distance from the vertex.
#pragma once

#include "platform/types.h"

class CGDPoint;

// The point on the line S-Ai where the triangle Ai, point, Bi has the angle
// a0 (radians) at the point; false when the remaining angle at Bi would be
// negative or the lines do not meet.
bool SolveEqualAngleTriangle(CPoint s, CPoint ai, CPoint bi, double a0, CPoint& out);
// Regrades c so that the angle from its next neighbour b to its previous
// neighbour a stays the base angle in every size; the sizes changed.
int KeepAngleAtPoint(CGDPoint* c, const CGDPoint* a, const CGDPoint* b);

// Three-point forms: the base angle at the vertex from the other edge to
// the moved edge is (sinA, cosA). The end moves along axis (a vector), or
// lies at distance d from the vertex (0: on the vertex).
bool EqualAngleOnAxis(CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, CPoint axis, CPoint& out);
CPoint EqualAngleAtDistance(CPoint ei, CPoint vi, CPoint oi, double sinA, double cosA, int d);
