#include "geometry/polyline_arrays.h"

#include <cfloat>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"

void AppendPolylineArray(const std::vector<CPointList>& src, std::vector<CPointList>& dst) {
    const std::vector<CPointList> copy = src;  // src may be dst
    dst.insert(dst.end(), copy.begin(), copy.end());
}

int FindNearestPolylineInArray(const CPointList& polyline, const std::vector<CPointList>& array) {
    if (array.empty()) return -1;
    if (array.size() == 1) return 0;
    CPoint probe = polyline.empty() ? CPoint() : polyline.front();
    double length = 0.0;
    PolylineLengthD(polyline, length);
    PointAtDistanceFromPos(polyline, 0, length / 2.0, &probe);
    int best = 0;
    double bestDistance = DBL_MAX;
    for (std::size_t i = 0; i < array.size(); ++i) {
        const double d = PointPolylineDistance(probe, array[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void MapPointsByLengthRatio(int unitsPerMM, const CPointList& reference, const CPointList& points,
                            CPointList& target, CPointList& out) {
    out.clear();
    RemoveDuplicatePoints(target);
    if (reference.size() < 2 || points.size() < 2 || target.size() < 2) {
        out = target;
        return;
    }
    double refLength = 0.0, targetLength = 0.0;
    PolylineLengthD(reference, refLength);
    PolylineLengthD(target, targetLength);
    CPointList result{target.front()};
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        CPointList head;
        CPoint mapped = points[k];
        // A point off the reference, or a reference of no length, has no ratio:
        // the point stays where it is.
        if (refLength > 0.0 && GetPolylineHead(unitsPerMM, reference, points[k], head)) {
            double h = 0.0;
            PolylineLengthD(head, h);
            CPoint at;
            if (PointAtDistanceFromPos(target, 0, targetLength * (h / refLength), &at)) mapped = at;
        }
        result.push_back(mapped);
    }
    result.push_back(target.back());
    out = std::move(result);
}
