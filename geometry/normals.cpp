#include "geometry/normals.h"

#include <cmath>

#include "geometry/angle_constants.h"
#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/units.h"

namespace {


// Copies the list and makes p (the given point, not its projection) a vertex
// of the copy; false when p does not lie on the list.
bool CopyWithPoint(int upm, const CPointList& list, CPoint p, bool closed, CPointList& w) {
    const double tol = upm * 0.05;
    CPoint nearest;
    double dist = 0.0;
    int start = kNoPos, vertex = kNoPos, end = kNoPos;
    const bool found = closed ? FindPointOnClosedPolyline(list, tol, p, &nearest, &dist, &start, &vertex, &end)
                              : FindPointOnPolyline(list, tol, p, &nearest, &dist, &start, &vertex, &end);
    if (!found) return false;
    w = list;
    if (vertex == kNoPos) w.insert(w.begin() + start + 1, p);
    return true;
}

// The line through p in direction theta.
void LineInDirection(CPoint p, double theta, double& a, double& b, double& c) {
    a = std::sin(theta);
    b = -std::cos(theta);
    c = -a * p.x - b * p.y;
}

// Bisector of the directions to the points d along and d back (plus a quarter
// turn for the tangent).
bool LineOnPolyline(int upm, const CPointList& polyline, CPoint p, double d, bool tangent,
                    double& a, double& b, double& c) {
    if (polyline.size() < 2) return false;
    CPointList w;
    if (!CopyWithPoint(upm, polyline, p, false, w)) return false;
    CPoint ahead = p, behind = p;
    PointAtDistanceOnPolyline(upm, w, p, d, &ahead);
    PointAtDistanceOnPolyline(upm, w, p, -d, &behind);
    const double a1 = ahead != p ? GetAngle(p, ahead) : GetAngle(behind, p);
    const double a2 = behind != p ? GetAngle(p, behind) : GetAngle(ahead, p);
    LineInDirection(p, (a1 + a2) / 2 + (tangent ? kQuarterTurn : 0.0), a, b, c);
    return true;
}

bool LineOnClosedPolyline(int upm, const CPointList& outline, CPoint p, double d, bool tangent,
                          double& a, double& b, double& c) {
    CPointList w;
    if (!CopyWithPoint(upm, outline, p, true, w)) return false;
    CPoint ahead = p, behind = p;
    PointAtDistanceOnClosedPolyline(w, p, d, &ahead);
    PointAtDistanceOnClosedPolyline(w, p, -d, &behind);
    const double a1 = GetAngle(p, ahead), a2 = GetAngle(p, behind);
    LineInDirection(p, (a1 + a2) / 2 + (tangent ? kQuarterTurn : 0.0), a, b, c);
    return true;
}

// Locates p and inserts it into the list itself when it falls on a segment.
void InsertWhenOnSegment(int upm, CPointList& polyline, CPoint p) {
    CPoint nearest;
    double dist = 0.0;
    int start = kNoPos, vertex = kNoPos, end = kNoPos;
    if (!FindPointOnPolyline(polyline, upm * 0.05, p, &nearest, &dist, &start, &vertex, &end)) return;
    if (vertex == kNoPos) polyline.insert(polyline.begin() + start + 1, p);
}

}  // namespace

bool GetNormalLineOnPolyline(int upm, const CPointList& polyline, CPoint p, double d,
                             double& a, double& b, double& c) {
    return LineOnPolyline(upm, polyline, p, d, false, a, b, c);
}

bool GetTangentLineOnPolyline(int upm, const CPointList& polyline, CPoint p, double d,
                              double& a, double& b, double& c) {
    return LineOnPolyline(upm, polyline, p, d, true, a, b, c);
}

bool GetNormalLineOnClosedPolyline(int upm, const CPointList& outline, CPoint p, double d,
                                   double& a, double& b, double& c) {
    return LineOnClosedPolyline(upm, outline, p, d, false, a, b, c);
}

bool GetTangentLineOnClosedPolyline(int upm, const CPointList& outline, CPoint p, double d,
                                    double& a, double& b, double& c) {
    return LineOnClosedPolyline(upm, outline, p, d, true, a, b, c);
}

bool IsPointBeforeOnPolyline(int upm, CPointList& polyline, CPoint p1, CPoint p2) {
    InsertWhenOnSegment(upm, polyline, p1);
    InsertWhenOnSegment(upm, polyline, p2);
    for (const CPoint& p : polyline) {
        if (p == p2) return false;
        if (p == p1) return true;
    }
    return false;
}

namespace {

// The first vertex at least `gap` of line away from b, walking dir from the
// vertex first (b itself or the end of b's segment on that side).
bool BisectorVertexAway(const CPointList& shape, CPoint b, int first, int dir, double gap, CPoint& out) {
    const int n = static_cast<int>(shape.size());
    double length = std::hypot(double(shape[first].x) - b.x, double(shape[first].y) - b.y);
    for (int steps = 0, j = first; steps <= n; ++steps) {
        if (length >= gap) {
            out = shape[j];
            return true;
        }
        const int next = (j + dir + n) % n;
        length += std::hypot(double(shape[next].x) - shape[j].x, double(shape[next].y) - shape[j].y);
        j = next;
    }
    return false;
}

}  // namespace

bool BisectorPointOnClosedPolyline(const CPointList& outline, CPoint p, double tol, double gap, int length,
                                   CPoint& out) {
    int vertex = kNoPos, start = kNoPos, end = kNoPos;
    if (outline.size() < 3 || !FindPointOnClosedPolyline(outline, tol, p, nullptr, nullptr, &start, &vertex, &end))
        return false;
    const int back = vertex != kNoPos ? vertex : start;
    const int ahead = vertex != kNoPos ? vertex : end;
    if (back < 0 || ahead < 0) return false;
    CPoint before, after;
    if (!BisectorVertexAway(outline, p, back, -1, gap, before) || !BisectorVertexAway(outline, p, ahead, +1, gap, after))
        return false;
    const double a = AngleBetweenLines(p, after, p, before);
    CPoint turned = after;
    RotatePoint(turned, p.x, p.y, std::sin(a / 2), std::cos(a / 2));
    const double vx = double(turned.x) - p.x, vy = double(turned.y) - p.y;
    const double len = std::hypot(vx, vy);
    if (len == 0) return false;
    out = CPoint(p.x + RoundToInt(vx / len * length), p.y + RoundToInt(vy / len * length));
    return true;
}
