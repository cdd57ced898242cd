#include "tools/grading/assistant_auto_grade_tool.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "model/curves/pattern_curve.h"
#include "model/length_record.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/base/tool_drawing.h"
#include "tools/grading/grade_feedback_pen.h"
#include "tools/grading/grade_line_pick.h"
#include "tools/grading/grade_regrouping.h"

namespace {

std::vector<CGPCurve*> AutoGradeBorders(CGPattern* piece, int size) {
    std::vector<CGPCurve*> out;
    for (CGPPrimitive* e : piece->GetSizeElements(size))
        if (e && (e->GetType() & kAnyOutline))
            if (auto* curve = dynamic_cast<CGPCurve*>(e)) out.push_back(curve);
    return out;
}

std::vector<CGPAssistantLine*> AutoGradeLines(CGPattern* piece, int size) {
    std::vector<CGPAssistantLine*> out;
    for (CGPPrimitive* e : piece->GetSizeElements(size))
        if (e && e->GetType() == kAssistantLine) {
            auto* line = static_cast<CGPAssistantLine*>(e);
            CGDPPrimitive* d = line->GetDesignCurve();
            if (line->IsVisible() && d && d->GetType() == kDesignCurve &&
                static_cast<CGDCurve*>(d)->GetCtrlPointCount() >= 2)
                out.push_back(line);
        }
    return out;
}

CGDCtrlPoint* AutoGradeEndCtrl(const CGPAssistantLine* line, int end) {
    auto* curve = static_cast<CGDCurve*>(line->GetDesignCurve());
    return curve->GetCtrlPointAt(end == 0 ? 0 : curve->GetCtrlPointCount() - 1);
}

CGDPoint* AutoGradeEndPoint(const CGPAssistantLine* line, int end) { return AutoGradeEndCtrl(line, end)->designPoint; }

double AutoGradeSquare(CPoint a, CPoint b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}

// Which ends the third of the line a spot lies in chooses: 1 the start, 2
// the end, 3 both (the middle third).
int AutoGradeThirdRule(double total, double head, double tail) {
    if (total / 3 > head) return 1;
    if (total / 3 > tail) return 2;
    return 3;
}

// Lengths of the polyline before and after the point on segment seg.
void AutoGradeSplitAt(const CPointList& list, int seg, CPoint at, double& head, double& tail) {
    double total = 0;
    PolylineLengthD(list, total);
    head = 0;
    for (int i = 0; i < seg && i + 1 < static_cast<int>(list.size()); ++i) {
        double d = 0;
        DistanceD(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i + 1)], d);
        head += d;
    }
    if (seg >= 0 && seg < static_cast<int>(list.size())) {
        double d = 0;
        DistanceD(list[static_cast<std::size_t>(seg)], at, d);
        head += d;
    }
    tail = std::max(0.0, total - head);
}

}  // namespace

void CTAssistantCurveAutoGrade::Reset() {
    m_ends.clear();
    m_shiftDown = 0;
    m_shiftUp = 1;
    CKRVTool::Reset();
}

int CTAssistantCurveAutoGrade::OnShiftDown() {
    m_shiftUp = 0;
    if (m_shiftDown) return 0;
    m_shiftDown = 1;
    m_followBorder = m_followBorder ? 0 : 1;
    OnMouseMove(MK_SHIFT, m_lastPoint);
    return 1;
}

int CTAssistantCurveAutoGrade::OnShiftUp() {
    m_shiftDown = 0;
    if (m_shiftUp) return 0;
    m_shiftUp = 1;
    return 1;
}

int CTAssistantCurveAutoGrade::FindBorderAt(int size, CPoint at, const std::vector<CGPCurve*>& borders,
                                             CPoint& onBorder) const {
    const double tol = 5.0 * GetStyle()->GetUnitsPerMM();
    for (std::size_t k = 0; k < borders.size(); ++k) {
        CGPCtrlPoint* before = nullptr;
        CGPCtrlPoint* after = nullptr;
        double dist = 0;
        int type = 0;
        CCtrlPointPtrs span;
        if (borders[k]->FindPointSpan(size, at, tol, before, after, onBorder, dist, type, span))
            return static_cast<int>(k);
    }
    return -1;
}

bool CTAssistantCurveAutoGrade::TryEnd(CGPAssistantLine* line, int end, int size, const std::vector<CGPCurve*>& borders,
                                        bool follow) {
    CAssistantEndRec rec;
    rec.line = line;
    rec.end = end;
    rec.size = size;
    if (follow) {
        const int at = FindBorderAt(size, AutoGradeEndPoint(line, end)->GetPosition(size), borders, rec.borderPoint);
        if (at < 0) return false;
        rec.border = borders[static_cast<std::size_t>(at)];
    }
    m_ends.push_back(rec);
    return true;
}

bool CTAssistantCurveAutoGrade::PickEndsOnPiece(int size, CGPattern* piece, CPoint view) {
    const bool follow = m_followBorder != 0;
    const std::vector<CGPCurve*> borders = AutoGradeBorders(piece, size);
    const std::vector<CGPAssistantLine*> lines = AutoGradeLines(piece, size);
    if ((follow && borders.empty()) || lines.empty()) return false;
    const double tol = GetSnapTolerance();
    const CPoint q = piece->ViewToPattern(view);
    if (follow) {
        CGPCurve* outline = nullptr;
        for (CGPCurve* b : borders)
            if (b->GetType() == kOutline) outline = b;
        if (!outline) return false;
        CPointList points;
        outline->GetPoints(size, points);
        if (points.empty()) return false;
        int x1 = points[0].x, y1 = points[0].y, x2 = x1, y2 = y1;
        for (CPoint p : points) {
            x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
        }
        const int grow = std::max(5 * GetStyle()->GetUnitsPerMM(), static_cast<int>(std::lround(tol)));
        if (q.x < x1 - grow || q.x > x2 + grow || q.y < y1 - grow || q.y > y2 + grow) return false;
    }
    const std::size_t first = m_ends.size();
    for (CGPAssistantLine* line : lines) {
        const CPoint p0 = AutoGradeEndPoint(line, 0)->GetPosition(size);
        const CPoint p1 = AutoGradeEndPoint(line, 1)->GetPosition(size);
        int rule = 0;
        if (AutoGradeSquare(q, p0) < tol * tol) rule = 1;
        else if (AutoGradeSquare(q, p1) < tol * tol) rule = 2;
        else {
            const CPointList list = AssistantLinePolyline(line, size);
            CPoint nearest;
            double dist = 0;
            int seg = 0, vertex = 0, segEnd = 0;
            if (list.size() < 2 || !FindPointOnPolyline(list, tol, q, &nearest, &dist, &seg, &vertex, &segEnd)) continue;
            double total = 0, head = 0, tail = 0;
            PolylineLengthD(list, total);
            AutoGradeSplitAt(list, seg, nearest, head, tail);
            rule = 2 + AutoGradeThirdRule(total, head, tail);   // 3 start first, 4 end first, 5 both
        }
        if (rule == 1) TryEnd(line, 0, size, borders, follow);
        else if (rule == 2) TryEnd(line, 1, size, borders, follow);
        else if (rule == 3) {
            if (!TryEnd(line, 0, size, borders, follow)) TryEnd(line, 1, size, borders, follow);
        } else if (rule == 4) {
            if (!TryEnd(line, 1, size, borders, follow)) TryEnd(line, 0, size, borders, follow);
        } else {
            TryEnd(line, 0, size, borders, follow);
            TryEnd(line, 1, size, borders, follow);
        }
        break;
    }
    if (m_ends.size() == first) return false;
    // Every line that ends in a picked point comes along.
    std::vector<CAssistantEndRec> picked(m_ends.begin() + static_cast<std::ptrdiff_t>(first), m_ends.end());
    m_ends.resize(first);
    for (CGPAssistantLine* line : lines)
        for (int end = 0; end < 2; ++end)
            for (const CAssistantEndRec& p : picked)
                if (AutoGradeEndPoint(line, end) == AutoGradeEndPoint(p.line, p.end)) {
                    CAssistantEndRec rec = p;
                    rec.line = line;
                    rec.end = end;
                    m_ends.push_back(rec);
                    break;
                }
    return m_ends.size() > first;
}

bool CTAssistantCurveAutoGrade::PickEndsInRectOnPiece(int size, CGPattern* piece, CPoint a, CPoint b) {
    if (a == b) return false;
    const bool follow = m_followBorder != 0;
    const std::vector<CGPCurve*> borders = AutoGradeBorders(piece, size);
    const std::vector<CGPAssistantLine*> lines = AutoGradeLines(piece, size);
    if ((follow && borders.empty()) || lines.empty()) return false;
    const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x), y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
    CPointList band;
    for (CPoint c : {CPoint(x1, y1), CPoint(x2, y1), CPoint(x2, y2), CPoint(x1, y2), CPoint(x1, y1)})
        band.push_back(piece->ViewToPattern(c));
    const std::size_t first = m_ends.size();
    for (CGPAssistantLine* line : lines) {
        bool recorded = false;
        for (int end = 0; end < 2; ++end) {
            const CPoint v = piece->PatternToView(AutoGradeEndPoint(line, end)->GetPosition(size));
            if (v.x >= x1 && v.x <= x2 && v.y >= y1 && v.y <= y2 && TryEnd(line, end, size, borders, follow))
                recorded = true;
        }
        if (recorded) continue;
        const CPointList list = AssistantLinePolyline(line, size);
        CPointList crossings;
        if (list.size() < 2 || IntersectPolylines(list, band, crossings) <= 0 || crossings.empty()) continue;
        double total = 0, head = 0, tail = 0;
        PolylineLengthD(list, total);
        for (CPoint c : crossings) {
            CPoint nearest;
            double dist = 0, h = 0, t = 0;
            int seg = 0, vertex = 0, segEnd = 0;
            if (!FindPointOnPolyline(list, 5.0, c, &nearest, &dist, &seg, &vertex, &segEnd)) continue;
            AutoGradeSplitAt(list, seg, nearest, h, t);
            head += h;
            tail += t;
        }
        head /= static_cast<double>(crossings.size());
        tail /= static_cast<double>(crossings.size());
        const int rule = AutoGradeThirdRule(total, head, tail);
        if (rule & 1) TryEnd(line, 0, size, borders, follow);
        if (rule & 2) TryEnd(line, 1, size, borders, follow);
    }
    return m_ends.size() > first;
}

namespace {

// The shown sizes, the base size first.
std::vector<int> AutoGradeSizeOrder(const CGStyle* style) {
    std::vector<int> out;
    const int base = style->GetBaseSize();
    if (base >= 0 && base < style->GetSizeCount() && style->GetSize(base)->IsShown()) out.push_back(base);
    for (int s = 0; s < style->GetSizeCount(); ++s)
        if (s != base && style->GetSize(s)->IsShown()) out.push_back(s);
    return out;
}

}  // namespace

int CTAssistantCurveAutoGrade::PickEnds(unsigned flags, CPoint point) {
    m_ends.clear();
    CGStyle* style = GetStyle();
    if ((flags & MK_CONTROL) || !style) return 0;
    for (int size : AutoGradeSizeOrder(style))
        for (CGPattern* piece : style->GetWorkAreaPatterns())
            if (!piece->IsLinkedTwin() && PickEndsOnPiece(size, piece, point)) return 1;
    return 0;
}

int CTAssistantCurveAutoGrade::PickEndsInRect(unsigned flags, CPoint a, CPoint b) {
    m_ends.clear();
    CGStyle* style = GetStyle();
    if ((flags & MK_CONTROL) || !style) return 0;
    for (int size : AutoGradeSizeOrder(style)) {
        for (CGPattern* piece : style->GetWorkAreaPatterns())
            if (!piece->IsLinkedTwin()) PickEndsInRectOnPiece(size, piece, a, b);
        if (!m_ends.empty()) return 1;
    }
    return 0;
}

int CTAssistantCurveAutoGrade::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = m_lastPoint = point;
    if (m_pHost) m_pHost->SetToolCursor(m_followBorder ? kAutoGradeFollowCursor : kAutoGradeFreeCursor);
    m_shiftDown = (flags & MK_SHIFT) ? 1 : 0;
    m_shiftUp = m_shiftDown ? 0 : 1;
    m_pickContext.m_pick.Clear();
    int found = 0;
    if (IsRubberBand()) {
        m_ptBandEnd = point;
        found = PickEndsInRect(flags, m_ptBandStart, point);
    } else {
        found = PickEnds(flags, point);
    }
    SetPrompt(kAutoGradePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTAssistantCurveAutoGrade::OnLButtonDown(unsigned flags, CPoint point) {
    if (IsRubberBand()) return OnLButtonUp(flags, point);
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (m_ends.empty()) {
        BeginRubberBand(point);
    } else {
        Apply();
        EndOperation();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTAssistantCurveAutoGrade::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (IsRubberBand()) {
        const bool apply = !m_ends.empty();
        EndRubberBand();
        if (apply) {
            Apply();
            EndOperation();
        }
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 0;
}

int CTAssistantCurveAutoGrade::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (IsRubberBand() || !m_ends.empty()) return 1;
    return CKRVTool::OnRButtonDown(flags, point);
}

void CTAssistantCurveAutoGrade::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTAssistantCurveAutoGrade::EndOperation() {
    Reset();
    CKRVTool::EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTAssistantCurveAutoGrade::Apply() {
    if (m_ends.empty()) return;
    PushUndo();
    std::vector<CGPattern*> pieces;
    for (const CAssistantEndRec& r : m_ends)
        if (std::find(pieces.begin(), pieces.end(), r.line->GetPattern()) == pieces.end())
            pieces.push_back(r.line->GetPattern());
    for (CGPattern* piece : pieces) {
        std::vector<CAssistantEndRec> own;
        for (const CAssistantEndRec& r : m_ends)
            if (r.line->GetPattern() == piece) own.push_back(r);
        if (m_followBorder) TieEndsToBorder(piece, own);
        else FreeEndsFromBorder(piece, own);
    }
    // Commits the undo step; the records go with the tool's reset.
    CommitUndo();
}

namespace {

std::vector<CGDPoint*> AutoGradeDistinctPoints(const std::vector<CAssistantEndRec>& records) {
    std::vector<CGDPoint*> out;
    for (const CAssistantEndRec& r : records) {
        CGDPoint* p = AutoGradeEndPoint(r.line, r.end);
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

// A copy of the point owned by the piece, with its colour, visibility,
// positions and grading angle.
CGDPoint* AutoGradeSplitPoint(CGPattern* piece, const CGDPoint* p) { return CopyDesignPoint(piece, p); }

std::vector<CGLengthRecord*> AutoGradeLengthRecords(const CGStyle* style) {
    std::vector<CGLengthRecord*> out;
    for (int i = 0; i < style->GetMeasureRecordCount(); ++i)
        if (CGLengthRecord* r = style->GetMeasureRecordAt(i)) out.push_back(r);
    return out;
}

}  // namespace

void CTAssistantCurveAutoGrade::TieEndsToBorder(CGPattern* piece, const std::vector<CAssistantEndRec>& records) {
    CGStyle* style = GetStyle();
    if (!piece || records.empty() || !style) return;
    std::vector<CGPPrimitive*> anchored;
    for (int i = 0; i < piece->GetElementCount(); ++i) {
        CGPPrimitive* e = piece->GetElementAt(i);
        if (e && (e->GetType() == kDrill || e->GetType() == kAssistantLine || e->GetType() == kButtonHole))
            anchored.push_back(e);
    }
    std::vector<CGDCurve*> curves;
    for (int i = 0; i < piece->GetDesignElementCount(); ++i) {
        CGDPPrimitive* d = piece->GetDesignElementAt(i);
        if (d && d->GetType() == kDesignCurve) curves.push_back(static_cast<CGDCurve*>(d));
    }
    const std::vector<CGLengthRecord*> lengths = AutoGradeLengthRecords(style);
    // The curves that only pass through an end point get their own copy of
    // it, so that only the lines that end there follow the border.
    for (CGDPoint* p : AutoGradeDistinctPoints(records)) {
        std::vector<CGDCurve*> passing;
        for (CGDCurve* c : curves) {
            CtrlPointList cps;
            c->GetCtrlPoints(cps);
            if (std::any_of(cps.begin(), cps.end(), [&](const CGDCtrlPoint* cp) { return cp->designPoint == p && !cp->isGradePoint; }))
                passing.push_back(c);
        }
        if (passing.empty()) continue;
        CGDPoint* q = AutoGradeSplitPoint(piece, p);
        for (CGDCurve* c : passing) {
            for (CGPPrimitive* e : anchored)
                if (e->RefersToDesign(c) && e->RefersToDesign(p)) e->ReplaceDesignRef(p, q);
            for (CGLengthRecord* r : lengths)
                if (r->RefersToDesignElement(c) && r->RefersToDesignElement(p)) r->ReplaceElement(p, q);
            c->ReplaceRef(p, q);
        }
    }
    const int base = style->GetBaseSize();
    CGradeSelection moved;
    for (const CAssistantEndRec& r : records) {
        if (!r.border) continue;
        auto t = std::make_unique<CGDPoint>(piece, RGB(255, 255, 255), 1);
        t->SetPosition(-1, r.borderPoint);
        r.border->GradePointProportionally(r.size, t.get());
        CGDPoint* endPoint = AutoGradeEndPoint(r.line, r.end);
        for (int s = 0; s < style->GetSizeCount(); ++s)
            if (s != base) endPoint->SetPosition(s, t->GetPosition(s));
        endPoint->SetModified(-1);
        CGradeSelectedPoint rec;
        rec.designElement = endPoint;
        rec.pieceElement = r.line;
        rec.designCtrlPoint = AutoGradeEndCtrl(r.line, r.end);
        rec.designCurve = static_cast<CGDCurve*>(r.line->GetDesignCurve());
        rec.sizeIndex = r.size;
        moved.push_back(rec);
    }
    UpdatePatternGrading(piece, moved);
    for (const CAssistantEndRec& r : records) {
        CLineEnd start, end;
        r.line->GetLineParams(start, end);
        CLineEnd& which = r.end == 0 ? start : end;
        which = CLineEnd{2, r.border, nullptr, nullptr};
        r.line->SetLineParams(start, end);
        r.line->SetModified(-1);
    }
}

void CTAssistantCurveAutoGrade::FreeEndsFromBorder(CGPattern* piece, const std::vector<CAssistantEndRec>& records) {
    CGStyle* style = GetStyle();
    if (!piece || records.empty() || !style) return;
    std::vector<CGPPrimitive*> borders, others;
    std::vector<CGPAssistantLine*> lines;
    for (int i = 0; i < piece->GetElementCount(); ++i) {
        CGPPrimitive* e = piece->GetElementAt(i);
        if (!e) continue;
        if (e->GetType() & kAnyOutline) borders.push_back(e);
        else others.push_back(e);
        if (e->GetType() == kAssistantLine) lines.push_back(static_cast<CGPAssistantLine*>(e));
    }
    if (borders.empty()) return;
    const std::vector<CGLengthRecord*> lengths = AutoGradeLengthRecords(style);
    const std::vector<CGDPoint*> points = AutoGradeDistinctPoints(records);
    for (CGDPoint* p : points) {
        std::vector<CGPPrimitive*> through;
        for (CGPPrimitive* b : borders)
            if (b->RefersToDesign(p)) through.push_back(b);
        if (through.empty()) continue;
        CGDPoint* q = AutoGradeSplitPoint(piece, p);
        for (CGPPrimitive* b : through) {
            for (CGPPrimitive* e : others)
                if (e->RefersToPattern(b) && e->RefersToDesign(p)) e->ReplaceDesignRef(p, q);
            for (CGLengthRecord* r : lengths)
                if (r->RefersToElement(b) && r->RefersToDesignElement(p)) r->ReplaceElement(p, q);
            b->ReplaceDesignRef(p, q);
            b->SetModified(-1);
        }
    }
    for (CGPAssistantLine* line : lines) {
        CGDPPrimitive* d = line->GetDesignCurve();
        if (!d || d->GetType() != kDesignCurve || static_cast<CGDCurve*>(d)->GetCtrlPointCount() < 2) continue;
        const bool atStart = std::find(points.begin(), points.end(), AutoGradeEndPoint(line, 0)) != points.end();
        const bool atEnd = std::find(points.begin(), points.end(), AutoGradeEndPoint(line, 1)) != points.end();
        if (!atStart && !atEnd) continue;
        CLineEnd start, end;
        line->GetLineParams(start, end);
        if (atStart) start = CLineEnd{1, nullptr, nullptr, nullptr};
        if (atEnd) end = CLineEnd{1, nullptr, nullptr, nullptr};
        line->SetLineParams(start, end);
    }
}

void CTAssistantCurveAutoGrade::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const auto [mark, width] = GradeFeedbackPen();
    CToolDrawing drawing(style);
    if (IsRubberBand()) DrawBandFeedback(dc);
    for (const CAssistantEndRec& r : m_ends) {
        CGPattern* piece = r.line->GetPattern();
        drawing.DrawPolyline(piece, dc, AssistantLinePolyline(r.line, r.size), 0, width, mark);
        DrawMarkDot(dc, piece, AutoGradeEndPoint(r.line, r.end)->GetPosition(r.size), mark);
    }
}
