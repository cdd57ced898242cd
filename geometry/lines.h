// Lines as coefficients (a, b, c) of a*x + b*y + c = 0: the line through two
// points, distances from it, feet of perpendiculars, mirror images, and the
// crossings of lines and segments. Callers depend on the result codes below.
#pragma once

#include "geometry/double_point.h"
#include "platform/types.h"

// ---- Coefficients and distances -------------------------------------------

// a = y2 - y1, b = x1 - x2, c = -a*x1 - b*y1; all zero for equal points.
void CalcLineCoef(CPoint p1, CPoint p2, double& a, double& b, double& c);
// CalcLineCoef for double points.
void CalcLineCoefD(double x1, double y1, double x2, double y2, double& a, double& b, double& c);
// Second name of CalcLineCoef used by the tools.
void GetLineCoef(CPoint p1, CPoint p2, double& a, double& b, double& c);
// |a*x + b*y + c| / |(a, b)|; 0 for a null normal.
double DistancePointLine(CPoint p, double a, double b, double c);
// Distance of p from the line through a and b; 0 when a == b.
double DistancePointLineThrough(CPoint p, CPoint a, CPoint b);

// ---- Feet of perpendiculars ----------------------------------------------

// Foot of the perpendicular from (x, y), rounded; (x, y) itself for a null line.
void FootOnLine(int x, int y, double a, double b, double c, int& outX, int& outY);
// FootOnLine in doubles, unrounded.
void FootOnLineD(double x, double y, double a, double b, double c, double& outX, double& outY);
// FootOnLine as a point.
void FootOnLinePt(int x, int y, double a, double b, double c, CPoint& out);
// Foot on the line through p1 and p2; (x, y) itself when p1 == p2.
void FootOnLineThrough(int x, int y, CPoint p1, CPoint p2, CPoint& out);

// ---- Mirror images --------------------------------------------------------

// 2 * foot - point, in whole units.
void MirrorPointXY(int x, int y, double a, double b, double c, int& outX, int& outY);
CPoint MirrorPoint(int x, int y, double a, double b, double c);
// Mirror about the line through p1 and p2; nothing written when p1 == p2.
void MirrorPointAboutLineXY(int x, int y, CPoint p1, CPoint p2, int& outX, int& outY);
// Mirror about the line through p1 and p2; the point itself when p1 == p2.
CPoint MirrorPointAboutLine(int x, int y, CPoint p1, CPoint p2);
// Mirror in doubles, unrounded.
void MirrorPointD(double x, double y, double a, double b, double c, double& outX, double& outY);
void MirrorDPoint(const CRectRec& p, double a, double b, double c, CRectRec& out);
// Every point mirrored; out may be the input list.
void MirrorPointList(const CPointList& in, double a, double b, double c, CPointList& out);
void MirrorPointListAboutLine(const CPointList& in, CPoint p1, CPoint p2, CPointList& out);
void MirrorDPointList(const CRectRecList& in, double a, double b, double c, CRectRecList& out);

// ---- Line crossings -------------------------------------------------------

// 1 one crossing (written), 0 parallel, 2 the same line.
int IntersectLinesD(double a1, double b1, double c1, double a2, double b2, double c2,
                    double& x, double& y);
// IntersectLinesD rounded; the point is written only for 1.
int IntersectLines(double a1, double b1, double c1, double a2, double b2, double c2,
                   int& x, int& y);
// Lines through p1, p2 and p3, p4.
int IntersectLinesByPointsXY(CPoint p1, CPoint p2, CPoint p3, CPoint p4, int& x, int& y);
int IntersectLinesByPoints(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out);
// Crossing of the rays p1->p2 and p3->p4: 1 ahead on both, 0 otherwise (out still
// holds the line crossing), 2 coincident lines (out untouched).
int IntersectLinesByPointsCheck(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out);

// ---- Segment crossings ----------------------------------------------------

// Segment crossing codes, relied on by many callers.
enum SegmentCrossing {
    kSegNone = 0,          // no common point
    kSegCross = 1,         // one crossing inside both (1-unit widened) boxes
    kSegCrossOutside = 2,  // the lines cross outside a segment
    kSegOverlap = 3,       // collinear overlap along a stretch, no single point
    kSegTouchEnds = 4,     // collinear, touching end to end
    kSegShareEnd = 5,      // collinear overlap sharing an end, or the same segment
};

// Codes 0-5 above; x, y written for 1, 2, 4 and 5.
int IntersectSegmentsRaw(CPoint p1, CPoint p2, CPoint p3, CPoint p4, int& x, int& y);
int IntersectSegments(CPoint p1, CPoint p2, CPoint p3, CPoint p4, CPoint& out);

// Line against segment: 0 parallel, 1 crossing within the widened box,
// 2 crossing outside, 3 the segment lies on the line; point written for 1, 2.
int IntersectLineSegmentXY(double a, double b, double c, CPoint p1, CPoint p2, int& x, int& y);
int IntersectLineSegment(double a, double b, double c, CPoint p1, CPoint p2, CPoint& out);
// The same with the line through l1 and l2.
int IntersectLineThroughSegmentXY(CPoint l1, CPoint l2, CPoint p1, CPoint p2, int& x, int& y);
int IntersectLineSegmentPt(CPoint l1, CPoint l2, CPoint p1, CPoint p2, CPoint& out);
