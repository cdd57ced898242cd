// Seam line of version 100: every outline vertex gets a corner type and two
// widths (most of them interpolated), becomes seam-line points through its
// corner rule, and the seam line is the closed polygon through those points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {
std::uint64_t PointKey(CPoint p) { return (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y); }

bool HasSeamData(const CGPCtrlPoint& p) {
    const CGPSeamRec* r = p.m_pSeamRec.get();
    return r && !(r->m_nType == 1 && r->m_nWidthIn == 0 && r->m_nWidthOut == 0);
}

// Drops a vertex without seam data that lies within d of the vertex kept before it.
void ThinVertices(CSeamVertexList& v, double d) {
    if (v.empty()) return;
    CSeamVertexList kept{v.front()};
    for (size_t i = 1; i < v.size(); ++i) {
        CSeamVertex& ref = kept.back();
        const double dx = double(v[i].m_pt.x) - ref.m_pt.x, dy = double(v[i].m_pt.y) - ref.m_pt.y;
        if (dx * dx + dy * dy < d * d) {
            if (v[i].m_nType == -1) continue;
            if (ref.m_nType == -1) {
                ref = v[i];
                continue;
            }
        }
        kept.push_back(v[i]);
    }
    v.swap(kept);
}

CCornerArgs CornerAt(const CSeamVertexList& v, size_t i) {
    const size_t n = v.size();
    const CSeamVertex& u = v[(i + n - 1) % n];
    const CSeamVertex& w = v[(i + 1) % n];
    return CCornerArgs{u.m_pt, u.m_nWidthOut, v[i].m_pt, v[i].m_nWidthIn, v[i].m_nWidthOut, v[i].m_nExtend,
                       w.m_pt, w.m_nWidthIn};
}
}  // namespace

void CGPCurve::BuildTaggedOutline(int size, CTaggedPointList& tags) const {
    tags.clear();
    int first = -1;
    int pos = FindFirstSpanPosition(first);
    CCtrlPointPtrs span;
    CPointList pts;
    while (int type = GetNextSpan(first, pos, span)) {
        BuildSpanPoints(type, size, span, pts);
        size_t current = 0;
        for (const CPoint& p : pts) {
            int tag = 0;
            if (current < span.size() && p == span[current]->GetPos(size)) {
                const int kind = span[current]->m_nKind;
                tag = kind == CPK_OPENING_START ? 1 : kind == CPK_OPENING_END ? 2 : 0;
                if (current + 1 < span.size()) ++current;
            }
            if (tags.empty() || tags.back() != CTaggedPoint{p, tag}) tags.push_back({p, tag});
        }
    }
    if (tags.size() > 2 && tags.back() == tags.front()) tags.pop_back();
}

void CGPCurve::ApplyDartsAndPleats(int size, CPointList& outline) const {
    const CGPattern* pattern = GetPattern();
    if (!pattern || size < 0 || size >= pattern->GetSizeCount()) return;
    std::vector<CGPPrimitive*> hosts;
    for (CGPPrimitive* e : pattern->GetSizeElements(size)) {
        if (!e || !(e->GetType() & (kDart | kPleat | kLinkedDart | kLinkedPleat))) continue;
        e->GetHostCurves(hosts);
        if (std::find(hosts.begin(), hosts.end(), this) != hosts.end()) e->ApplyToOutline(size, outline);
    }
}

void CGPCurve::CalcSeamLineV100(int size, CPointList& seam) {
    if (!ValidCacheSize(size)) return;
    SizeCache& cache = m_cache[size];
    cache.points.clear();
    cache.seamPoints.clear();
    cache.vertexTags.clear();
    if (GetCtrlPointCount() <= 2) return;

    BuildTaggedOutline(size, cache.vertexTags);
    CPointList outline;
    for (const CTaggedPoint& t : cache.vertexTags) outline.push_back(t.pt);
    ApplyDartsAndPleats(size, outline);
    RemoveDuplicatePointsClosed(outline);
    cache.points = outline;

    CSeamVertexList vertices = MakeSeamVertices(outline);
    m_bHasSeam = 0;
    const bool anySeam = std::any_of(m_listCtrlPoints.begin(), m_listCtrlPoints.end(),
                                     [](const auto& p) { return HasSeamData(*p); });
    if (anySeam) {
        // First vertex of each position, so that placing the records stays linear.
        std::unordered_map<std::uint64_t, size_t> firstAt;
        for (size_t i = vertices.size(); i-- > 0;) firstAt[PointKey(vertices[i].m_pt)] = i;
        for (auto& p : m_listCtrlPoints) {
            CGPSeamRec* r = p->m_pSeamRec.get();
            if (!r) continue;
            const auto found = firstAt.find(PointKey(p->GetPos(size)));
            if (found == firstAt.end()) continue;
            CSeamVertex* it = &vertices[found->second];
            it->m_nType = (r->m_pLinkedRec && (r->m_nType == 2 || r->m_nType == 3)) ? 1 : r->m_nType;
            it->m_nWidthIn = r->m_nWidthIn;
            it->m_nWidthOut = r->m_nWidthOut;
            it->m_nExtend = (it->m_nType != 1 && r->m_pLinkedRec) ? r->UpdateLinkedWidth(size) : r->m_nExtend;
            m_bHasSeam = 1;
        }
    }
    seam.clear();
    if (!m_bHasSeam) {
        seam = outline;
        return;
    }
    AddAxisSeamRecords();
    ThinVertices(vertices, StyleUnitsPerMM() * 0.1);
    BuildSeamLineV100(size, vertices, seam);
    ApplyLinkedCorners(size, seam);
}

void CGPCurve::BuildSeamLineV100(int size, const CSeamVertexList& vertices, CPointList& seam) {
    seam.clear();
    if (vertices.size() < 3) return;
    CSeamVertexList v = vertices;
    const int s0 = InterpolateSeamWidths(v);
    if (s0 < 0) {
        for (const CSeamVertex& x : v) seam.push_back(x.m_pt);
        RemoveDuplicatePointsClosed(seam);
        return;
    }
    const size_t n = v.size();
    CPointList raw;
    const CPointList none;
    for (size_t k = 0; k < n; ++k) CornerIntersectV100(size, CornerAt(v, (s0 + k) % n), none, raw);
    RemoveDuplicatePointsClosed(raw);
    RemoveClosedLoops(raw);
    RemoveDuplicatePointsClosed(raw);
    RemoveSpikes(raw);
    RemoveDuplicatePointsClosed(raw);
    if (!raw.empty()) raw.push_back(raw.front());
    for (size_t k = 0; k < n; ++k) {
        const CSeamVertex& x = v[(s0 + k) % n];
        CalcCornerV100(size, CornerAt(v, (s0 + k) % n), x.m_nType, x.m_nLength1, x.m_nLength2, raw, seam);
    }
    RemoveDuplicatePointsClosed(seam);
    RemoveClosedLoops(seam);
    RemoveDuplicatePointsClosed(seam);
    RemoveSpikes(seam);
    RemoveDuplicatePointsClosed(seam);
}

void CGPCurve::ApplyLinkedCorners(int size, CPointList& seam) {
    const bool errorCheck = IsErrorCheckOn(GetType());
    bool recorded = false;
    for (auto& p : m_listCtrlPoints) {
        const CGPSeamRec* r = p->m_pSeamRec.get();
        if (!r || !r->m_pLinkedRec || r->m_pLinkedRec->m_nType != 1) continue;
        bool ok;
        if (r->m_nType == 2) ok = CalcLinkedCornerInV100(size, p.get(), seam);
        else if (r->m_nType == 3) ok = CalcLinkedCornerOutV100(size, p.get(), seam);
        else continue;
        if (ok) {
            RemoveDuplicatePointsClosed(seam);
            RemoveClosedLoops(seam);
            RemoveDuplicatePointsClosed(seam);
            RemoveSpikes(seam);
            RemoveDuplicatePointsClosed(seam);
        } else if (errorCheck) {
            recorded = true;
            AddPatternError(GetPattern(), size, kErrLinkedSeamFailed);
        }
    }
    if (CurveSettings().checkPatternErrors && !recorded) RemovePatternError(GetPattern(), size, kErrLinkedSeamFailed);
}

// On a symmetric piece the axis points get seam records so that the seam of
// the half ends square on the axis; they take effect from the next run.
void CGPCurve::AddAxisSeamRecords() {
    CGPattern* pattern = GetPattern();
    if (!pattern || !pattern->IsSymmetric()) return;
    CGDPoint *a = nullptr, *b = nullptr;
    pattern->GetSymmetryAxis(a, b);
    CGPCtrlPoint* onA = FindCtrlPointByPoint(a);
    CGPCtrlPoint* onB = FindCtrlPointByPoint(b);
    if (!onA || !onB) return;
    const int version = GetMaxSeamVersion();
    const int base = GetCurveStyle() ? GetCurveStyle()->GetBaseSize() : 0;
    const int n = GetCtrlPointCount();
    for (CGPCtrlPoint* point : {onA, onB}) {
        if (point->m_pSeamRec) continue;
        const int at = GetCtrlPointIndex(point);
        CGPCtrlPoint *prev = nullptr, *next = nullptr;
        for (int k = 1; k < n && !prev; ++k)
            if (m_listCtrlPoints[(at - k + n) % n]->m_pSeamRec) prev = m_listCtrlPoints[(at - k + n) % n].get();
        for (int k = 1; k < n && !next; ++k)
            if (m_listCtrlPoints[(at + k) % n]->m_pSeamRec) next = m_listCtrlPoints[(at + k) % n].get();
        if (!prev || !next) continue;
        const int wA = prev->m_pSeamRec->m_nWidthOut, wB = next->m_pSeamRec->m_nWidthIn;
        auto rec = std::make_unique<CGPSeamRec>(point, wA, wB, 1, 0, 0, 0, nullptr);
        rec->m_nVersion = version;
        if (wA != wB && ValidCacheSize(base)) {
            const int upm = StyleUnitsPerMM();
            CPointList whole, part;
            const CPointList& outline = m_cache[base].points;
            if (GetClosedOutlinePart(upm, outline, prev->GetPos(base), next->GetPos(base), whole) &&
                GetClosedOutlinePart(upm, outline, prev->GetPos(base), point->GetPos(base), part)) {
                const int lt = PolylineLength(whole);
                // Without a measurable length between the neighbours the widths stay as they are.
                if (lt > 0) rec->m_nWidthIn = rec->m_nWidthOut = RoundToInt(wA + double(wB - wA) * PolylineLength(part) / lt);
            }
        }
        point->SetSeamRec(std::move(rec));
    }
    if (onA->m_pSeamRec) onA->m_pSeamRec->m_nWidthOut = 0;
    if (onB->m_pSeamRec) onB->m_pSeamRec->m_nWidthIn = 0;
}
