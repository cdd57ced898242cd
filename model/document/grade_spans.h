// Regrading the runs of structure points between two grade points (grade
// spans) after grade points moved: every size other than the base size is
// recomputed from the base-size shape of the span and where its two end
// points lie in that size. The base size is never changed.
#pragma once

#include <vector>

#include "platform/types.h"

class CGDCtrlPoint;
class CGDCurve;
class CGDPoint;
class CGDPPrimitive;
class CGPattern;
class CGPCtrlPoint;
class CGPCurve;
class CGPPrimitive;

// Span-rule bits of the first and the last control point of a span.
enum : int {
    kSpanEqualHeightLast = 1,
    kSpanEqualHeightFirst = 2,
    kSpanFixedShapeLast = 4,
    kSpanFixedShapeFirst = 8,
};

// How the chord first -> last moves from the base size to a size.
struct CSpanTransform {
    CPoint offset;        // first(size) - first(base)
    double angle = 0;     // radians, turn of the chord
    double scale = 1.0;   // length ratio of the chords; 0 when the size's chord is a point
};
CSpanTransform GetSpanTransform(int baseSize, int size, const CGDPoint* first, const CGDPoint* last);

using CGradeSpan = std::vector<CGDPoint*>;
using CGradeSpanList = std::vector<std::vector<CGDCtrlPoint*>>;

// The rule the end points' bits choose: equal height, fixed shape, else similarity.
void RegradeSpan(int size, const CGradeSpan& points, int firstBits, int lastBits);
void RegradeSpanSimilar(int size, const CGradeSpan& points);
void RegradeSpanEqualHeight(int size, const CGradeSpan& points);
void RegradeSpanFixedShape(int size, const CGradeSpan& points);
// Adds the offset to the size's position of each distinct point once.
void TranslateSpan(const CGradeSpan& points, int size, CPoint offset);

// The grade spans of a structure curve, in curve order; a closed curve's
// loop starts and ends on its first grade point. 0 when there is none.
int SplitDesignCurveAtGradePoints(const CGDCurve* curve, CGradeSpanList& out);
// The design points of a span's control points.
CGradeSpan SpanDesignPoints(const std::vector<CGDCtrlPoint*>& span);

// The grade spans of a piece curve, which is always walked as a closed loop
// from its first grade point back to it. 0 when there is none.
using CPieceGradeSpanList = std::vector<std::vector<CGPCtrlPoint*>>;
int SplitCurveAtGradePoints(const CGPCurve* curve, CPieceGradeSpanList& out);

// One selected grade point a regeneration is restricted to; the design
// element is rewritten from the control point the record carries.
struct CGradeSelectedPoint {
    CGDPPrimitive* designElement = nullptr;
    CGPPrimitive* pieceElement = nullptr;
    CGPCtrlPoint* patternCtrlPoint = nullptr;
    CGDCtrlPoint* designCtrlPoint = nullptr;
    CGDCurve* designCurve = nullptr;
    int sizeIndex = -1;
};
// An empty selection restricts nothing.
using CGradeSelection = std::vector<CGradeSelectedPoint>;

// A new structure point of the pattern with the point's positions.
CGDPoint* CopyDesignPoint(CGPattern* pattern, const CGDPoint* point);

// Regrades the spans of a structure curve of a piece in the size (-1: all
// sizes) after giving it private copies of interior points other lines use.
void UpdateDesignElement(int size, CGDCurve* curve, CGradeSelection& selection);
// Regrades the spans of a piece curve in the size (-1: all) and recomputes it.
void UpdateCurveElement(int size, CGPCurve* curve, CGradeSelection& selection);
// Private copies of the interior span points that other lines share.
void DetachSharedCurvePoints(CGPCurve* curve, const std::vector<CGDPoint*>& points);
void DetachAssistantLinePoints(CGPCurve* curve, const std::vector<CGDPoint*>& points);
