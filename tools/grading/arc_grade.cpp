#include "tools/grading/arc_grade.h"

#include <cmath>

#include "geometry/arcs.h"
#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/design_element.h"

namespace {
constexpr double kArcPi = 3.14159265359;
}

bool MeasureArc(const CGDPoint* start, const CGDPoint* middle, const CGDPoint* end, int sizes, bool fullCircle,
                std::vector<CArcGradeRecord>& out) {
    out.clear();
    if (!start || !middle || !end) return false;
    for (int s = 0; s < sizes; ++s) {
        const CPoint p1 = start->GetPosition(s), p2 = middle->GetPosition(s), p3 = end->GetPosition(s);
        CArcGradeRecord r;
        int cx = 0, cy = 0, radius = 0;
        if (!CircleFrom3Points(p1, p2, p3, cx, cy, radius) || radius == 0) {
            out.clear();
            return false;
        }
        r.centre = CPoint(cx, cy);
        r.radius = std::abs(radius);
        CPointList arc;
        if (!ArcThrough3PointsToPolylineEx(p1, p2, p3, arc, 0.5)) {
            out.clear();
            return false;
        }
        PolylineLengthD(arc, r.length);
        if (fullCircle) r.length = 2 * r.radius * kArcPi;
        r.angle = fullCircle ? 360.0 : r.length * kArcDegreesPerRadian / r.radius;
        out.push_back(r);
    }
    return true;
}

CPoint MovePointToRadius(CPoint centre, CPoint p, double radius, int unitsPerMM) {
    double d = 0;
    DistanceD(centre, p, d);
    CPoint out = p;
    if (d > radius) {
        if (!PointAtDistanceOnPolyline(unitsPerMM, {centre, p}, centre, radius, &out)) out = p;
    } else {
        PointAtDistanceToward(centre, p, radius, out);
    }
    return out;
}

void ApplyArcRecords(CGDPoint* start, CGDPoint* middle, CGDPoint* end, bool fixedStart, int unitsPerMM,
                     const std::vector<CArcGradeRecord>& records, std::vector<CArcGradeRecord>& stored) {
    if (!start || !middle || !end || records.size() != stored.size()) return;
    for (int s = 0; s < static_cast<int>(records.size()); ++s) {
        const CArcGradeRecord& want = records[static_cast<std::size_t>(s)];
        CArcGradeRecord& kept = stored[static_cast<std::size_t>(s)];
        const CPoint c = kept.centre;
        const CPoint o1 = start->GetPosition(s), o2 = middle->GetPosition(s), o3 = end->GetPosition(s);
        CPoint p1 = MovePointToRadius(c, o1, want.radius, unitsPerMM);
        CPoint p2 = MovePointToRadius(c, o2, want.radius, unitsPerMM);
        CPoint p3 = MovePointToRadius(c, o3, want.radius, unitsPerMM);
        // The arc runs with growing angle (turns left) from the start through
        // the middle to the end, or against it; the free end turns so that
        // the sweep grows by the change of angle.
        const double cross = double(o2.x - o1.x) * double(o3.y - o2.y) - double(o2.y - o1.y) * double(o3.x - o2.x);
        const double sense = cross >= 0 ? 1.0 : -1.0;
        const double delta = (want.angle - kept.angle) / kArcDegreesPerRadian;
        CPointList arc;
        ArcThrough3PointsToPolylineEx(p1, p2, p3, arc, 0.5);
        double total = 0;
        PolylineLengthD(arc, total);
        if (total > 0 && delta != 0) {
            if (fixedStart) {
                const double theta = sense * delta;
                const double part = GetPolylinePartLength(unitsPerMM, p1, p2, arc);
                const double t2 = theta * part / total;
                RotatePoint(p3, c.x, c.y, std::sin(theta), std::cos(theta));
                RotatePoint(p2, c.x, c.y, std::sin(t2), std::cos(t2));
            } else {
                const double theta = -sense * delta;
                const double part = GetPolylinePartLength(unitsPerMM, p2, p3, arc);
                const double t2 = theta * part / total;
                RotatePoint(p1, c.x, c.y, std::sin(theta), std::cos(theta));
                RotatePoint(p2, c.x, c.y, std::sin(t2), std::cos(t2));
            }
        }
        start->SetPosition(s, p1);
        middle->SetPosition(s, p2);
        end->SetPosition(s, p3);
        kept.radius = want.radius;
        kept.length = want.length;
        kept.angle = want.angle;
    }
}

bool CArcGradeState::InitFromArc() {
    stored.clear();
    centre = CPoint();
    if (!element || !start || !middle || !end) return false;
    fullCircle = 0;
    int type = 0;
    if (element->GetType() == kAssistantLine) {
        CGDPPrimitive* d = element->GetDesignElement();
        if (d && d->GetType() == kDesignCurve && static_cast<CGDCurve*>(d)->IsSingleSegment(type) && type == 64)
            fullCircle = 1;
    } else if (auto* curve = dynamic_cast<CGPCurve*>(element)) {
        if (curve->GetSingleSpanType(type) && type == 64) fullCircle = 1;
    }
    if (!MeasureArc(start, middle, end, sizes, fullCircle != 0, stored)) return false;
    centre = stored.front().centre;
    return true;
}

void CArcGradeState::Clear() {
    open = 0;
    element = nullptr;
    start = middle = end = nullptr;
    stored.clear();
    centre = CPoint();
}
