#include "tools/grading/curve_length_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/lines.h"
#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/curves/ctrl_point.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/grading/grade_feedback_pen.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"

namespace {

constexpr int kLengthSearchLimit = 1000;

CGPattern* LengthSegmentPiece(const CPickItem& item) {
    if (item.m_pPieceElement) return item.m_pPieceElement->GetPattern();
    if (item.m_pDesignElement) return item.m_pDesignElement->GetOwnerPattern();
    return nullptr;
}

CGDCurve* LengthSegmentCurve(const CPickItem& item) {
    CGDPPrimitive* d = item.m_pDesignElement;
    return d && d->GetType() == kDesignCurve ? static_cast<CGDCurve*>(d) : nullptr;
}

// The design points of the segment's control points, in order.
std::vector<CGDPoint*> LengthSegmentPoints(const CPickItem& item) {
    std::vector<CGDPoint*> out;
    if (!item.m_ctrlPoints.empty()) {
        for (void* c : item.m_ctrlPoints) out.push_back(static_cast<CGPCtrlPoint*>(c)->m_pPoint);
    } else if (CGDCurve* curve = LengthSegmentCurve(item)) {
        CtrlPointList cps;
        curve->GetCtrlPoints(cps);
        for (CGDCtrlPoint* c : cps) out.push_back(c->designPoint);
    }
    return out;
}

// The segment of a picked line: a whole assistant line, or the part of an
// outline span between the two control points around the cursor.
CPickItem LengthItemOf(const CGradeLinePick& line, CPoint at, double tol, int size) {
    CPickItem item;
    item.m_pPieceElement = line.element;
    item.m_nSpanKind = line.kind;
    item.m_polyline = line.polyline;
    if (line.element && line.element->GetType() == kAssistantLine) {
        item.m_pDesignElement = line.element->GetDesignElement();
        return item;
    }
    auto* curve = dynamic_cast<CGPCurve*>(line.element);
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* after = nullptr;
    CPoint nearest;
    double dist = 0;
    int kind = 0;
    CCtrlPointPtrs span;
    if (!curve || !curve->FindPointSpan(size, at, tol, before, after, nearest, dist, kind, span) || !before || !after ||
        before == after) {
        for (CGPCtrlPoint* c : line.ctrl) item.m_ctrlPoints.push_back(c);
        return item;
    }
    CCtrlPointPtrs all;
    curve->GetCtrlPoints(all);
    auto it = std::find(all.begin(), all.end(), before);
    if (it == all.end()) return item;
    std::size_t k = static_cast<std::size_t>(it - all.begin());
    CCtrlPointPtrs part;
    for (std::size_t steps = 0; steps <= all.size(); ++steps, k = (k + 1) % all.size()) {
        part.push_back(all[k]);
        if (all[k] == after && part.size() > 1) break;
    }
    if (part.back() != after) return item;
    for (CGPCtrlPoint* c : part) item.m_ctrlPoints.push_back(c);
    item.m_nSpanKind = kind;
    item.m_polyline.clear();
    curve->BuildSpanPoints(kind, size, part, item.m_polyline);
    return item;
}

int FindLengthItem(const std::vector<CPickItem>& list, const CPickItem& item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

void AdjustLengthStep(double prevStep, double prevLength, double newLength, double target, double& step, double& span) {
    const double s = step;
    auto approach = [&] {
        step = s > prevStep ? s + span / 2 : s - span / 2;
        span /= 2;
    };
    if (newLength > target) {
        if (prevLength > target) {
            if (newLength > prevLength) step = -1.5 * s;
            else approach();
        } else {
            step = -s / 2;
        }
    } else if (prevLength < target) {
        if (newLength < prevLength) step = -1.5 * s;
        else approach();
    } else {
        step = -s / 2;
    }
}

void CTCurveLengthGradeXY::Reset() {
    m_gradeSegments.clear();
    m_movingEnds.clear();
    m_refSegments.clear();
    m_hover.Clear();
    m_shiftHeld = 0;
    CKRVTool::Reset();
}

int CTCurveLengthGradeXY::OnShiftDown() {
    if (!m_shiftHeld) m_axisX = m_axisX ? 0 : 1;
    OnMouseMove(0, m_lastPoint);
    m_shiftHeld = 1;
    return 1;
}

int CTCurveLengthGradeXY::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = m_lastPoint = point;
    if (m_pHost) m_pHost->SetToolCursor(m_axisX ? kCurveLengthCursorX : kCurveLengthCursorY);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    const int base = style->GetBaseSize();
    int found = 0;
    m_hover.Clear();
    if (IsRubberBand()) {
        SetGradePickContext(m_pickContext, kSnapPieceElements | kSnapBandSpans,
                            kOutline | kInnerOutline | kAssistantLine, base, nullptr);
        found = CKRVTool::OnMouseMove(flags, point);
    } else {
        CGradeLinePick line;
        if (FindGradeLineAt(style, point, GetSnapTolerance(), base, line)) {
            m_hover = LengthItemOf(line, line.element->GetPattern()->ViewToPattern(point), GetSnapTolerance(), base);
            found = 1;
        }
    }
    SetPrompt(m_nStep == 0 ? kCurveLengthGradePrompt : kCurveLengthRefPrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

CGDPoint* CTCurveLengthGradeXY::ChooseMovingEnd(const CPickItem& item, CPoint view) const {
    CGPattern* piece = LengthSegmentPiece(item);
    CGStyle* style = GetStyle();
    if (!piece || !style) return nullptr;
    const std::vector<CGDPoint*> points = LengthSegmentPoints(item);
    if (points.size() < 2 || !points.front() || !points.back()) return nullptr;
    const CPoint at = piece->ViewToPattern(view);
    const int base = style->GetBaseSize();
    const int toFirst = Distance(points.front()->GetPosition(base), at);
    const int toLast = Distance(points.back()->GetPosition(base), at);
    return toLast < toFirst ? points.back() : points.front();
}

void CTCurveLengthGradeXY::ToggleGradeSegment(const CPickItem& item, CPoint view) {
    if (item.m_polyline.size() < 2) return;
    const int at = FindLengthItem(m_gradeSegments, item);
    if (at >= 0) {
        m_gradeSegments.erase(m_gradeSegments.begin() + at);
        m_movingEnds.erase(m_movingEnds.begin() + at);
        return;
    }
    if (CGDPoint* end = ChooseMovingEnd(item, view)) {
        m_gradeSegments.push_back(item);
        m_movingEnds.push_back(end);
    }
}

void CTCurveLengthGradeXY::ToggleRefSegment(const CPickItem& item) {
    const int at = FindLengthItem(m_refSegments, item);
    if (at >= 0) m_refSegments.erase(m_refSegments.begin() + at);
    else m_refSegments.push_back(item);
}

bool CTCurveLengthGradeXY::EndsAlikeInRect(const CPickItem& item, CPoint corner1, CPoint corner2) const {
    CGPattern* piece = LengthSegmentPiece(item);
    if (!piece || item.m_polyline.empty()) return false;
    const CPoint a = piece->ViewToPattern(corner1);
    const CPoint b = piece->ViewToPattern(corner2);
    const CPoint first = item.m_polyline.front();
    const CPoint last = item.m_polyline.back();
    return IsPointInBox(first.x, first.y, a, b) == IsPointInBox(last.x, last.y, a, b);
}

void CTCurveLengthGradeXY::SelectInBand() {
    CGStyle* style = GetStyle();
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    std::vector<CPickItem> candidates;
    auto add = [&](const CPickItem& item) {
        if (item.m_polyline.size() >= 2 && FindLengthItem(candidates, item) < 0) candidates.push_back(item);
    };
    // An outline the band touches offers each stretch between two
    // neighbouring control points.
    for (const CPickItem& band : m_bandSpans) {
        auto* curve = dynamic_cast<CGPCurve*>(band.m_pPieceElement);
        if (!curve) continue;
        CCtrlPointPtrs cps;
        curve->GetCtrlPoints(cps);
        CPointList outline;
        curve->GetPoints(base, outline);
        for (std::size_t k = 0; k < cps.size(); ++k) {
            const CPoint a = cps[k]->GetPos(base), b = cps[(k + 1) % cps.size()]->GetPos(base);
            CPointList part;
            double length = 0;
            CPoint middle;
            if (a == b || !GetClosedOutlinePartFwd(upm, outline, a, b, part) || PolylineLengthD(part, length) == 0 ||
                !PointAtDistanceFromPos(part, 0, length / 2, &middle))
                continue;
            CGradeLinePick pick{curve, {}, 0, {}};
            add(LengthItemOf(pick, middle, upm, base));
        }
    }
    for (CGPPrimitive* e : m_bandPieceElements)
        if (e && e->GetType() == kAssistantLine) {
            CPickItem item;
            item.m_pDesignElement = e->GetDesignElement();
            item.m_pPieceElement = e;
            item.m_polyline = AssistantLinePolyline(e, base);
            add(item);
        }
    const int x1 = std::min(m_ptBandStart.x, m_ptBandEnd.x), x2 = std::max(m_ptBandStart.x, m_ptBandEnd.x);
    const int y1 = std::min(m_ptBandStart.y, m_ptBandEnd.y), y2 = std::max(m_ptBandStart.y, m_ptBandEnd.y);
    const CPointList rect = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    auto meetsBand = [&](const CPickItem& item) {
        CGPattern* piece = LengthSegmentPiece(item);
        CPointList view;
        for (CPoint p : item.m_polyline) view.push_back(piece->PatternToView(p));
        if (std::any_of(view.begin(), view.end(), [&](CPoint v) { return IsPointInBox(v.x, v.y, rect[0], rect[2]); }))
            return true;
        CPointList crossings;
        return IntersectPolylines(view, rect, crossings) > 0 && !crossings.empty();
    };
    for (const CPickItem& item : candidates) {
        if (item.m_ctrlPoints.empty() && !item.m_pDesignElement) continue;
        if (!meetsBand(item) || !EndsAlikeInRect(item, m_ptBandStart, m_ptBandEnd)) continue;
        if (m_nStep == 0) ToggleGradeSegment(item, m_ptBandEnd);
        else ToggleRefSegment(item);
    }
}

int CTCurveLengthGradeXY::OnLButtonDown(unsigned flags, CPoint point) {
    const int found = OnMouseMove(flags & ~MK_LBUTTON, point);
    if (!IsRubberBand()) {
        if (found && m_hover.m_pPieceElement) {
            if (m_nStep == 0) ToggleGradeSegment(m_hover, point);
            else ToggleRefSegment(m_hover);
        } else {
            BeginRubberBand(point);
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTCurveLengthGradeXY::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (IsRubberBand()) {
        m_ptBandEnd = point;
        SelectInBand();
        EndRubberBand();
        m_bandSpans.clear();
        m_bandPieceElements.clear();
        m_bandPieceSizes.clear();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTCurveLengthGradeXY::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    int done = 0;
    if (m_nStep == 0) {
        if (!m_gradeSegments.empty()) {
            m_nStep = 1;
            SetPrompt(kCurveLengthRefPrompt);
            done = 1;
        } else {
            done = CKRVTool::OnRButtonDown(flags, point);
        }
    } else if (!m_refSegments.empty()) {
        EndOperation();
        done = 1;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return done;
}

void CTCurveLengthGradeXY::Cancel() {
    CKRVTool::Cancel();
    OnMouseMove(0, m_lastPoint);
}

double CTCurveLengthGradeXY::SegmentLength(const CPickItem& item, int size) const {
    double length = 0;
    if (!item.m_ctrlPoints.empty()) {
        auto* curve = dynamic_cast<CGPCurve*>(item.m_pPieceElement);
        if (!curve) return 0;
        CCtrlPointPtrs span;
        for (void* c : item.m_ctrlPoints) span.push_back(static_cast<CGPCtrlPoint*>(c));
        CPointList list;
        curve->BuildSpanPoints(item.m_nSpanKind, size, span, list);
        PolylineLengthD(list, length);
    } else if (CGDCurve* curve = LengthSegmentCurve(item)) {
        curve->SetModified(size);
        CPointList list;
        curve->CalcPoints(size, list);
        if (curve->IsClosed()) ClosedPolylineLengthD(list, length);
        else PolylineLengthD(list, length);
    }
    return length;
}

std::vector<double> CTCurveLengthGradeXY::ComputeLengthDeltas(const std::vector<CPickItem>& segments) const {
    CGStyle* style = GetStyle();
    const int sizes = style->GetSizeCount();
    const int base = style->GetBaseSize();
    std::vector<double> total(static_cast<std::size_t>(sizes), 0.0);
    for (int s = 0; s < sizes; ++s)
        for (const CPickItem& item : segments) total[static_cast<std::size_t>(s)] += SegmentLength(item, s);
    std::vector<double> deltas(static_cast<std::size_t>(sizes), 0.0);
    if (segments.empty() || base < 0 || base >= sizes) return deltas;
    for (int s = 0; s < sizes; ++s)
        if (s != base) deltas[static_cast<std::size_t>(s)] = total[static_cast<std::size_t>(s)] - total[static_cast<std::size_t>(base)];
    return deltas;
}

void CTCurveLengthGradeXY::MoveAlongAxis(int size, CGDPoint* moving, double step) const {
    CGPattern* piece = moving ? moving->GetOwnerPattern() : nullptr;
    if (!piece) return;
    const int s = static_cast<int>(step);   // toward zero
    int dx = 0, dy = 0;
    if (m_axisX) piece->ViewVectorToPattern(s, 0, dx, dy);
    else piece->ViewVectorToPattern(0, s, dx, dy);
    const CPoint p = moving->GetPosition(size);
    moving->SetPosition(size, CPoint(p.x + dx, p.y + dy));
    moving->SetModified(size);
}

double CTCurveLengthGradeXY::MinReachableLength(int size, CGDPoint* moving, const std::vector<CGDPoint*>& points) const {
    if (!moving || points.size() < 2 || !moving->GetOwnerPattern()) return 0;
    const CPoint pm = moving->GetPosition(size);
    CPoint q = points.front()->GetPosition(size);
    if (q == pm) q = points.back()->GetPosition(size);
    const int u = GetStyle()->GetUnitsPerMM();
    const CPoint v = m_axisX ? moving->GetOwnerPattern()->ViewVectorToPatternPt(u, 0)
                             : moving->GetOwnerPattern()->ViewVectorToPatternPt(0, u);
    return DistancePointLineThrough(q, pm, CPoint(pm.x + v.x, pm.y + v.y));
}

bool CTCurveLengthGradeXY::SolveLength(const CGradeSelectedPoint& record, const CPickItem& item, int size,
                                       double target) {
    CGStyle* style = GetStyle();
    const double upm = style->GetUnitsPerMM();
    const double tol = 0.05 * upm;
    const double start = SegmentLength(item, size);
    if (std::fabs(target - start) < tol) return true;
    CGDPoint* moving = static_cast<CGDPoint*>(record.designElement);
    CGPattern* piece = moving->GetOwnerPattern();
    double step = upm, prevStep = 0, prevLength = start, span = std::fabs(target - start);
    for (int count = 0; count < kLengthSearchLimit;) {
        // A search that runs away (ten metres a step) has failed.
        if (!std::isfinite(step) || std::fabs(step) > 10000.0 * upm) return false;
        MoveAlongAxis(size, moving, step);
        UpdatePatternGrading(piece, {record});
        const double length = SegmentLength(item, size);
        if (std::fabs(target - length) <= tol) return true;
        ++count;
        const double saved = step;
        AdjustLengthStep(prevStep, prevLength, length, target, step, span);
        prevStep = saved;
        prevLength = length;
    }
    return false;
}

void CTCurveLengthGradeXY::GradeSegment(const CPickItem& item, CGDPoint* moving, const std::vector<double>& deltas) {
    CGStyle* style = GetStyle();
    CGPattern* piece = LengthSegmentPiece(item);
    if (!piece) return;
    CGDCurve* curve = LengthSegmentCurve(item);
    CtrlPointList designCtrl;
    if (!item.m_ctrlPoints.empty()) {
        static_cast<CGPCtrlPoint*>(item.m_ctrlPoints.front())->m_bGraded = 1;
        static_cast<CGPCtrlPoint*>(item.m_ctrlPoints.back())->m_bGraded = 1;
    } else if (curve) {
        curve->GetCtrlPoints(designCtrl);
        if (!designCtrl.empty()) designCtrl.front()->isGradePoint = designCtrl.back()->isGradePoint = 1;
    }
    const std::vector<CGDPoint*> points = LengthSegmentPoints(item);
    if (points.size() < 2 || !moving || (moving != points.front() && moving != points.back())) return;
    const int base = style->GetBaseSize();
    CGradeSelectedPoint record;
    record.designElement = moving;
    record.pieceElement = item.m_pPieceElement;
    if (!item.m_ctrlPoints.empty()) {
        auto* first = static_cast<CGPCtrlPoint*>(item.m_ctrlPoints.front());
        record.patternCtrlPoint = first->m_pPoint == moving ? first : static_cast<CGPCtrlPoint*>(item.m_ctrlPoints.back());
    } else if (!designCtrl.empty()) {
        record.designCtrlPoint = designCtrl.front()->designPoint == moving ? designCtrl.front() : designCtrl.back();
        record.designCurve = curve;
    }
    record.sizeIndex = base;
    const double baseLength = SegmentLength(item, base);
    for (int i = 0; i < style->GetSizeCount(); ++i) {
        if (i == base) continue;
        const CPoint kept = moving->GetPosition(i);
        const double target = baseLength + deltas[static_cast<std::size_t>(i)];
        if (MinReachableLength(i, moving, points) < target && !SolveLength(record, item, i, target)) {
            moving->SetPosition(i, kept);
            UpdatePatternGrading(piece, {record});
        }
    }
    moving->SetModified(-1);
    if (curve) curve->SetModified(-1);
    else if (item.m_pPieceElement) item.m_pPieceElement->SetModified(-1);
}

void CTCurveLengthGradeXY::EndOperation() {
    if (GetStyle() && !m_gradeSegments.empty()) {
        PushUndo();
        const std::vector<double> deltas = ComputeLengthDeltas(m_refSegments);
        for (std::size_t k = 0; k < m_gradeSegments.size(); ++k) GradeSegment(m_gradeSegments[k], m_movingEnds[k], deltas);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTCurveLengthGradeXY::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const auto [mark, width] = GradeFeedbackPen();
    const int base = style->GetBaseSize();
    CToolDrawing drawing(style);
    for (std::size_t k = 0; k < m_gradeSegments.size(); ++k) {
        CGPattern* piece = LengthSegmentPiece(m_gradeSegments[k]);
        drawing.DrawPolyline(piece, dc, m_gradeSegments[k].m_polyline, 0, width, mark);
        DrawMarkCross(dc, piece, m_movingEnds[k]->GetPosition(base), mark);
    }
    for (const CPickItem& item : m_refSegments)
        drawing.DrawPolyline(LengthSegmentPiece(item), dc, item.m_polyline, 0, width, mark);
    if (m_hover.m_pPieceElement)
        drawing.DrawPolyline(LengthSegmentPiece(m_hover), dc, m_hover.m_polyline, 0, width, mark);
    CKRVTool::Draw(dc);
    if (IsRubberBand()) DrawBandFeedback(dc);
}
