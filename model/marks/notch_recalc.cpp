// The per-size marks of a notch: where the notches of the group sit on the
// curve, the mark on the sewing line at each, the mark on the seam line
// opposite it, and the corner notch with its seam-corner rules.
#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/circles.h"
#include "geometry/angle_constants.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/normals.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/marks/notch.h"
#include "model/marks/notch_corner.h"
#include "model/marks/notch_shape.h"
#include "model/marks/notch_walk.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {


// The point of the list nearest to p (the first of equals).
std::optional<CPoint> NearestOnList(const CPointList& list, CPoint p) {
    std::optional<CPoint> best;
    double bestDist = 0;
    for (CPoint q : list) {
        const double d = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        if (!best || d < bestDist) {
            best = q;
            bestDist = d;
        }
    }
    return best;
}

// p moved `length` along the direction of v (rounded offsets); nothing for a null v.
std::optional<CPoint> AlongDirection(CPoint p, double vx, double vy, int length) {
    const double len = std::hypot(vx, vy);
    if (len == 0) return std::nullopt;
    return CPoint(p.x + RoundToInt(vx / len * length), p.y + RoundToInt(vy / len * length));
}

// The lines a run works on: the curve's outline (the whole piece for a
// symmetric one) and its seam line closed back to its start.
struct ShapeLines {
    CPointList shape;
    CPointList seam;
};

ShapeLines PlainLines(CGPCurve& curve, int size) {
    ShapeLines l;
    curve.GetPoints(size, l.shape);
    curve.GetSeamLinePoints(size, l.seam);
    if (!l.seam.empty()) l.seam.push_back(l.seam.front());
    return l;
}

ShapeLines RunLines(CGPCurve& curve, int size, bool symmetric) {
    if (!symmetric) return PlainLines(curve, size);
    ShapeLines l;
    curve.GetUnfoldedPoints(size, l.shape);
    curve.GetUnfoldedSeamLinePoints(size, l.seam);
    if (!l.seam.empty()) l.seam.push_back(l.seam.front());
    return l;
}

// The tip of a mark at B: depth along the bisector of the line's angle at
// B (the normal at a smooth point), turned by the notch's angle.
std::optional<CPoint> CalcTip(const CPointList& shape, CPoint b, int upm, int depth, double angleDeg) {
    CPoint tip;
    if (!BisectorPointOnClosedPolyline(shape, b, upm * 0.5, upm * 0.1, depth, tip)) return std::nullopt;
    const double rad = angleDeg * kPi / 180.0;
    RotatePoint(tip, b.x, b.y, std::sin(rad), std::cos(rad));
    return tip;
}

// Where the mark at b (tip at tip) meets the seam line: the nearest crossing
// of the ray, with the rule for a point where the seam ends on one side.
std::optional<CPoint> SeamCrossing(CGPCurve& curve, int size, const ShapeLines& lines, CPoint b, CPoint tip,
                                   bool fromTip, int upm) {
    CPointList crossings;
    if (fromTip) IntersectRayPolyline(tip, b, lines.seam, crossings);
    else IntersectRayPolyline(b, tip, lines.seam, crossings);
    const bool hasB = std::find(crossings.begin(), crossings.end(), b) != crossings.end();
    CGPCurve::SeamValues w;
    if (crossings.size() > 1 && hasB && curve.GetSeamWidthAt(size, b, w) && ((w.widthIn == 0) != (w.widthOut == 0))) {
        std::erase(crossings, b);
        const CPoint c = *NearestOnList(crossings, b);
        CPoint t1, t2;
        PointAtDistanceToward(b, tip, upm, t1);
        PointAtDistanceToward(c, tip + c - b, upm, t2);
        const int in1 = PointInPolygon(t1, lines.shape);
        const int in2 = PointInPolygon(t2, lines.seam);
        crossings = {in1 == in2 && in1 != 0 ? c : b};
    }
    return NearestOnList(crossings, b);
}

}  // namespace

void CGPNotchBase::ComputeMarks(int size) {
    m_aMarks[size].clear();
    m_aCutMarks[size].clear();
    CGPCurve* curve = Curve();
    const CGStyle* style = GetStyle();
    if (!curve || !m_pPoint1 || !style || m_nCount < 1) return;
    const int upm = style->GetUnitsPerMM();
    const bool symmetric = GetPattern() && GetPattern()->IsSymmetric();
    ShapeLines lines = RunLines(*curve, size, symmetric);
    if (m_nPlaceMode == kNotchAtCorner) {
        ComputeCornerMarks(size, *curve, lines.shape, lines.seam, upm);
        return;
    }
    std::vector<CPoint> positions;
    if (!GroupPositions(size, *curve, positions, true)) return;
    double angle = std::fmod(m_dAngle, 360.0);
    if (angle > 180.0) angle -= 360.0;
    if (angle <= -180.0) angle += 360.0;
    const bool outward = std::fabs(angle) > 90.1;
    const bool fromTip = outward == curve->HasOnlyNegativeSeam();
    for (CPoint b : positions) {
        // A position off the whole piece's line is looked for on the half.
        ShapeLines plain;
        const ShapeLines* use = &lines;
        bool found = FindPointOnClosedPolyline(use->shape, upm * 0.1, b, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (!found && symmetric) {
            plain = PlainLines(*curve, size);
            use = &plain;
            found = FindPointOnClosedPolyline(use->shape, upm * 0.1, b, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        if (!found) continue;
        const auto tip = CalcTip(use->shape, b, upm, m_nDepth, m_dAngle);
        if (!tip) continue;
        m_aMarks[size].push_back(CalcNotchShapePoints(b, *tip, m_nWidth));
        if (const auto s = SeamCrossing(*curve, size, *use, b, *tip, fromTip, upm))
            m_aCutMarks[size].push_back(CalcNotchShapePoints(*s, *s + (*tip - b), m_nWidth));
    }
}

bool CGPNotchBase::GetBisectorPoint(int size, CPoint& out) {
    CGPCurve* curve = Curve();
    const CGStyle* style = GetStyle();
    if (!curve || !m_pPoint1 || !style || !ValidSize(size)) return false;
    const int upm = style->GetUnitsPerMM();
    const CPoint b = CalcPosition(size);
    CPointList shape;
    curve->GetPoints(size, shape);
    return BisectorPointOnClosedPolyline(shape, b, upm * 0.5, upm * 0.1, m_nWidth, out);
}

bool CGPNotchBase::GroupPositions(int size, CGPCurve& curve, std::vector<CPoint>& out, bool withGroup) const {
    out.clear();
    CTaggedPointList tagged;
    if (m_bOnAltLine) {
        CPointList points;
        curve.GetPoints(size, points);
        for (CPoint p : points) tagged.push_back({p, 0});
    } else {
        curve.GetVertexTags(size, tagged);
    }
    const CNotchWalkLine line(std::move(tagged));
    const int a1 = line.FindVertex(m_pPoint1->GetPosition(size));
    if (a1 < 0) return false;
    const int n = std::min(m_nCount, kMaxNotchGroup);
    const double w = std::fabs(double(m_nSpacing));
    const double spread = withGroup ? (n - 1) * w : 0.0;
    double r = 0;
    int groupDir = 1;
    if (m_nPlaceMode == kNotchAtRatio) {
        const int a2 = m_pPoint2 ? line.FindVertex(m_pPoint2->GetPosition(size)) : -1;
        if (a2 < 0) return false;
        const double length = line.LengthBetween(a1, a2);
        const double ratio = m_aRatio[size];
        const double at = ratio >= 0 ? length * ratio : length * (ratio + 1);
        if (n > 1 && m_bOneWay) r = ratio >= 0 ? at : at - spread;
        else r = at - spread / 2;
    } else if (m_nPlaceMode == kNotchAtDistance) {
        const int v = m_aDistance[size];
        if (n > 1 && m_bOneWay) {
            r = v;
            groupDir = v >= 1 ? 1 : v < 0 ? -1 : (m_nSpacing >= 0 ? 1 : -1);
        } else {
            const int h = RoundToInt(spread / 2);
            r = v < 0 ? double(v) + h : double(v) - h;
            groupDir = v < 0 ? -1 : 1;
        }
    } else {
        return false;
    }
    const int start = RoundToInt(r);
    CWalkPos first = line.AtVertex(a1);
    if (start != 0 && !line.Walk(first, start >= 0 ? 1 : -1, std::fabs(double(start)), first)) return false;
    if (!withGroup) {
        out.push_back(first.at);
        return true;
    }
    for (int i = 0; i < n; ++i) {
        CWalkPos at;
        const bool keep = n == 1 && i == 0 && start == 0;
        if (line.Walk(first, groupDir, i * w, at, keep)) out.push_back(at.at);
    }
    return !out.empty();
}

CPoint CGPNotchBase::CalcPosition(int size) {
    if (!m_pPoint1) return {};
    const CPoint p1 = m_pPoint1->GetPosition(size);
    CGPCurve* curve = Curve();
    if (!ValidSize(size) || !curve || m_nPlaceMode == kNotchAtCorner) return p1;
    std::vector<CPoint> at;
    return GroupPositions(size, *curve, at, false) ? at.front() : p1;
}

namespace {

// The record turned about its base by (sin, cos).
CGPShapePoints TurnAboutBase(const CGPShapePoints& s, double sinA, double cosA) {
    return RotateShape(s, s.m_ptBase.x, s.m_ptBase.y, sinA, cosA);
}

CGPShapePoints Translated(const CGPShapePoints& s, CPoint by) {
    CPointList p = s.Points();
    OffsetPointList(p, by.x, by.y, p);
    return CGPShapePoints::FromPoints(p);
}

}  // namespace

void CGPNotchBase::ComputeCornerMarks(int size, CGPCurve& curve, const CPointList& shape, const CPointList& seam,
                                      int upm) {
    const CPoint p1 = m_pPoint1->GetPosition(size);
    double angle = std::fmod(m_dAngle, 360.0);
    while (angle < 0) angle += 360.0;
    while (angle > 360.0) angle -= 360.0;
    const int q = angle == 90.0 ? 1 : angle == 180.0 ? 2 : angle == 270.0 ? 3 : 0;
    CPoint back, forward;
    if (!PointAtDistanceOnClosedPolyline(shape, p1, -upm, &back) ||
        !PointAtDistanceOnClosedPolyline(shape, p1, upm, &forward))
        return;
    const CPoint toward = m_bReverse ? back : forward;
    // A neighbour that coincides with the corner gives no direction: no mark.
    const auto tip = AlongDirection(p1, double(toward.x) - p1.x, double(toward.y) - p1.y, m_nDepth);
    if (!tip) return;
    CGPShapePoints mark = CalcNotchShapePoints(p1, *tip, m_nWidth);
    if (q == 1) mark = TurnAboutBase(mark, m_bReverse ? -1.0 : 1.0, 0.0);
    if (q == 2) mark = TurnAboutBase(mark, 0.0, -1.0);
    if (q == 3) mark = TurnAboutBase(mark, m_bReverse ? 1.0 : -1.0, 0.0);
    m_aMarks[size].push_back(mark);
    if (!curve.GetSeamInfo() || curve.HasOnlyNegativeSeam()) return;

    std::optional<CGPShapePoints> cut;
    if (q == 0 || q == 2) {
        CGPCurve::SeamValues seamValues;
        CPoint d;
        std::optional<CPoint> k;
        if (AngleBetweenLines(p1, forward, p1, back) < 3 * kPi / 4 && curve.GetSeamAtPoint(m_pPoint1, seamValues) &&
            CalcCornerDirection(back, p1, forward, m_bReverse != 0, seamValues.type, seamValues.extend, d, k)) {
            std::optional<CPoint> s;
            CPoint located;
            if (k && FindPointOnPolyline(seam, upm, *k, &located, nullptr, nullptr, nullptr, nullptr)) s = located;
            if (!s) {
                CPointList crossings;
                IntersectRayPolyline(p1, d, seam, crossings);
                s = NearestOnList(crossings, p1);
            }
            if (s) {
                const CPoint from = Distance(*s, p1) > upm / 10 ? *s : d;
                if (const auto cutTip = AlongDirection(*s, double(p1.x) - from.x, double(p1.y) - from.y, m_nDepth)) {
                    cut = CalcNotchShapePoints(*s, *cutTip, m_nWidth);
                    if (q == 2) cut = TurnAboutBase(*cut, 0.0, -1.0);
                }
            }
        }
    } else {
        ShapeLines lines{shape, seam};
        if (const auto s = SeamCrossing(curve, size, lines, mark.m_ptBase, mark.m_ptTip, q == 1, upm))
            cut = Translated(mark, *s - mark.m_ptBase);
    }
    // A corner notch on a curve with seam always has its one cut mark.
    m_aCutMarks[size].push_back(cut ? *cut : mark);
}
