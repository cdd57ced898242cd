#include "tools/draw/reverse_distance_points.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "geometry/locate.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/marks/piece_point.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

namespace {

double ReverseLengthD(const CPointList& list) {
    double length = 0.0;
    PolylineLengthD(list, length);
    return length;
}

void ComputeOpenReversePoints(int upm, CReverseDistancePoints& r) {
    const CPointList& l = r.line;
    const CPoint start = l.front();
    const int dS = GetPolylinePartLength(upm, r.first, start, l);
    int dC;
    if (!r.secondTaken) {
        dC = GetPolylinePartLength(upm, r.cursor, start, l);
        r.distance = GetPolylinePartLength(upm, r.first, r.cursor, l);
    } else {
        dC = GetPolylinePartLength(upm, r.second, start, l);
    }
    // Y is the end on the cursor's side, X the other.
    const CPoint y = dC <= dS ? l.front() : l.back();
    const CPoint x = dC <= dS ? l.back() : l.front();
    const int d = r.distance;
    if (d == 0) {
        r.a = r.b = r.first;
        return;
    }
    if (r.secondTaken) {
        if (d == GetPolylinePartLength(upm, r.first, y, l)) {
            r.a = y;
        } else {
            CPointList part;
            GetPolylinePart(upm, l, r.first, y, part);
            PointAtLengthExtended(upm, part, d, r.a);
        }
    }
    if (d == GetPolylinePartLength(upm, r.first, x, l)) {
        r.b = x;
        return;
    }
    CPointList part;
    if (r.first != x) {
        GetPolylinePart(upm, l, r.first, x, part);
        PointAtLengthExtended(upm, part, d, r.b);
    } else {
        GetPolylinePart(upm, l, r.cursor, x, part);
        PointAtLengthExtended(upm, part, -d, r.b);
    }
}

double BackLengthOnClosed(int upm, const CPointList& l, CPoint from, CPoint to) {
    CPointList part;
    if (!GetClosedOutlinePartBack(upm, l, from, to, part)) return 0.0;
    return ReverseLengthD(part);
}

void ComputeClosedReversePoints(int upm, CReverseDistancePoints& r) {
    const CPointList& l = r.line;
    double perimeter = 0.0;
    ClosedPolylineLengthD(l, perimeter);
    const double h = perimeter / 2.0;
    if (!(h > 0.0)) {
        r.a = r.b = r.first;
        return;
    }
    const CPoint f = l.front();
    if (!r.secondTaken) {
        if (r.first == f && r.cursor == f) {
            r.b = r.a;
            return;
        }
        double d;
        if (r.first == f) {
            d = BackLengthOnClosed(upm, l, f, r.cursor);
            if (d > h) d = -(2 * h - d);
        } else {
            d = BackLengthOnClosed(upm, l, f, r.cursor) - BackLengthOnClosed(upm, l, f, r.first);
        }
        r.distance = RoundToInt(std::fabs(d));
        PointAtDistanceOnClosedPolyline(l, r.first, d, &r.b);
        return;
    }
    // Folded back into [0, h]: once round the outline is the same place.
    double e = std::fmod(std::fabs(double(r.distance)), 2 * h);
    if (e > h) e = 2 * h - e;
    PointAtDistanceOnClosedPolyline(l, r.first, e, &r.a);
    PointAtDistanceOnClosedPolyline(l, r.first, -e, &r.b);
}

}  // namespace

bool PointAtLengthExtended(int upm, const CPointList& part, double s, CPoint& out) {
    if (part.size() < 2) return false;
    const double t = 0.1 * upm;
    const int lp = RoundToInt(ReverseLengthD(part));
    if (s >= 0 && s < lp) return PointAtPolylineLength(part, s, &out, nullptr, nullptr, nullptr);
    if (s == lp) return false;
    const CPoint end = part.back();
    CPoint v;
    if (!VertexAtDistanceOnPolyline(part, end, -t, &v) || v == end) return false;
    const double e = s > lp ? s - lp : std::fabs(s);
    const double beyond = std::hypot(double(end.x) - v.x, double(end.y) - v.y);
    PointAtDistanceToward(v, end, e + beyond, out);
    return true;
}

int ComputeReversePoints(int upm, CReverseDistancePoints& r) {
    r.a = r.cursor;
    r.b = CPoint();
    if (r.line.size() < 2) return 0;
    CPoint nearest;
    double distance = 0.0;
    if (!NearestPointOnPolyline(r.line, r.first, nearest, distance) || distance > 0.1 * upm) {
        r.line.clear();
        return -2;
    }
    if (r.line.front() != r.line.back()) ComputeOpenReversePoints(upm, r);
    else ComputeClosedReversePoints(upm, r);
    return 1;
}

int ReverseDistanceFromTotal(int total) {
    return total >= 0 ? (total + 1) / 2 : -((-total + 1) / 2);
}

void CreateShownPoints(CGStyle* style, CGPattern* pattern, const CPointList& points, const std::vector<int>& sizes,
                       std::vector<CGDPoint*>& made) {
    made.clear();
    const COLORREF colour = ToolSettings().currentLineColor;
    for (CPoint p : points) {
        if (pattern) {
            auto point = std::make_unique<CGDPoint>(pattern, colour, 1);
            point->SetPosition(-1, p);
            CGDPoint* raw = point.get();
            pattern->AddDesignElement(std::move(point));
            CGPPrimitive* mark = pattern->AddElement(std::make_unique<CGPPoint>(pattern, raw));
            if (sizes.empty()) pattern->AddSizeElement(-1, mark);
            for (int s : sizes) pattern->AddSizeElement(s, mark);
            made.push_back(raw);
        } else if (style) {
            auto point = std::make_unique<CGDPoint>(style, colour, 1);
            point->SetPosition(-1, p);
            made.push_back(point.get());
            style->AddDesignElement(std::move(point));
        }
    }
}

void CreateReversePoints(CGStyle* style, CGPattern* pattern, CPoint a, CPoint b, const std::vector<int>& sizes,
                         std::vector<CGDPoint*>& made) {
    CreateShownPoints(style, pattern, {a, b}, sizes, made);
}
