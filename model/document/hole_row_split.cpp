#include "model/document/hole_row_split.h"

#include <algorithm>
#include <numeric>

#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"

int FoldDistanceOnCurve(int distance, int length) {
    if (length <= 0) return distance > 0 ? 0 : distance;   // a curve of no length
    const int half = length / 2;
    if (distance <= half) return distance;
    // Whole lengths come off at once, then the last fold from the far end.
    if (distance > length) distance -= static_cast<int>((static_cast<long long>(distance) - 1) / length) * length;
    return distance > half ? length - distance : distance;
}

void SortPointsAlongPolyline(int upm, const CPointList& polyline, CPointList& points) {
    if (polyline.empty()) return;
    std::vector<std::pair<int, CPoint>> keyed;
    keyed.reserve(points.size());
    for (CPoint p : points) keyed.emplace_back(GetPolylinePartLength(upm, polyline.front(), p, polyline), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = keyed[i].second;
}

void KeepPointsOnPolyline(int upm, const CPointList& polyline, const CPointList& points, CPointList& out) {
    out.clear();
    if (polyline.empty()) return;
    for (CPoint p : points) {
        CPointList part;
        if (FindPointOnPolylinePart(upm, p, polyline.front(), polyline.back(), polyline, part)) out.push_back(p);
    }
}

void ThinPointList(CPointList& points, int n) {
    if (points.empty() || n < 2) return;
    if (static_cast<int>(points.size()) <= n) {
        points.resize(1);
        return;
    }
    CPointList kept;
    std::size_t at = 0;
    const std::size_t size = points.size(), run = static_cast<std::size_t>(n), half = run / 2;
    while (size - at > run) {
        const std::size_t after = size - (at + run);
        kept.push_back(after > half ? points[at] : points[at + run - 1]);
        at += run;
    }
    if (size - at > half) kept.push_back(points.back());
    points = std::move(kept);
}

int MaxOfIntArray(const std::vector<int>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void CopyIntArray(const std::vector<int>& source, std::vector<int>& destination) { destination = source; }

std::vector<CHoleGroupsOnCurve> LocateHoleGroupsOnCurves(int upm, const CPointList& anchor,
                                                         const std::vector<CPointList>& curves,
                                                         const CPointList& holes, int thinning) {
    std::vector<CHoleGroupsOnCurve> out(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        CPointList p = curves[i];
        if (p.empty()) continue;
        // The holes are measured on the old anchor's geometry.
        CPointList onAnchor;
        if (GetPolylinePart(upm, anchor, p.front(), p.back(), onAnchor) && !onAnchor.empty()) p = onAnchor;
        CPointList q;
        KeepPointsOnPolyline(upm, p, holes, q);
        SortPointsAlongPolyline(upm, p, q);
        if (thinning > 1) ThinPointList(q, thinning);
        const int length = PolylineLength(p);
        CHoleGroupsOnCurve& groups = out[i];
        groups.count = static_cast<int>(q.size());
        if (q.size() == 1) {
            int start = FoldDistanceOnCurve(GetPolylinePartLength(upm, p.front(), q.front(), p), length);
            if (start == length) --start;
            groups.start = start;
        } else if (q.size() > 1) {
            groups.start = FoldDistanceOnCurve(GetPolylinePartLength(upm, p.front(), q.front(), p), length);
            groups.end = FoldDistanceOnCurve(GetPolylinePartLength(upm, q.back(), p.back(), p), length);
        }
    }
    return out;
}
