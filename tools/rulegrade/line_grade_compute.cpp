#include "tools/rulegrade/line_grade_compute.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"

namespace {

double LineGradeDistance(CPoint a, CPoint b) {
    double d = 0;
    DistanceD(a, b, d);
    return d;
}

// Decides the side at the foot of p on the line a-b: 3 within tol.
int LineGradeSideAt(CPoint p, CPoint a, CPoint b, CPoint foot, double tol) {
    if (LineGradeDistance(p, foot) < tol) return 3;
    const double area = TriangleSignedArea(a, b, p);
    return area > 0 ? 1 : area < 0 ? 2 : 3;
}

// Length of the polyline from its start up to the vertex index.
double LineGradeLengthTo(const CPointList& polyline, std::size_t index) {
    double length = 0;
    for (std::size_t i = 1; i <= index && i < polyline.size(); ++i)
        length += LineGradeDistance(polyline[i - 1], polyline[i]);
    return length;
}

int LineGradeVertex(const CPointList& polyline, CPoint p, std::size_t from = 0) {
    for (std::size_t i = from; i < polyline.size(); ++i)
        if (polyline[i] == p) return static_cast<int>(i);
    return -1;
}

int LineGradeInterpolate(int from, int to, double r) { return from + RoundToInt((to - from) * r); }

bool LineGradeContains(const CPointList& list, CPoint p) { return std::find(list.begin(), list.end(), p) != list.end(); }

}  // namespace

double TriangleSignedArea(CPoint p1, CPoint p2, CPoint p3) {
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    return (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2.0;
}

int ClassifyLineSide(CPoint p, const CPointList& polyline, double tol) {
    if (polyline.size() < 2) return 0;
    std::size_t a = 0;
    for (std::size_t b = 1; b < polyline.size(); ++b) {
        if (polyline[b] == polyline[a]) continue;
        CPoint foot;
        ProjectPointOnLine(polyline[a], polyline[b], p, foot);
        const double t = GetSegmentRatio(foot, polyline[a], polyline[b]);
        if ((t > 0 && t < 1) || foot == polyline[a] || foot == polyline[b])
            return LineGradeSideAt(p, polyline[a], polyline[b], foot, tol);
        a = b;
    }
    const CPoint first = polyline[0], second = polyline[1];
    if (first != second) {
        CPoint foot;
        ProjectPointOnLine(first, second, p, foot);
        if (GetSegmentRatio(foot, first, second) < 0) return LineGradeSideAt(p, first, second, foot, tol);
    }
    const CPoint before = polyline[polyline.size() - 2], last = polyline.back();
    if (before != last) {
        CPoint foot;
        ProjectPointOnLine(before, last, p, foot);
        if (GetSegmentRatio(foot, before, last) > 1) return LineGradeSideAt(p, before, last, foot, tol);
    }
    CPointList ring = polyline;
    ring.push_back(p);
    const double area = SignedArea(ring);
    return area > 0 ? 1 : area < 0 ? 2 : 3;
}

CPoint InsertLineFoot(CPoint p, CPointList& polyline) {
    RemoveDuplicatePoints(polyline);
    if (polyline.size() < 2) return {0, 0};
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const CPoint a = polyline[i], b = polyline[i + 1];
        CPoint foot;
        ProjectPointOnLine(a, b, p, foot);
        const double t = GetSegmentRatio(foot, a, b);
        if (foot == a || foot == b) return foot;
        if (t > 0 && t < 1) {
            polyline.insert(polyline.begin() + static_cast<std::ptrdiff_t>(i) + 1, foot);
            return foot;
        }
    }
    CPoint foot;
    ProjectPointOnLine(polyline[0], polyline[1], p, foot);
    if (GetSegmentRatio(foot, polyline[0], polyline[1]) < 0) {
        polyline.insert(polyline.begin(), foot);
        return foot;
    }
    const std::size_t n = polyline.size();
    ProjectPointOnLine(polyline[n - 2], polyline[n - 1], p, foot);
    if (GetSegmentRatio(foot, polyline[n - 2], polyline[n - 1]) > 1) {
        polyline.push_back(foot);
        return foot;
    }
    int dist = 0;
    return NearestListPoint(p, polyline, dist);
}

CPoint LineSideDirection(const CPointList& points, const CPointList& feet) {
    double farthest = std::numeric_limits<double>::denorm_min();
    CPoint direction(0, 0);
    for (std::size_t i = 0; i < points.size() && i < feet.size(); ++i) {
        const double d = LineGradeDistance(points[i], feet[i]);
        if (d > farthest) {
            farthest = d;
            direction = points[i] - feet[i];
        }
    }
    return direction;
}

std::vector<int> ComputeLineAmounts(CPoint f, const CPointList& polyline, const CPoint* middle,
                                    const std::vector<CPointKind>& values, int baseSize) {
    const int sizes = static_cast<int>(values.size());
    std::vector<int> amounts(values.size(), 0);
    if (polyline.size() < 2) return amounts;
    auto fill = [&](auto amount) {
        for (int s = 0; s < sizes; ++s) amounts[s] = amount(values[s]);
    };
    if (f == polyline.front()) {
        fill([](const CPointKind& v) { return v.point.x; });
        return amounts;
    }
    if (f == polyline.back()) {
        fill([](const CPointKind& v) { return v.flag; });
        return amounts;
    }
    const int mid = middle ? LineGradeVertex(polyline, *middle) : -1;
    if (mid >= 0 && f == *middle) {
        fill([](const CPointKind& v) { return v.point.y; });
        return amounts;
    }
    const int at = LineGradeVertex(polyline, f);
    if (mid >= 0) {
        const bool inHead = at >= 0 && at <= mid;
        const double whole = inHead ? LineGradeLengthTo(polyline, static_cast<std::size_t>(mid))
                                    : LineGradeLengthTo(polyline, polyline.size() - 1) -
                                          LineGradeLengthTo(polyline, static_cast<std::size_t>(mid));
        const double part = at < 0 ? 0
                            : inHead ? LineGradeLengthTo(polyline, static_cast<std::size_t>(at))
                                     : LineGradeLengthTo(polyline, static_cast<std::size_t>(at)) -
                                           LineGradeLengthTo(polyline, static_cast<std::size_t>(mid));
        const double r = whole > 0 ? part / whole : 0;
        if (inHead)
            fill([r](const CPointKind& v) { return LineGradeInterpolate(v.point.x, v.point.y, r); });
        else
            fill([r](const CPointKind& v) { return LineGradeInterpolate(v.point.y, v.flag, r); });
    } else {
        const double whole = LineGradeLengthTo(polyline, polyline.size() - 1);
        const double part = at < 0 ? 0 : LineGradeLengthTo(polyline, static_cast<std::size_t>(at));
        const double r = whole > 0 ? part / whole : 0;
        fill([r](const CPointKind& v) { return LineGradeInterpolate(v.point.x, v.flag, r); });
    }
    if (baseSize >= 0 && baseSize < sizes) amounts[baseSize] = 0;
    return amounts;
}

void MoveLinePoint(std::vector<CPoint>& positions, CPoint d, const std::vector<int>& amounts, int baseSize) {
    if (d == CPoint(0, 0)) return;
    for (std::size_t s = 0; s < positions.size() && s < amounts.size(); ++s) {
        if (static_cast<int>(s) == baseSize || amounts[s] == 0) continue;
        CPoint offset;
        PointAtDistanceToward(CPoint(0, 0), d, std::abs(static_cast<double>(amounts[s])), offset);
        if (amounts[s] < 0) offset = CPoint(-offset.x, -offset.y);
        positions[s] = positions[s] + offset;
    }
}

void ApplyLineGrade(const std::vector<CPointKind>& line, const std::vector<CPointKind>& values, int mode,
                    const CPoint* reference, int baseSize, int unitsPerMM,
                    std::vector<std::vector<CPoint>>& positions) {
    CPointList polyline;
    for (const CPointKind& p : line) polyline.push_back(p.point);
    RemoveDuplicatePoints(polyline);
    if (polyline.size() < 2 || positions.empty()) return;
    const double tol = 0.1 * unitsPerMM;
    auto basePosition = [&](std::size_t i) {
        const auto& sizes = positions[i];
        return baseSize >= 0 && static_cast<std::size_t>(baseSize) < sizes.size() ? sizes[baseSize] : CPoint();
    };
    std::vector<std::size_t> s1, s2;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int side = ClassifyLineSide(basePosition(i), polyline, tol);
        if (side == 1) s1.push_back(i);
        if (side == 2) s2.push_back(i);
    }
    if (reference) {
        const int side = ClassifyLineSide(*reference, polyline, tol);
        if (side == 1) s1.clear();
        if (side == 2) s2.clear();
    }
    if (s1.empty() && s2.empty()) return;
    CPointList f1, f2, p1, p2;
    for (std::size_t i : s1) {
        p1.push_back(basePosition(i));
        f1.push_back(InsertLineFoot(basePosition(i), polyline));
    }
    for (std::size_t i : s2) {
        p2.push_back(basePosition(i));
        f2.push_back(InsertLineFoot(basePosition(i), polyline));
    }
    if (s1.size() != 1 && s2.size() != 1) {
        auto isFoot = [&](CPoint p) { return LineGradeContains(f1, p) || LineGradeContains(f2, p); };
        while (polyline.size() > 2 && !isFoot(polyline.front())) polyline.erase(polyline.begin());
        while (polyline.size() > 2 && !isFoot(polyline.back())) polyline.pop_back();
    }
    CPoint middle;
    bool hasMiddle = false;
    for (std::size_t i = 1; i + 1 < line.size(); ++i)
        if (line[i].flag) {
            middle = line[i].point;
            hasMiddle = true;
            break;
        }
    CPoint d1, d2;
    if (mode == kLineGradeVertical || mode == kLineGradeHorizontal) {
        const bool vertical = mode == kLineGradeVertical;
        d1 = LineSideDirection(p1, f1);
        d2 = LineSideDirection(p2, f2);
        if (vertical) d1.y = d2.y = 0;
        else d1.x = d2.x = 0;
        const int a1 = vertical ? d1.x : d1.y, a2 = vertical ? d2.x : d2.y;
        if (std::abs(a1) > std::abs(a2)) d2 = CPoint(-d1.x, -d1.y);
        else d1 = CPoint(-d2.x, -d2.y);
        if ((vertical ? d1.x : d1.y) == 0 && (vertical ? d2.x : d2.y) == 0) {
            d1 = vertical ? CPoint(-unitsPerMM, 0) : CPoint(0, -unitsPerMM);
            d2 = vertical ? CPoint(unitsPerMM, 0) : CPoint(0, unitsPerMM);
        }
    } else if (mode != kLineGradeAnyDirection) {
        return;
    }
    auto moveSide = [&](const std::vector<std::size_t>& side, const CPointList& feet, const CPointList& bases,
                        CPoint d, bool halve) {
        for (std::size_t k = 0; k < side.size(); ++k) {
            std::vector<int> amounts =
                ComputeLineAmounts(feet[k], polyline, hasMiddle ? &middle : nullptr, values, baseSize);
            if (halve)
                for (int& a : amounts) a = RoundToInt(a / 2.0);
            const CPoint dir = mode == kLineGradeAnyDirection ? bases[k] - feet[k] : d;
            MoveLinePoint(positions[side[k]], dir, amounts, baseSize);
        }
    };
    moveSide(s1, f1, p1, d1, !s2.empty());
    moveSide(s2, f2, p2, d2, !s1.empty());
}
