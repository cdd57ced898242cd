// Moving single points and point lists: rotation by (sin, cos), offsets,
// scaling, interpolation, stretching along a direction and rigid motions.
// Output lists may be the input list unless said otherwise.
#pragma once

#include "platform/types.h"

// (x, y) turned about (cx, cy); offsets rounded and added to the centre.
void RotatePointXY(int x, int y, int cx, int cy, double sinA, double cosA, int& outX, int& outY);
// c plus the rounded offset v, saturated at the ends of the int range: how a
// turned coordinate is made from its centre and its turned offset.
int AddRoundedOffset(int c, double v);
void RotatePointD(double x, double y, double cx, double cy, double sinA, double cosA,
                  double& outX, double& outY);
// RotatePointXY in place.
void RotatePoint(CPoint& p, int cx, int cy, double sinA, double cosA);
void RotatePointList(const CPointList& in, int cx, int cy, double sinA, double cosA, CPointList& out);
void OffsetPointList(const CPointList& in, int dx, int dy, CPointList& out);

// (x*f, y*f) rounded.
CPoint ScalePoint(int x, int y, double f);
// b + t*(a - b), rounded: t = 0 gives b, t = 1 gives a.
CPoint LerpPoint(CPoint a, CPoint b, double t);
// (p + (dx, dy)) * f, rounded.
CPoint ScaleVector(CPoint p, int dx, int dy, double f);
// p with its component along p1->p2 (measured from p1) multiplied by f.
CPoint StretchPointAlongLine(CPoint p, CPoint p1, CPoint p2, double f);
// p moved by the rigid motion carrying a onto c and direction a->b onto c->d.
CPoint MovePointBySegments(CPoint p, CPoint a, CPoint c, CPoint b, CPoint d);
// Every point moved as MovePointBySegments; out must differ from in.
void MovePointListBySegments(const CPointList& in, CPoint a, CPoint c, CPoint b, CPoint d,
                             CPointList& out);
// Vector of the given length from p1 toward p2, rounded; (0, 0) when p1 == p2.
CPoint VectorOfLength(CPoint p1, double length, CPoint p2);
