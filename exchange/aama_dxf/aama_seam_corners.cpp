// Corner types of recognised seams: at a turn point where the seam line
// built from the measured widths still leaves the cut line, the corner types
// are tried in turn until the seam line follows the cut line there.
#include <algorithm>
#include <cmath>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/transforms.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"

namespace {

CPointList AamaCornerClosed(CPointList l) {
    if (!l.empty() && l.front() != l.back()) l.push_back(l.front());
    return l;
}

double AamaCornerDistance(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The length to sample on either side of a corner for a seam of width w.
double AamaCornerSampling(int mm, int w) {
    if (w < 10 * mm) return 20.0 * mm;
    if (w <= 30 * mm) return 2.0 * w;
    return w;
}

}  // namespace

double CAamaReader::CrossingsAlong(CPoint a, CPoint b, const CPointList& first, const CPointList& second, CPoint& onFirst,
                                   CPoint& onSecond) {
    onFirst = NearestCrossing(a, b, first);
    onSecond = NearestCrossing(a, b, second);
    return AamaCornerDistance(onFirst, onSecond);
}

CPoint CAamaReader::FarthestPoint(CPoint x, const CPointList& points, double& distance) {
    distance = 0;
    CPoint best = x;
    for (CPoint p : points) {
        const double d = AamaCornerDistance(x, p);
        if (d > distance) {
            distance = d;
            best = p;
        }
    }
    return best;
}

void CAamaReader::CollectNotchPoints(int size, CGPattern* piece, std::vector<const CGDPoint*>& out) const {
    out.clear();
    if (!piece) return;
    for (CGPPrimitive* e : piece->GetSizeElements(size)) {
        auto* notch = e && e->GetType() == kNotch ? dynamic_cast<CGPNotchBase*>(e) : nullptr;
        if (!notch) continue;
        const CGDPoint* at = notch->GetPlacement().point1;
        if (at && std::find(out.begin(), out.end(), at) == out.end()) out.push_back(at);
    }
}

bool CAamaReader::CornerMatches(CGPCurve* curve, int size, const CPointList& cutPart, const AamaRay& ray1,
                                const AamaRay& ray2) {
    if (!curve || cutPart.size() < 2) return true;
    curve->SetModified(size);
    CPointList seam;
    curve->GetSeamLinePoints(size, seam);
    seam = AamaCornerClosed(seam);
    const CPoint s1 = NearestCrossing(ray1.from, ray1.through, seam);
    const CPoint s2 = NearestCrossing(ray2.from, ray2.through, seam);
    CPointList part;
    if (!GetClosedOutlinePart(m_nUnitsPerMM, seam, s1, s2, part) || part.empty()) return false;
    return HausdorffDistance(cutPart, part) < m_nUnitsPerMM;
}

void CAamaReader::FitCornerType(CGPCtrlPoint* point, int size, const CPointList& cutPart, const AamaRay& ray1,
                                const AamaRay& ray2) {
    CGPSeamRec* rec = point ? point->m_pSeamRec.get() : nullptr;
    CGPCurve* curve = point ? point->m_pCurve : nullptr;
    if (!rec || !curve) return;
    const int mm = m_nUnitsPerMM;
    const CPoint x = point->GetPos(size);
    CPointList outline;
    curve->GetPoints(size, outline);
    outline = AamaCornerClosed(outline);
    // The extension of a type measured along an edge of the corner: the
    // farthest crossing of the cut part with the ray from the point 1 mm
    // along that edge through the corner; the value stays when there is none.
    auto along = [&](double step) {
        CPoint from = x;
        if (!PointAtDistanceOnClosedPolyline(outline, x, step, &from) || from == x) return rec->m_nExtend;
        CPointList hits;
        if (IntersectRayPolyline(from, x, cutPart, hits) == 0) return rec->m_nExtend;
        double d = 0;
        FarthestPoint(x, hits, d);
        return RoundImport(d);
    };
    auto tryType = [&](int type, int value) {
        rec->m_nType = type;
        rec->m_nExtend = value;
        rec->m_nTypeOverride = -1;
        rec->m_nExtendOverride = -1;
        return CornerMatches(curve, size, cutPart, ray1, ray2);
    };
    if (tryType(3, 0)) return;
    for (int type : {2, 5, 4})
        if (tryType(type, rec->m_nExtend)) return;
    if (tryType(7, along(mm))) return;
    if (tryType(6, along(-mm))) return;
    int nearest = 0;
    NearestListPoint(x, cutPart, nearest);
    if (tryType(13, nearest)) return;
    if (tryType(11, rec->m_nExtend)) return;
    const CPoint cross = NearestCrossing(BisectorPoint(mm, x, outline), x, cutPart);
    if (tryType(12, RoundImport(AamaCornerDistance(x, cross)))) return;
    if (tryType(10, rec->m_nExtend)) return;
    if (tryType(9, along(mm))) return;
    if (tryType(8, along(-mm))) return;
    rec->m_nType = 1;
    rec->m_nExtend = 0;
    rec->m_nTypeOverride = -1;
    rec->m_nExtendOverride = -1;
    curve->SetModified(size);
}

void CAamaReader::FitSeamCorners(CGPCurve* outline, CGPAssistantLine* cutLine, int size) {
    if (SeamMatchesCutLine(outline, cutLine, size)) return;
    outline->SetModified(size);
    CPointList p, seam, cut;
    outline->GetPoints(size, p);
    if (p.empty()) return;
    p = AamaCornerClosed(p);
    outline->GetSeamLinePoints(size, seam);
    seam = AamaCornerClosed(seam);
    if (auto* design = dynamic_cast<CGDCurve*>(cutLine->GetDesignCurve())) design->CalcPoints(size, cut);
    cut = AamaCornerClosed(cut);
    std::vector<const CGDPoint*> notched;
    CollectNotchPoints(size, outline->GetPattern(), notched);
    const int mm = m_nUnitsPerMM;
    CCtrlPointPtrs ctrl;
    outline->GetCtrlPoints(ctrl);
    for (CGPCtrlPoint* t : ctrl) {
        if (t->m_nKind != CPK_CORNER && t->m_nKind != CPK_SEGMENT_END) continue;
        if (std::find(notched.begin(), notched.end(), t->m_pPoint) != notched.end()) continue;
        const CPoint x = t->GetPos(size);
        CGPCurve::SeamValues widths;
        outline->GetSeamWidthAt(size, x, widths);
        CPoint q1 = x, q2 = x;
        PointAtDistanceOnClosedPolyline(p, x, -AamaCornerSampling(mm, widths.widthIn), &q1);
        PointAtDistanceOnClosedPolyline(p, x, AamaCornerSampling(mm, widths.widthOut), &q2);
        const AamaRay ray1{BisectorPoint(mm, q1, p), q1}, ray2{BisectorPoint(mm, q2, p), q2};
        if (ray1.from == ray1.through || ray2.from == ray2.through) continue;
        CPoint s1, c1, s2, c2;
        CrossingsAlong(ray1.from, ray1.through, seam, cut, s1, c1);
        CrossingsAlong(ray2.from, ray2.through, seam, cut, s2, c2);
        CPointList onSeam, onCut;
        GetClosedOutlinePart(mm, seam, s1, s2, onSeam);
        GetClosedOutlinePart(mm, cut, c1, c2, onCut);
        if (onSeam.empty() || onCut.empty() || HausdorffDistance(onCut, onSeam) <= mm) continue;
        if (!t->m_pSeamRec) t->SetSeamRec(std::make_unique<CGPSeamRec>(t, widths.widthIn, widths.widthOut, 1, 0, 0, 0, nullptr));
        FitCornerType(t, size, onCut, ray1, ray2);
        outline->SetModified(size);
        outline->GetSeamLinePoints(size, seam);
        seam = AamaCornerClosed(seam);
    }
    outline->SetModified(-1);
}
