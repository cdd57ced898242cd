// The decorated stitch line of a structure curve: a wave, zigzag, square
// wave or row of scallops laid chunk by chunk along the curve's polyline,
// each chunk one pitch long in straight-line distance; a last, shorter
// chunk gets a full-pitch shape cut off where the curve ends.
#include <algorithm>
#include <cmath>

#include "geometry/arcs.h"
#include "geometry/angle_constants.h"
#include "geometry/circles.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/decoration_limits.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

constexpr double kHalfTurn = 3.14159265359;
// Pitches beyond this are no pitch at all (the radius must fit an int).
constexpr double kMaxCoordinateDouble = 1e9;

CPoint Add(CPoint a, CPoint b) { return CPoint(a.x + b.x, a.y + b.y); }

void Append(CPointList& to, const CPointList& from) { to.insert(to.end(), from.begin(), from.end()); }

void AppendReversed(CPointList& to, const CPointList& from) { to.insert(to.end(), from.rbegin(), from.rend()); }

CPointList Moved(const CPointList& list, CPoint by) {
    CPointList out;
    for (CPoint p : list) out.push_back(Add(p, by));
    return out;
}

int LineUnitsPerMM(const CGDPPrimitive& e) {
    const CGStyle* style = e.GetStyle();
    return style ? style->GetUnitsPerMM() : 100;
}

}  // namespace

void CGDCurve::CalcDecorationChunk(CPoint p0, CPoint p1, double a, double l, CPointList& out) const {
    out.clear();
    double len = 0;
    DistanceD(p0, p1, len);
    // A chunk without length or a pitch of 0 has no shape to lay.
    if (!(len > 0) || !(l > 0) || !std::isfinite(a)) return;
    const CPoint q(p0.x + RoundToInt((double(p1.x) - p0.x) / len * l), p0.y + RoundToInt((double(p1.y) - p0.y) / len * l));
    const double vx = double(q.x) - p0.x, vy = double(q.y) - p0.y;
    const CPoint m(RoundToInt((double(p0.x) + q.x) / 2.0), RoundToInt((double(p0.y) + q.y) / 2.0));
    auto at = [&](double k) { return CPoint(RoundToInt(p0.x + vx * k), RoundToInt(p0.y + vy * k)); };
    // The normal of height h on one side, and on the other.
    auto normal = [&](double h) { return CPoint(RoundToInt(h * vy / l), -RoundToInt(h * vx / l)); };
    auto normal2 = [&](double h) { return CPoint(-RoundToInt(h * vy / l), RoundToInt(h * vx / l)); };
    const double tol = LineUnitsPerMM(*this) * 0.05;
    const double angle = GetAngle(p0, q);
    const double s = std::sin(angle), c = std::cos(angle);
    const int variant = m_decorVariant;
    switch (m_decorKind) {
    case kDecorWave: {
        const double r = l / 2 > a ? a / 2 : l / 4;
        if (!(r > 0)) {
            out = {p0, q};
            return;
        }
        CPointList arcs[4];
        const CPoint starts[4] = {{RoundToInt(r), 0}, {0, RoundToInt(-r)}, {RoundToInt(-r), 0}, {0, RoundToInt(r)}};
        for (int i = 0; i < 4; ++i) {
            ArcToPolyline(CPoint(), starts[i], kQuarterTurn, arcs[i], tol);
            for (CPoint& p : arcs[i]) p = CPoint(RoundToInt(p.x * (l / 4) / r), RoundToInt(p.y * (a / 2) / r));
            RotatePointList(arcs[i], 0, 0, s, c, arcs[i]);
        }
        const CPoint lift = variant == 1 ? CPoint() : normal(a / 2);
        const CPoint first = Add(at(0.25), lift), second = Add(at(0.75), lift);
        Append(out, Moved(arcs[2], first));
        Append(out, Moved(arcs[3], first));
        AppendReversed(out, Moved(arcs[1], second));
        AppendReversed(out, Moved(arcs[0], second));
        return;
    }
    case kDecorZigzag:
        if (variant == 1) {
            const CPoint q1(RoundToInt(p0.x * 0.75 + q.x / 4.0), RoundToInt(p0.y * 0.75 + q.y / 4.0));
            const CPoint q3(RoundToInt(p0.x / 4.0 + q.x * 0.75), RoundToInt(p0.y / 4.0 + q.y * 0.75));
            out = {p0, Add(q1, normal(a / 2)), m, Add(q3, normal2(a / 2)), q};
        } else {
            out = {p0, Add(m, normal(a)), q};
        }
        return;
    case kDecorSquareWave:
        if (variant == 1)
            out = {p0, Add(p0, normal(a / 2)), Add(m, normal(a / 2)), m, Add(m, normal2(a / 2)),
                   Add(q, normal2(a / 2)), q};
        else if (variant == 2)
            out = {p0, Add(p0, normal(a)), Add(m, normal(a)), m, q};
        else
            out = {p0, m, Add(m, normal(a)), Add(q, normal(a)), q};
        return;
    case kDecorScallops: {
        const double r = l / 2 > a ? a : l / 2;
        if (!(r > 0)) {
            out = {p0, q};
            return;
        }
        ArcToPolyline(CPoint(), CPoint(RoundToInt(-r), 0), -kHalfTurn, out, tol);
        for (CPoint& p : out) {
            p = Add(CPoint(RoundToInt(l * (p.x / r) / 2), RoundToInt(a * (p.y / r))), m);
            RotatePoint(p, m.x, m.y, s, c);
        }
        return;
    }
    default:
        return;
    }
}

void CGDCurve::CalcDecoratedPoints(int size) {
    if (m_decorKind == kDecorNone || size < 0 || size >= static_cast<int>(m_points.size())) return;
    const CPointList& plain = m_points[size];
    CPointList work = plain;
    const double a = m_decorAmplitude;
    const int upm = LineUnitsPerMM(*this);
    // Each chunk moves on by about a pitch; the cap only guards the walk
    // against rounding that would keep it in place. A line that would take
    // more chunks than any line is laid with gets a longer pitch.
    double total = 0;
    PolylineLengthD(plain, total);
    const double l = m_decorPitch > 0 && std::isfinite(total) ? BoundedDecorationPeriod(m_decorPitch, total)
                                                              : m_decorPitch;
    const int radius = std::isfinite(l) && l < kMaxCoordinateDouble ? RoundToInt(l) : 0;
    const bool backwards = m_decorVariant == 4;
    // The shapes in the order they are laid; read back to front when the
    // line runs backwards. The ends of what the line holds so far are kept
    // for the joins.
    std::vector<CPointList> shapes;
    CPoint resultFront, resultBack;
    auto put = [&](const CPointList& shape) {
        if (shape.empty()) return;
        if (shapes.empty() || backwards) resultFront = shape.front();
        if (shapes.empty() || !backwards) resultBack = shape.back();
        shapes.push_back(shape);
    };
    // Puts a shape on the line: the one-sided wave is turned onto the end
    // of what is there, so that chunks meet without a gap where the curve bends.
    auto turnOnto = [&](CPointList& shape) {
        if (!shapes.empty() && (m_decorKind & 2) && (m_decorVariant & 6) && !shape.empty()) {
            if (m_decorVariant == 2) StretchRotatePointList(shape.back(), shape.front(), resultBack, shape, shape);
            else StretchRotatePointList(shape.front(), shape.back(), resultFront, shape, shape);
        }
    };
    const double cap = std::min(4.0 * plain.size() + 4.0 * total / std::max(1, radius) + 16,
                                4.0 * plain.size() + 4.0 * kMaxDecorationUnits + 16);
    double rounds = 0;
    // The polyline from work[head] on is still to cover.
    size_t head = 0;
    auto left = [&] { return work.size() - head; };
    if (radius > 0) {
        while (left() >= 2 && ++rounds < cap) {
            const CPoint chunkStart = work[head];
            bool found = false;
            CPoint chunkEnd;
            while (!found && left() > 1) {
                const CPoint s = work[head];
                ++head;
                const CPoint t = work[head];
                CPoint c1, c2;
                if (IntersectSegmentCirclePt(s, t, chunkStart, radius, c1, c2) > 0) {
                    found = true;
                    chunkEnd = c1;
                    if (chunkEnd != s) work[--head] = chunkEnd;
                }
            }
            if (found) {
                CPointList shape;
                if (backwards) CalcDecorationChunk(chunkEnd, chunkStart, a, l, shape);
                else CalcDecorationChunk(chunkStart, chunkEnd, a, l, shape);
                turnOnto(shape);
                put(shape);
                continue;
            }
            if (left() == 0) break;
            const CPoint tail = work.back();
            head = work.size();
            if (Distance(chunkStart, tail) <= RoundToInt(upm / 10.0)) break;
            // The rest is longer than 0.1 mm: a full-pitch shape cut at the tail.
            double len = 0;
            DistanceD(chunkStart, tail, len);
            const CPoint e(chunkStart.x + RoundToInt((double(tail.x) - chunkStart.x) / len * l),
                           chunkStart.y + RoundToInt((double(tail.y) - chunkStart.y) / len * l));
            CPointList shape;
            if (backwards) CalcDecorationChunk(e, chunkStart, a, l, shape);
            else CalcDecorationChunk(chunkStart, e, a, l, shape);
            if (shape.empty()) break;
            turnOnto(shape);
            CPoint cutEnd = e;
            RotatePoint(cutEnd, chunkStart.x, chunkStart.y, -1.0, 0.0);
            cutEnd = CPoint(cutEnd.x + tail.x - chunkStart.x, cutEnd.y + tail.y - chunkStart.y);
            CPointList crossings;
            int cut = -1;
            CPoint w;
            if (IntersectLineThroughPolyline(tail, cutEnd, shape, crossings) > 0 && !crossings.empty()) {
                int segStart = -1, vertex = -1;
                if (FindPointOnPolyline(shape, upm / 10.0, crossings.front(), &w, nullptr, &segStart, &vertex,
                                        nullptr)) {
                    w = crossings.front();
                    if (vertex >= 0) {
                        cut = vertex;
                    } else if (segStart >= 0) {
                        shape.insert(shape.begin() + segStart + 1, w);
                        cut = segStart + 1;
                    }
                }
            }
            CPointList part;
            if (cut < 0) {
                part = shape;
            } else if (backwards) {
                part.push_back(w);
                part.insert(part.end(), shape.begin() + cut + 1, shape.end());
            } else {
                part.assign(shape.begin(), shape.begin() + cut);
                part.push_back(w);
            }
            put(part);
        }
    }
    if (backwards) std::reverse(shapes.begin(), shapes.end());
    CPointList result;
    for (const CPointList& shape : shapes) Append(result, shape);
    RemoveDuplicatePoints(result);
    // A line too short for any shape, or a kind without one, stays plain.
    m_decorated[size] = result.empty() ? plain : result;
}
