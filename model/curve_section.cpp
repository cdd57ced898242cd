// The part of a structure curve between the crossings (with other curves) on
// either side of a picked point, as the tools that cut or measure a curve
// section pick it: on the style's structure drawing, and on a pattern's
// assistant lines.
#include <algorithm>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// Crossings closer than this count once.
constexpr int kCrossingMerge = 4;

// Puts the point located on the polyline into it as a vertex; false when the
// point is not within tolerance.
bool LocateAsVertex(CPointList& polyline, double tolerance, CPoint p, CPoint& located) {
    double distance = 0;
    int start = kNoPos, vertex = kNoPos, end = kNoPos;
    if (!FindPointOnPolyline(polyline, tolerance, p, &located, &distance, &start, &vertex, &end)) return false;
    if (vertex == kNoPos && start != kNoPos) polyline.insert(polyline.begin() + start + 1, located);
    return true;
}

CRect Enlarged(CRect r, double tolerance) {
    const int t = RoundToInt(tolerance);
    r.InflateRect(t, t);
    return r;
}

bool Overlap(const CRect& a, const CRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

double LengthBetween(const CPointList& list, int from, int to) {
    double total = 0;
    for (int i = from; i < to; ++i) {
        double d = 0;
        DistanceD(list[i], list[i + 1], d);
        total += d;
    }
    return total;
}

// w: the curve's polyline; others: the polylines that cut it.
bool SectionAt(CPointList w, const std::vector<CPointList>& others, CPoint p, double tolerance, CPoint& picked,
               CPointList& section, double& lengthBefore, double& lengthAfter) {
    CPoint q;
    if (w.size() < 2 || !LocateAsVertex(w, tolerance, p, q)) return false;
    CPointList crossings;
    for (const CPointList& other : others) {
        CPointList found;
        IntersectPolylines(w, other, found);
        bool first = true;
        for (CPoint c : found) {
            if (!first && Distance(c, crossings.back()) < kCrossingMerge) continue;
            crossings.push_back(c);
            first = false;
        }
    }
    for (CPoint& c : crossings) LocateAsVertex(w, tolerance, c, c);
    RemoveDuplicatePoints(crossings);
    if (std::find(crossings.begin(), crossings.end(), w.front()) == crossings.end())
        crossings.insert(crossings.begin(), w.front());
    if (std::find(crossings.begin(), crossings.end(), w.back()) == crossings.end()) crossings.push_back(w.back());

    // Crossings are vertices of w now, so their order along w is their vertex order.
    const int count = static_cast<int>(w.size());
    const int at = std::max(FindVertex(w, q), 0);
    auto isCrossing = [&](int i) { return std::find(crossings.begin(), crossings.end(), w[i]) != crossings.end(); };
    int from = at;
    while (from > 0 && !isCrossing(from)) --from;
    int to = std::min(at + 1, count - 1);
    while (to < count - 1 && !isCrossing(to)) ++to;
    picked = q;
    section.assign(w.begin() + from, w.begin() + to + 1);
    lengthBefore = LengthBetween(w, from, at);
    lengthAfter = LengthBetween(w, at, to);
    return true;
}

}  // namespace


int CGStyle::GetCurveSectionAt(CGDPPrimitive* curve, CPoint p, double tolerance, CPoint& picked,
                               CPointList& section, double& lengthBefore, double& lengthAfter) {
    if (!curve) return 0;
    const int base = m_baseSize;
    CPointList w;
    if (!curve->CalcPoints(base, w)) return 0;
    const CRect box = Enlarged(curve->GetBoundRect(base), tolerance);
    std::vector<CPointList> others;
    for (const auto& d : m_designElements) {
        if (d.get() == curve || d->GetType() != kDesignCurve || !d->IsVisible()) continue;
        if (!Overlap(Enlarged(d->GetBoundRect(base), tolerance), box)) continue;
        d->CalcPoints(base, others.emplace_back());
    }
    // A pick outside the curve's enlarged rectangle misses it.
    if (!Overlap(box, CRect(p.x, p.y, p.x, p.y))) return 0;
    return SectionAt(std::move(w), others, p, tolerance, picked, section, lengthBefore, lengthAfter);
}

bool CGPattern::GetLineSegmentAt(int size, CGDPPrimitive* curve, CPoint p, double tolerance, CPoint& picked,
                                 CPointList& section, double& lengthBefore, double& lengthAfter) {
    if (!curve) return false;
    CPointList w;
    if (!curve->CalcPoints(size, w)) return false;
    const int t = RoundToInt(tolerance);
    const CRect square(p.x - t, p.y - t, p.x + t, p.y + t);
    const CRect r = curve->GetBoundRect(size);
    if (!Overlap(r, square)) return false;
    std::vector<CPointList> others;
    for (CGPPrimitive* e : GetSizeElements(size)) {
        CGDPPrimitive* line = e->GetType() == kAssistantLine ? e->GetDesignElement() : nullptr;
        if (!line || line == curve || !Overlap(line->GetBoundRect(size), r)) continue;
        line->CalcPoints(size, others.emplace_back());
    }
    return SectionAt(std::move(w), others, p, tolerance, picked, section, lengthBefore, lengthAfter);
}
