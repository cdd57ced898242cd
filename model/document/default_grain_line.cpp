#include "model/document/default_grain_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/polylines.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/pattern_curve.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

namespace {

constexpr double kGrainLineFraction = 0.618;

// From and to of a direction in the placed box, with the grain attribute.
struct CGrainEnds {
    CPoint from, to;
    int attribute = 2;
};

bool GrainEndsInBox(int direction, int minX, int maxX, int minY, int maxY, CGrainEnds& out) {
    const int midX = RoundToInt((double(minX) + maxX) / 2), midY = RoundToInt((double(minY) + maxY) / 2);
    switch (direction) {
    case 0: out = {{minX, midY}, {maxX, midY}, 2}; return true;
    case 1: out = {{midX, maxY}, {midX, minY}, 2}; return true;
    case 2: out = {{midX, maxY}, {midX, minY}, 1}; return true;
    case 3: out = {{midX, minY}, {midX, maxY}, 1}; return true;
    case 4: out = {{maxX, midY}, {minX, midY}, 1}; return true;
    case 5: out = {{minX, midY}, {maxX, midY}, 1}; return true;
    default: return false;
    }
}

bool GrainLineEndPoints(CGPattern& p, int size, CGDPoint*& e1, CGDPoint*& e2) {
    CGPPrimitive* grain = nullptr;
    CGDPPrimitive* a = nullptr;
    CGDPPrimitive* b = nullptr;
    if (!p.FindSizeElementByType(size, kGrainLine, grain) || !grain || !grain->GetEndElements(a, b)) return false;
    if (!a || !b || a->GetType() != kDesignPoint || b->GetType() != kDesignPoint) return false;
    e1 = static_cast<CGDPoint*>(a);
    e2 = static_cast<CGDPoint*>(b);
    return true;
}

// The closed cut line of the piece in a size: the seam line where the
// outline has a seam allowance all on one side and not only inward, else the
// outline; empty without an outline.
CPointList GrainFitPolyline(CGPattern& p, int size) {
    CPointList list;
    CGPPrimitive* e = nullptr;
    if (!p.FindSizeElementByType(size, kOutline, e) || !e) return list;
    auto* curve = dynamic_cast<CGPCurve*>(e);
    if (curve && curve->GetSeamInfo() && !curve->HasMixedSeamSides() && !curve->HasOnlyNegativeSeam())
        curve->GetSeamLinePoints(size, list);
    else
        e->GetPoints(size, list);
    if (list.size() > 2 && list.back() != list.front()) list.push_back(list.front());
    return list;
}

bool InsideOrOn(CPoint p, const CPointList& ring) {
    return PointInPolygonArray(p, ring.data(), static_cast<int>(ring.size())) != -1;
}

// Crossings of the infinite line with the ring; an odd count (the line only
// touching somewhere) counts as none.
CPointList EvenLineCrossings(CPoint l1, CPoint l2, const CPointList& ring) {
    CPointList out;
    IntersectLineThroughPolyline(l1, l2, ring, out);
    if (out.size() % 2 != 0) out.clear();
    return out;
}

int PositionTag(CPoint p, CPoint from, CPoint to) { return RoundToInt(1000 * GetSegmentRatio(p, from, to)); }

bool FitGrainLineInside(CGPattern& pattern, CGPPrimitive& grain, const std::vector<CPointList>& rings) {
    CGStyle* style = pattern.GetStyle();
    const int base = style->GetBaseSize();
    CGDPPrimitive* e1 = nullptr;
    CGDPPrimitive* e2 = nullptr;
    if (base < 0 || base >= static_cast<int>(rings.size()) || !grain.GetEndElements(e1, e2) || !e1 || !e2 ||
        e1->GetType() != kDesignPoint || e2->GetType() != kDesignPoint)
        return false;
    auto* g1 = static_cast<CGDPoint*>(e1);
    auto* g2 = static_cast<CGDPoint*>(e2);
    const CPointList& ring = rings[static_cast<std::size_t>(base)];
    const CPoint a = g1->GetPosition(base), z = g2->GetPosition(base);
    if (ring.size() < 4 || a == z) return false;
    CPointList crossings;
    if (InsideOrOn(a, ring) && InsideOrOn(z, ring) && IntersectPolylines(CPointList{a, z}, ring, crossings) == 0)
        return false;
    // Two lines through the middle of the box: along the grain line and across it.
    const CRect box = GetPointListRect(ring);
    const CPoint k(RoundToInt((double(box.left) + (box.right - 1)) / 2), RoundToInt((double(box.top) + (box.bottom - 1)) / 2));
    CPoint mid;
    MidPoint(a, z, mid);
    const CPoint along1 = a + (k - mid), along2 = z + (k - mid);
    CPoint turned = z;
    RotatePoint(turned, a.x, a.y, 1.0, 0.0);
    CPoint midTurned;
    MidPoint(a, turned, midTurned);
    const CPoint across1 = a + (k - midTurned), across2 = turned + (k - midTurned);
    const CPointList line1 = EvenLineCrossings(along1, along2, ring);
    const CPointList line2 = EvenLineCrossings(across1, across2, ring);
    const CPointList* chosen = nullptr;
    CPoint from, to;
    if (!line1.empty() && line1.size() < line2.size()) {
        chosen = &line1, from = along1, to = along2;
    } else if (!line2.empty()) {
        chosen = &line2, from = across1, to = across2;
    } else {
        return false;
    }
    if (chosen->size() >= 2) {
        // The two earliest crossings along the line; the grain line's middle goes between them.
        std::vector<std::pair<int, std::size_t>> tagged;
        for (std::size_t i = 0; i < chosen->size(); ++i) tagged.push_back({PositionTag((*chosen)[i], from, to), i});
        std::stable_sort(tagged.begin(), tagged.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        CPoint between;
        MidPoint((*chosen)[tagged[0].second], (*chosen)[tagged[1].second], between);
        const CPoint d = between - mid;
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            g1->SetPosition(s, g1->GetPosition(s) + d);
            g2->SetPosition(s, g2->GetPosition(s) + d);
        }
    }
    // Ends still outside a size's cut line are pulled in along the grain line.
    const double unitsPerMM = style->GetUnitsPerMM();
    for (int s = 0; s < style->GetSizeCount() && s < static_cast<int>(rings.size()); ++s) {
        const CPointList& r = rings[static_cast<std::size_t>(s)];
        const std::vector<CGPPrimitive*>& elements = pattern.GetSizeElements(s);
        if (r.size() <= 3 || std::find(elements.begin(), elements.end(), &grain) == elements.end()) continue;
        const CPoint sa = g1->GetPosition(s), sz = g2->GetPosition(s);
        if (sa == sz) continue;
        CPoint m;
        MidPoint(sa, sz, m);
        for (CGDPoint* end : {g1, g2}) {
            const CPoint e = end->GetPosition(s);
            if (InsideOrOn(e, r)) continue;
            CPointList hits;
            IntersectRayPolyline(m, e, r, hits);
            int best = INT_MAX;
            CPoint p;
            for (CPoint h : hits) {
                const int tag = PositionTag(h, m, e);
                if (tag > 0 && tag < best) best = tag, p = h;
            }
            if (best == INT_MAX) continue;
            double dist = 0;
            DistanceD(m, p, dist);
            if (dist > 2 * unitsPerMM) PointAtDistanceToward(m, p, dist - unitsPerMM, p);
            end->SetPosition(s, p);
        }
    }
    grain.SetModified(-1);
    return true;
}

}  // namespace

bool FitGrainLinesInside(CGPattern* pattern) {
    if (!pattern || !pattern->GetStyle()) return false;
    std::vector<CPointList> rings;
    for (int s = 0; s < pattern->GetStyle()->GetSizeCount(); ++s) rings.push_back(GrainFitPolyline(*pattern, s));
    bool moved = false;
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (e && e->GetType() == kGrainLine && FitGrainLineInside(*pattern, *e, rings)) moved = true;
    }
    return moved;
}

void CreateDefaultGrainLine(CGPattern* pattern, const CGrainLineDefaults& defaults) {
    if (!pattern || !pattern->GetStyle()) return;
    CGStyle& style = *pattern->GetStyle();
    const int base = style.GetBaseSize();
    CGPPrimitive* outline = nullptr;
    if (!pattern->FindSizeElementByType(base, kOutline, outline) || !outline) return;
    CPointList points;
    outline->GetPoints(base, points);
    if (points.empty()) return;
    CGDPoint* e1 = nullptr;
    CGDPoint* e2 = nullptr;
    if (GrainLineEndPoints(*pattern, base, e1, e2)) {
        pattern->ResetGrainLineAlong(e1->GetPosition(base), e2->GetPosition(base), kGrainLineFraction);
    } else {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (CPoint p : points) {
            const CPoint q = pattern->PatternToModel(p);
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        CGrainEnds ends;
        if (!GrainEndsInBox(defaults.direction, minX, maxX, minY, maxY, ends)) return;
        pattern->SetGrainDirection(ends.attribute);
        pattern->ResetGrainLineAlong(pattern->ModelToPattern(ends.from), pattern->ModelToPattern(ends.to),
                                     kGrainLineFraction);
    }
    pattern->SetModified(-1);
    if (GrainLineEndPoints(*pattern, base, e1, e2) && defaults.maxLengthTenThousandths > 0) {
        const int length = RoundToInt(double(style.GetUnitsPerMM()) * defaults.maxLengthTenThousandths / 10000);
        CPoint a = e1->GetPosition(base), z = e2->GetPosition(base), m;
        MidPoint(a, z, m);
        PointAtDistanceToward(m, a, length / 2.0, a);
        PointAtDistanceToward(m, z, length / 2.0, z);
        e1->SetPosition(-1, a);
        e2->SetPosition(-1, z);
        pattern->SetModified(-1);
    }
    FitGrainLinesInside(pattern);
}
