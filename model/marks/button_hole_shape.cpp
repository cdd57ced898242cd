#include "model/marks/button_hole_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/angle_constants.h"
#include "geometry/bounds.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "platform/archive.h"

namespace {


using Points = std::array<CPoint, CGPButtonHoleShape::kPointCount>;

int HalfRounded(int v) { return RoundToInt(v / 2.0); }

// A cosine or sine for acos and asin, kept inside [-1, 1] so that sizes the
// outline cannot have (an eye wider than the button hole) still give finite
// points; a zero denominator counts as the limiting case.
double Ratio(double num, double den) {
    if (den == 0.0) return 1.0;
    return std::clamp(num / den, -1.0, 1.0);
}

// The two points where an eye of radius w meets the sides leaving it at angle t.
void EyeSides(int w, double t, CPoint& up, CPoint& down) {
    up = {RoundToInt(w * std::cos(t)), -RoundToInt(w * std::sin(t))};
    down = {RoundToInt(w * std::cos(t)), RoundToInt(w * std::sin(t))};
}

void Slit(const CGPButtonHoleShape& s, Points& p) {
    const int a = s.m_nSizeA, w = s.m_nWidth, l = s.m_nLength;
    p[1] = {-a, 0};
    p[0] = {-a, -HalfRounded(w)};
    p[2] = {-a, HalfRounded(w)};
    p[3] = p[0] + CPoint(l, 0);
    p[4] = p[1] + CPoint(l, 0);
    p[5] = p[2] + CPoint(l, 0);
}

void TaperedEye(const CGPButtonHoleShape& s, Points& p) {
    const int w = s.m_nWidth, l = s.m_nLength;
    p[1] = {s.m_nSizeA, 0};
    p[2] = {l - w, 0};
    EyeSides(w, std::acos(Ratio(w, l - w)), p[3], p[4]);
}

void TailedEye(const CGPButtonHoleShape& s, Points& p) {
    const int w = s.m_nWidth, l = s.m_nLength, a = s.m_nSizeA, b = s.m_nSizeB;
    p[1] = {s.m_nSizeC, 0};
    p[2] = {l - w - a, 0};
    p[5] = {p[2].x, -HalfRounded(b)};
    p[6] = {p[2].x, p[5].y + b};
    p[7] = p[5] + CPoint(a, 0);
    p[8] = p[6] + CPoint(a, 0);
    const double c = l - w - a, half = b / 2.0, len = std::sqrt(half * half + c * c);
    EyeSides(w, std::acos(Ratio(c, len)) + std::acos(Ratio(w, len)), p[3], p[4]);
}

void BarredEye(const CGPButtonHoleShape& s, Points& p) {
    TaperedEye(s, p);
    p[6] = {p[2].x - s.m_nSizeC, 0};
    p[5] = {p[6].x, -HalfRounded(s.m_nSizeB)};
    p[7] = {p[5].x, p[5].y + s.m_nSizeB};
}

void SlitEye(const CGPButtonHoleShape& s, Points& p) {
    const int w = s.m_nWidth, a = s.m_nSizeA, c = s.m_nSizeC;
    p[1] = {s.m_nSizeB, 0};
    p[2] = {s.m_nLength - w, 0};
    p[5] = {p[2].x, -HalfRounded(a)};
    p[8] = {p[2].x, HalfRounded(a)};
    if (c < 2 * w) {
        p[6] = {p[2].x, -HalfRounded(c)};
        p[7] = {p[2].x, HalfRounded(c)};
        const double t = std::asin(Ratio(c / 2.0, w));
        p[3] = {RoundToInt(w * std::cos(t)), RoundToInt(-w * std::sin(t))};
        p[4] = {RoundToInt(w * std::cos(t)), RoundToInt(w * std::sin(t))};
    } else {
        p[6] = p[5];
        p[7] = p[8];
        p[3] = {0, -w};
        p[4] = {0, w};
    }
}

void TwoEyes(const CGPButtonHoleShape& s, Points& p) {
    const int w = s.m_nWidth, a = s.m_nSizeA, l = s.m_nLength;
    p[1] = {s.m_nSizeB, 0};
    p[2] = {l - 2 * w - s.m_nSizeB, 0};
    p[3] = {l - 2 * w, 0};
    if (a < 2 * w) {
        const double t = std::asin(Ratio(a / 2.0, w));
        const int cx = RoundToInt(w * std::cos(t)), sy = RoundToInt(w * std::sin(t));
        p[4] = {cx, sy};
        p[5] = {cx, -sy};
        p[6] = {p[3].x - cx, sy};
        p[7] = {p[3].x - cx, -sy};
    } else {
        p[4] = {0, w};
        p[5] = {0, -w};
        p[6] = {p[3].x, w};
        p[7] = {p[3].x, -w};
    }
}

void Line(const CGPButtonHoleShape& s, Points& p) {
    p[0] = {-s.m_nWidth, 0};
    p[1] = {s.m_nLength - s.m_nWidth, 0};
}

void Box(const CGPButtonHoleShape& s, Points& p) {
    const int h = HalfRounded(s.m_nWidth);
    p[0] = {-s.m_nSizeA, 0};
    p[2] = {-s.m_nSizeA, -h};
    p[4] = {-s.m_nSizeA, h};
    p[1] = p[0] + CPoint(s.m_nLength, 0);
    p[3] = p[1] + CPoint(0, -h);
    p[5] = p[1] + CPoint(0, h);
}

void Rings(const CGPButtonHoleShape& s, Points& p) {
    p[1] = {s.m_nWidth, 0};
    p[2] = {s.m_nLength, 0};
}

using LocalPoints = void (*)(const CGPButtonHoleShape&, Points&);
constexpr LocalPoints kLocalPoints[CGPButtonHoleShape::kKindCount] = {
    &Slit, &TaperedEye, &TailedEye, &BarredEye, &SlitEye, &TwoEyes, &Line, &Box, &Rings,
};

// The polylines the hit test walks, as point numbers.
const std::vector<std::vector<int>> kHitLines[CGPButtonHoleShape::kKindCount] = {
    {{0, 1, 4, 3}, {2, 1, 4, 5}},
    {{3, 2, 4}, {1, 2}},
    {{3, 5, 7, 8, 6, 4}, {1, 2}, {5, 6}},
    {{3, 2, 4}, {5, 7}, {1, 2}},
    {{3, 6}, {1, 2}, {4, 7}, {5, 8}},
    {{4, 6}, {1, 2}, {5, 7}},
    {{0, 1}},
    {{2, 3, 5, 4, 2}, {0, 1}},
    {},
};

bool ValidKind(int kind) { return kind >= 0 && kind < CGPButtonHoleShape::kKindCount; }

}  // namespace

CGPButtonHoleShape::CGPButtonHoleShape(int kind, double angle, int length, int width, int a, int b, int c) {
    Init(kind, angle, length, width, a, b, c);
}

void CGPButtonHoleShape::Init(int kind, double angle, int length, int width, int a, int b, int c) {
    m_nKind = kind;
    m_dAngle = angle;
    m_nLength = length;
    m_nWidth = width;
    m_nSizeA = a;
    m_nSizeB = b;
    m_nSizeC = c;
    m_bStale = 1;
}

void CGPButtonHoleShape::GetValues(int& kind, double& angle, int& length, int& width, int& a, int& b,
                                   int& c) const {
    kind = m_nKind;
    angle = m_dAngle;
    length = m_nLength;
    width = m_nWidth;
    a = m_nSizeA;
    b = m_nSizeB;
    c = m_nSizeC;
}

void CGPButtonHoleShape::CalcPoints(CPoint position) {
    m_ptPos = position;
    m_aPoints.fill(CPoint());
    if (ValidKind(m_nKind)) {
        kLocalPoints[m_nKind](*this, m_aPoints);
        const double turn = -m_dAngle / 180.0 * kPi;
        for (CPoint& p : m_aPoints) RotatePoint(p, 0, 0, std::sin(turn), std::cos(turn));
    }
    for (CPoint& p : m_aPoints) p += position;
    m_bStale = 0;
}

int CGPButtonHoleShape::GetCircles(std::array<Circle, 4>& out) const {
    const CPoint p0 = m_aPoints[0];
    switch (m_nKind) {
    case 1:
    case 3: out = {{{p0, m_nWidth}, {p0, m_nSizeA}}}; return 2;
    case 2: out = {{{p0, m_nWidth}, {p0, m_nSizeC}}}; return 2;
    case 4: out = {{{p0, m_nWidth}, {p0, m_nSizeB}}}; return 2;
    case 5: out = {{{p0, m_nWidth}, {p0, m_nSizeB}, {m_aPoints[3], m_nWidth}, {m_aPoints[3], m_nSizeB}}}; return 4;
    case 8: out = {{{p0, m_nLength}, {p0, m_nWidth}}}; return 2;
    default: return 0;
    }
}

CRect CGPButtonHoleShape::GetBoundRect() const {
    CRect rect = GetPolylineRect(CPointList(m_aPoints.begin(), m_aPoints.end()));
    const int l = m_nLength;
    auto square = [l](CPoint c) { return CRect(SatSub(c.x, l), SatSub(c.y, l), SatAdd(c.x, l), SatAdd(c.y, l)); };
    if (m_nKind >= 1 && m_nKind <= 5) rect |= square(m_aPoints[0]);
    if (m_nKind == 5) rect |= square(m_aPoints[3]);
    if (m_nKind == 6) rect.InflateRect(2, 2);
    if (m_nKind == 8) rect.InflateRect(l, l);
    return rect;
}

int CGPButtonHoleShape::HitTest(CPoint pt, double tol, double& dist) const {
    double best = tol + 1.0;
    std::array<Circle, 4> circles;
    const int n = GetCircles(circles);
    for (int i = 0; i < n; ++i) {
        double d = 0.0;
        DistanceD(circles[i].centre, pt, d);
        const double off = std::fabs(d - circles[i].radius);
        if (off <= tol && off < best) best = off;
    }
    if (ValidKind(m_nKind)) {
        for (const std::vector<int>& line : kHitLines[m_nKind]) {
            CPointList list;
            for (int i : line) list.push_back(m_aPoints[i]);
            double d = 0.0;
            if (FindPointOnPolyline(list, tol, pt, nullptr, &d, nullptr, nullptr, nullptr) && d < best) best = d;
        }
    }
    if (best > tol) return 0;
    dist = best;
    return 1;
}

int CGPButtonHoleShape::Read(CArchive& ar) {
    try {
        std::int32_t kind = 0, length = 0, width = 0, a = 0, b = 0, c = 0;
        double angle = 0.0;
        ar >> kind >> angle >> length >> width >> a >> b >> c;
        if (!std::isfinite(angle)) return 0;
        Init(kind, angle, length, width, a, b, c);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPButtonHoleShape::Write(CArchive& ar) const {
    ar << std::int32_t(m_nKind) << m_dAngle << std::int32_t(m_nLength) << std::int32_t(m_nWidth)
       << std::int32_t(m_nSizeA) << std::int32_t(m_nSizeB) << std::int32_t(m_nSizeC);
    return 1;
}

int CGPButtonHoleShape::SkipRead(CArchive& ar) {
    CGPButtonHoleShape scratch;
    return scratch.Read(ar);
}

int CGPButtonHoleShape::WritePoints(CArchive& ar) const {
    for (const CPoint& p : m_aPoints) ar << p;
    return 1;
}

int CGPButtonHoleShape::WritePointsMirrored(CArchive& ar, double a, double b, double c) const {
    for (const CPoint& p : m_aPoints) ar << MirrorPoint(p.x, p.y, a, b, c);
    return 1;
}
