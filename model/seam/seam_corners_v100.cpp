// Corner rules of seam version 100: the dispatcher, the intersecting corner
// (every rule's last fallback) and the cut corners (types 10 to 13).
#include <cmath>

#include "geometry/circles.h"
#include "geometry/angle_constants.h"
#include "geometry/lines.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/seam/corner_frame.h"

namespace {

using CornerRuleMethod = void (CGPCurve::*)(int, const CCornerArgs&, const CPointList&, CPointList&);

// Rule of each corner type 1..13; the index is the type.
const CornerRuleMethod kRulesV100[] = {
    nullptr,
    &CGPCurve::CornerIntersectV100,
    &CGPCurve::CornerMirrorInV100,
    &CGPCurve::CornerMirrorOutV100,
    &CGPCurve::CornerExtendInV100,
    &CGPCurve::CornerExtendOutV100,
    &CGPCurve::CornerExtendInByV100,
    &CGPCurve::CornerExtendOutByV100,
    &CGPCurve::CornerExtendInBluntV100,
    &CGPCurve::CornerExtendOutBluntV100,
    &CGPCurve::CornerStraightV100,
    &CGPCurve::CornerCrossCutV100,
    &CGPCurve::CornerBisectorCutV100,
    &CGPCurve::CornerPointedV100,
};
constexpr int kLastRuleV100 = 13;

// Inner angle at Q in degrees; NaN when a leg has no length.
double InnerAngleDegrees(const CCornerArgs& c) {
    auto sq = [](CPoint a, CPoint b) { return (double(a.x) - b.x) * (double(a.x) - b.x) + (double(a.y) - b.y) * (double(a.y) - b.y); };
    const double d1 = sq(c.P, c.Q), d2 = sq(c.R, c.Q), d3 = sq(c.R, c.P);
    if (d1 <= 0 || d2 <= 0) return std::nan("");
    const double cosQ = std::clamp((d1 + d2 - d3) / (2 * std::sqrt(d1 * d2)), -1.0, 1.0);
    return std::acos(cosQ) / kPi * 180;
}

bool DirectionWithin(CPoint a1, CPoint a2, CPoint b1, CPoint b2, double cosMin) {
    return AreDirectionsClose(DirectionPair{a1, a2, b1, b2, cosMin});
}

// Crossings of the ray from a through b with the raw polygon that lie beyond
// b, the nearest one to b when it is nearer than limit.
bool RayBeyond(CPoint a, CPoint b, const CPointList& raw, double limit, CPoint& out) {
    CPointList hits;
    IntersectRayPolyline(a, b, raw, hits);
    std::erase_if(hits, [&](CPoint x) {
        if (x == a || x == b) return true;
        const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? ((double(x.x) - b.x) * dx + (double(x.y) - b.y) * dy) / len2 : 0.0;
        return t >= 0.0;
    });
    CPoint x;
    if (!NearestOf(hits, b, x) || std::hypot(double(x.x) - b.x, double(x.y) - b.y) >= limit) return false;
    out = x;
    return true;
}
}  // namespace

void CGPCurve::CalcCornerV100(int size, const CCornerArgs& c, int type, int, int, const CPointList& raw,
                              CPointList& out) {
    // Only builders of version 101 on store corner lines; look the version up only then.
    if (ValidCacheSize(size) && !m_cache[size].cornerLines.empty() && GetMaxSeamVersion() >= 101) {
        for (const CCurveLineRec& rec : m_cache[size].cornerLines) {
            if (rec.points.empty() || rec.points.front() != c.Q) continue;
            out.assign(rec.points.begin() + 1, rec.points.end());
            RemoveDuplicatePoints(out);
            return;
        }
    }
    if ((type == 8 || type == 9) && AngleBetweenLines(c.Q, c.P, c.Q, c.R) < 4.7123889803850005)
        type -= 2;   // the blunt forms only where the inner angle is 90 degrees or less
    if (type == 1) {
        CornerIntersectV100(size, c, raw, out);
        return;
    }
    if (InnerAngleDegrees(c) > 170) {
        CornerStraightV100(size, c, raw, out);
        return;
    }
    if (type < 1 || type > kLastRuleV100) return;
    const CornerRuleMethod rule = kRulesV100[type];
    (this->*rule)(size, c, raw, out);
}

void CGPCurve::CornerIntersectV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, false)) return;
    const CCornerFrame f(c);
    const bool constant = c.wP == c.wQ1 && c.wQ2 == c.wR;
    CPoint x;
    if (Meet(f.L1, f.L2, x) != 1) {
        if (constant) {
            out.push_back(Foot(c.Q, f.L1));
            out.push_back(Foot(c.Q, f.L2));
        } else {
            out.push_back(f.A2);
            out.push_back(f.B1);
        }
        return;
    }
    const bool ahead = DirectionWithin(f.A1, f.A2, f.A1, x, 0.99) && DirectionWithin(f.B2, f.B1, f.B2, x, 0.99);
    if (ahead) {
        // A mitre that runs away is cut off at K from the corner.
        const double dq = std::hypot(double(x.x) - c.Q.x, double(x.y) - c.Q.y);
        const double k = constant ? (std::abs(c.wQ1) + std::abs(c.wQ2)) * 3.0 : (std::abs(c.wQ1) + std::abs(c.wQ2)) * 6;
        const bool keep = constant ? k * k >= dq * dq : Distance(x, c.Q) <= static_cast<int>(k);
        if (keep) {
            out.push_back(x);
        } else {
            const CPoint d = StepFrom(c.Q, c.Q, x, k);
            out.push_back(Foot(d, f.L1));
            out.push_back(Foot(d, f.L2));
        }
        return;
    }
    bool placed = false;
    if (c.wQ1 < 0 && c.wQ2 == 0 && c.wR == 0) {
        // An inside allowance that ends on an edge without seam runs on to the outline.
        CPointList outline = ValidCacheSize(size) ? m_cache[size].points : CPointList();
        if (!outline.empty()) outline.push_back(outline.front());
        CPointList hits;
        CPoint h;
        if (IntersectRayPolyline(f.A1, f.A2, outline, hits) > 0 && NearestOf(hits, f.A2, h)) {
            out.push_back(h);
            placed = true;
        }
    } else if (c.wQ2 < 0 && c.wP == 0 && c.wQ1 == 0) {
        CPointList outline = ValidCacheSize(size) ? m_cache[size].points : CPointList();
        if (!outline.empty()) outline.push_back(outline.front());
        CPointList hits;
        CPoint h;
        if (IntersectRayPolyline(f.B2, f.B1, outline, hits) > 0 && NearestOf(hits, f.B1, h)) {
            out.push_back(h);
            placed = true;
        }
    } else {
        CPoint h;
        if (c.wQ1 < 0 && RayBeyond(f.A1, f.A2, raw, std::abs(c.wQ2), h)) {
            out.push_back(h);
            placed = true;
        }
        if (c.wQ2 < 0 && RayBeyond(f.B2, f.B1, raw, std::abs(c.wQ1), h)) {
            out.push_back(h);
            placed = true;
        }
    }
    if (!placed) {
        out.push_back(f.A2);
        out.push_back(f.B1);
    }
}

void CGPCurve::CornerStraightV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, true)) return;
    const CCornerFrame f(c);
    out.push_back(Foot(c.Q, f.L1));
    out.push_back(Foot(c.Q, f.L2));
}

void CGPCurve::CornerCrossCutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, true)) return;
    const CCornerFrame f(c);
    CPoint x1, x2;
    if (Meet(f.L1, f.E2, x1) == 1 && Meet(f.L2, f.E1, x2) == 1) {
        out.push_back(x1);
        out.push_back(x2);
    } else {
        out.push_back(Foot(c.Q, f.L1));
        out.push_back(Foot(c.Q, f.L2));
    }
}

void CGPCurve::CornerBisectorCutV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, true)) return;
    const CCornerFrame f(c);
    const double k = StyleUnitsPerMM() * 100.0 + c.e;
    auto unitTo = [&](CPoint to, double& ux, double& uy) {
        const double dx = double(to.x) - c.Q.x, dy = double(to.y) - c.Q.y, d = std::hypot(dx, dy);
        ux = dx / d;
        uy = dy / d;
    };
    double upx, upy, urx, ury;
    unitTo(c.P, upx, upy);
    unitTo(c.R, urx, ury);
    const double ax = c.Q.x + upx * k, ay = c.Q.y + upy * k, bx = c.Q.x + urx * k, by = c.Q.y + ury * k;
    const double tx = (ax + bx) / 2 - c.Q.x, ty = (ay + by) / 2 - c.Q.y, d = std::hypot(tx, ty);
    if (d >= 5 * std::sqrt(2.0)) {
        const CPoint cp(c.Q.x + RoundToInt(-tx * c.e / d), c.Q.y + RoundToInt(-ty * c.e / d));
        const double a = CalcAngle(CPoint(RoundToInt(ax), RoundToInt(ay)), CPoint(RoundToInt(bx), RoundToInt(by)));
        const CLineCoef cut{std::sin(a), -std::cos(a), -std::sin(a) * cp.x + std::cos(a) * cp.y};
        CPoint x1, x2;
        if (Meet(cut, f.L1, x1) == 1 && Meet(cut, f.L2, x2) == 1) {
            out.push_back(x1);
            out.push_back(x2);
            return;
        }
    }
    out.push_back(Foot(c.Q, f.L1));
    out.push_back(Foot(c.Q, f.L2));
}

void CGPCurve::CornerPointedV100(int size, const CCornerArgs& c, const CPointList& raw, CPointList& out) {
    if (CornerGuardHandled(*this, size, c, raw, out, false)) return;
    const CCornerFrame f(c);
    CPoint y;
    if (!CornerSideHolds(c) ||
        Meet(LineThrough(Mirrored(f.A1, f.E1), Mirrored(f.A2, f.E1)),
             LineThrough(Mirrored(f.B1, f.E2), Mirrored(f.B2, f.E2)), y) != 1 ||
        y == c.Q) {
        CornerIntersectV100(size, c, raw, out);
        return;
    }
    const CPoint y1 = Mirrored(y, f.E1), y2 = Mirrored(y, f.E2);
    const double dx = double(c.Q.x) - y.x, dy = double(c.Q.y) - y.y, len = std::hypot(dx, dy);
    const double tipX = c.Q.x + dx / len * c.e, tipY = c.Q.y + dy / len * c.e;
    CPoint x1, x2;
    if (Meet(ParallelThrough(tipX, tipY, y1, c.Q), f.L1, x1) != 1 ||
        Meet(ParallelThrough(tipX, tipY, y2, c.Q), f.L2, x2) != 1) {
        CornerIntersectV100(size, c, raw, out);
        return;
    }
    out.push_back(x1);
    out.push_back(CPoint(RoundToInt(tipX), RoundToInt(tipY)));
    out.push_back(x2);
}
