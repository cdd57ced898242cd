// A box pleat's geometry of one size: its fourteen points, seven lines and
// two sets of slant lines, on the outline and with the end points carried
// out to the seam lines.
#include <algorithm>
#include <cmath>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pleats/box_pleat.h"

namespace {

// More slant lines than this make no sense on a piece; a damaged count
// must not run the loop for ever.
constexpr int kMaxSlantLines = 1000;

using Record = CGPPleatRecord7;
using P = CGPPleatBase2;

CPointList CurveLine(CGPPrimitive* curve, int size, bool seam) {
    CPointList out;
    if (!curve) return out;
    if (!seam) curve->GetPoints(size, out);
    else if (curve->GetSeamLinePoints(size, out), !curve->HasSeamAllowance()) out.clear();
    return out;
}

// Each listed point moved onto the polyline along the line from its partner.
void SnapPoints(const CPointList& polyline, CPoint* points, std::initializer_list<std::pair<int, int>> moves) {
    if (polyline.empty()) return;
    for (auto [moved, from] : moves) CGPPleat::SnapToOutline(polyline, points[from], points[moved]);
}

// The direction of the line through w and start turned by the angle about w.
CPoint TurnedDirection(CPoint w, CPoint start, double sign) {
    CPoint turned = start;
    RotatePoint(turned, w.x, w.y, sign * std::sin(kSlantAngleRad), std::cos(kSlantAngleRad));
    return turned - w;
}

// The first crossing of the line through p along dir with the polyline.
bool FirstPleatCrossing(CPoint p, CPoint dir, const CPointList& line, CPoint& out) {
    double a = 0, b = 0, c = 0;
    GetLineCoef(p, p + dir, a, b, c);
    CPointList hits;
    if ((a == 0 && b == 0) || IntersectLinePolyline(a, b, c, line, hits) == 0) return false;
    out = hits.front();
    return true;
}

// Marks at the base points start + i * step along start - w, each from its
// crossing with `from` to its crossing with `to` (dropped unless both).
std::vector<CPointPair> Marks(CPoint w, CPoint start, double step, int count, CPoint dir, const CPointList& from,
                              const CPointList& to) {
    std::vector<CPointPair> out;
    const double dx = static_cast<double>(start.x) - w.x, dy = static_cast<double>(start.y) - w.y;
    const double l = std::hypot(dx, dy);
    if (l == 0) return out;
    for (int i = 0; i < std::min(count, kMaxSlantLines); ++i) {
        const CPoint at = start + CPoint(RoundToInt(dx / l * i * step), RoundToInt(dy / l * i * step));
        CPoint p1, p2;
        if (FirstPleatCrossing(at, dir, from, p1) && FirstPleatCrossing(at, dir, to, p2)) out.push_back({p1, p2});
    }
    return out;
}

}  // namespace

void CGPPleatBase2::CutToPleatLength(int size, Record& r) const {
    auto& l = r.m_aLine;
    const double length = std::abs(static_cast<double>(GetSizeLength(size)));
    if (!m_curve2.ptr || length == 0 || length >= PolylineLength(l[kLineAB])) return;
    auto tail = [&](int i) { return l[i].empty() ? CPoint() : l[i].back(); };
    if (m_hidden) {
        for (int i : {kLineAB, kLineCentre, kLineCD}) l[i] = CutToLength(l[i], length);
        l[kLineQ1] = CutAtSegment(l[kLineQ1], tail(kLineAB), tail(kLineCentre));
        l[kLineQ3] = CutAtSegment(l[kLineQ3], tail(kLineCD), tail(kLineCentre));
    } else {
        for (int i : {kLineP1, kLineQ1, kLineQ3, kLineP3}) l[i] = CutToLength(l[i], length);
        l[kLineAB] = CutAtSegment(l[kLineAB], tail(kLineP1), tail(kLineQ1));
        l[kLineCD] = CutAtSegment(l[kLineCD], tail(kLineQ3), tail(kLineP3));
        l[kLineCentre] = CutAtSegment(l[kLineCentre], tail(kLineQ1), tail(kLineQ3));
    }
}

void CGPPleatBase2::SlantLines(Record& r) const {
    const auto& l = r.m_aLine;
    const int u = UnitsPerMM();
    const double step = m_slantInterval / std::sin(kSlantAngleRad);
    r.m_lstSlant = {};
    if (m_hidden) {
        // The start on the centre line; of the starts from both edges the
        // one farther from M1 wins.
        CPoint x0, x1, start;
        const bool has0 = FindSlantStart(l[kLineCD], m_slantStart, 65, l[kLineCentre], x0);
        const bool has1 = FindSlantStart(l[kLineAB], m_slantStart, -65, l[kLineCentre], x1);
        const CPoint m1 = r.m_aPoint[kRecM1];
        if (has0) start = has1 && Distance(x0, m1) < Distance(x1, m1) ? x1 : x0;
        else if (has1) start = x1;
        else return;
        CPoint w;
        if (l[kLineCentre].size() < 2 || !PointAtDistanceExtrapolated(u, l[kLineCentre], start, -u, &w) || w == start)
            return;
        r.m_lstSlant[0] = Marks(w, start, step, m_slantCount, TurnedDirection(w, start, -1), l[kLineCentre], l[kLineAB]);
        const CPoint dir2 = TurnedDirection(w, start, 1);
        for (const CPointPair& mark : r.m_lstSlant[0]) {
            CPoint end;
            if (FirstPleatCrossing(mark.p1, dir2, l[kLineCD], end)) r.m_lstSlant[1].push_back({mark.p1, end});
        }
        return;
    }
    // An open pleat leans its marks on each fold line toward its outer line.
    const std::pair<int, int> sets[2] = {{kLineQ1, kLineP1}, {kLineQ3, kLineP3}};
    for (int k = 0; k < 2; ++k) {
        const CPointList& fold = l[sets[k].first];
        CPoint w, start;
        if (fold.size() < 2 || !PointAtDistanceExtrapolated(u, fold, fold.front(), m_slantStart - u, &w) ||
            !PointAtDistanceExtrapolated(u, fold, fold.front(), m_slantStart, &start) || w == start)
            continue;
        r.m_lstSlant[k] =
            Marks(w, start, step, m_slantCount, TurnedDirection(w, start, k == 0 ? 1 : -1), l[sets[k].second], fold);
    }
}

void CGPPleatBase2::Recalc(int size) {
    if (!ValidSize(size)) return;
    if (!HasAllRefs() || !m_refs.Get(kLineShape)) {
        // A damaged document: nothing to compute until the references are set.
        m_outlineRecords[size] = {};
        m_seamRecords[size] = {};
        MarkFresh(size);
        return;
    }
    Record r;
    CPoint* p = r.m_aPoint.data();
    p[kRecA] = Pos(kPointA, size);
    p[kRecB] = Pos(kPointB, size);
    p[kRecC] = Pos(kPointC, size);
    p[kRecD] = Pos(kPointD, size);
    p[kRecM1] = MidPointRounded(p[kRecA], p[kRecC]);
    p[kRecM2] = MidPointRounded(p[kRecB], p[kRecD]);
    p[kRecQ1] = MidPointRounded(p[kRecA], p[kRecM1]);
    p[kRecQ2] = MidPointRounded(p[kRecB], p[kRecM2]);
    p[kRecQ3] = MidPointRounded(p[kRecC], p[kRecM1]);
    p[kRecQ4] = MidPointRounded(p[kRecD], p[kRecM2]);
    for (auto [mirrored, from, l1, l2] : {std::tuple{kRecP1, kRecQ1, kRecA, kRecB}, std::tuple{kRecP2, kRecQ2, kRecA, kRecB},
                                          std::tuple{kRecP3, kRecQ3, kRecC, kRecD}, std::tuple{kRecP4, kRecQ4, kRecC, kRecD}})
        p[mirrored] = MirrorPointAboutLine(p[from].x, p[from].y, p[l1], p[l2]);

    const bool open = !m_hidden;
    const CPointList outline1 = CurveLine(m_curve1.ptr, size, false);
    SnapPoints(outline1, p, {{kRecQ1, kRecQ2}, {kRecM1, kRecM2}, {kRecQ3, kRecQ4}});
    if (open) SnapPoints(outline1, p, {{kRecP1, kRecP2}, {kRecP3, kRecP4}});
    if (m_curve2.ptr) {
        const CPointList outline2 = CurveLine(m_curve2.ptr, size, false);
        SnapPoints(outline2, p, {{kRecQ2, kRecQ1}, {kRecM2, kRecM1}, {kRecQ4, kRecQ3}});
        if (open) SnapPoints(outline2, p, {{kRecP2, kRecP1}, {kRecP4, kRecP3}});
    }

    const CPointList shape = LineShape(size, p[kRecA], p[kRecB]);
    auto fit = [&](int line, int from, int to) {
        const CPointList fitted = FitShape(shape, p[from], p[to]);
        r.m_aLine[line] = fitted.size() >= 2 ? fitted : CPointList{};
    };
    fit(kLineAB, kRecA, kRecB);
    fit(kLineCD, kRecC, kRecD);
    fit(kLineQ1, kRecQ1, kRecQ2);
    fit(kLineQ3, kRecQ3, kRecQ4);
    fit(kLineCentre, kRecM1, kRecM2);
    if (open) {
        fit(kLineP1, kRecP1, kRecP2);
        fit(kLineP3, kRecP3, kRecP4);
    }
    CutToPleatLength(size, r);
    SlantLines(r);
    m_outlineRecords[size] = r;

    const CPointList seam1 = CurveLine(m_curve1.ptr, size, true);
    SnapPoints(seam1, p, {{kRecM1, kRecM2}, {kRecA, kRecB}, {kRecC, kRecD}, {kRecQ1, kRecQ2}, {kRecQ3, kRecQ4}});
    if (open) SnapPoints(seam1, p, {{kRecP1, kRecP2}, {kRecP3, kRecP4}});
    const CPointList seam2 = CurveLine(m_curve2.ptr, size, true);
    SnapPoints(seam2, p, {{kRecM2, kRecM1}, {kRecB, kRecA}, {kRecD, kRecC}, {kRecQ2, kRecQ1}, {kRecQ4, kRecQ3}});
    if (open) SnapPoints(seam2, p, {{kRecP2, kRecP1}, {kRecP4, kRecP3}});
    m_seamRecords[size] = r;
    MarkFresh(size);
}
