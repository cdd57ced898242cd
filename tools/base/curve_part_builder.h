// Turning dense point lists into structure-curve control points. Tools that
// compute a polyline (parallels, arcs, corners) or take a stretch of an
// existing curve (the part between two picked spots) build their new curve
// here: the control points get kinds that reproduce the shape with few
// points, each is linked to a design point (an existing one at the same
// place is reused), and a stretch becomes a new curve with the source's
// attributes in the source's owner. Nothing here records an undo step:
// callers open one first.
//
// Modes are the segment kinds of CGDCurve::GetNextSegment: 1, 2, 4 smooth
// (open or closed), 8 and 16 polyline, 32 arc through three points, 64
// circle through three points. A list of two points or fewer is always
// built as a straight line (mode 8).
#pragma once

#include <vector>

#include "model/structure/design_curve.h"
#include "platform/types.h"

class CGPattern;
class CGStyle;

class CCurvePartBuilder {
public:
    explicit CCurvePartBuilder(CGStyle* style) : m_pStyle(style) {}

    // The first design point of the owner (the pattern, or the style
    // without one) at exactly that position in the size; otherwise a new
    // one there in every size, added to the owner. Null without an owner.
    CGDPoint* FindOrCreateDesignPoint(int size, CGPattern* pattern, CPoint point) const;
    // One new control point per point, kinds by the mode; on a pattern the
    // first and last become grade points.
    void MakeCtrlPoints(int size, CGPattern* pattern, const CPointList& points, int mode,
                        CtrlPointOwnedList& out) const;
    // The positions of the control points' design points in the size.
    static void GetPointPositions(int size, const CtrlPointList& points, CPointList& out);
    // The polyline's first point, the inner points that are in the set, its
    // last point. Consecutive duplicates are removed from polyline first.
    static void ReducePolyline(CPointList& polyline, const CPointList& set, CPointList& out);
    // The index of the list nearest to the points (directed distance), the
    // first of equals; -1 when either is empty.
    static int FindNearestList(const CPointList& points, const std::vector<CPointList>& lists);
    // Copies in order (forward) or reversed with the tangent points swapped;
    // the copies carry no grade label.
    static void CopyCtrlPoints(const CtrlPointList& points, CtrlPointOwnedList& out, bool forward);
    // Control points for a stretch lying on one segment of a curve.
    void MakeSegmentPartCtrlPoints(int size, CGPattern* pattern, const CPointList& segment,
                                   const CtrlPointList& segmentPoints, int kind, const CPointList& stretch,
                                   CtrlPointOwnedList& out) const;
    // Control points for a stretch lying on the whole curve (any segments).
    void BuildCurvePartCtrlPoints(int size, CGDCurve* curve, const CPointList& stretch,
                                  CtrlPointOwnedList& out) const;
    // Of two neighbours on one design point one is removed (the corner
    // survives a curve point; see the source for the order).
    static void MergeDuplicateCtrlPoints(CtrlPointOwnedList& points);
    // A new curve following the stretch, added to the source curve's owner
    // (on a pattern with an internal line over it); null for a stretch of
    // fewer than two points or fewer than two control points.
    CGDCurve* MakeCurvePart(int size, CGDCurve* curve, const CPointList& stretch) const;

    // The design point of the first control point of the list at exactly the
    // point in the size, else FindOrCreateDesignPoint.
    CGDPoint* FindOrCreateCurvePoint(int size, CGPattern* pattern, CPoint point, const CtrlPointList& points) const;
    // As MakeCtrlPoints, reusing the list's design points; the open-end rule
    // applies to modes 1 and 2 only.
    void MakeCurveCtrlPoints(int size, CGPattern* pattern, const CPointList& points, int mode,
                             const CtrlPointList& existing, CtrlPointOwnedList& out) const;
    // A new curve in the curve's owner along the polyline, with the curve's
    // attributes; null for a polyline of fewer than two points.
    CGDCurve* CopyCurveAlongPolyline(int size, CGDCurve* curve, const CPointList& polyline, int mode) const;
    // Moves each control point's design point in the size to where its point
    // of the source maps on the target by relative length, or onto a
    // candidate design point within 1.1 mm of that place.
    void MapCtrlPointsAlongPolyline(int size, const CtrlPointList& points, const CPointList& source,
                                    const CPointList& pointsOnSource, const CPointList& target,
                                    const std::vector<CGDPoint*>& candidates) const;

private:
    int UnitsPerMM() const;
    CGDCurve* AddCurveLike(CGDCurve* source, CtrlPointOwnedList points) const;

    CGStyle* m_pStyle;
};

// The segments of the curve in order: kind, control points and polyline
// in the size of each.
void CollectCurveSegments(int size, CGDCurve* curve, std::vector<int>& kinds, std::vector<CtrlPointList>& points,
                          std::vector<CPointList>& polylines);

// The kinds the mode gives a list of control points (the table of the
// builders): kinds of every point, then the open-list end rule.
void ApplyModeKinds(CtrlPointOwnedList& points, int mode, bool openList, bool endRuleForMode4);
