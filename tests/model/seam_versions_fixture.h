// Pieces for the tests of the seam builders of versions 101 to 103: a
// canonical corner Q = (0, 0) with the incoming edge along the x axis from
// the left, the piece on the left of the travel (counter-clockwise outline),
// and helpers that read the corner line the builder stored for a point.
#pragma once

#include <cmath>
#include <vector>

#include "curve_fixture.h"

// Outgoing direction of the canonical corner in degrees from the x axis:
// 90 a right angle, 120 an acute corner (60 degrees inside), 60 an obtuse
// one (120 degrees inside), -90 a reflex corner (270 degrees inside).
inline std::vector<CPoint> CanonicalCorner(int turn) {
    const double a = turn * 3.14159265358979 / 180;
    const CPoint r(static_cast<int>(std::lround(10000 * std::cos(a))), static_cast<int>(std::lround(10000 * std::sin(a))));
    if (turn == 90) return {{-10000, 0}, {0, 0}, r, {-10000, 10000}};
    if (turn == -90) return {{-10000, 0}, {0, 0}, r, {10000, -10000}, {10000, 10000}, {-10000, 10000}};
    if (turn > 90) return {{-10000, 0}, {0, 0}, r, {-14000, 9000}};
    return {{-10000, 0}, {0, 0}, r, {-10000, 10000}};
}

struct VersionedPiece : CurveFixture {
    explicit VersionedPiece(int sizes = 1) : CurveFixture(sizes) {}
    CGPOutline* curve = nullptr;

    // Every control point gets a record of the version with width w; the
    // corner at index 1 gets the widths, type and parameters given.
    CGPSeamRec* Build(const std::vector<CPoint>& points, int version, int type, int wIn, int wOut, int extend = 0,
                      int length1 = 0, int length2 = 0) {
        curve = AddCorners(points);
        const int n = curve->GetCtrlPointCount();
        for (int i = 0; i < n; ++i) SetSeam(curve, i, 1000, 1000, 1, 0, version);
        curve->GetCtrlPointByIndex(0)->m_pSeamRec->m_nWidthOut = wIn;
        curve->GetCtrlPointByIndex(2)->m_pSeamRec->m_nWidthIn = wOut;
        CGPSeamRec* q = SetSeam(curve, 1, wIn, wOut, type, extend, version);
        q->m_nLength1 = length1;
        q->m_nLength2 = length2;
        return q;
    }

    // The stored corner line of the point, without the point itself.
    CPointList CornerLineAt(CPoint q, int size = 0) const {
        Seam(curve, size);
        for (const CCurveLineRec& r : curve->GetCornerLines(size))
            if (r.points.size() >= 2 && r.points.front() == q) return CPointList(r.points.begin() + 1, r.points.end());
        return {};
    }
};
