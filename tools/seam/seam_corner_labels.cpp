#include "tools/seam/seam_corner_labels.h"

#include <algorithm>
#include <cmath>

#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"

namespace {

// The point dist along the closed polyline from `from` (negative: backwards).
CPoint LabelAlong(const CPointList& polyline, CPoint from, double dist) {
    CPoint out = from;
    PointAtDistanceOnClosedPolyline(polyline, from, dist, &out);
    return out;
}

// `turned` rotated about the anchor by half the angle from the anchor's
// direction towards it to the direction towards `other`.
CPoint LabelTurned(CPoint anchor, CPoint turned, CPoint other) {
    if (anchor == turned || anchor == other) return turned;
    const double half = AngleBetweenLines(anchor, turned, anchor, other) / 2.0;
    RotatePoint(turned, anchor.x, anchor.y, std::sin(half), std::cos(half));
    return turned;
}

}  // namespace

CSeamCornerLabels PlaceSeamCornerLabels(const CPointList& polyline, CPoint r, CPoint s, double gap, int unitsPerMM,
                                        bool run) {
    CSeamCornerLabels labels;
    if (polyline.size() < 2 || gap <= 0) return labels;
    const double d = gap;
    const CPoint a1 = LabelAlong(polyline, r, -d);
    labels.at[0] = LabelTurned(a1, LabelAlong(polyline, r, -2 * d), r);
    CPointList part;
    if (r != s && GetClosedOutlinePartFwd(unitsPerMM, polyline, r, s, part) && part.size() >= 2) {
        double length = 0;
        PolylineLengthD(part, length);
        const double e = std::min(d, length / 2);
        CPoint anchor = r, before = r, after = r;
        PointAtDistanceFromPos(part, 0, length / 2, &anchor);
        PointAtDistanceFromPos(part, 0, length / 2 - e, &before);
        PointAtDistanceFromPos(part, 0, length / 2 + e, &after);
        labels.at[1] = LabelTurned(anchor, before, after);
    } else {
        const CPoint a2 = LabelAlong(polyline, r, d);
        labels.at[1] = LabelTurned(a2, r, LabelAlong(polyline, r, 2 * d));
    }
    labels.count = 2;
    if (run) {
        const CPoint a3 = LabelAlong(polyline, s, d);
        labels.at[2] = LabelTurned(a3, s, LabelAlong(polyline, s, 2 * d));
        labels.count = 3;
    }
    return labels;
}
