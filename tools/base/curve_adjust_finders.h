// Picking of what only exists on pattern pieces, for the curve-adjust and
// line-grading tools: line-grading records, a piece's grading reference
// point, and the grade and other points of outlines and internal lines, by
// a click or a rubber band, with the grab tolerance (grab radius times the
// view scale). Selected pieces and the base size come first. With Ctrl held
// (MK_CONTROL in the flags) nothing is reported. Two questions about a
// piece's symmetry axis serve the symmetric-adjust code.
#pragma once

#include <vector>

#include "platform/types.h"

class CGDCtrlPoint;
class CGDPPrimitive;
class CGLineGrade;
class CGPattern;
class CGPCtrlPoint;
class CGStyle;

class CCurveAdjustFinder {
public:
    explicit CCurveAdjustFinder(CGStyle* style) : m_pStyle(style) {}
    // The pieces the user has selected (searched first).
    void SetSelectedPieces(std::vector<CGPattern*> pieces) { m_selected = std::move(pieces); }

    // Line-grading records whose cut line passes within the tolerance of the
    // view point: the first, and with allCoincident every record lying on
    // it (within 0.1 mm both ways). Without a piece, every visited piece
    // while pieces and grading lines are shown.
    bool FindLineGradesAtPoint(unsigned flags, int x, int y, std::vector<CGLineGrade*>& out, bool allCoincident,
                               CGPattern* piece) const;
    // Records with a point inside the view rectangle or crossing its border;
    // a rectangle of no extent is a click.
    bool FindLineGradesInRect(unsigned flags, int x1, int y1, int x2, int y2, std::vector<CGLineGrade*>& out,
                              CGPattern* piece) const;
    // The grading reference point of the first piece within the tolerance.
    bool FindGradeReferenceAt(unsigned flags, int x, int y, CGDPPrimitive*& reference, CGPattern* piece) const;

    // A pickable outline point, else a point of an internal line, at the
    // click: selected pieces in the base size, the others in the base size,
    // then the same in every other size.
    bool FindOutlinePointAt(unsigned flags, int x, int y, int& size, CGPCtrlPoint*& pieceCtrl,
                            CGDCtrlPoint*& designCtrl) const;
    // The same test for one piece and size at a point in piece coordinates.
    bool HitOutlinePoint(CGPattern* piece, int size, CPoint p, CGPCtrlPoint*& pieceCtrl,
                         CGDCtrlPoint*& designCtrl) const;
    // Pickable outline points inside the view rectangle, in the base size or
    // else the first size that has any.
    bool FindOutlinePointsInRect(unsigned flags, int x1, int y1, int x2, int y2, std::vector<CGPCtrlPoint*>& out,
                                 int& size) const;
    // Appends the pickable outline points of the piece whose view position
    // lies in the band; true when it appended any.
    bool CollectOutlinePointsInBand(CGPattern* piece, int size, CRect band, std::vector<CGPCtrlPoint*>& out) const;

    // Both ends of the piece's symmetry axis are points of the list.
    static bool ContainsSymmetryAxis(const CGPattern* piece, const std::vector<CGPCtrlPoint*>& points);
    // The polyline passes an end of the axis (not merely ending at the first
    // or starting at the second).
    bool TouchesSymmetryAxis(const CGPattern* piece, int size, const CPointList& polyline) const;
    // The control point of the structure curve under the view point nearest
    // to the spot, when its point is shown.
    bool FindStyleCurvePointNearLine(int x, int y, CGDCtrlPoint*& point) const;

    double Tolerance() const;

private:
    std::vector<CGPattern*> Candidates(CGPattern* piece) const;
    bool PiecesGuard(unsigned flags, const CGPattern* piece) const;
    bool IsSizeShown(int size) const;

    CGStyle* m_pStyle;
    std::vector<CGPattern*> m_selected;
};
