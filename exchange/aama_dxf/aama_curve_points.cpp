// "增加控制点": every vertex of a curve's base-size polyline becomes a
// control point of its own, so that the written lines follow the drawn
// curves exactly in the base size; the other sizes place the new points
// at the same share of their spans, and each new point carries a rule of
// its own.
#include <algorithm>
#include <memory>

#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/polyline_parts.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"

namespace {

// The inner vertices of the polyline part from a to b (none for a part of
// fewer than three points or one that cannot be found).
CPointList AamaSpanInnerPoints(int upm, const CPointList& polyline, CPoint a, CPoint b, bool closed) {
    CPointList part;
    const bool found = closed ? GetClosedOutlinePartFwd(upm, polyline, a, b, part)
                              : GetPolylinePart(upm, polyline, a, b, part);
    if (!found || part.size() < 3) return {};
    return CPointList(part.begin() + 1, part.end() - 1);
}

}  // namespace

void CAamaWriter::OutlineCurvePointsToCtrlPoints(CGPCurve* curve) {
    CGPattern* piece = curve->GetPattern();
    if (!piece) return;
    const int base = m_nBaseSize;
    curve->SetModified(base);
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    CPointList polyline;
    curve->GetPoints(base, polyline);
    const std::size_t n = ctrl.size();
    if (n < 2 || polyline.size() < 3) return;
    // Each new point is placed in the other sizes on the curve as it is, and
    // only then do the points join it.
    std::vector<std::pair<CGPCtrlPoint*, std::vector<CGDPoint*>>> spans;
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint a = ctrl[i]->GetPos(base), b = ctrl[(i + 1) % n]->GetPos(base);
        if (a == b) continue;
        std::vector<CGDPoint*> made;
        for (CPoint p : AamaSpanInnerPoints(m_nUnitsPerMM, polyline, a, b, true)) {
            CGDPoint* point = AddPiecePoint(piece, p);
            curve->GradePointProportionally(base, point);
            made.push_back(point);
        }
        if (!made.empty()) spans.emplace_back(ctrl[i], std::move(made));
    }
    for (auto& [anchor, points] : spans) {
        int at = curve->GetCtrlPointIndex(anchor);
        for (CGDPoint* point : points) {
            auto c = std::make_unique<CGPCtrlPoint>(curve);
            c->m_nKind = CPK_CURVE;
            c->m_bGraded = 1;   // a rule of its own keeps its place in every size
            c->m_pPoint = point;
            at = curve->InsertCtrlPointAfter(at, std::move(c), false);
        }
    }
    curve->SetModified(-1);
}

void CAamaWriter::LineCurvePointsToCtrlPoints(CGDCurve* curve) {
    CGPattern* piece = curve->GetOwnerPattern();
    if (!piece) return;
    const int base = m_nBaseSize;
    curve->SetModified(base);
    CtrlPointList ctrl;
    curve->GetCtrlPoints(ctrl);
    CPointList polyline;
    curve->CalcPoints(base, polyline);
    const bool closed = curve->IsClosed() != 0;
    const std::size_t n = ctrl.size();
    if (n < 2 || polyline.size() < 3) return;
    std::vector<std::pair<CGDCtrlPoint*, std::vector<CGDPoint*>>> spans;
    const std::size_t pairs = closed && polyline.front() != polyline.back() ? n : n - 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        if (!ctrl[i]->designPoint || !ctrl[(i + 1) % n]->designPoint) continue;
        const CPoint a = ctrl[i]->designPoint->GetPosition(base), b = ctrl[(i + 1) % n]->designPoint->GetPosition(base);
        if (a == b) continue;
        std::vector<CGDPoint*> made;
        for (CPoint p : AamaSpanInnerPoints(m_nUnitsPerMM, polyline, a, b, closed)) {
            CGDPoint* point = AddPiecePoint(piece, p);
            curve->PlacePointOnCurve(base, point);
            made.push_back(point);
        }
        if (!made.empty()) spans.emplace_back(ctrl[i], std::move(made));
    }
    for (auto& [anchor, points] : spans) {
        int at = curve->FindCtrlPoint(anchor);
        for (CGDPoint* point : points) {
            auto c = std::make_unique<CGDCtrlPoint>();
            c->kind = CPK_CURVE;
            c->isGradePoint = 1;
            c->designPoint = point;
            curve->InsertCtrlPointAfter(at++, std::move(c));
        }
    }
    curve->SetModified(-1);
}

void CAamaWriter::AddCurvePointsAsCtrlPoints() {
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* piece = m_pStyle->GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        const std::vector<CGPPrimitive*> elements = piece->GetSizeElements(m_nBaseSize);
        for (CGPPrimitive* e : elements) {
            const int type = e->GetType();
            if (type == kOutline || type == kInnerOutline || type == kInnerOutlineEx) {
                if (auto* curve = dynamic_cast<CGPCurve*>(e)) OutlineCurvePointsToCtrlPoints(curve);
            } else if (type == kAssistantLine) {
                if (auto* line = dynamic_cast<CGPAssistantLine*>(e))
                    if (auto* curve = dynamic_cast<CGDCurve*>(line->GetDesignCurve())) LineCurvePointsToCtrlPoints(curve);
            }
        }
    }
    for (auto& [outline, cut] : m_cutOutlines) LineCurvePointsToCtrlPoints(cut);
}

void CAamaWriter::StartAtBreakCtrlPoint(CGPCurve* curve) {
    CCtrlPointPtrs ctrl;
    curve->GetCtrlPoints(ctrl);
    const auto isBreak = [](const CGPCtrlPoint* c) { return c->m_nKind == CPK_SEGMENT_END || c->m_nKind == CPK_CORNER; };
    if (ctrl.empty() || isBreak(ctrl.front())) return;
    const auto first = std::find_if(ctrl.begin(), ctrl.end(), isBreak);
    if (first == ctrl.end()) return;
    std::rotate(ctrl.begin(), first, ctrl.end());
    // The curve takes over the points it holds already.
    std::vector<std::unique_ptr<CGPCtrlPoint>> list;
    for (CGPCtrlPoint* c : ctrl) list.emplace_back(c);
    curve->SetCtrlPoints(std::move(list), false);
}

void CAamaWriter::StartOutlinesAtBreakCtrlPoints() {
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* piece = m_pStyle->GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        const int count = piece->GetElementCount();
        for (int k = 0; k < count; ++k) {
            CGPPrimitive* e = piece->GetElementAt(k);
            const int type = e->GetType();
            if (type != kOutline && type != kInnerOutline && type != kInnerOutlineEx) continue;
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) StartAtBreakCtrlPoint(curve);
        }
    }
}
