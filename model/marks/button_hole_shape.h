// One button hole: its outline kind, angle and sizes, and the nine outline
// points computed for a position. A button-hole element keeps one record as
// the template of all its button holes and a computed copy per button hole;
// tools keep free-standing records for previews. Lengths are internal units,
// the angle degrees.
//
// Outline kinds and what the sizes mean (W is m_nWidth, L m_nLength):
//   0 slit with a bar across each end     A: slit start behind the position
//   1 round eye of radius W, tapering     A: inner circle radius
//   2 round eye with a rectangular tail   A: tail length, B: tail width, C: inner radius
//   3 as 1 with a cross bar before the tip A: inner radius, B: bar length, C: bar from tip
//   4 round eye, parallel slit of width C A: end bar length, B: inner radius
//   5 two round eyes joined by a slit     A: slit width, B: inner radius of both
//   6 one straight line                   W: start behind the position
//   7 rectangle L by W with centre line   A: start behind the position
//   8 two concentric circles              L: outer radius, W: inner radius
#pragma once

#include <array>
#include <vector>

#include "model/draw_forward.h"
#include "platform/types.h"

class CGPButtonHoleShape {
public:
    static constexpr int kPointCount = 9;
    static constexpr int kKindCount = 9;

    CGPButtonHoleShape() = default;
    CGPButtonHoleShape(int kind, double angle, int length, int width, int a, int b, int c);

    void Init(int kind, double angle, int length, int width, int a, int b, int c);
    void GetValues(int& kind, double& angle, int& length, int& width, int& a, int& b, int& c) const;

    // The outline points for a button hole at the position.
    void CalcPoints(CPoint position);
    CRect GetBoundRect() const;
    // Nonzero when pt lies within tol of a circle or line of the outline.
    int HitTest(CPoint pt, double tol, double& dist) const;

    // The 32-byte record of the design document; points are not stored.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
    // The nine points, as they are or mirrored about a x + b y + c = 0.
    int WritePoints(CArchive& ar) const;
    int WritePointsMirrored(CArchive& ar, double a, double b, double c) const;

    // The circles of the outline: eyes, inner circles, or the two of kind 8.
    struct Circle {
        CPoint centre;
        int radius = 0;
    };
    int GetCircles(std::array<Circle, 4>& out) const;

    int m_nKind = 0;
    double m_dAngle = 0.0;
    int m_nLength = 1000;
    int m_nWidth = 600;
    int m_nSizeA = 0;
    int m_nSizeB = 0;
    int m_nSizeC = 0;
    CPoint m_ptPos;
    std::array<CPoint, kPointCount> m_aPoints{};
    int m_bStale = 1;

    friend bool operator==(const CGPButtonHoleShape&, const CGPButtonHoleShape&) = default;
};

// The polylines of a computed button hole as drawn, unturned (round parts
// first), for pictures of a shape.
std::vector<CPointList> ButtonHoleShapeLines(const CGPButtonHoleShape& shape);
