// Recomputing one stale size of a curve: the opening marks, the seam line of
// the curve's seam version, the stitch lines, the whole symmetric piece, the
// rectangles, and the pattern error check.
#include <algorithm>

#include "geometry/bounds.h"
#include "geometry/point_in_polygon.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_intersections.h"
#include "geometry/segment_grid.h"
#include "geometry/segment_primitives.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

void CGPCurve::Recalc(int size) {
    if (!ValidCacheSize(size)) return;
    const CGStyle* style = GetCurveStyle();
    const int base = style ? style->GetBaseSize() : -1;
    // Other sizes read decisions taken at the base size, so it comes first.
    if (size != base && ValidCacheSize(base) && IsModified(base) && m_recalcDepth == 0) {
        ++m_recalcDepth;
        RecalcSize(base);
        --m_recalcDepth;
    }
    RecalcSize(size);
}

void CGPCurve::RepairOpenings() {
    auto count = [&](int kind) {
        return std::count_if(m_listCtrlPoints.begin(), m_listCtrlPoints.end(),
                             [kind](const auto& p) { return p->m_nKind == kind; });
    };
    if (count(CPK_OPENING_START) == count(CPK_OPENING_END)) return;
    // The darts and pleats on this curve mark the ends of their openings again.
    if (const CGPattern* pattern = GetPattern()) {
        for (int i = 0; i < pattern->GetElementCount(); ++i) {
            const CGPPrimitive* e = pattern->GetElementAt(i);
            CGDPPrimitive *first = nullptr, *second = nullptr;
            if (!e || !(e->GetType() & (kDart | kPleat)) || !e->GetOpeningEnds(this, first, second)) continue;
            if (CGPCtrlPoint* c = FindCtrlPointByPoint(first)) c->m_nKind = CPK_OPENING_START;
            if (CGPCtrlPoint* c = FindCtrlPointByPoint(second)) c->m_nKind = CPK_OPENING_END;
        }
    }
    if (count(CPK_OPENING_START) == count(CPK_OPENING_END)) return;
    // Openings whose dart or pleat no longer marks them become segment ends.
    for (auto& p : m_listCtrlPoints)
        if (p->m_nKind == CPK_OPENING_START || p->m_nKind == CPK_OPENING_END) p->m_nKind = CPK_SEGMENT_END;
}

void CGPCurve::RecalcSize(int size) {
    SizeCache& cache = m_cache[size];
    cache.points.clear();
    cache.seamPoints.clear();
    cache.vertexTags.clear();
    if (GetCtrlPointCount() <= 2) return;   // no closed curve: the size stays stale

    CGPattern* pattern = GetPattern();
    const bool symmetric = pattern && pattern->IsSymmetric();
    RepairOpenings();
    cache.cornerLines.clear();
    CPointList seam;
    CalcSeamLine(size, seam);
    cache.seamPoints = seam;
    CalcStitchLines(size);
    if (symmetric) CalcSymmetricParts(size);

    CRect rect = GetPolylineRect(cache.points);
    if (m_bHasSeam) rect.UnionRect(rect, GetPolylineRect(cache.seamPoints));
    cache.symMarkRecs.clear();
    if (symmetric) {
        CalcSymmetryMark(size);
        if (pattern->IsUnfolded()) {
            rect.UnionRect(rect, GetPolylineRect(cache.unfoldedPoints));
            if (m_bHasSeam) rect.UnionRect(rect, GetPolylineRect(cache.unfoldedSeamPoints));
        }
    }
    cache.minRectList = (symmetric ? 2 : 0) + (m_bHasSeam ? 1 : 0);
    cache.minRectValid = 0;
    m_rects[size] = rect;
    m_modified[size] = 0;
    cache.drawValid = 0;
    if (pattern)
        for (CGPPrimitive* e : pattern->GetSizeElements(size))
            if (e && e->GetType() == kGrainLine) e->SetModified(size);
    RunErrorCheck(size);
}

// ---- Pattern error check --------------------------------------------------

namespace {
void CloseForCheck(CPointList& list) {
    if (list.size() > 2 && list.back() != list.front()) list.push_back(list.front());
}

bool InBox(CPoint m, CPoint a, CPoint b) {
    return m.x >= std::min(a.x, b.x) && m.x <= std::max(a.x, b.x) && m.y >= std::min(a.y, b.y) &&
           m.y <= std::max(a.y, b.y);
}

// Two segments of the closed outline that are not neighbours cross. The
// segments are indexed so that each one meets only those near it.
bool OutlineCrossesItself(const CPointList& o) {
    const int n = static_cast<int>(o.size());
    if (n < 4) return false;
    geometry_detail::SegmentGrid grid(o);
    std::vector<int> hits;
    for (int i = 0; i < n - 3; ++i) {
        const CPoint a = o[i], b = o[i + 1];
        if (a == b) continue;
        // Parallel pairs never count: a line running back and forth over
        // itself must not pair every segment with every other.
        grid.QueryNotParallel(geometry_detail::SegmentBox::Of(a, b), a, b, hits);
        for (int j : hits) {
            if (j < i + 2 || j > n - 2 || (i == 0 && j == n - 2)) continue;
            const CPoint c = o[j], d = o[j + 1];
            if (c == d || AreSegmentsParallel(a, b, c, d)) continue;
            CPoint m;
            if (!IntersectLinesPP(a, b, c, d, m)) continue;
            if (InBox(m, a, b) && InBox(m, c, d) && m != a && m != b && m != c && m != d) return true;
        }
    }
    return false;
}

// Even-odd inside test of many points against one closed polygon: the
// edges are kept in horizontal bands so that each point meets only the
// edges of its band instead of every edge.
class BandedPolygon {
public:
    explicit BandedPolygon(const CPointList& polygon) : m_poly(polygon) {
        const size_t n = polygon.size();
        if (n < 3) return;
        m_minY = m_maxY = polygon[0].y;
        for (const CPoint& p : polygon) {
            m_minY = std::min(m_minY, p.y);
            m_maxY = std::max(m_maxY, p.y);
        }
        m_bands.resize(std::max<size_t>(1, n));
        m_height = std::max(1.0, (double(m_maxY) - m_minY + 1) / double(m_bands.size()));
        for (size_t i = 0; i < n; ++i) {
            const CPoint a = polygon[i], b = polygon[(i + 1) % n];
            if (a.y == b.y) continue;
            for (size_t k = Band(std::min(a.y, b.y)); k <= Band(std::max(a.y, b.y)); ++k) m_bands[k].push_back(i);
        }
    }
    // Points on the boundary may come out either way; callers check the distance first.
    bool Inside(CPoint p) const {
        if (m_bands.empty() || p.y < m_minY || p.y > m_maxY) return false;
        bool inside = false;
        const size_t n = m_poly.size();
        for (size_t i : m_bands[Band(p.y)]) {
            const CPoint a = m_poly[i], b = m_poly[(i + 1) % n];
            if ((a.y > p.y) == (b.y > p.y)) continue;
            const double x = a.x + (double(p.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
            if (x > p.x) inside = !inside;
        }
        return inside;
    }

private:
    size_t Band(int y) const {
        const double k = (double(y) - m_minY) / m_height;
        return std::min(m_bands.size() - 1, static_cast<size_t>(std::max(0.0, k)));
    }
    const CPointList& m_poly;
    std::vector<std::vector<size_t>> m_bands;
    int m_minY = 0, m_maxY = 0;
    double m_height = 1;
};

// A point of `points` lies outside `polygon` and farther than tol from it.
bool PointOutside(const CPointList& points, const CPointList& polygon, double tol) {
    geometry_detail::PolylineDistanceIndex near(polygon);
    const BandedPolygon inside(polygon);
    for (const CPoint& p : points)
        if (!near.Within(p, tol) && !inside.Inside(p)) return true;
    return false;
}
}  // namespace

void CGPCurve::RunErrorCheck(int size) {
    if (!IsErrorCheckOn(GetType())) return;
    CGPattern* pattern = GetPattern();
    const SizeCache& cache = m_cache[size];
    const bool symmetric = pattern && pattern->IsSymmetric();
    CPointList cut = symmetric ? cache.unfoldedPoints : cache.points;
    CPointList seam = symmetric ? cache.unfoldedSeamPoints : cache.seamPoints;
    CloseForCheck(cut);
    CloseForCheck(seam);
    const double tol = StyleUnitsPerMM() * 0.05;

    bool seamError = false;
    if (m_bHasSeam && !HasMixedSeamSides() && cut.size() > 3 && seam.size() > 3)
        seamError = HasOnlyNegativeSeam() ? PointOutside(seam, cut, tol) : PointOutside(cut, seam, tol);
    if (seamError) AddPatternError(pattern, size, kErrSeamCrossesOutline);
    else RemovePatternError(pattern, size, kErrSeamCrossesOutline);

    CPointList outline = cache.points;
    CloseForCheck(outline);
    if (OutlineCrossesItself(outline)) AddPatternError(pattern, size, kErrOutlineCrossesItself);
    else RemovePatternError(pattern, size, kErrOutlineCrossesItself);

    if (GetType() != kOutline || !pattern) return;
    bool grainError = false;
    CGPPrimitive* grain = nullptr;
    if (pattern->FindSizeElementByType(size, kGrainLine, grain) && grain) {
        CPointList g = (!m_bHasSeam || HasOnlyNegativeSeam()) ? (symmetric ? cache.unfoldedPoints : cache.points)
                                                              : (symmetric ? cache.unfoldedSeamPoints : cache.seamPoints);
        CloseForCheck(g);
        CGDPPrimitive *e1 = nullptr, *e2 = nullptr;
        grain->GetEndElements(e1, e2);
        const auto* d1 = dynamic_cast<const CGDPoint*>(e1);
        const auto* d2 = dynamic_cast<const CGDPoint*>(e2);
        if (d1 && d2) {
            const CPoint a = d1->GetPosition(size), b = d2->GetPosition(size);
            CPointList hits;
            if (a == b) grainError = true;
            else if (g.size() > 3)
                grainError = IntersectPolylines(CPointList{a, b}, g, hits) > 0 || !PtInPolygonRgn(a.x, a.y, g) ||
                             !PtInPolygonRgn(b.x, b.y, g);
        }
    }
    if (grainError) AddPatternError(pattern, size, kErrGrainLineOutside);
    else RemovePatternError(pattern, size, kErrGrainLineOutside);
}
