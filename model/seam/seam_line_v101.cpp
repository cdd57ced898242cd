// Seam-line builders of versions 101, 102 and 103: the outline of the size,
// the has-seam flag, the records at the axis of a symmetric piece, the
// straight-corner marks at the base size, the corner dispatcher, and the
// linked corners with their corner lines. Version 103 then snaps the corner
// lines onto the seam line.
#include <algorithm>
#include <cmath>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/seam/section_steps.h"
#include "model/style.h"

using namespace seam_steps;

bool CGPCurve::BuildOutlineForSeam(int size, CPointList& outline) {
    SizeCache& cache = m_cache[size];
    cache.points.clear();
    cache.seamPoints.clear();
    cache.vertexTags.clear();
    outline.clear();
    if (GetCtrlPointCount() <= 2) return false;
    BuildTaggedOutline(size, cache.vertexTags);
    for (const CTaggedPoint& t : cache.vertexTags) outline.push_back(t.pt);
    ApplyDartsAndPleats(size, outline);
    RemoveDuplicatePointsClosed(outline);
    cache.points = outline;
    const auto plain = std::count_if(m_listCtrlPoints.begin(), m_listCtrlPoints.end(), [](const auto& p) {
        const CGPSeamRec* r = p->m_pSeamRec.get();
        return !r || (r->m_nType == 1 && r->m_nWidthIn == 0 && r->m_nWidthOut == 0);
    });
    m_bHasSeam = plain < GetCtrlPointCount() ? 1 : 0;
    return true;
}

void CGPCurve::CalcSeamLineV101(int size, CPointList& seam) { BuildSeamLineSections(101, size, seam); }
void CGPCurve::CalcSeamLineV102(int size, CPointList& seam) { BuildSeamLineSections(102, size, seam); }
void CGPCurve::CalcSeamLineV103(int size, CPointList& seam) { BuildSeamLineSections(103, size, seam); }

namespace {
// The seam-line vertex for a point near it: the point itself when it is a
// vertex, else the nearer end of the segment within 1 mm, else the nearest vertex.
CPoint SnapToSeamVertex(const CPointList& seam, int upm, CPoint x) {
    if (std::find(seam.begin(), seam.end(), x) != seam.end()) return x;
    int segStart = kNoPos, vertex = kNoPos, segEnd = kNoPos;
    if (FindPointOnClosedPolyline(seam, upm, x, nullptr, nullptr, &segStart, &vertex, &segEnd)) {
        if (vertex != kNoPos) return seam[vertex];
        if (segStart != kNoPos && segEnd != kNoPos)
            return Distance(seam[segEnd], x) < Distance(seam[segStart], x) ? seam[segEnd] : seam[segStart];
    }
    int d = 0;
    return NearestListPoint(x, seam, d);
}

// The corner line of a linked corner after its join: from the corner across
// the seam line, along the edge continued through the corner and square to
// the other edge (mirrored for type 2).
CPointList LinkedCornerLine(const CPointList& outline, const CPointList& seam, int upm, CPoint c, int type) {
    CPointList t = seam;
    if (t.back() != t.front()) t.push_back(t.front());
    CPoint prev, next;
    if (!ClosedNeighbours(outline, c, prev, next)) return {};
    auto crossing = [&](CPoint through, CPoint& out) {
        const CPointList hits = RayHits(c, through, t);
        if (hits.empty()) return false;
        int d = 0;
        out = NearestListPoint(c, hits, d);
        return true;
    };
    CPoint s, n;
    const CPoint along = type == 3 ? CPoint(2 * c.x - next.x, 2 * c.y - next.y) : CPoint(2 * c.x - prev.x, 2 * c.y - prev.y);
    CPoint square = type == 3 ? next : prev;
    RotatePoint(square, c.x, c.y, type == 3 ? -1 : 1, 0);
    CPoint x;
    CPoint snapped = along, across = square;
    if (crossing(along, x)) snapped = SnapToSeamVertex(seam, upm, x);
    else return {};
    if (!crossing(square, across)) return {};
    s = type == 3 ? snapped : across;
    n = type == 3 ? across : snapped;
    CPointList j;
    if (!GetClosedOutlinePart(upm, seam, s, n, j)) return {};
    std::erase_if(j, [&](CPoint p) { return std::find(seam.begin(), seam.end(), p) == seam.end(); });
    if (j.empty()) return {};
    j.insert(j.begin(), c);
    return j;
}
}  // namespace

void CGPCurve::BuildSeamLineSections(int version, int size, CPointList& seam) {
    if (!ValidCacheSize(size)) return;
    SizeCache& cache = m_cache[size];
    CPointList outline;
    if (!BuildOutlineForSeam(size, outline)) return;
    seam.clear();
    const int upm = StyleUnitsPerMM();
    if (m_bHasSeam) {
        AddAxisSeamRecords();
        const CGStyle* style = GetCurveStyle();
        const int base = style ? style->GetBaseSize() : 0;
        if (size == base) {
            if (version >= 102) CheckPairedSeamTypes();
            const VertexIndex outlineIndex(outline);
            m_straightIndex = &outlineIndex;
            for (auto& p : m_listCtrlPoints) {
                if (!p->m_pSeamRec) continue;
                if (version == 101) MarkStraightCornerV101(base, p->m_pSeamRec.get(), outline);
                else MarkStraightCornerV102(base, p->m_pSeamRec.get(), outline);
            }
            m_straightIndex = nullptr;
        }
        if (version == 101) DispatchCornersV101(size, outline, seam);
        else if (version == 102) DispatchCornersV102(size, outline, seam);
        else DispatchCornersV103(size, outline, seam);

        const bool errorCheck = IsErrorCheckOn(GetType());
        bool failed = false;
        std::vector<std::pair<CPoint, int>> joined;
        for (auto& p : m_listCtrlPoints) {
            const CGPSeamRec* r = p->m_pSeamRec.get();
            if (!r || !r->m_pLinkedRec || r->m_pLinkedRec->m_nType != 1 || (r->m_nType != 2 && r->m_nType != 3)) continue;
            CPointList J;
            bool ok;
            if (version == 101) ok = r->m_nType == 2 ? CalcLinkedCornerInV100(size, p.get(), seam)
                                                      : CalcLinkedCornerOutV100(size, p.get(), seam);
            else if (version == 102) ok = r->m_nType == 2 ? CalcLinkedCornerInV102(size, p.get(), seam, J)
                                                           : CalcLinkedCornerOutV102(size, p.get(), seam, J);
            else ok = r->m_nType == 2 ? CalcLinkedCornerInV103(size, p.get(), seam, J)
                                      : CalcLinkedCornerOutV103(size, p.get(), seam, J);
            const CPoint c = p->GetPos(size);
            if (version == 101) joined.push_back({c, r->m_nType});
            if (ok) {
                RemoveDuplicatePointsClosed(seam);
                RemoveClosedLoops(seam);
                RemoveDuplicatePointsClosed(seam);
                RemoveSpikes(seam);
                RemoveDuplicatePointsClosed(seam);
                if (version >= 102) {
                    CCurveLineRec rec = cache.cornerLines.empty() ? CCurveLineRec() : cache.cornerLines.back();
                    std::erase_if(cache.cornerLines,
                                  [&](const CCurveLineRec& l) { return !l.points.empty() && l.points.front() == c; });
                    RemoveDuplicatePoints(J);
                    rec.points = {c};
                    rec.points.insert(rec.points.end(), J.begin(), J.end());
                    cache.cornerLines.push_back(rec);
                }
            } else if (errorCheck) {
                AddPatternError(GetPattern(), size, kErrLinkedSeamFailed);
                failed = true;
            }
        }
        if (version == 101 && !joined.empty() && seam.size() >= 3) {
            for (const auto& [c, type] : joined) {
                auto old = std::find_if(cache.cornerLines.begin(), cache.cornerLines.end(),
                                        [&](const CCurveLineRec& l) { return !l.points.empty() && l.points.front() == c; });
                if (old != cache.cornerLines.end()) cache.cornerLines.erase(old);
                CPointList j = LinkedCornerLine(outline, seam, upm, c, type);
                if (j.empty()) continue;
                CCurveLineRec rec;
                rec.points = j;
                cache.cornerLines.push_back(rec);
            }
        }
        if (CurveSettings().checkPatternErrors && !failed) RemovePatternError(GetPattern(), size, kErrLinkedSeamFailed);
    } else {
        seam = outline;
    }
    if (version >= 103 && !seam.empty()) {
        // Corner lines end on seam-line vertices.
        const VertexIndex seamIndex(seam);
        for (CCurveLineRec& rec : cache.cornerLines) {
            if (rec.points.size() < 2) continue;
            for (size_t n = 1; n < rec.points.size(); ++n) {
                if (seamIndex.Find(rec.points[n]) >= 0) continue;
                int d = 0;
                rec.points[n] = NearestListPoint(rec.points[n], seam, d);
            }
        }
    }
}
