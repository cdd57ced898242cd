// Lines normal or tangent to a polyline at a point of it (the bisector of the
// directions d further along and d back), and the order of two points along
// a polyline. Lines are (a, b, c) of a*x + b*y + c = 0.
#pragma once

#include "platform/types.h"

// Line through p across the open polyline; false when p is not on it.
bool GetNormalLineOnPolyline(int upm, const CPointList& polyline, CPoint p, double d,
                             double& a, double& b, double& c);
// Line through p along the open polyline.
bool GetTangentLineOnPolyline(int upm, const CPointList& polyline, CPoint p, double d,
                              double& a, double& b, double& c);
// The same on a closed outline.
bool GetNormalLineOnClosedPolyline(int upm, const CPointList& outline, CPoint p, double d,
                                   double& a, double& b, double& c);
bool GetTangentLineOnClosedPolyline(int upm, const CPointList& outline, CPoint p, double d,
                                    double& a, double& b, double& c);
// The point `length` from p along the bisector of the closed outline's
// angle at p, between the first vertices at least `gap` of outline before
// and after p, turned from the forward side toward the backward one: inside
// a counterclockwise outline, the side a notch of angle 0 points to. False
// when p lies farther than tol from the outline or the angle is degenerate.
bool BisectorPointOnClosedPolyline(const CPointList& outline, CPoint p, double tol, double gap, int length,
                                   CPoint& out);
// Locates p1 then p2 (inserting them into polyline when they fall on a
// segment) and tells whether p1 comes first.
bool IsPointBeforeOnPolyline(int upm, CPointList& polyline, CPoint p1, CPoint p2);
