// Small value records of fixed point sets that several piece elements keep
// per size: the four corners of a text frame (and the same four-point shape
// elsewhere), and the six characteristic points of one notch mark.
#pragma once

#include "platform/types.h"

// Four points; their meaning and order are the keeper's.
struct CGPQuad {
    CPoint m_pt1, m_pt2, m_pt3, m_pt4;

    CGPQuad() = default;
    CGPQuad(CPoint p1, CPoint p2, CPoint p3, CPoint p4) : m_pt1(p1), m_pt2(p2), m_pt3(p3), m_pt4(p4) {}
    friend bool operator==(const CGPQuad&, const CGPQuad&) = default;
};

// Notch shape kinds.
enum : int { kNotchT = 1, kNotchV = 2, kNotchU = 3, kNotchI = 4, kNotchBox = 5 };

// One notch mark. The axis runs from the base (on the line the notch sits
// on) to the tip; the inner corners lie half the notch width to either side
// of the tip, the outer corners are the inner ones moved back onto the line.
struct CGPShapePoints {
    CPoint m_ptBase;
    CPoint m_ptTip;
    CPoint m_ptOuterB;
    CPoint m_ptOuterA;
    CPoint m_ptInnerA;
    CPoint m_ptInnerB;

    CGPShapePoints() = default;
    CGPShapePoints(CPoint base, CPoint tip, CPoint outerB, CPoint outerA, CPoint innerA, CPoint innerB)
        : m_ptBase(base), m_ptTip(tip), m_ptOuterB(outerB), m_ptOuterA(outerA), m_ptInnerA(innerA),
          m_ptInnerB(innerB) {}
    friend bool operator==(const CGPShapePoints&, const CGPShapePoints&) = default;

    // The six points in record order.
    CPointList Points() const { return {m_ptBase, m_ptTip, m_ptOuterB, m_ptOuterA, m_ptInnerA, m_ptInnerB}; }
    // Rebuilds the record from six points in record order (the list must hold six).
    static CGPShapePoints FromPoints(const CPointList& p) { return {p[0], p[1], p[2], p[3], p[4], p[5]}; }

    CRect GetBoundRect() const;
    // The outline a tool picks for a mark of the kind: polyline a and, for
    // the T, the cross bar b; both empty for a kind outside 1 to 5.
    void GetHitPolylines(int kind, CPointList& a, CPointList& b) const;
    // Whether p lies within tol of the outline of a mark of the kind; the
    // nearest outline point and its distance (the cross bar of a T wins
    // when it is nearer than the stem).
    bool HitTest(int kind, CPoint p, double tol, CPoint& nearest, double& distance) const;
};
