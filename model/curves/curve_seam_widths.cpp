// Seam values at any place of a curve, from the sparse seam records: the
// width runs linearly along the outline from one record's out-width to the
// next record's in-width; corner types and parameters hold only at records.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"

bool CGPCurve::GetSeamAtPoint(const CGDPoint* point, SeamValues& out) const {
    const CGPCtrlPoint* c = FindCtrlPointByPoint(point);
    if (!c) return false;
    out = SeamValues();
    if (const CGPSeamRec* r = c->m_pSeamRec.get()) {
        out = SeamValues{r->m_nWidthIn, r->m_nWidthOut, r->m_nType, r->m_nExtend, r->m_nLength1, r->m_nLength2};
        return true;
    }
    const int n = GetCtrlPointCount(), at = GetCtrlPointIndex(c);
    for (int k = 1; k < n; ++k)
        if (const CGPSeamRec* r = m_listCtrlPoints[(at - k + n) % n]->m_pSeamRec.get()) {
            out.widthIn = r->m_nWidthOut;
            break;
        }
    for (int k = 1; k < n; ++k)
        if (const CGPSeamRec* r = m_listCtrlPoints[(at + k) % n]->m_pSeamRec.get()) {
            out.widthOut = r->m_nWidthIn;
            break;
        }
    return true;
}

bool CGPCurve::GetSeamWidthAt(int size, CPoint p, SeamValues& out) {
    out = SeamValues();
    if (!Fresh(size)) return false;
    for (auto& c : m_listCtrlPoints) {
        CGPSeamRec* r = c->m_pSeamRec.get();
        if (!r || c->GetPos(size) != p) continue;
        out = SeamValues{r->m_nWidthIn, r->m_nWidthOut, r->m_nType, r->m_nExtend, r->m_nLength1, r->m_nLength2};
        if (r->m_pLinkedRec) {
            out.extend = r->UpdateLinkedWidth(size);
            return true;
        }
        break;
    }
    CPointList outline = m_cache[size].points;
    int start = -1, vertex = -1;
    if (!FindPointOnClosedPolyline(outline, StyleUnitsPerMM() * 0.1, p, nullptr, nullptr, &start, &vertex, nullptr))
        return false;
    if (vertex < 0 && start >= 0) outline.insert(outline.begin() + start + 1, p);
    CSeamVertexList v = MakeSeamVertices(outline);
    for (auto& c : m_listCtrlPoints) {
        CGPSeamRec* r = c->m_pSeamRec.get();
        if (!r) continue;
        const auto it = std::find(outline.begin(), outline.end(), c->GetPos(size));
        if (it == outline.end()) continue;
        CSeamVertex& x = v[it - outline.begin()];
        x.m_nType = r->m_nType;
        x.m_nWidthIn = r->m_nWidthIn;
        x.m_nWidthOut = r->m_nWidthOut;
        x.m_nLength1 = r->m_nLength1;
        x.m_nLength2 = r->m_nLength2;
        x.m_nExtend = r->m_pLinkedRec ? r->UpdateLinkedWidth(size) : r->m_nExtend;
    }
    InterpolateSeamWidths(v);
    const auto it = std::find(outline.begin(), outline.end(), p);
    if (it == outline.end()) return false;
    const CSeamVertex& x = v[it - outline.begin()];
    out = SeamValues{x.m_nWidthIn, x.m_nWidthOut, x.m_nType, x.m_nExtend, x.m_nLength1, x.m_nLength2};
    return true;
}

namespace {
// The point reached walking at least len along the closed outline from index at.
CPoint WalkFrom(const CPointList& o, int at, int step, double len) {
    const int n = static_cast<int>(o.size());
    double sum = 0.0;
    int k = at;
    for (int i = 0; i < n && sum < len; ++i) {
        const int next = ((k + step) % n + n) % n;
        sum += std::hypot(double(o[next].x) - o[k].x, double(o[next].y) - o[k].y);
        k = next;
    }
    return o[k];
}
}  // namespace

int CGPCurve::CalcLinkedSeamWidth(int size, const CGPSeamRec* linked) {
    if (GetCtrlPointCount() <= 2 || !linked || (linked->m_nType != 4 && linked->m_nType != 5) ||
        !linked->m_pCtrlPoint)
        return 0;
    CTaggedPointList tags;
    BuildTaggedOutline(size, tags);
    CPointList o;
    for (const CTaggedPoint& t : tags) o.push_back(t.pt);
    ApplyDartsAndPleats(size, o);
    RemoveDuplicatePointsClosed(o);
    CSeamVertexList v = MakeSeamVertices(o);
    for (auto& c : m_listCtrlPoints) {
        const CGPSeamRec* r = c->m_pSeamRec.get();
        if (!r) continue;
        const auto it = std::find(o.begin(), o.end(), c->GetPos(size));
        if (it == o.end()) continue;
        CSeamVertex& x = v[it - o.begin()];
        x.m_nType = r->m_pLinkedRec ? 1 : r->m_nType;
        x.m_nWidthIn = r->m_nWidthIn;
        x.m_nWidthOut = r->m_nWidthOut;
        x.m_nExtend = r->m_pLinkedRec ? 0 : r->m_nExtend;
    }
    CPointList seam;
    BuildPlainSeamLine(size, v, seam);
    if (!seam.empty() && seam.back() != seam.front()) seam.push_back(seam.front());
    const CPoint p = linked->m_pCtrlPoint->GetPos(size);
    const auto at = std::find(o.begin(), o.end(), p);
    if (at == o.end()) return 0;
    const int idx = static_cast<int>(at - o.begin());
    const double upm = StyleUnitsPerMM();
    const CPoint from = linked->m_nType == 4 ? WalkFrom(o, idx, -1, upm) : WalkFrom(o, idx, +1, upm);
    const CPoint q(RoundToInt(2.0 * p.x - from.x), RoundToInt(2.0 * p.y - from.y));
    if (q == p) return 0;
    CPointList hits;
    if (IntersectRayPolyline(p, q, seam, hits) == 0) return 0;
    while (hits.size() > 1) {
        const auto it = std::find(hits.begin(), hits.end(), p);
        if (it == hits.end()) break;
        hits.erase(it);
    }
    int best = std::numeric_limits<int>::max();
    for (const CPoint& h : hits) best = std::min(best, Distance(p, h));
    return best;
}

bool CGPCurve::HasOnlyNegativeSeam() const {
    bool negative = false, positive = false;
    for (const auto& c : m_listCtrlPoints) {
        const CGPSeamRec* r = c->m_pSeamRec.get();
        if (!r) continue;
        if (r->m_nWidthIn < 0 || r->m_nWidthOut < 0) negative = true;
        else if (r->m_nWidthIn > 0 || r->m_nWidthOut > 0) positive = true;
    }
    return negative && !positive;
}

bool CGPCurve::HasMixedSeamSides() const {
    int seen = 0;   // +1 a positive width seen, -1 a negative one
    for (const auto& c : m_listCtrlPoints) {
        const CGPSeamRec* r = c->m_pSeamRec.get();
        if (!r) continue;
        for (int w : {r->m_nWidthIn, r->m_nWidthOut}) {
            if ((w > 0 && seen < 0) || (w < 0 && seen > 0)) return true;
            if (w != 0) seen = w > 0 ? 1 : -1;
        }
    }
    return false;
}
