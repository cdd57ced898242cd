// Finders that tools of other families call besides the cursor snapping: a
// rubber-band selection of grade points for the grading tools, nearest-point
// searches that skip the element being edited (adjust tools), and the search
// for the end marks of assistant lines (notch, marking and eraser tools).
// Cursor positions are client pixels; tolerances are model units (callers
// pass the grab radius times the view scale). Pieces are visited only when
// they lie in the work area and are not linked twins, and of two candidates
// the strictly nearer wins. A finder that finds nothing returns false and
// leaves its out values as they were.
#pragma once

#include <vector>

#include "model/marks/shape_point_records.h"
#include "platform/types.h"

class CGDCtrlPoint;
class CGDCurve;
class CGDPoint;
class CGDPPrimitive;
class CGPattern;
class CGPCtrlPoint;
class CGPPrimitive;
class CGStyle;

// One point a band selection took: the design point, the piece element it
// belongs to, and the outline control point (outlines) or the structure
// control point and its curve (points of curves that marks refer to).
struct CGradeBandPoint {
    CGDPoint* point = nullptr;
    CGPPrimitive* element = nullptr;
    CGPCtrlPoint* pieceCtrl = nullptr;
    CGDCtrlPoint* designCtrl = nullptr;
    CGDCurve* curve = nullptr;
    int size = -1;
};

// Which points a band takes.
enum : int { kGradeAndOtherPoints = -1, kOtherPointsOnly = 0, kGradePointsOnly = 1 };

class CGradePointFinder {
public:
    explicit CGradePointFinder(CGStyle* style) : m_pStyle(style) {}

    // The points of the piece's elements in the size whose client position
    // lies in the band from start to corner (a band of no extent takes
    // nothing); typeMask limits the element types (-1 all).
    bool CollectGradePointsInRect(int size, CGPattern* pattern, int mode, CPoint bandStart, CPoint bandCorner,
                                  int typeMask, std::vector<CGradeBandPoint>& out) const;
    // The same over every visited piece; sizeFilter -1 takes every shown
    // size, patternFilter null every piece.
    bool SelectGradePointsInRect(int mode, CPoint bandStart, CPoint bandCorner, int sizeFilter,
                                 const CGPattern* patternFilter, int typeMask, std::vector<CGradeBandPoint>& out) const;

    // The nearest structure point in the base size, skipping one element
    // and one point.
    bool FindNearestDesignPointExcept(CPoint view, double tolerance, const CGDPPrimitive* skipElement,
                                      const CGDPPrimitive* skipPoint, CGDPPrimitive*& point, double& distance) const;
    bool FindNearestPointInPattern(CGPattern* pattern, int size, CPoint view, double tolerance,
                                   const CGPPrimitive* skipElement, const CGDPPrimitive* skipPoint,
                                   CGPPrimitive*& element, CGDPPrimitive*& point, double& distance) const;
    bool FindNearestPointInPatterns(CPoint view, double tolerance, const CGPPrimitive* skipElement,
                                    const CGDPPrimitive* skipPoint, CGPPrimitive*& element, CGDPPrimitive*& point,
                                    double& distance) const;

    // An assistant line's end mark near the cursor: the line, 1 for its
    // start mark or 0 for its end mark, the mark's shape.
    bool FindAssistLineEndInSize(CGPattern* pattern, int size, CPoint view, double tolerance, CGPPrimitive*& line,
                                 int& atStart, CGPShapePoints& shape, double& distance) const;
    // The base size first; other shown sizes only when it has none.
    bool FindAssistLineEndInPattern(CGPattern* pattern, CPoint view, double tolerance, CGPPrimitive*& line,
                                    int& atStart, CGPShapePoints& shape, int& size, double& distance) const;
    bool FindAssistLineEnd(CPoint view, double tolerance, CGPPrimitive*& line, int& atStart, CGPShapePoints& shape,
                           int& size, double& distance) const;

private:
    std::vector<CGPattern*> VisitedPatterns() const;
    bool IsSizeShown(int size) const;

    CGStyle* m_pStyle;
};
