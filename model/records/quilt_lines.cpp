// Quilting lines of one size: the boundary chained from the line records,
// the repeated unit of up to three straight lines and a curve line on the
// reference segment, its repeats along the lines and across them, the
// crossing set, clipping to the boundary and the custom dashes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/arcs.h"
#include "geometry/angle_constants.h"
#include "geometry/dashing.h"
#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/normals.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/records/quilt.h"

namespace {

constexpr int kSolid = 0, kDashed = 1, kNone = -1;
// A boundary of a few metres at the finest spacing stays well below this;
// a setting that would need more repeats (a spacing of a few units, say)
// gives no lines instead of a runaway computation.
constexpr int kMaxSteps = 4000;
constexpr std::size_t kMaxPoints = 2000000;

// Kinds of the first, second and third line of a group, by line type.
struct GroupKinds {
    int lineType;
    int kinds[3];
};
constexpr GroupKinds kGroups[] = {
    {1, {kSolid, kNone, kNone}},       {2, {kDashed, kNone, kNone}},      {4, {kDashed, kDashed, kNone}},
    {8, {kDashed, kSolid, kNone}},     {16, {kSolid, kDashed, kNone}},    {32, {kSolid, kSolid, kNone}},
    {64, {kDashed, kDashed, kDashed}}, {128, {kDashed, kDashed, kSolid}}, {256, {kSolid, kDashed, kDashed}},
    {512, {kSolid, kDashed, kSolid}},  {1024, {kDashed, kSolid, kDashed}}, {2048, {kDashed, kSolid, kSolid}},
    {4096, {kSolid, kSolid, kDashed}}, {8192, {kSolid, kSolid, kSolid}},
};

const GroupKinds* FindGroup(int lineType) {
    for (const GroupKinds& g : kGroups)
        if (g.lineType == lineType) return &g;
    return nullptr;
}

CPoint Toward(CPoint p, CPoint q, double d) {
    CPoint out;
    PointAtDistanceToward(p, q, d, out);
    return out;
}

CPoint Turned(CPoint p, CPoint about, double sinA, double cosA) {
    RotatePoint(p, about.x, about.y, sinA, cosA);
    return p;
}

CPoint Half(CPoint v) { return {v.x / 2, v.y / 2}; }
CPoint Mid(CPoint a, CPoint b) {
    CPoint m;
    MidPoint(a, b, m);
    return m;
}

CPoint PositionOf(const CGDPPrimitive* e, int size) {
    const auto* p = dynamic_cast<const CGDPoint*>(e);
    return p ? p->GetPosition(size) : CPoint();
}

CPointList Shifted(const CPointList& points, CPoint v) {
    CPointList out;
    OffsetPointList(points, v.x, v.y, out);
    return out;
}

void ShiftLines(CQuiltLineList& lines, CPoint v) {
    if (v == CPoint()) return;
    for (CQuiltLine& l : lines) l.points = Shifted(l.points, v);
}

}  // namespace

// ---- Boundary ----

namespace {

// The part of a record that runs along a piece curve's seam-allowance line:
// its ends are where the curve's normals at them meet that line.
bool SeamLinePart(int upm, CGPPrimitive* curve, int size, CPoint ps, CPoint pe, CPointList& out) {
    CPointList outline, seam;
    curve->GetPoints(size, outline);
    curve->GetSeamLinePoints(size, seam);
    if (seam.empty()) return false;
    seam.push_back(seam.front());
    for (CPoint* end : {&ps, &pe}) {
        double a = 0, b = 0, c = 0;
        CPointList crossings;
        if (!GetNormalLineOnClosedPolyline(upm, outline, *end, upm, a, b, c)) continue;
        if (IntersectLinePolyline(a, b, c, seam, crossings) <= 0 || crossings.empty()) continue;
        int dist = 0;
        *end = NearestListPoint(*end, crossings, dist);
    }
    seam.pop_back();
    return GetClosedOutlinePartFwd(upm, seam, ps, pe, out);
}

}  // namespace

void CGPQuilt::BuildBoundary(int size, CPointList& out) const {
    out.clear();
    const int n = GetSegmentCount();
    if (n == 0) return;
    const int upm = UnitsPerMM();
    int start = n - 1;
    for (int i = 0; i < n; ++i)
        if (!m_segments[i]->m_pCurve) {
            start = i;
            break;
        }
    for (int k = 0; k < n; ++k) {
        const CGQuiltSegment& r = *m_segments[(start + k) % n];
        const CPoint ps = PositionOf(r.m_pStart, size), pe = PositionOf(r.m_pEnd, size);
        CPointList part;
        if (r.m_pCurve && r.m_pStart == r.m_pEnd) {
            // The whole curve: it replaces what was chained so far.
            if (m_params.toSeamLine) r.m_pCurve->GetSeamLinePoints(size, out);
            else r.m_pCurve->GetPoints(size, out);
            continue;
        }
        if (r.m_pCurve && m_params.toSeamLine) {
            SeamLinePart(upm, r.m_pCurve, size, ps, pe, part);
        } else if (r.m_pCurve) {
            CPointList outline;
            r.m_pCurve->GetPoints(size, outline);
            GetClosedOutlinePartFwd(upm, outline, ps, pe, part);
        } else if (r.m_pDesignCurve) {
            CPointList curve;
            r.m_pDesignCurve->CalcPoints(size, curve);
            GetPolylinePart(upm, curve, ps, pe, part);
        } else {
            part = {ps, pe};
        }
        out.insert(out.end(), part.begin(), part.end());
    }
    RemoveDuplicatePointsClosed(out);
}

int CGPQuilt::CountSteps(CPoint p, CPoint q, const CPointList& boundary) {
    if (p == q || boundary.size() < 3) return 0;
    double length = 0, farthest = 0;
    DistanceD(p, q, length);
    for (CPoint w : boundary) {
        CPoint foot;
        ProjectPointOnLine(p, q, w, foot);
        double d = 0;
        DistanceD(w, foot, d);
        farthest = std::max(farthest, d);
    }
    const double steps = farthest / length + 2;
    return steps > kMaxSteps ? kMaxSteps + 1 : RoundToInt(farthest / length) + 2;
}

// ---- The unit ----

void CGPQuilt::MakeSettingsPositive() {
    for (int* v : {&m_params.unitLength, &m_params.curveHeight, &m_params.spacing, &m_params.offset1,
                   &m_params.offset2})
        *v = std::abs(*v);
}

namespace {

struct CurveFrame {
    CPoint p1, p2;   // the line the curve line runs along
    double k = 0;    // how far arcs are flattened towards it
    double tol = 0;
};

// Every point but the ends moved towards the line p1-p2 to k times its distance.
void Flatten(CPointList& arc, const CurveFrame& f) {
    for (std::size_t i = 1; i + 1 < arc.size(); ++i) {
        CPoint foot;
        ProjectPointOnLine(f.p1, f.p2, arc[i], foot);
        arc[i] = {SatAdd(foot.x, RoundToInt((double(arc[i].x) - foot.x) * f.k)),
                  SatAdd(foot.y, RoundToInt((double(arc[i].y) - foot.y) * f.k))};
    }
}

bool FlatArc(CPoint a, CPoint b, CPoint c, const CurveFrame& f, CPointList& out) {
    if (!ArcThrough3PointsToPolylineEx(a, b, c, out, f.tol)) return false;
    Flatten(out, f);
    return true;
}

}  // namespace

bool CGPQuilt::BuildUnit(CPoint a, CPoint b, CQuiltLineList& out) {
    out.clear();
    MakeSettingsPositive();
    const CQuiltParams& p = m_params;
    if (a == b) return false;
    if (p.lineType >= 4 && p.lineType <= 32 && p.offset1 == 0) return false;
    if (p.lineType >= 64 && p.lineType <= 8192 && p.offset2 == 0) return false;
    const int upm = UnitsPerMM();
    const double length = p.curveType && p.unitLength >= 1 ? p.unitLength : upm * 100.0;
    if (p.cross) {
        const double t = p.angle * kPi / 180;
        b = Turned(b, a, std::sin(t), std::cos(t));
    }
    b = Toward(a, b, length);

    // The straight lines of a group; the ends of the last one built carry the curve line.
    CPointList built[3] = {{a, b}, {}, {}};
    if (p.offset1) {
        const CPoint v = Toward(a, Turned(b, a, -1, 0), p.offset1) - a;
        built[1] = {a + v, b + v};
    }
    if (p.offset2) {
        const CPoint w = Toward(a, Turned(b, a, 1, 0), p.offset2) - a;
        built[2] = {a + w, b + w};
    }
    CPoint p1 = a, p2 = b;
    int straight = 0;
    if (p.lineType) {
        for (const CPointList& l : built)
            if (!l.empty()) {
                p1 = l.front();
                p2 = l.back();
            }
        if (const GroupKinds* g = FindGroup(p.lineType))
            for (int i = 0; i < 3; ++i)
                if (g->kinds[i] != kNone && !built[i].empty()) out.push_back({g->kinds[i], built[i]});
        straight = static_cast<int>(out.size());
    }

    const int r = p.curveHeight, s = p.unitLength;
    if (p.curveType && r && s) {
        CurveFrame f{p1, p2, 2.0 * r / s, upm * 0.05};
        CPointList line;
        switch (p.curveType) {
        case 1: {   // wave
            if (straight == 2 && out[0].points.size() == 2 && out[1].points.size() == 2) {
                f.p1 = Toward(a, Mid(out[0].points.front(), out[1].points.front()), r / 2.0);
                f.p2 = Toward(b, Mid(out[0].points.back(), out[1].points.back()), r / 2.0);
            } else {
                f.p1 = a;
                f.p2 = b;
            }
            const CPoint m = Mid(f.p1, f.p2);
            const CPoint t1 = Turned(Toward(f.p1, m, s / 4.0), f.p1, -1, 0) + Half(m - f.p1);
            const CPoint t2 = Turned(Toward(m, f.p2, s / 4.0), m, 1, 0) + Half(f.p2 - m);
            CPointList first, second;
            if (FlatArc(f.p1, t1, m, f, first) && FlatArc(m, t2, f.p2, f, second)) {
                line = first;
                line.insert(line.end(), second.begin(), second.end());
                RemoveDuplicatePoints(line);
            }
            break;
        }
        case 2: {   // zigzag
            if (straight == 3) {
                f.p1 = out[2].points.front();
                f.p2 = out[2].points.back();
            } else if (straight == 2) {
                f.p1 = a;
                f.p2 = b;
            } else {
                const CPoint v = Turned(Toward(a, b, r / 2.0), a, 1, 0) - a;
                f.p1 = a + v;
                f.p2 = b + v;
            }
            const CPoint q = Turned(Toward(f.p1, f.p2, r), f.p1, -1, 0) + Half(f.p2 - f.p1);
            line = {f.p1, q, f.p2};
            break;
        }
        case 4: {   // step
            const CPoint q = Turned(Toward(f.p1, f.p2, r), f.p1, -1, 0);
            line = {f.p1, q, q + Half(f.p2 - f.p1), Mid(f.p1, f.p2), f.p2};
            break;
        }
        case 8: {   // arch
            const CPoint t = Turned(Toward(f.p1, f.p2, s / 2.0), f.p1, -1, 0) + Half(f.p2 - f.p1);
            if (!FlatArc(f.p1, t, f.p2, f, line)) line.clear();
            break;
        }
        default: break;
        }
        if (line.size() >= 2) out.push_back({kSolid, line});
    }
    return !out.empty();
}

// ---- Repeats, clipping, dashes ----

namespace {

// Each unit line continued i units in front and behind; a two-point line
// stays two points long.
CQuiltLineList RepeatAlong(const CQuiltLineList& unit, CPoint d, int steps) {
    CQuiltLineList x = unit;
    for (std::size_t k = 0; k < unit.size(); ++k) {
        const CPointList& u = unit[k].points;
        if (u.size() == 2) {
            x[k].points = {u.front() - CPoint(d.x * steps, d.y * steps), u.back() + CPoint(d.x * steps, d.y * steps)};
            continue;
        }
        CPointList line = u;
        for (int i = 1; i <= steps; ++i) {
            CPointList front = Shifted(u, {-i * d.x, -i * d.y});
            front.pop_back();
            line.insert(line.begin(), front.begin(), front.end());
            const CPointList behind = Shifted(u, {i * d.x, i * d.y});
            line.insert(line.end(), behind.begin() + 1, behind.end());
        }
        x[k].points = std::move(line);
    }
    return x;
}

std::size_t PointCount(const CQuiltLineList& lines) {
    std::size_t n = 0;
    for (const CQuiltLine& l : lines) n += l.points.size();
    return n;
}

CPoint TestPoint(const CPointList& piece) {
    if (piece.size() < 3) return Mid(piece.front(), piece.back());
    double length = 0;
    PolylineLengthD(piece, length);
    CPoint at = piece.front();
    PointAtDistanceFromPos(piece, 0, length / 2, &at);
    return at;
}

// The pieces of the line inside the closed boundary (whose last point
// repeats its first).
void ClipLine(int upm, const CQuiltLine& line, const CPointList& closed, CQuiltLineList& out) {
    CPointList crossings;
    IntersectPolylines(line.points, closed, crossings);
    std::vector<CPointList> pieces = {line.points};
    for (CPoint c : crossings) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            CPointList head, tail;
            if (!GetPolylineHead(upm, pieces[i], c, head) || !GetPolylineTail(upm, pieces[i], c, tail)) continue;
            if (head.size() < 2 || tail.size() < 2) continue;
            pieces[i] = std::move(head);
            pieces.push_back(std::move(tail));
            break;
        }
    }
    for (const CPointList& piece : pieces) {
        if (piece.empty()) continue;
        const CPoint t = TestPoint(piece);
        if (PointInPolygonArray(t, closed.data(), static_cast<int>(closed.size())) == 1)
            out.push_back({line.kind, piece});
    }
}

}  // namespace

void CGPQuilt::AddRepeatedSet(const CQuiltLineList& unit, const CPointList& boundary, CQuiltLineList& lines) const {
    const CPoint h0 = unit[0].points.front(), t0 = unit[0].points.back();
    const CPoint d = t0 - h0;
    const int c1 = CountSteps(h0, Turned(t0, h0, -1, 0), boundary);
    const CQuiltParams& p = m_params;
    int g = p.spacing + (p.lineType >= 4 ? p.offset1 : 0) + (p.lineType >= 64 ? p.offset2 : 0);
    if (p.lineType == 0) g = p.spacing + std::abs(p.curveHeight);
    const CPoint gp = Toward(h0, t0, g);
    const int c2 = CountSteps(h0, gp, boundary);
    if (c1 > kMaxSteps || c2 > kMaxSteps) return;
    if (PointCount(unit) * static_cast<std::size_t>(2 * c1 + 1) * static_cast<std::size_t>(2 * c2 + 1) > kMaxPoints)
        return;
    const CQuiltLineList x = RepeatAlong(unit, d, c1);
    lines.insert(lines.end(), x.begin(), x.end());
    const CPoint w = Turned(gp, h0, -1, 0) - h0;
    for (int i = 1; i <= c2; ++i)
        for (int side : {1, -1}) {
            CQuiltLineList copy = x;
            ShiftLines(copy, {side * i * w.x, side * i * w.y});
            lines.insert(lines.end(), copy.begin(), copy.end());
        }
}

void CGPQuilt::ComputeSize(int size, CPointList& boundary, CQuiltLineList& lines) {
    BuildBoundary(size, boundary);
    lines.clear();
    if (boundary.size() <= 2) return;
    CPointList closed = boundary;
    if (closed.back() != closed.front()) closed.push_back(closed.front());
    CGPattern* pattern = GetPattern();
    if (!m_params.ref1 || !m_params.ref2 || !pattern || pattern->FindDesignElement(m_params.ref1) < 0) return;
    const CPoint a = PositionOf(m_params.ref1, size), b = PositionOf(m_params.ref2, size);
    CQuiltLineList unit;
    if (!BuildUnit(a, b, unit)) return;
    CQuiltLineList all;
    AddRepeatedSet(unit, closed, all);
    if (m_params.cross) {
        const double t = -m_params.crossAngle * kPi / 180;
        for (CQuiltLine& l : unit)
            for (CPoint& q : l.points) RotatePoint(q, a.x, a.y, std::sin(t), std::cos(t));
        AddRepeatedSet(unit, closed, all);
    }
    const int upm = UnitsPerMM();
    for (const CQuiltLine& line : all) ClipLine(upm, line, closed, lines);
    if (!m_customDash || !m_dashLength || !m_gapLength) return;
    // Solid lines stay; every dashed line gives way to its dashes, appended.
    CQuiltLineList dashed;
    for (const CQuiltLine& line : lines) {
        if (line.kind == kSolid) continue;
        std::vector<CPointList> pieces;
        DashPolyline(upm, line.points, m_dashLength, m_gapLength, pieces);
        for (CPointList& piece : pieces)
            if (piece.size() > 1) dashed.push_back({kSolid, std::move(piece)});
    }
    std::erase_if(lines, [](const CQuiltLine& l) { return l.kind != kSolid; });
    lines.insert(lines.end(), dashed.begin(), dashed.end());
}
