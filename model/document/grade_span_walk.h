// Walking a piece curve from grade point to grade point, and regenerating a
// piece's elements along their grade spans: what the grading tools, the
// importers and the frame's grading commands call after grade points moved.
#pragma once

#include <vector>

#include "model/document/grade_spans.h"

class CGDCurve;
class CGDPoint;
class CGPattern;
class CGPCtrlPoint;
class CGPCurve;
class CGPPrimitive;

// The nearest grade point before / after the control point on its curve,
// walking round; null when the walk comes back to the point.
CGPCtrlPoint* FindPrevGradeCtrlPoint(const CGPCtrlPoint* point);
CGPCtrlPoint* FindNextGradeCtrlPoint(const CGPCtrlPoint* point);

// The grade span that ends (starts) at the control point, as the points of
// its control points in curve order; returns the grade point at its other
// end, or null with an empty list when there is none.
CGPCtrlPoint* GetPrevGradeSpan(const CGPCurve* curve, const CGPCtrlPoint* point, CGradeSpan& out);
CGPCtrlPoint* GetNextGradeSpan(const CGPCurve* curve, const CGPCtrlPoint* point, CGradeSpan& out);

// The distinct points of the control points from `from` forwards to `to`
// (both included) of one curve; empty for different curves.
void CollectSpanPoints(const CGPCtrlPoint* from, const CGPCtrlPoint* to, CGradeSpan& out);

// Regrades, in all sizes, the grade spans on both sides of every listed
// point that is a grade point of the curve, each span once.
void RegradeSpansAtPoints(CGPCurve* curve, const std::vector<CGDPoint*>& points);

// The structure curves an element hangs on: the line an assistant line
// shows, a hole row's anchor curve, the curves among a dart's or a pleat's
// references.
std::vector<CGDCurve*> ElementStructureCurves(CGPPrimitive* element);

// Regenerates one element of a piece in the size (-1: all sizes).
void UpdateElement(int size, CGPPrimitive* element, CGradeSelection& selection);
// Every element of the piece in element order, unrestricted.
void UpdatePatternElements(int size, CGPattern* pattern);
// What one selected grade point belongs to, in all sizes.
void UpdateSelectedElement(const CGradeSelectedPoint& record);

// Where the point's base-size position lies on the curve within the
// tolerance (its foot); false when it lies farther.
bool FindBorderFoot(CGPCurve* curve, const CGDPoint* point, double tolerance, CPoint& foot);
// Places the point in every other size at the relative length its foot has
// on the curve's span in the base size; the base keeps the drafted point.
void GradePointAtBorderFoot(CGPCurve* curve, CGDPoint* point, CPoint foot);

// The assistant lines whose ends follow the curve (attached in mode 2) and
// sit on a curve span through a selected point: their ends are placed in
// every other size at the same relative length of the span.
void FollowBorderAssistantLines(int size, CGPCurve* curve, const CGradeSelection& selection);
