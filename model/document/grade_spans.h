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
