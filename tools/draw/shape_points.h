// The corner and outline points of the drawn shapes: ellipses,
// parallelograms with horizontal sides and trapezoids with horizontal
// parallel sides, in integer model units of one frame (the model, or a
// piece's placed frame). Empty lists stand for values that make no shape.
#pragma once

#include "platform/types.h"

inline constexpr int kEllipsePointCount = 28;

// The 28 points of the ellipse about the centre with semi-axes a and b,
// turned by the angle (radians); the ends of the axes are points 0, 7, 14
// and 21.
CPointList MakeEllipsePoints(CPoint centre, int a, int b, double angle);

// The corners P, B, C, D of the parallelogram from its first corner P: the
// signed length s of the horizontal sides, the signed length a of the
// slanted ones and the angle between them in degrees (strictly between 0
// and 180).
CPointList ParallelogramCorners(CPoint p, int s, int a, double angleDegrees);

// The values proposed for two clicks dx, dy apart (in view-aligned axes):
// 45-degree slanted sides through the second click.
void ParallelogramDefaults(int dx, int dy, int& s, int& a, double& angleDegrees);

enum : int { kTrapezoidIsosceles = 0, kTrapezoidRightLeft = 1, kTrapezoidRightRight = 2 };

// The corners A, B, C, D of the trapezoid from its first corner A: signed
// top and bottom lengths, signed height (down the screen when positive)
// and the shape.
CPointList TrapezoidCorners(CPoint a, int top, int bottom, int height, int shape);

// The isosceles 45-degree trapezoid (or triangle) through two clicks dx, dy apart.
void TrapezoidDefaults(int dx, int dy, int& top, int& bottom, int& height);
