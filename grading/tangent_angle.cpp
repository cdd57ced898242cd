#include "grading/tangent_angle.h"

#include <cmath>
#include <utility>

#include "geometry/locate.h"

double GradeTangentAngle(const CPointList& polyline, bool closed, CPoint p, bool back, int unitsPerMM,
                         double placementDegrees) {
    if (polyline.size() < 2 || unitsPerMM <= 0) return 0.0;
    const double mm = unitsPerMM;
    CPoint n;
    bool found = false;
    if (closed && polyline.size() >= 3) {
        found = PointAtDistanceOnClosedPolyline(polyline, p, back ? mm : -mm, &n);
    } else {
        // At the end the tangent is taken from the inside, the points swapped.
        const CPoint end = back ? polyline.back() : polyline.front();
        if (p == end) {
            found = PointAtDistanceOnPolyline(unitsPerMM, polyline, p, back ? -mm : mm, &n);
            std::swap(p, n);
        } else {
            found = PointAtDistanceOnPolyline(unitsPerMM, polyline, p, back ? mm : -mm, &n);
        }
    }
    if (!found || n == p) return 0.0;
    const double pi = 3.14159265359;
    return std::atan2(static_cast<double>(n.y - p.y), static_cast<double>(p.x - n.x)) * 180.0 / pi - placementDegrees;
}
