// A knife pleat's geometry of one size: its two pleat lines, the middle
// line it folds on, the slant lines that show the fold side, and the same
// with its end points carried out to the seam lines.
#include <algorithm>
#include <cmath>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pleats/knife_pleat.h"

namespace {

// More slant lines than this make no sense on a piece; a damaged count
// must not run the loop for ever.
constexpr int kMaxKnifeSlantLines = 1000;

CPointList CurvePoints(CGPPrimitive* curve, int size, bool seam) {
    CPointList out;
    if (!curve) return out;
    if (!seam) {
        curve->GetPoints(size, out);
    } else if (curve->GetSeamLinePoints(size, out), !curve->HasSeamAllowance()) {
        out.clear();
    }
    return out;
}

}  // namespace

std::vector<CPointPair> CGPPleatBase1::SlantLines(const CPointList& line1, const CPointList& line2) const {
    std::vector<CPointPair> out;
    const CPointList& base = m_foldOtherSide ? line2 : line1;
    const int u = UnitsPerMM();
    CPoint e, f;
    if (base.size() < 2 || !PointAtDistanceExtrapolated(u, base, base.front(), m_slantStart - u, &e) ||
        !PointAtDistanceExtrapolated(u, base, base.front(), m_slantStart, &f) || e == f)
        return out;
    const double step = m_slantInterval / std::sin(kSlantAngleRad);
    const double dx = static_cast<double>(f.x) - e.x, dy = static_cast<double>(f.y) - e.y;
    const double l = std::hypot(dx, dy);
    // The slant lines make 65 degrees with the base line, leaning one way
    // for each fold side.
    CPoint dir;
    if (m_foldOtherSide) {
        CPoint turned = f;
        RotatePoint(turned, e.x, e.y, std::sin(kSlantAngleRad), std::cos(kSlantAngleRad));
        dir = turned - e;
    } else {
        CPoint turned = e;
        RotatePoint(turned, f.x, f.y, -std::sin(kSlantAngleRad), std::cos(kSlantAngleRad));
        dir = f - turned;
    }
    const int count = std::min(m_slantCount, kMaxKnifeSlantLines);
    for (int i = 0; i < count; ++i) {
        const CPoint at = f + CPoint(RoundToInt(i * step * dx / l), RoundToInt(i * step * dy / l));
        double a = 0, b = 0, c = 0;
        GetLineCoef(at, at + dir, a, b, c);
        CPointList hits1, hits2;
        if (IntersectLinePolyline(a, b, c, line1, hits1) > 0 && IntersectLinePolyline(a, b, c, line2, hits2) > 0)
            out.push_back({hits1.front(), hits2.front()});
    }
    return out;
}

void CGPPleatBase1::Recalc(int size) {
    if (!ValidSize(size)) return;
    if (!HasAllRefs() || !m_refs.Get(kLineShape)) {
        // A damaged document: nothing to compute until the references are set.
        m_outlineRecords[size] = {};
        m_seamRecords[size] = {};
        MarkFresh(size);
        return;
    }
    CGPPrimitive* curve1 = m_curve1.ptr;
    CGPPrimitive* curve2 = m_curve2.ptr;
    const CPoint a = Pos(kPointA, size), b = Pos(kPointB, size), c = Pos(kPointC, size), d = Pos(kPointD, size);
    CPoint m1 = MidPointRounded(a, c), m2 = MidPointRounded(b, d);
    SnapToOutline(CurvePoints(curve1, size, false), m2, m1);
    if (curve2) SnapToOutline(CurvePoints(curve2, size, false), m1, m2);

    const CPointList shape = LineShape(size, a, b);
    CPointList line1 = FitShape(shape, a, b), line2 = FitShape(shape, c, d), middle = FitShape(shape, m1, m2);
    const double length = std::abs(static_cast<double>(GetSizeLength(size)));
    if (curve2 && length != 0 && length < PolylineLength(line1)) {
        line1 = CutToLength(line1, length);
        line2 = CutToLength(line2, length);
        middle = CutAtSegment(middle, line1.back(), line2.back());
    }

    CGPPleatRecord3 r;
    r.m_aPoint = {a, b, c, d, m1, m2};
    r.m_aLine = {line1, line2, middle};
    r.m_lstSlant[0] = SlantLines(line1, line2);
    m_outlineRecords[size] = r;

    // The same with its ends carried out to the seam lines.
    auto& p = r.m_aPoint;
    const CPointList seam1 = CurvePoints(curve1, size, true);
    if (!seam1.empty()) {
        SnapToOutline(seam1, p[kRecB], p[kRecA]);
        SnapToOutline(seam1, p[kRecD], p[kRecC]);
        SnapToOutline(seam1, p[kRecM2], p[kRecM1]);
    }
    const CPointList seam2 = CurvePoints(curve2, size, true);
    if (!seam2.empty()) {
        SnapToOutline(seam2, p[kRecA], p[kRecB]);
        SnapToOutline(seam2, p[kRecC], p[kRecD]);
        SnapToOutline(seam2, p[kRecM1], p[kRecM2]);
    }
    m_seamRecords[size] = r;
    MarkFresh(size);
}
