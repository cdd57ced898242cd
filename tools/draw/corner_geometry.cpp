#include "tools/draw/corner_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_helpers.h"
#include "geometry/point_in_outline.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"

namespace {

// Crossings of the two lines, one of each cluster closer than 0.1 mm.
CPointList CornerCrossings(int upm, const CPointList& p1, const CPointList& p2) {
    CPointList all, kept;
    IntersectPolylines(p1, p2, all);
    for (CPoint c : all) {
        if (!kept.empty() && std::hypot(double(c.x) - kept.back().x, double(c.y) - kept.back().y) < 0.1 * upm)
            continue;
        kept.push_back(c);
    }
    return kept;
}

// The ray that continues the line through one of its ends: from the other
// end of a straight line, else from the point 1 mm inside the line.
struct CCornerRay {
    CPoint from;
    CPoint end;
    bool valid = false;
};

CCornerRay CornerEndRay(int upm, const CPointList& p, bool atStart) {
    CCornerRay ray;
    if (p.size() < 2) return ray;
    ray.end = atStart ? p.front() : p.back();
    if (p.size() == 2) {
        ray.from = atStart ? p.back() : p.front();
    } else if (!PointAtDistanceOnPolyline(upm, p, ray.end, atStart ? upm : -upm, &ray.from)) {
        return ray;
    }
    ray.valid = ray.from != ray.end;
    return ray;
}

double CornerLength(const CPointList& p) {
    double l = 0;
    PolylineLengthD(p, l);
    return l;
}

// True when the line's end (not its start) lies nearer to s along it.
bool CornerNearEndIsLast(int upm, const CPointList& p, CPoint s) {
    CPointList head, tail;
    GetPolylineHead(upm, p, s, head);
    GetPolylineTail(upm, p, s, tail);
    return CornerLength(tail) < CornerLength(head);
}

CPointList CornerWithPoint(const CPointList& p, CPoint c, bool atStart) {
    CPointList out = p;
    if (atStart) out.insert(out.begin(), c);
    else out.push_back(c);
    return out;
}

// The part of p from c toward s, in p's direction.
CPointList CornerPartToward(int upm, const CPointList& p, CPoint c, CPoint s) {
    CPointList part;
    GetPolylineFromPointToward(upm, c, s, p, part);
    if (part.size() > 1 && part.back() == p.front()) std::reverse(part.begin(), part.end());
    return part;
}

bool CornerRayMeets(const CCornerRay& ray, const CPointList& other, CPoint& c) {
    if (!ray.valid) return false;
    CPointList crossings;
    IntersectRayPolyline(ray.from, ray.end, other, crossings);
    if (crossings.empty()) return false;
    c = crossings.front();
    return true;
}

bool CornerRaysMeet(const CCornerRay& a, const CCornerRay& b, CPoint& c) {
    return a.valid && b.valid && IntersectLinesByPointsCheck(a.from, a.end, b.from, b.end, c) == 1;
}

bool CornerFarApart(CPoint a, CPoint b) { return std::abs(a.x - b.x) > 5 || std::abs(a.y - b.y) > 5; }

struct CCornerArm {
    int tag = 0;   // 1, 2 start and end of line 1; 3, 4 of line 2
    CPoint end;
};

}  // namespace

bool ComputeCornerLegs(int upm, const CPointList& p1, CPoint s1, const CPointList& p2, CPoint s2,
                       CCornerLegs& out) {
    out = CCornerLegs();
    if (p1.size() < 2 || p2.size() < 2) return false;
    const CPointList crossings = CornerCrossings(upm, p1, p2);
    if (!crossings.empty()) {
        int d = 0;
        out.corner = NearestListPoint(s2, crossings, d);
        out.leg1 = CornerPartToward(upm, p1, out.corner, s1);
        out.leg2 = CornerPartToward(upm, p2, out.corner, s2);
    } else {
        const bool last1 = CornerNearEndIsLast(upm, p1, s1), last2 = CornerNearEndIsLast(upm, p2, s2);
        const CCornerRay near1 = CornerEndRay(upm, p1, !last1), far1 = CornerEndRay(upm, p1, last1);
        const CCornerRay near2 = CornerEndRay(upm, p2, !last2), far2 = CornerEndRay(upm, p2, last2);
        CPoint c;
        if (CornerRayMeets(near1, p2, c)) {
            out.leg1 = CornerWithPoint(p1, c, !last1);
            out.leg2 = CornerPartToward(upm, p2, c, s2);
        } else if (CornerRayMeets(near2, p1, c)) {
            out.leg1 = CornerPartToward(upm, p1, c, s1);
            out.leg2 = CornerWithPoint(p2, c, !last2);
        } else if (CornerRayMeets(far1, p2, c)) {
            out.leg1 = CornerWithPoint(p1, c, last1);
            out.leg2 = CornerPartToward(upm, p2, c, s2);
        } else if (CornerRayMeets(far2, p1, c)) {
            out.leg1 = CornerPartToward(upm, p1, c, s1);
            out.leg2 = CornerWithPoint(p2, c, last2);
        } else if (CornerRaysMeet(near1, near2, c)) {
            out.leg1 = CornerWithPoint(p1, c, !last1);
            out.leg2 = CornerWithPoint(p2, c, !last2);
        } else if (CornerRaysMeet(far1, near2, c)) {
            out.leg1 = CornerWithPoint(p1, c, last1);
            out.leg2 = CornerWithPoint(p2, c, !last2);
        } else if (CornerRaysMeet(near1, far2, c)) {
            out.leg1 = CornerWithPoint(p1, c, !last1);
            out.leg2 = CornerWithPoint(p2, c, last2);
        } else if (CornerRaysMeet(far1, far2, c)) {
            out.leg1 = CornerWithPoint(p1, c, last1);
            out.leg2 = CornerWithPoint(p2, c, last2);
        } else {
            return false;
        }
        out.corner = c;
    }
    if (out.leg1.size() < 2 || out.leg2.size() < 2) {
        out = CCornerLegs();
        return false;
    }
    return true;
}

bool ChooseCornerArms(int upm, const CPointList& p1, const CPointList& p2, CPoint choice, CCornerLegs& out) {
    out = CCornerLegs();
    if (p1.size() < 2 || p2.size() < 2) return false;
    CPointList l1 = p1, l2 = p2;
    std::vector<CCornerArm> arms;
    auto bothEnds = [&arms](const CPointList& l, CPoint c, int firstTag) {
        if (CornerFarApart(l.front(), c)) arms.push_back({firstTag, l.front()});
        if (CornerFarApart(l.back(), c)) arms.push_back({firstTag + 1, l.back()});
    };
    // A line extended at one end gives one arm, tagged with its other end.
    auto extend = [&arms](CPointList& l, CPoint c, bool atStart, int firstTag) {
        l = CornerWithPoint(l, c, atStart);
        arms.push_back(atStart ? CCornerArm{firstTag + 1, l.back()} : CCornerArm{firstTag, l.front()});
    };
    CPointList crossings = CornerCrossings(upm, p1, p2);
    CPoint c;
    if (!crossings.empty()) {
        int d = 0;
        c = NearestListPoint(choice, crossings, d);
        bothEnds(l1, c, 1);
        bothEnds(l2, c, 3);
    } else {
        auto nearIsLast = [choice](const CPointList& l) {
            return std::hypot(double(l.back().x) - choice.x, double(l.back().y) - choice.y) <
                   std::hypot(double(l.front().x) - choice.x, double(l.front().y) - choice.y);
        };
        const bool last1 = nearIsLast(p1), last2 = nearIsLast(p2);
        const CCornerRay near1 = CornerEndRay(upm, p1, !last1), far1 = CornerEndRay(upm, p1, last1);
        const CCornerRay near2 = CornerEndRay(upm, p2, !last2), far2 = CornerEndRay(upm, p2, last2);
        if (CornerRayMeets(near1, p2, c)) {
            bothEnds(l2, c, 3);
            extend(l1, c, !last1, 1);
        } else if (CornerRayMeets(near2, p1, c)) {
            bothEnds(l1, c, 1);
            extend(l2, c, !last2, 3);
        } else if (CornerRaysMeet(near1, near2, c)) {
            extend(l1, c, !last1, 1);
            extend(l2, c, !last2, 3);
        } else if (CornerRayMeets(far1, p2, c)) {
            bothEnds(l2, c, 3);
            extend(l1, c, last1, 1);
        } else if (CornerRayMeets(far2, p1, c)) {
            bothEnds(l1, c, 1);
            extend(l2, c, last2, 3);
        } else if (CornerRaysMeet(near1, far2, c)) {
            extend(l1, c, !last1, 1);
            extend(l2, c, last2, 3);
        } else if (CornerRaysMeet(far1, near2, c)) {
            extend(l1, c, last1, 1);
            extend(l2, c, !last2, 3);
        } else if (CornerRaysMeet(far1, far2, c)) {
            extend(l1, c, last1, 1);
            extend(l2, c, last2, 3);
        } else {
            return false;
        }
    }
    std::stable_sort(arms.begin(), arms.end(), [c](const CCornerArm& a, const CCornerArm& b) {
        return GetAngle(c, a.end) < GetAngle(c, b.end);
    });
    const std::size_t n = arms.size();
    for (std::size_t i = 0; i < n && n > 1; ++i) {
        CCornerArm a = arms[i], b = arms[(i + 1) % n];
        if ((a.tag <= 2) == (b.tag <= 2)) continue;
        if (a.tag > 2) std::swap(a, b);
        CPointList arm1, arm2;
        if (a.tag == 1) {
            GetPolylineHead(upm, l1, c, arm1);
        } else {
            GetPolylineTail(upm, l1, c, arm1);
            std::reverse(arm1.begin(), arm1.end());
        }
        if (b.tag == 3) {
            GetPolylineHead(upm, l2, c, arm2);
            std::reverse(arm2.begin(), arm2.end());
        } else {
            GetPolylineTail(upm, l2, c, arm2);
        }
        if (arm1.size() < 2 || arm2.size() < 2) continue;
        CPoint pa, pb;
        if (!PointAtDistanceOnPolyline(upm, arm1, c, -upm, &pa) || !PointAtDistanceOnPolyline(upm, arm2, c, upm, &pb))
            continue;
        const CPoint m(RoundToInt((double(pa.x) + pb.x) / 2), RoundToInt((double(pa.y) + pb.y) / 2));
        CPoint far;
        PointAtDistance(far, c, m, 50000.0 * upm);
        CPointList sector = arm1;
        sector.insert(sector.end(), arm2.begin() + 1, arm2.end());
        sector.push_back(far);
        if (!IsPointInPolygon(choice.x, choice.y, sector)) continue;
        if (a.tag == 2) std::reverse(arm1.begin(), arm1.end());
        if (b.tag == 3) std::reverse(arm2.begin(), arm2.end());
        out.corner = c;
        out.leg1 = std::move(arm1);
        out.leg2 = std::move(arm2);
        return true;
    }
    return false;
}
