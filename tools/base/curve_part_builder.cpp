#include "tools/base/curve_part_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/curve_fitting.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"

namespace {

std::vector<CGDPPrimitive*> OwnerDesignElements(CGStyle* style, CGPattern* pattern) {
    std::vector<CGDPPrimitive*> list;
    if (pattern) pattern->GetDesignElements(list);
    else if (style) style->GetDesignElements(list);
    return list;
}

// The curve's control points as a plain list.
CtrlPointList CurveCtrlPoints(const CGDCurve* curve) {
    CtrlPointList list;
    if (curve) curve->GetCtrlPoints(list);
    return list;
}

// Length along the polyline from its start to p (located on it); -1 when p
// does not lie on it.
double LengthToPointOnPolyline(int upm, const CPointList& polyline, CPoint p) {
    CPointList head;
    if (!GetPolylineHead(upm, polyline, p, head) || head.empty()) return -1.0;
    double length = 0.0;
    PolylineLengthD(head, length);
    return length;
}

}  // namespace

void CollectCurveSegments(int size, CGDCurve* curve, std::vector<int>& kinds, std::vector<CtrlPointList>& points,
                          std::vector<CPointList>& polylines) {
    kinds.clear();
    points.clear();
    polylines.clear();
    if (!curve) return;
    int start = kNoCtrlPos;
    int pos = curve->GetSegmentStart(start);
    CtrlPointList segment;
    // A curve has at most as many segments as control points; the bound
    // keeps a malformed list from walking for ever.
    for (int guard = curve->GetCtrlPointCount() + 1; guard > 0; --guard) {
        const int kind = curve->GetNextSegment(start, pos, segment);
        if (kind == 0) break;
        CPointList polyline;
        curve->CalcSegmentPoints(kind, size, segment, polyline);
        kinds.push_back(kind);
        points.push_back(segment);
        polylines.push_back(std::move(polyline));
    }
}

void ApplyModeKinds(CtrlPointOwnedList& points, int mode, bool openList, bool endRuleForMode4) {
    if (points.empty()) return;
    int kind = 1;
    bool endsToCorner = false;
    switch (mode) {
    case kSegSpline:
    case kSegSplineB:
        kind = 2;
        endsToCorner = openList;
        break;
    case kSegClosedSpline:
        kind = 2;
        endsToCorner = openList && endRuleForMode4;
        break;
    case kSegStraight:
    case kSegClosedStraight:
        kind = 1;
        break;
    case kSegArc:
        kind = 8;
        endsToCorner = true;
        break;
    case kSegCircle:
        kind = 8;
        break;
    default:
        kind = 1;
        break;
    }
    for (auto& cp : points) cp->kind = kind;
    if (endsToCorner) {
        points.front()->kind = 1;
        points.back()->kind = 1;
    }
}

int CCurvePartBuilder::UnitsPerMM() const {
    return m_pStyle && m_pStyle->GetUnitsPerMM() > 0 ? m_pStyle->GetUnitsPerMM() : kDefaultUnitsPerMM;
}

CGDPoint* CCurvePartBuilder::FindOrCreateDesignPoint(int size, CGPattern* pattern, CPoint point) const {
    if (!pattern && !m_pStyle) return nullptr;
    for (CGDPPrimitive* e : OwnerDesignElements(m_pStyle, pattern)) {
        if (e->GetType() != kDesignPoint) continue;
        auto* p = static_cast<CGDPoint*>(e);
        if (p->GetPosition(size) == point) return p;
    }
    const COLORREF colour = ToolSettings().currentLineColor;
    std::unique_ptr<CGDPoint> made =
        pattern ? std::make_unique<CGDPoint>(pattern, colour, 1) : std::make_unique<CGDPoint>(m_pStyle, colour, 1);
    made->SetPosition(-1, point);
    CGDPoint* raw = made.get();
    if (pattern) pattern->AddDesignElement(std::move(made));
    else m_pStyle->AddDesignElement(std::move(made));
    return raw;
}

void CCurvePartBuilder::MakeCtrlPoints(int size, CGPattern* pattern, const CPointList& points, int mode,
                                       CtrlPointOwnedList& out) const {
    out.clear();
    if (points.empty()) return;
    if (points.size() <= 2) mode = kSegStraight;
    for (CPoint p : points) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = FindOrCreateDesignPoint(size, pattern, p);
        out.push_back(std::move(cp));
    }
    ApplyModeKinds(out, mode, points.front() != points.back(), true);
    if (pattern) {
        out.front()->isGradePoint = 1;
        out.back()->isGradePoint = 1;
    }
}

void CCurvePartBuilder::GetPointPositions(int size, const CtrlPointList& points, CPointList& out) {
    out.clear();
    for (const CGDCtrlPoint* cp : points)
        out.push_back(cp && cp->designPoint ? cp->designPoint->GetPosition(size) : CPoint());
}

void CCurvePartBuilder::ReducePolyline(CPointList& polyline, const CPointList& set, CPointList& out) {
    RemoveDuplicatePoints(polyline);
    out.clear();
    if (polyline.empty()) return;
    out.push_back(polyline.front());
    for (std::size_t i = 1; i + 1 < polyline.size(); ++i)
        for (CPoint s : set)
            if (s == polyline[i]) {
                out.push_back(polyline[i]);
                break;
            }
    if (polyline.size() > 1) out.push_back(polyline.back());
}

int CCurvePartBuilder::FindNearestList(const CPointList& points, const std::vector<CPointList>& lists) {
    if (points.empty() || lists.empty()) return -1;
    int best = -1;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const double d = DirectedDistance(points, lists[i]);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void CCurvePartBuilder::CopyCtrlPoints(const CtrlPointList& points, CtrlPointOwnedList& out, bool forward) {
    out.clear();
    for (const CGDCtrlPoint* cp : points) {
        if (!cp) continue;
        auto copy = std::make_unique<CGDCtrlPoint>(*cp);
        copy->gradeLabel.reset();
        if (!forward) std::swap(copy->startTangentPoint, copy->endTangentPoint);
        out.push_back(std::move(copy));
    }
    if (!forward) std::reverse(out.begin(), out.end());
}

void CCurvePartBuilder::MakeSegmentPartCtrlPoints(int size, CGPattern* pattern, const CPointList& segment,
                                                  const CtrlPointList& segmentPoints, int kind,
                                                  const CPointList& stretch, CtrlPointOwnedList& out) const {
    out.clear();
    if (stretch.empty() || segment.empty()) return;
    const int upm = UnitsPerMM();
    if (HausdorffDistance(stretch, segment) < 0.1 * upm) {
        if (stretch.front() == segment.front() && stretch.back() == segment.back()) {
            CopyCtrlPoints(segmentPoints, out, true);
            return;
        }
        if (stretch.front() == segment.back() && stretch.back() == segment.front()) {
            CopyCtrlPoints(segmentPoints, out, false);
            return;
        }
    }
    CPointList positions, keys, dense = stretch;
    switch (kind) {
    case kSegSpline:
    case kSegSplineB:
    case kSegClosedSpline: {
        GetPointPositions(size, segmentPoints, positions);
        ReducePolyline(dense, positions, keys);
        CPointList fitted = keys;
        CPointList fitDense = dense;
        if (FitCurveToPoints(upm, fitDense, fitted, 0.05 * upm, 0.1 * upm, false, CPoint(), false, CPoint(), false,
                             false))
            MakeCtrlPoints(size, pattern, fitted, kSegSpline, out);
        else
            MakeCtrlPoints(size, pattern, dense, kSegSpline, out);
        return;
    }
    case kSegStraight:
    case kSegClosedStraight:
        MakeCtrlPoints(size, pattern, stretch, kind, out);
        return;
    case kSegArc:
    case kSegCircle: {
        GetPointPositions(size, segmentPoints, positions);
        ReducePolyline(dense, positions, keys);
        while (keys.size() >= 4) keys.erase(keys.begin() + 1);
        if (keys.size() == 2) InsertFarthestPoint(dense, keys);
        if (keys.size() == 3) MakeCtrlPoints(size, pattern, keys, kind, out);
        else MakeCtrlPoints(size, pattern, dense, kSegStraight, out);
        return;
    }
    default:
        MakeCtrlPoints(size, pattern, stretch, kSegStraight, out);
        return;
    }
}

void CCurvePartBuilder::BuildCurvePartCtrlPoints(int size, CGDCurve* curve, const CPointList& stretch,
                                                 CtrlPointOwnedList& out) const {
    out.clear();
    if (!curve) return;
    CGPattern* pattern = curve->GetOwnerPattern();
    const CtrlPointList own = CurveCtrlPoints(curve);
    int singleKind = 0;
    if (curve->IsSingleSegment(singleKind)) {
        CPointList polyline;
        curve->CalcPoints(size, polyline);
        MakeSegmentPartCtrlPoints(size, pattern, polyline, own, singleKind, stretch, out);
    } else {
        std::vector<int> kinds;
        std::vector<CtrlPointList> segmentPoints;
        std::vector<CPointList> polylines;
        CollectCurveSegments(size, curve, kinds, segmentPoints, polylines);
        CPointList boundaries;
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            if (polylines[i].empty()) continue;
            if (boundaries.empty()) boundaries.push_back(polylines[i].front());
            boundaries.push_back(polylines[i].back());
        }
        std::vector<CPointList> pieces;
        SplitPolylineAtPoints(stretch, boundaries, pieces);
        for (const CPointList& piece : pieces) {
            CtrlPointOwnedList part;
            const int nearest = FindNearestList(piece, polylines);
            if (nearest >= 0)
                MakeSegmentPartCtrlPoints(size, pattern, polylines[nearest], segmentPoints[nearest], kinds[nearest],
                                          piece, part);
            else
                MakeCtrlPoints(size, pattern, piece, kSegStraight, part);
            for (auto& cp : part) out.push_back(std::move(cp));
        }
    }
    // A new point that lies where one of the curve's own points lies becomes
    // that point.
    for (auto& cp : out) {
        if (!cp->designPoint) continue;
        const CPoint at = cp->designPoint->GetPosition(size);
        for (const CGDCtrlPoint* o : own)
            if (o && o->designPoint && o->designPoint->GetPosition(size) == at) {
                cp->designPoint = o->designPoint;
                break;
            }
    }
    MergeDuplicateCtrlPoints(out);
}

void CCurvePartBuilder::MergeDuplicateCtrlPoints(CtrlPointOwnedList& points) {
    if (points.size() < 2) return;
    std::size_t a = 0;
    while (a + 1 < points.size()) {
        CGDCtrlPoint* pa = points[a].get();
        CGDCtrlPoint* pb = points[a + 1].get();
        if (pa->designPoint != pb->designPoint) {
            ++a;
            continue;
        }
        bool keepA;
        if (pa->kind == 1) keepA = true;
        else if (pa->kind == 2) keepA = false;
        else keepA = pb->kind != 1;
        // The kept point stays at index a and is compared with the next one.
        points.erase(points.begin() + static_cast<long>(keepA ? a + 1 : a));
    }
}

CGDCurve* CCurvePartBuilder::AddCurveLike(CGDCurve* source, CtrlPointOwnedList points) const {
    CGPattern* pattern = source->GetOwnerPattern();
    CGStyle* style = source->GetOwnerStyle() ? source->GetOwnerStyle() : m_pStyle;
    const COLORREF colour = ToolSettings().currentLineColor;
    std::unique_ptr<CGDCurve> made = pattern ? std::make_unique<CGDCurve>(pattern, colour, 1)
                                             : std::make_unique<CGDCurve>(style, colour, 1);
    if (!made->SetCtrlPoints(std::move(points))) return nullptr;
    CGDCurve* raw = made.get();
    if (pattern) {
        pattern->AddDesignElement(std::move(made));
        CGPPrimitive* line = pattern->AddElement(std::make_unique<CGPAssistantLine>(pattern, raw));
        pattern->AddSizeElement(-1, line);
    } else if (style) {
        style->AddDesignElement(std::move(made));
    } else {
        return nullptr;
    }
    return raw;
}

CGDCurve* CCurvePartBuilder::MakeCurvePart(int size, CGDCurve* curve, const CPointList& stretch) const {
    if (!curve || stretch.size() < 2) return nullptr;
    CtrlPointOwnedList points;
    BuildCurvePartCtrlPoints(size, curve, stretch, points);
    if (points.size() < 2) return nullptr;
    int singleKind = 0;
    if (curve->IsSingleSegment(singleKind) && singleKind == kSegCircle && points.size() == 3) {
        points[0]->kind = 1;
        points[0]->isGradePoint = 1;
        points[1]->kind = 8;
        points[1]->isGradePoint = 0;
        points[2]->kind = 1;
        points[2]->isGradePoint = 1;
    }
    for (auto& cp : points)
        if (cp->designPoint) curve->PlacePointOnCurve(size, cp->designPoint);
    points.front()->endTangentPoint = nullptr;
    points.back()->startTangentPoint = nullptr;
    CGDCurve* made = AddCurveLike(curve, std::move(points));
    if (!made) return nullptr;
    made->SetColor(curve->GetColor());
    made->SetLineStyle(curve->GetLineStyle());
    made->SetLineWidth(curve->GetLineWidth());
    int mode = 0, variant = 0, amplitude = 0, pitch = 0;
    curve->GetDecoration(mode, variant, amplitude, pitch);
    made->SetDecoration(mode, variant, amplitude, pitch);
    int length = 0, spacing = 0;
    curve->GetPieceParams(length, spacing);
    made->SetPieceParams(length, spacing);
    made->SetParamRecord(curve->GetParamRecord());
    return made;
}

CGDPoint* CCurvePartBuilder::FindOrCreateCurvePoint(int size, CGPattern* pattern, CPoint point,
                                                    const CtrlPointList& points) const {
    for (const CGDCtrlPoint* cp : points)
        if (cp && cp->designPoint && cp->designPoint->GetPosition(size) == point) return cp->designPoint;
    return FindOrCreateDesignPoint(size, pattern, point);
}

void CCurvePartBuilder::MakeCurveCtrlPoints(int size, CGPattern* pattern, const CPointList& points, int mode,
                                            const CtrlPointList& existing, CtrlPointOwnedList& out) const {
    out.clear();
    if (points.empty()) return;
    if (points.size() <= 2) mode = kSegStraight;
    for (CPoint p : points) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = FindOrCreateCurvePoint(size, pattern, p, existing);
        out.push_back(std::move(cp));
    }
    ApplyModeKinds(out, mode, points.front() != points.back(), false);
    if (pattern) {
        out.front()->isGradePoint = 1;
        out.back()->isGradePoint = 1;
    }
}

CGDCurve* CCurvePartBuilder::CopyCurveAlongPolyline(int size, CGDCurve* curve, const CPointList& polyline,
                                                    int mode) const {
    if (!curve || polyline.size() < 2) return nullptr;
    CtrlPointOwnedList points;
    MakeCurveCtrlPoints(size, curve->GetOwnerPattern(), polyline, polyline.size() == 2 ? kSegStraight : mode,
                        CurveCtrlPoints(curve), points);
    if (points.size() < 2) return nullptr;
    CGDCurve* made = AddCurveLike(curve, std::move(points));
    if (!made) return nullptr;
    made->SetLineStyle(curve->GetLineStyle());
    int dm = 0, variant = 0, amplitude = 0, pitch = 0;
    curve->GetDecoration(dm, variant, amplitude, pitch);
    made->SetDecoration(dm, variant, amplitude, pitch);
    made->SetLineWidth(curve->GetLineWidth());
    made->SetColor(curve->GetColor());
    int length = 0, spacing = 0;
    curve->GetPieceParams(length, spacing);
    made->SetPieceParams(length, spacing);
    return made;
}

void CCurvePartBuilder::MapCtrlPointsAlongPolyline(int size, const CtrlPointList& points, const CPointList& source,
                                                   const CPointList& pointsOnSource, const CPointList& target,
                                                   const std::vector<CGDPoint*>& candidates) const {
    if (points.size() != pointsOnSource.size() || source.size() < 2 || target.size() < 2) return;
    const int upm = UnitsPerMM();
    double sourceLength = 0.0, targetLength = 0.0;
    PolylineLengthD(source, sourceLength);
    PolylineLengthD(target, targetLength);
    if (sourceLength <= 0.0) return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        CGDCtrlPoint* cp = points[i];
        if (!cp || !cp->designPoint) continue;
        const double along = LengthToPointOnPolyline(upm, source, pointsOnSource[i]);
        if (along < 0.0) continue;
        CPoint mapped;
        if (!PointAtPolylineLength(target, along / sourceLength * targetLength, &mapped, nullptr, nullptr, nullptr))
            continue;
        for (const CGDPoint* c : candidates)
            if (c && Distance(c->GetPosition(size), mapped) <= 1.1 * upm) {
                mapped = c->GetPosition(size);
                break;
            }
        cp->designPoint->SetPosition(size, mapped);
    }
}
