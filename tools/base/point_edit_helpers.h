// Small edits of design points and curves that the adjust, curve and
// grading tools share: the design points near a spot, moving a point with
// the grading rule of the base size, inserting a control point where the
// user clicked on a structure curve or a piece curve, and marking the
// outline points at the ends of darts and pleats. Each keeps the model
// consistent by itself (every size, control-point kinds, the owner told of
// the change). None records an undo step: callers open one first.
#pragma once

#include <vector>

#include "platform/types.h"

class CGDCtrlPoint;
class CGDCurve;
class CGDPoint;
class CGPattern;
class CGPCtrlPoint;
class CGPCurve;
class CGPPrimitive;
class CGStyle;

class CPointEditHelper {
public:
    explicit CPointEditHelper(CGStyle* style) : m_pStyle(style) {}

    // The design points of the pattern (of the style's structure drawing
    // without one) within distanceMM of (x, y) in the size, the limit
    // included, in list order.
    void FindPointsNearPoint(CGPattern* pattern, int size, int x, int y, double distanceMM,
                             std::vector<CGDPoint*>& out) const;
    // In the base size the point moves by the same step in every size, so
    // the grading stays; another size moves alone; size -1 puts every size
    // at the position. The owner is told.
    void MoveDesignPoint(CGDPoint* point, int size, int x, int y) const;
    void MoveDesignPoints(const std::vector<CGDPoint*>& points, int x, int y, int size) const;
    // Called between placing a new point on a piece curve and inserting its
    // control point; nothing to do today.
    void BeforeCurveEdit(int /*size*/, CGPCurve* /*curve*/) const {}
    // A new control point on the curve at the click (model point) when the
    // click lies within the grab radius of it; false and nothing changed
    // otherwise.
    bool InsertPointOnCurve(int size, CGDCurve* curve, int x, int y, CGDCtrlPoint*& inserted) const;
    bool InsertPointOnPatternCurve(int size, CGPCurve* curve, int x, int y, CGPCtrlPoint*& inserted) const;
    // The seam-line flag of an outline's paired curve (0 for anything else).
    static int GetCurveLink(const CGPPrimitive* element);
    // The outline control points at a dart's or pleat's opening ends become
    // segment ends (kind 16).
    static void MarkDartPleatEnds(CGPPrimitive* element);

    // The click tolerance: the grab radius in pixels at the view scale.
    double GrabTolerance() const;

private:
    void NotifyOwner(CGDPoint* point) const;

    CGStyle* m_pStyle;
};
