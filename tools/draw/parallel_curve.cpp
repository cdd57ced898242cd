#include "tools/draw/parallel_curve.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/curve_fitting.h"
#include "geometry/locate.h"
#include "geometry/offset.h"
#include "geometry/parallel_offset.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/transforms.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/curve_part_builder.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"

namespace {

// The side and distance a signed distance stands for.
void SideOfSignedDistance(double& distance, int& side) {
    if (distance < 0) {
        distance = -distance;
        side = side == 0 ? 1 : 0;
    }
}

int PenStyleOf(int style) { return style >= 0 && style <= 3 ? style : 0; }

double ParallelDistanceOf(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// Kind of a copied span point: the corner-like kinds become corners.
int CopiedSpanPointKind(int kind) {
    switch (kind) {
    case 2:
    case 4:
    case 8:
        return kind;
    default:
        return 1;
    }
}

// A copy of the point in its owner, made once per original; hidden like the
// temporary curve that uses it.
CGDPoint* CopyPointHidden(CGDPoint* p, std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies) {
    if (!p) return nullptr;
    auto* copy = static_cast<CGDPoint*>(p->GetCopy(originals, copies, true));
    if (copy) copy->SetVisible(0);
    return copy;
}

}  // namespace

CParallelSpan SpanFromPickItem(const CPickItem& item) {
    CParallelSpan span;
    auto* curve = dynamic_cast<CGPCurve*>(item.m_pPieceElement);
    if (!curve || item.m_pDesignElement) return span;
    span.curve = curve;
    span.spanKind = item.m_nSpanKind;
    for (void* p : item.m_ctrlPoints) span.ctrlPoints.push_back(static_cast<CGPCtrlPoint*>(p));
    return span;
}

int CParallelCurveBuilder::UnitsPerMM() const {
    return m_pStyle && m_pStyle->GetUnitsPerMM() > 0 ? m_pStyle->GetUnitsPerMM() : kDefaultUnitsPerMM;
}

void CParallelCurveBuilder::PrepareCurveSegments(int size, CGDCurve* curve, std::vector<CPointList>& segments,
                                                 std::vector<int>& kinds) const {
    segments.clear();
    kinds.clear();
    if (!curve) return;
    int single = 0;
    if (curve->IsSingleSegment(single)) {
        CPointList polyline;
        curve->CalcPoints(size, polyline);
        segments.push_back(std::move(polyline));
        kinds.push_back(single);
        return;
    }
    std::vector<CtrlPointList> points;
    CollectCurveSegments(size, curve, kinds, points, segments);
}

void CParallelCurveBuilder::PrepareSpanSegment(int size, const CParallelSpan& span, std::vector<CPointList>& segments,
                                               std::vector<int>& kinds) const {
    segments.clear();
    kinds.clear();
    if (!span.curve || span.ctrlPoints.size() < 2) return;
    CPointList polyline;
    span.curve->BuildSpanPoints(span.spanKind, size, span.ctrlPoints, polyline);
    segments.push_back(std::move(polyline));
    kinds.push_back(span.spanKind);
}

void CParallelCurveBuilder::OffsetSegments(int side, double distance, const std::vector<CPointList>& segments,
                                           std::vector<CPointList>& result) const {
    CParallelOffset::OffsetSegments(UnitsPerMM(), side, distance, segments, result);
}

void CParallelCurveBuilder::ChooseKeyPoints(CPointList offset, int sourceKind, CPointList& keys, int& kind) const {
    RemoveDuplicatePoints(offset);
    kind = kSegStraight;
    keys = offset;
    if (offset.size() <= 2) return;
    keys = {offset.front(), offset.back()};
    const int upm = UnitsPerMM();
    switch (sourceKind) {
    case kSegSpline:
    case kSegSplineB:
    case kSegClosedSpline: {
        CPointList dense = offset;
        if (!FitCurveToPoints(upm, dense, keys, 0.05 * upm, 0.1 * upm, false, CPoint(), false, CPoint(), false, false))
            keys = offset;
        kind = kSegSpline;
        break;
    }
    case kSegStraight:
    case kSegClosedStraight:
        keys = offset;
        break;
    case kSegArc:
    case kSegCircle:
        while (keys.size() > 3) keys.erase(keys.begin() + 1);
        // Each insertion adds a point or reports that none is left.
        while (keys.size() < 3 && InsertFarthestPoint(offset, keys)) {}
        if (keys.size() == 3) {
            kind = kSegArc;
        } else {
            keys = offset;
            kind = kSegStraight;
        }
        break;
    default:
        break;
    }
}

CGDPoint* CParallelCurveBuilder::FindOrMakeDesignPoint(int size, CGPattern* pattern, CPoint position,
                                                       std::vector<CGDPoint*>& made) const {
    const double tol = 0.1 * UnitsPerMM();
    for (CGDPoint* p : made)
        if (ParallelDistanceOf(p->GetPosition(size), position) < tol) return p;
    if (!pattern && !m_pStyle) return nullptr;
    const COLORREF colour = ToolSettings().currentLineColor;
    std::unique_ptr<CGDPoint> point =
        pattern ? std::make_unique<CGDPoint>(pattern, colour, 0) : std::make_unique<CGDPoint>(m_pStyle, colour, 0);
    point->SetPosition(-1, position);
    CGDPoint* raw = point.get();
    if (pattern) pattern->AddDesignElement(std::move(point));
    else m_pStyle->AddDesignElement(std::move(point));
    made.push_back(raw);
    return raw;
}

void CParallelCurveBuilder::AppendCtrlPoints(int size, CGPattern* pattern, const CPointList& keys, int kind,
                                             CtrlPointOwnedList& out, std::vector<CGDPoint*>& made) const {
    if (keys.size() < 2) return;
    if (keys.size() == 2) kind = kSegStraight;
    CtrlPointOwnedList run;
    for (CPoint k : keys) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = 1;
        cp->designPoint = FindOrMakeDesignPoint(size, pattern, k, made);
        run.push_back(std::move(cp));
    }
    switch (kind) {
    case kSegSpline:
    case kSegSplineB:
        for (std::size_t i = 1; i + 1 < run.size(); ++i) run[i]->kind = 2;
        run.front()->isGradePoint = 1;
        run.back()->isGradePoint = 1;
        break;
    case kSegClosedSpline:
        for (auto& cp : run) cp->kind = 2;
        break;
    case kSegArc:
        if (run.size() == 3) {
            run[1]->kind = 8;
            run.front()->isGradePoint = 1;
            run.back()->isGradePoint = 1;
        }
        break;
    case kSegCircle:
        if (run.size() == 3)
            for (auto& cp : run) cp->kind = 8;
        break;
    default:
        break;
    }
    for (auto& cp : run) out.push_back(std::move(cp));
}

void CParallelCurveBuilder::MergeCloseCtrlPoints(int size, CtrlPointOwnedList& points) const {
    if (points.size() <= 2) return;
    const double tol = 0.1 * UnitsPerMM();
    auto hasTangent = [](const CGDCtrlPoint* cp) { return cp->startTangentPoint || cp->endTangentPoint; };
    auto cornerOrArc = [](const CGDCtrlPoint* cp) { return cp->kind == 1 || cp->kind == 8; };
    auto position = [size](const CGDCtrlPoint* cp) { return cp->designPoint ? cp->designPoint->GetPosition(size) : CPoint(); };
    // Each pass removes one point or ends the merging.
    bool removed = true;
    while (removed && points.size() > 2) {
        removed = false;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const CGDCtrlPoint* prev = points[i - 1].get();
            const CGDCtrlPoint* cur = points[i].get();
            if (ParallelDistanceOf(position(prev), position(cur)) >= tol) continue;
            bool removeCurrent = true;
            if (hasTangent(prev)) removeCurrent = true;
            else if (hasTangent(cur)) removeCurrent = false;
            else if (cornerOrArc(prev)) removeCurrent = true;
            else if (cornerOrArc(cur)) removeCurrent = false;
            else if (prev->isGradePoint) removeCurrent = true;
            else if (cur->isGradePoint) removeCurrent = false;
            points.erase(points.begin() + static_cast<long>(removeCurrent ? i : i - 1));
            removed = true;
            break;
        }
    }
}

void CParallelCurveBuilder::BuildCtrlPoints(int size, CGPattern* pattern, const std::vector<CPointList>& offset,
                                            const std::vector<int>& kinds, CtrlPointOwnedList& out) const {
    out.clear();
    if (offset.empty() || offset.size() != kinds.size()) return;
    std::vector<CGDPoint*> made;
    for (std::size_t i = 0; i < offset.size(); ++i) {
        if (offset[i].size() < 2) continue;
        CPointList keys;
        int kind = kSegStraight;
        ChooseKeyPoints(offset[i], kinds[i], keys, kind);
        AppendCtrlPoints(size, pattern, keys, kind, out, made);
    }
    MergeCloseCtrlPoints(size, out);
    for (auto& cp : out) {
        if (cp->kind != 1) continue;
        cp->isGradePoint = 1;
        cp->extraFlag = 0;
        cp->speed = -1;
    }
}

CGDCurve* CParallelCurveBuilder::FinishParallelCurve(CGDCurve* made, const std::vector<CPointList>& segments,
                                                     const std::vector<int>& kinds, double distance,
                                                     int side) const {
    SideOfSignedDistance(distance, side);
    std::vector<CPointList> offset;
    OffsetSegments(side, distance, segments, offset);
    CtrlPointOwnedList points;
    const int base = m_pStyle ? m_pStyle->GetBaseSize() : 0;
    BuildCtrlPoints(base, made->GetOwnerPattern(), offset, kinds, points);
    if (points.size() < 2 || !made->SetCtrlPoints(std::move(points))) return nullptr;
    return made;
}

CGDCurve* CParallelCurveBuilder::MakeParallelCurve(CGDCurve* source, const std::vector<CPointList>& segments,
                                                   const std::vector<int>& kinds, double distance, int side) const {
    if (!source || segments.empty() || segments.size() != kinds.size() || distance == 0.0) return nullptr;
    CGPattern* pattern = source->GetOwnerPattern();
    CGStyle* style = source->GetOwnerStyle() ? source->GetOwnerStyle() : m_pStyle;
    if (!pattern && !style) return nullptr;
    std::unique_ptr<CGDCurve> made = pattern ? std::make_unique<CGDCurve>(pattern, source->GetColor(), 0)
                                             : std::make_unique<CGDCurve>(style, source->GetColor(), 1);
    if (!FinishParallelCurve(made.get(), segments, kinds, distance, side)) return nullptr;
    made->SetLineStyle(PenStyleOf(source->GetLineStyle()));
    int mode = 0, variant = 0, amplitude = 0, pitch = 0;
    source->GetOffsetParams(mode, variant, amplitude, pitch);
    made->SetDecoration(mode, variant, amplitude, pitch);
    made->SetLineWidth(source->GetLineWidth());
    made->Recalc();
    CGDCurve* raw = made.get();
    if (pattern) pattern->AddDesignElement(std::move(made));
    else style->AddDesignElement(std::move(made));
    return raw;
}

CGDCurve* CParallelCurveBuilder::MakeParallelCurveFromSpan(const CParallelSpan& span,
                                                           const std::vector<CPointList>& segments,
                                                           const std::vector<int>& kinds, double distance,
                                                           int side) const {
    if (!span.curve || span.ctrlPoints.size() < 2 || segments.empty() || segments.size() != kinds.size() ||
        distance == 0.0)
        return nullptr;
    CGPattern* pattern = span.curve->GetPattern();
    if (!pattern) return nullptr;
    const CToolSettings& settings = ToolSettings();
    auto made = std::make_unique<CGDCurve>(pattern, settings.currentLineColor, 0);
    if (!FinishParallelCurve(made.get(), segments, kinds, distance, side)) return nullptr;
    made->SetLineStyle(settings.currentLineType);
    made->SetLineWidth(settings.currentLineWidth);
    ApplyCurrentLineShape(made.get());
    made->Recalc();
    CGDCurve* raw = made.get();
    pattern->AddDesignElement(std::move(made));
    return raw;
}

std::vector<int> CParallelCurveBuilder::GetCurveSizes(CGDCurve* curve) const {
    std::vector<int> sizes;
    CGPattern* pattern = curve ? curve->GetOwnerPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!pattern || !style) return sizes;
    if (style->GetSizeCount() == 1) return {style->GetBaseSize()};
    const CGPPrimitive* line = nullptr;
    for (int i = 0; i < pattern->GetElementCount() && !line; ++i) {
        const CGPPrimitive* e = pattern->GetElementAt(i);
        if (e && e->GetType() == kAssistantLine && e->GetDesignElement() == curve) line = e;
    }
    if (!line) return sizes;
    for (int s = 0; s < style->GetSizeCount(); ++s)
        if (pattern->IsSizeElement(s, line)) sizes.push_back(s);
    return sizes;
}

std::vector<int> CParallelCurveBuilder::GetSpanSizes(const CParallelSpan& span) const {
    std::vector<int> sizes;
    CGPattern* pattern = span.curve ? span.curve->GetPattern() : nullptr;
    CGStyle* style = pattern ? pattern->GetStyle() : nullptr;
    if (!pattern || !style) return sizes;
    if (style->GetSizeCount() == 1) return {style->GetBaseSize()};
    for (int s = 0; s < style->GetSizeCount(); ++s)
        if (pattern->IsSizeElement(s, span.curve)) sizes.push_back(s);
    return sizes;
}

void CParallelCurveBuilder::GradeCtrlPoint(int base, int size, CGDPoint* point,
                                           const std::vector<CPointList>& baseOffset,
                                           const std::vector<CPointList>& sizeOffset) const {
    if (!point || base == size || baseOffset.size() != sizeOffset.size()) return;
    const int upm = UnitsPerMM();
    const double tol = 0.1 * upm;
    const CPoint p = point->GetPosition(base);
    for (std::size_t i = 0; i < baseOffset.size(); ++i) {
        const CPointList& b = baseOffset[i];
        const CPointList& s = sizeOffset[i];
        if (b.empty()) continue;
        if (ParallelDistanceOf(p, b.front()) < tol) {
            if (s.size() >= 2) point->SetPosition(size, s.front());
            return;
        }
        if (ParallelDistanceOf(p, b.back()) < tol) {
            if (s.size() >= 2) point->SetPosition(size, s.back());
            return;
        }
        CPointList head;
        if (!GetPolylineHead(upm, b, p, head) || head.empty()) continue;
        double headLength = 0.0, baseLength = 0.0, sizeLength = 0.0;
        PolylineLengthD(head, headLength);
        PolylineLengthD(b, baseLength);
        PolylineLengthD(s, sizeLength);
        if (baseLength > 0.0 && s.size() >= 2) {
            CPoint at;
            PointAtDistanceFromPos(s, 0, headLength / baseLength * sizeLength, &at);
            point->SetPosition(size, at);
        }
        return;
    }
}

void CParallelCurveBuilder::GradeFromSegments(int base, int size, const std::vector<CPointList>& baseSegments,
                                              const std::vector<CPointList>& sizeSegments, double distance,
                                              int side, const CtrlPointList& points) const {
    SideOfSignedDistance(distance, side);
    std::vector<CPointList> baseOffset, sizeOffset;
    OffsetSegments(side, distance, baseSegments, baseOffset);
    OffsetSegments(side, distance, sizeSegments, sizeOffset);
    if (baseOffset.size() != sizeOffset.size()) return;
    for (CGDCtrlPoint* cp : points)
        if (cp) GradeCtrlPoint(base, size, cp->designPoint, baseOffset, sizeOffset);
}

void CParallelCurveBuilder::GradeFromCurve(int base, int size, CGDCurve* source,
                                           const std::vector<CPointList>& baseSegments, double distance, int side,
                                           const CtrlPointList& points) const {
    if (size == base || !source || baseSegments.empty() || distance == 0.0 || points.size() < 2) return;
    std::vector<CPointList> sizeSegments;
    std::vector<int> kinds;
    PrepareCurveSegments(size, source, sizeSegments, kinds);
    GradeFromSegments(base, size, baseSegments, sizeSegments, distance, side, points);
}

void CParallelCurveBuilder::GradeFromSpan(int base, int size, const CParallelSpan& span,
                                          const std::vector<CPointList>& baseSegments, double distance, int side,
                                          const CtrlPointList& points) const {
    if (size == base || !span.curve || baseSegments.empty() || distance == 0.0 || points.size() < 2) return;
    std::vector<CPointList> sizeSegments;
    std::vector<int> kinds;
    PrepareSpanSegment(size, span, sizeSegments, kinds);
    GradeFromSegments(base, size, baseSegments, sizeSegments, distance, side, points);
}

CGPPrimitive* CParallelCurveBuilder::WrapAsInternalLine(CGPattern* pattern, CGDCurve* curve,
                                                        const std::vector<int>& sizes) const {
    if (!pattern || !curve) return nullptr;
    curve->Recalc();
    CGPPrimitive* line = pattern->AddElement(std::make_unique<CGPAssistantLine>(pattern, curve));
    for (int s : sizes) pattern->AddSizeElement(s, line);
    return line;
}

CGDCurve* CParallelCurveBuilder::CommitParallel(int size, CGDCurve* source, double distance, int side) const {
    std::vector<CPointList> segments;
    std::vector<int> kinds;
    PrepareCurveSegments(size, source, segments, kinds);
    CGDCurve* made = MakeParallelCurve(source, segments, kinds, distance, side);
    CGPattern* pattern = made ? made->GetOwnerPattern() : nullptr;
    if (!pattern) return made;
    const std::vector<int> sizes = GetCurveSizes(source);
    if (sizes.size() > 1) {
        CtrlPointList points;
        made->GetCtrlPoints(points);
        for (int s = 0; s < pattern->GetSizeCount(); ++s)
            GradeFromCurve(size, s, source, segments, distance, side, points);
    }
    WrapAsInternalLine(pattern, made, sizes);
    return made;
}

CGDCurve* CParallelCurveBuilder::CommitParallelFromSpan(int size, const CParallelSpan& span, double distance,
                                                        int side) const {
    std::vector<CPointList> segments;
    std::vector<int> kinds;
    PrepareSpanSegment(size, span, segments, kinds);
    CGDCurve* made = MakeParallelCurveFromSpan(span, segments, kinds, distance, side);
    CGPattern* pattern = made ? made->GetOwnerPattern() : nullptr;
    if (!pattern) return made;
    const std::vector<int> sizes = GetSpanSizes(span);
    if (sizes.size() > 1) {
        CtrlPointList points;
        made->GetCtrlPoints(points);
        for (int s = 0; s < pattern->GetSizeCount(); ++s)
            GradeFromSpan(size, s, span, segments, distance, side, points);
    }
    WrapAsInternalLine(pattern, made, sizes);
    return made;
}

CGDCurve* CParallelCurveBuilder::MakeSourceCopy(CGDCurve* source) const {
    if (!source) return nullptr;
    CGPattern* pattern = source->GetOwnerPattern();
    CGStyle* style = source->GetOwnerStyle() ? source->GetOwnerStyle() : m_pStyle;
    if (!pattern && !style) return nullptr;
    std::vector<CGDPPrimitive*> originals, copies;
    auto copyOf = [&](CGDPoint* p) { return CopyPointHidden(p, originals, copies); };
    CtrlPointList points;
    source->GetCtrlPoints(points);
    CtrlPointOwnedList copied;
    for (const CGDCtrlPoint* cp : points) {
        auto c = std::make_unique<CGDCtrlPoint>(*cp);
        c->gradeLabel.reset();
        c->designPoint = copyOf(cp->designPoint);
        c->startTangentPoint = copyOf(cp->startTangentPoint);
        c->endTangentPoint = copyOf(cp->endTangentPoint);
        copied.push_back(std::move(c));
    }
    std::unique_ptr<CGDCurve> copy = pattern ? std::make_unique<CGDCurve>(pattern, source->GetColor(), 0)
                                             : std::make_unique<CGDCurve>(style, source->GetColor(), 0);
    copy->SetClosed(source->IsClosed());
    copy->SetCtrlPoints(std::move(copied));
    copy->SetLineStyle(PenStyleOf(source->GetLineStyle()));
    int mode = 0, variant = 0, amplitude = 0, pitch = 0;
    source->GetOffsetParams(mode, variant, amplitude, pitch);
    copy->SetDecoration(mode, variant, amplitude, pitch);
    copy->SetLineWidth(source->GetLineWidth());
    copy->Recalc();
    CGDCurve* raw = copy.get();
    if (pattern) pattern->AddDesignElement(std::move(copy));
    else style->AddDesignElement(std::move(copy));
    return raw;
}

CGDCurve* CParallelCurveBuilder::MakeSpanCopy(const CParallelSpan& span) const {
    if (!span.curve || span.ctrlPoints.size() < 2) return nullptr;
    CGPattern* pattern = span.curve->GetPattern();
    if (!pattern) return nullptr;
    std::vector<CGDPPrimitive*> originals, copies;
    auto copyOf = [&](CGDPoint* p) { return CopyPointHidden(p, originals, copies); };
    CtrlPointOwnedList copied;
    for (const CGPCtrlPoint* sp : span.ctrlPoints) {
        if (!sp) continue;
        auto c = std::make_unique<CGDCtrlPoint>();
        c->kind = CopiedSpanPointKind(sp->m_nKind);
        c->designPoint = copyOf(sp->m_pPoint);
        c->startTangentPoint = copyOf(sp->m_pTangentOut);
        c->endTangentPoint = copyOf(sp->m_pTangentIn);
        c->isGradePoint = sp->m_bGraded;
        c->SetAttachRecord(sp->m_pAttachRec.get());
        copied.push_back(std::move(c));
    }
    auto copy = std::make_unique<CGDCurve>(pattern, ToolSettings().currentLineColor, 0);
    const int kind = span.spanKind;
    copy->SetClosed(kind == kSpanClosedSpline || kind == kSpanClosedPolyline || kind == kSpanClosedArc);
    copy->SetCtrlPoints(std::move(copied));
    copy->Recalc();
    CGDCurve* raw = copy.get();
    pattern->AddDesignElement(std::move(copy));
    return raw;
}

void CParallelCurveBuilder::ResetCopy(int size, CGDCurve* source, CGDCurve* copy) const {
    if (!source || !copy) return;
    CtrlPointList from, to;
    source->GetCtrlPoints(from);
    copy->GetCtrlPoints(to);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i]->designPoint && to[i]->designPoint)
            to[i]->designPoint->SetPosition(size, from[i]->designPoint->GetPosition(size));
        if (from[i]->startTangentPoint && to[i]->startTangentPoint)
            to[i]->startTangentPoint->SetPosition(size, from[i]->startTangentPoint->GetPosition(size));
        if (from[i]->endTangentPoint && to[i]->endTangentPoint)
            to[i]->endTangentPoint->SetPosition(size, from[i]->endTangentPoint->GetPosition(size));
    }
    copy->Recalc();
}

void CParallelCurveBuilder::ResetSpanCopy(int size, const CParallelSpan& span, CGDCurve* copy) const {
    if (!copy) return;
    CtrlPointList to;
    copy->GetCtrlPoints(to);
    for (std::size_t i = 0; i < span.ctrlPoints.size() && i < to.size(); ++i) {
        const CGPCtrlPoint* from = span.ctrlPoints[i];
        if (!from) continue;
        if (from->m_pPoint && to[i]->designPoint) to[i]->designPoint->SetPosition(size, from->m_pPoint->GetPosition(size));
        if (from->m_pTangentOut && to[i]->startTangentPoint)
            to[i]->startTangentPoint->SetPosition(size, from->m_pTangentOut->GetPosition(size));
        if (from->m_pTangentIn && to[i]->endTangentPoint)
            to[i]->endTangentPoint->SetPosition(size, from->m_pTangentIn->GetPosition(size));
    }
    copy->Recalc();
}

void CParallelCurveBuilder::MoveCopyToOffset(int size, CGDCurve* copy, double distance, int side) const {
    if (!copy) return;
    copy->Recalc();
    if (distance == 0.0) return;
    SideOfSignedDistance(distance, side);
    const int upm = UnitsPerMM();
    const double u = upm;
    const bool closed = copy->IsClosed() != 0;
    CPointList polyline;
    copy->CalcPoints(size, polyline);
    if (closed && !polyline.empty() && polyline.front() != polyline.back()) polyline.push_back(polyline.front());
    if (polyline.size() < 2) return;
    int single = 0;
    const bool arc = copy->IsSingleSegment(single) && (single == kSegArc || single == kSegCircle);
    CPointList offset;
    if (!arc) {
        CPointList source = polyline;
        OffsetPolylineVarWidth(source, distance, distance, side != 0, offset, u);
        if (closed && !offset.empty() && offset.front() != offset.back()) offset.push_back(offset.front());
        if (offset.size() < 2) return;
    }
    CtrlPointList points;
    copy->GetCtrlPoints(points);
    // New places are worked out from the old ones first: a design point two
    // control points share moves once.
    std::vector<std::pair<CGDPoint*, CPoint>> moves;
    for (std::size_t i = 0; i < points.size(); ++i) {
        CGDPoint* point = points[i]->designPoint;
        if (!point) continue;
        const CPoint at = point->GetPosition(size);
        if (!arc && !closed && (i == 0 || i + 1 == points.size())) {
            moves.emplace_back(point, i == 0 ? offset.front() : offset.back());
            continue;
        }
        CPoint a, b;
        const bool found = closed ? PointAtDistanceOnClosedPolyline(polyline, at, -u, &a) &&
                                        PointAtDistanceOnClosedPolyline(polyline, at, u, &b)
                                  : PointAtDistanceExtrapolated(upm, polyline, at, -u, &a) &&
                                        PointAtDistanceExtrapolated(upm, polyline, at, u, &b);
        if (!found || a == b) continue;
        CPoint m;
        MidPoint(a, b, m);
        const double l = 10.0 * std::max(u, ParallelDistanceOf(m, at));
        CPoint t;
        PointAtDistanceToward(m, b, l, t);
        RotatePoint(t, m.x, m.y, side == 0 ? 1.0 : -1.0, 0.0);
        if (arc) {
            CPoint moved;
            PointAtDistanceToward(at, t, distance, moved);
            moves.emplace_back(point, moved);
            continue;
        }
        CPointList crossings;
        IntersectRayPolyline(at, t, offset, crossings);
        if (crossings.empty()) continue;
        int d = 0;
        moves.emplace_back(point, NearestListPoint(at, crossings, d));
    }
    for (const auto& [point, to] : moves) point->SetPosition(size, to);
    copy->Recalc();
}

void CParallelCurveBuilder::DiscardCopy(CGDCurve* copy) const {
    if (!copy) return;
    // The copy's own points go with it: hidden and used by nothing else,
    // the owner deletes them together with the curve.
    std::vector<CGDPPrimitive*> refs;
    copy->GetRefs(refs);
    for (CGDPPrimitive* r : refs) r->SetVisible(0);
    if (CGPattern* pattern = copy->GetOwnerPattern()) pattern->RemoveDesignElement(copy);
    else if (CGStyle* style = copy->GetOwnerStyle()) style->RemoveDesignElement(copy);
}
