// Seam allowances from the cut line: with the option set, a piece read with
// both lines keeps its sew line as outline and the cut line as a temporary
// internal line; the distances between the two become seam widths on the
// outline's control points and the cut line goes.
#include <cmath>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_intersections.h"
#include "geometry/transforms.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"

namespace {

CPointList AamaClosedCopy(CPointList l) {
    if (!l.empty() && l.front() != l.back()) l.push_back(l.front());
    return l;
}

double AamaPointDistance(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The point d (signed) along a closed polyline from x; x itself when it is not on it.
CPoint AamaClosedStep(const CPointList& p, CPoint x, double d) {
    CPoint out = x;
    if (!PointAtDistanceOnClosedPolyline(p, x, d, &out)) out = x;
    return out;
}

// Gives the point the widths (w1, w2), making a plain record when it has none.
void AamaSetSeamWidths(CGPCtrlPoint* c, int w1, int w2) {
    if (c->m_pSeamRec) {
        c->m_pSeamRec->m_nWidthIn = w1;
        c->m_pSeamRec->m_nWidthOut = w2;
    } else {
        c->SetSeamRec(std::make_unique<CGPSeamRec>(c, w1, w2, 1, 0, 0, 0, nullptr));
    }
}

}  // namespace

int CAamaReader::SeamWidthAt(int unitsPerMM, CPoint x, const CPointList& sew, const CPointList& cut, CPoint* crossing) {
    if (crossing) *crossing = x;
    if (sew.size() < 2 || cut.size() < 2) return 0;
    CPoint t = x;
    PointAtDistanceOnPolyline(unitsPerMM, sew, x, unitsPerMM, &t);
    if (t == x) return 0;
    // Outlines run so that the outside lies a quarter turn back from the way ahead.
    RotatePoint(t, x.x, x.y, -1.0, 0.0);
    CPointList hits;
    IntersectRayPolyline(x, t, cut, hits);
    if (hits.empty()) return 0;
    CPoint best = hits.front();
    if (hits.size() > 1) {
        const int left = std::min(x.x, t.x), right = std::max(x.x, t.x);
        const int top = std::min(x.y, t.y), bottom = std::max(x.y, t.y);
        CPointList outside;
        for (CPoint h : hits)
            if (h.x < left || h.x > right || h.y < top || h.y > bottom) outside.push_back(h);
        int dist = 0;
        best = NearestListPoint(x, outside.empty() ? hits : outside, dist);
    }
    if (crossing) *crossing = best;
    return RoundImport(AamaPointDistance(x, best));
}

void CAamaReader::MeasureSpanWidths(const std::vector<CGPCtrlPoint*>& points, const CPointList& polyline, const CPointList& cut,
                                    int size, bool closed) {
    if (points.size() < 2 || polyline.size() < 2) return;
    const int mm = m_nUnitsPerMM;
    auto widthAt = [&](CPoint p) { return SeamWidthAt(mm, p, polyline, cut, nullptr); };
    if (closed) {
        for (CGPCtrlPoint* c : points) {
            const CPoint x = c->GetPos(size);
            AamaSetSeamWidths(c, widthAt(AamaClosedStep(polyline, x, -mm)), widthAt(AamaClosedStep(polyline, x, mm)));
        }
        return;
    }
    const CPoint s0 = polyline.front(), s1 = polyline.back();
    auto along = [&](CPoint from, double d) {
        CPoint out = from;
        PointAtDistanceOnPolyline(mm, polyline, from, d, &out);
        return out;
    };
    int ws = 0, we = 0;
    double length = 0;
    for (std::size_t i = 1; i < polyline.size(); ++i) length += AamaPointDistance(polyline[i - 1], polyline[i]);
    if (length < mm) {
        ws = we = widthAt(s0);
    } else {
        ws = widthAt(along(s0, mm));
        we = widthAt(along(s1, -mm));
    }
    CGPCtrlPoint* first = points.front();
    CGPCtrlPoint* last = points.back();
    AamaSetSeamWidths(first, first->m_pSeamRec ? first->m_pSeamRec->m_nWidthIn : 0, ws);
    AamaSetSeamWidths(last, we, last->m_pSeamRec ? last->m_pSeamRec->m_nWidthOut : 0);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        CGPCtrlPoint* c = points[i];
        const CPoint x = c->GetPos(size);
        if (!c->m_bGraded || AamaPointDistance(x, s0) < mm || AamaPointDistance(x, s1) < mm) continue;
        AamaSetSeamWidths(c, widthAt(along(x, -mm)), widthAt(along(x, mm)));
    }
}

int CAamaReader::FitUniformSeam(CGPCurve* outline, const CPointList& cut, int size) {
    if (!outline) return 1;
    const int mm = m_nUnitsPerMM;
    CCtrlPointPtrs ctrl;
    outline->GetCtrlPoints(ctrl);
    CPointList p;
    outline->GetPoints(size, p);
    p = AamaClosedCopy(p);
    if (ctrl.empty()) return 1;
    CGPCtrlPoint* examined = ctrl.front();
    for (CGPCtrlPoint* c : ctrl) {
        examined = c;
        const CPoint x = c->GetPos(size);
        const int wA = SeamWidthAt(mm, AamaClosedStep(p, x, 10.0 * mm), p, cut, nullptr);
        const int wB = SeamWidthAt(mm, AamaClosedStep(p, x, -10.0 * mm), p, cut, nullptr);
        if (std::abs(wA - wB) >= mm) continue;
        outline->AlignSeamRecToAxis(new CGPSeamRec(c, wA, wA, 1, 0, 0, 0, nullptr));
        outline->SetModified(size);
        CPointList seam;
        outline->GetSeamLinePoints(size, seam);
        if (HausdorffDistance(AamaClosedCopy(seam), cut) < 2.0 * mm) return 1;
        break;
    }
    // A record without widths leaves the outline with none.
    outline->AlignSeamRecToAxis(new CGPSeamRec(examined, 0, 0, 1, 0, 0, 0, nullptr));
    int first = -1;
    outline->FindFirstSpanPosition(first);
    if (first >= 0) {
        int pos = first;
        CCtrlPointPtrs span;
        CPointList pts;
        while (int type = outline->GetNextSpan(first, pos, span)) {
            outline->BuildSpanPoints(type, size, span, pts);
            MeasureSpanWidths(span, pts, cut, size, false);
        }
    } else {
        MeasureSpanWidths(ctrl, p, cut, size, true);
    }
    outline->SetModified(-1);
    return 0;
}

int CAamaReader::FitSeamWidths(CGPCurve* outline, CGPAssistantLine* cutLine, int size) {
    if (!outline || !cutLine) return 1;
    auto* design = dynamic_cast<CGDCurve*>(cutLine->GetDesignCurve());
    CPointList cut;
    if (design) design->CalcPoints(size, cut);
    if (cut.empty()) return 1;
    MakeShadowCopy(outline->GetPattern());
    // Sizes that kept outlines of their own show the base size's piece.
    if (HasNotOneOutline(outline->GetPattern())) CopyPieceBaseToAllSizes(outline->GetPattern());
    return FitUniformSeam(outline, AamaClosedCopy(cut), size);
}

void CAamaReader::RecogniseSeam(CGPattern* pattern) {
    const int base = m_nBaseSize;
    CGPCurve* outline = nullptr;
    CGPAssistantLine* cutLine = nullptr;
    for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
        if (!outline && e->GetType() == kOutline) outline = dynamic_cast<CGPCurve*>(e);
        if (!cutLine && e->GetType() == kAssistantLine) {
            auto* line = dynamic_cast<CGPAssistantLine*>(e);
            if (line && line->IsTemporary()) cutLine = line;
        }
    }
    if (!outline || !cutLine) return;
    auto* design = dynamic_cast<CGDCurve*>(cutLine->GetDesignCurve());
    CPointList cut, sew;
    if (design) design->CalcPoints(base, cut);
    outline->GetPoints(base, sew);
    cut = AamaClosedCopy(cut);
    sew = AamaClosedCopy(sew);
    const bool apart = cut.size() >= 2 && sew.size() >= 2 && DirectedDistance(sew, cut) >= m_nUnitsPerMM;
    if (apart) {
        // The cut line stays in the shadow as an ordinary internal line.
        cutLine->SetTemporary(0);
        if (FitSeamWidths(outline, cutLine, base) == 0) {
            SmoothSeamWidths(outline, cutLine, base);
            CheckWidthSteps(outline, cutLine, base);
            EvenSeamWidths(outline, cutLine, base);
            DropEqualSeamRecs(outline);
            FitSeamCorners(outline, cutLine, base);
            ZeroFoldSeam(pattern, outline);
        }
    }
    pattern->DeleteElement(-1, cutLine);
}
