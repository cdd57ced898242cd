// Circles, quadratic roots and direction angles. Angles are radians in
// [0, 2*pi), 0 along +x, growing toward +y.
#pragma once

#include "platform/types.h"

// pi and 2*pi as the angle functions use them (callers compare against these).
constexpr double kAnglePi = 3.14159265359;
constexpr double kAngleTwoPi = 6.28318530718;

// a*t^2 + b*t + c = 0: 0 no equation, 1 one root (t1 = t2), 2 two roots,
// 3 all coefficients negligible or no real root.
int SolveQuadratic(double a, double b, double c, double& t1, double& t2);

// Line a, b, c against circle (cx, cy, r): number of crossings 0, 1 or 2.
int IntersectLineCircleD(double a, double b, double c, int cx, int cy, int r,
                         int& x1, int& y1, int& x2, int& y2);
// Line through p1, p2 against a circle; 0 when p1 == p2 or r <= 0.
int IntersectLineThroughCircleXY(CPoint p1, CPoint p2, CPoint centre, int r,
                                 int& x1, int& y1, int& x2, int& y2);
int IntersectLineCircle(CPoint p1, CPoint p2, CPoint centre, int r, CPoint& out1, CPoint& out2);
// Crossings that lie within the segment's box (edges included).
int IntersectSegmentCircleXY(CPoint p1, CPoint p2, CPoint centre, int r,
                             int& x1, int& y1, int& x2, int& y2);
int IntersectSegmentCirclePt(CPoint p1, CPoint p2, CPoint centre, int r, CPoint& out1, CPoint& out2);
// Two circles: 0, 1 or 2 crossings; concentric circles give 0.
int IntersectCirclesD(CPoint c1, int r1, CPoint c2, int r2, int& x1, int& y1, int& x2, int& y2);
// Points written only when the count is not 0.
int IntersectCircles(CPoint c1, int r1, CPoint c2, int r2, CPoint& out1, CPoint& out2);
int IntersectCirclesPt(CPoint c1, int r1, CPoint c2, int r2, CPoint& out1, CPoint& out2);
// Circle through three points: 1 found (radius negative when, turning from P1 by
// growing angle, P2 comes after P3), 0 for equal or collinear points.
int CircleFrom3Points(CPoint p1, CPoint p2, CPoint p3, int& cx, int& cy, int& radius);

// Direction angle of p1->p2 in [0, 2*pi); 0 for equal points.
double CalcAngle(CPoint p1, CPoint p2);
double GetAngle(CPoint p1, CPoint p2);
// Angle of p3->p4 minus angle of p1->p2, in [0, 2*pi).
double AngleBetweenLines(CPoint p1, CPoint p2, CPoint p3, CPoint p4);
// Turning from centre->p1 by growing angle, centre->p2 is reached no earlier than centre->p3.
bool IsAngleWithinSweep(CPoint p1, CPoint p2, CPoint p3, CPoint centre);
