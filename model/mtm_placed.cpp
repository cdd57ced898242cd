// Where a made-to-measure object's geometry lies: the hit test and the
// bounds in the placed pattern, shared by axes and dimensions.
#include <limits>

#include "geometry/bounds.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "model/mtm_axis.h"
#include "model/mtm_primitive.h"

int CGMTMPrimitive::HitTest(int /*size*/, CPoint /*point*/, double /*tolerance*/, CPoint& nearest,
                            double& distance) {
    // A kind without geometry has nothing to hit.
    nearest = CPoint();
    distance = std::numeric_limits<double>::max();
    return 0;
}

int CGMTMPrimitive::HitPolylines(const std::vector<const CPointList*>& lists, CPoint point, double tolerance,
                                 CPoint& nearest, double& distance) {
    for (const CPointList* list : lists) {
        if (!list || list->size() < 2) continue;
        CPoint at;
        double d = 0.0;
        int start = 0, vertex = 0, end = 0;
        if (FindPointOnPolyline(*list, tolerance, point, &at, &d, &start, &vertex, &end)) {
            nearest = at;
            distance = d;
            return 1;
        }
    }
    nearest = CPoint();
    distance = std::numeric_limits<double>::max();
    return 0;
}

CRect CGMTMPrimitive::PlacedRect(const CPointList& points, CPoint centre, double sine, double cosine,
                                 CPoint offset) {
    if (points.empty()) return CRect();
    CPointList turned, moved;
    RotatePointList(points, centre.x, centre.y, sine, cosine, turned);
    OffsetPointList(turned, -offset.x, -offset.y, moved);
    return GetPolylineRect(moved);
}

int CGMTMAxis::HitTest(int size, CPoint point, double tolerance, CPoint& nearest, double& distance) {
    return HitPolylines({&GetLine(size)}, point, tolerance, nearest, distance);
}

CRect CGMTMAxis::GetPlacedRect(int size, CPoint centre, double sine, double cosine, CPoint offset) {
    return PlacedRect(GetLine(size), centre, sine, cosine, offset);
}
