#include "tools/grading/aux_point_grade_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/locate.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/grading/grade_feedback_pen.h"
#include "tools/grading/grade_line_pick.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

double AuxPartLength(bool ok, const CPointList& part) {
    double len = 0;
    if (ok) PolylineLengthD(part, len);
    return ok ? len : 0;
}

double AuxForward(int upm, const CPointList& outline, CPoint a, CPoint b) {
    if (a == b) return 0;
    CPointList part;
    const bool ok = GetClosedOutlinePartFwd(upm, outline, a, b, part);
    return AuxPartLength(ok, part);
}

double AuxBackward(int upm, const CPointList& outline, CPoint a, CPoint b) {
    if (a == b) return 0;
    CPointList part;
    const bool ok = GetClosedOutlinePartBack(upm, outline, a, b, part);
    return AuxPartLength(ok, part);
}

// The point at a signed distance from a along the closed outline (whole
// turns taken off first).
bool AuxWalk(const CPointList& outline, CPoint a, double d, CPoint& out) {
    double perimeter = 0;
    ClosedPolylineLengthD(outline, perimeter);
    if (!std::isfinite(d) || perimeter <= 0) return false;
    d = std::fmod(d, perimeter);
    if (d >= 0) return PointAtDistanceOnClosedPolyline(outline, a, d, &out);
    CPointList reversed(outline.rbegin(), outline.rend());
    return PointAtDistanceOnClosedPolyline(reversed, a, -d, &out);
}

// The first grade point from `from` (included) walking the outline's
// control points in a direction, wrapping.
CGPCtrlPoint* AuxGradeWalk(const CCtrlPointPtrs& cps, CGPCtrlPoint* from, int dir) {
    auto it = std::find(cps.begin(), cps.end(), from);
    if (it == cps.end()) return nullptr;
    const int n = static_cast<int>(cps.size());
    const int k = static_cast<int>(it - cps.begin());
    for (int step = 0; step < n; ++step) {
        CGPCtrlPoint* c = cps[static_cast<std::size_t>(((k + dir * step) % n + n) % n)];
        if (c->m_bGraded) return c;
    }
    return from;
}

}  // namespace

CTGradeAssistantCurve::CTGradeAssistantCurve(IToolHost* host) : CKRVTool(host) {
    m_dlg.apply = [this](const std::vector<double>& values) { return ApplyValues(values); };
    m_dlg.refill = [this] { FillValues(); };
}

void CTGradeAssistantCurve::CloseDialog() {
    if (m_dlg.open && m_pHost) {
        CAuxPointGradeDialogRequest request;
        request.state = &m_dlg;
        request.show = false;
        m_pHost->RunToolDialog(request);
    }
    m_dlg.Clear();
}

// The dialog works on the points of the style: it closes whenever the tool
// lets go of the style.
void CTGradeAssistantCurve::Reset() {
    m_selected = CGradeSelectedPoint();
    m_pCandidate = nullptr;
    CloseDialog();
    CKRVTool::Reset();
}

void CTGradeAssistantCurve::Deactivate() {
    CloseDialog();
    CKRVTool::Deactivate();
}

void CTGradeAssistantCurve::Cancel() {
    m_selected = CGradeSelectedPoint();
    m_pCandidate = nullptr;
    m_dlg.anchorPicking = 0;
    if (m_pHost) m_pHost->InvalidateView();
}

void CTGradeAssistantCurve::EndOperation() {
    Reset();
    CKRVTool::EndOperation();
    if (m_pHost) m_pHost->InvalidateView();
}

CPointList CTGradeAssistantCurve::OutlinePoints(int size) const {
    CPointList list;
    if (m_dlg.outline) m_dlg.outline->GetPoints(size, list);
    if (list.size() > 1 && list.front() == list.back()) list.pop_back();
    return list;
}

int CTGradeAssistantCurve::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    m_selected = CGradeSelectedPoint();
    m_pCandidate = nullptr;
    const bool picking = m_dlg.open && m_dlg.anchorPicking;
    if (m_pHost) m_pHost->SetToolCursor(picking ? kAuxPointPickCursor : kAuxPointGradeCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    SetGradePickContext(m_pickContext, picking ? 0x3000 : 0xC000, 0xFFFFFFFF, style->GetBaseSize(), nullptr);
    const int found = CKRVTool::OnMouseMove(flags, point);
    const CPickResult& pick = m_pickContext.m_pick;
    CGPPrimitive* element = pick.m_link.m_pPieceElement;
    if (found && pick.m_nKind == kPickGradePoint && element) {
        if ((element->GetType() & kOutlineOrInner) && pick.m_link.m_pPieceCtrlPoint) {
            CGPCtrlPoint* c = pick.m_link.m_pPieceCtrlPoint;
            m_selected = {c->m_pPoint, element, c, nullptr, nullptr, pick.m_nSize};
            std::vector<CGPPrimitive*> elements;
            if (!CanGradeShared(m_selected, elements)) m_selected = CGradeSelectedPoint();
            if (m_dlg.open) m_pCandidate = c->m_pPoint;
        } else if (element->GetType() == kAssistantLine && pick.m_link.m_pDesignCtrlPoint) {
            CGDPPrimitive* d = element->GetDesignElement();
            auto* curve = d && d->GetType() == kDesignCurve ? static_cast<CGDCurve*>(d) : nullptr;
            CGDCtrlPoint* c = pick.m_link.m_pDesignCtrlPoint;
            CGDPoint* p = c->designPoint;
            CGPattern* piece = element->GetPattern();
            int users = 0;
            for (int i = 0; piece && i < piece->GetDesignElementCount(); ++i) {
                CGDPPrimitive* e = piece->GetDesignElementAt(i);
                if (e && e->GetType() == kDesignCurve) {
                    CtrlPointList cps;
                    static_cast<CGDCurve*>(e)->GetCtrlPoints(cps);
                    if (std::any_of(cps.begin(), cps.end(), [&](const CGDCtrlPoint* q) { return q->designPoint == p; }))
                        ++users;
                }
            }
            const bool end = curve && curve->GetCtrlPointCount() > 1 &&
                             (c == curve->GetCtrlPointAt(0) || c == curve->GetCtrlPointAt(curve->GetCtrlPointCount() - 1));
            if (users < 2 && end) m_selected = {p, element, nullptr, c, curve, pick.m_nSize};
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTGradeAssistantCurve::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (m_dlg.open && m_dlg.anchorPicking) SetPositioningPoint(m_pCandidate);
    return 1;
}

int CTGradeAssistantCurve::OnLButtonDblClk(unsigned flags, CPoint point) {
    m_ptCursor = point;
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if ((!m_selected.designCtrlPoint && !m_selected.patternCtrlPoint) || !m_selected.pieceElement) return 0;
    std::vector<CGPPrimitive*> shared;
    if (CanGradeShared(m_selected, shared)) {
        if (!OpenAtSharedPoint(shared)) return 0;
    } else if (m_selected.pieceElement->GetType() != kAssistantLine || !OpenAtLineEnd()) {
        return 0;
    }
    CGStyle* style = GetStyle();
    if (!m_dlg.open) {
        m_dlg.open = 1;
        m_dlg.anchorPicking = 0;
    }
    CAuxPointGradeDialogRequest request;
    request.state = &m_dlg;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.baseSize = style->GetBaseSize();
    for (int s = 0; s < style->GetSizeCount(); ++s) request.sizeNames.push_back(style->GetSize(s)->GetName());
    request.groups.ReadFrom(style);
    if (m_pHost) {
        m_pHost->RunToolDialog(request);
        m_pHost->InvalidateView();
    }
    return 1;
}

bool CTGradeAssistantCurve::CanGradeShared(const CGradeSelectedPoint& point, std::vector<CGPPrimitive*>& elements) const {
    elements.clear();
    CGDPPrimitive* p = point.designElement;
    CGPattern* piece = point.pieceElement ? point.pieceElement->GetPattern() : nullptr;
    if (!p || !piece) return false;
    std::vector<CGPPrimitive*> lines;
    for (int i = 0; i < piece->GetElementCount(); ++i) {
        CGPPrimitive* e = piece->GetElementAt(i);
        if (!e) continue;
        if ((e->GetType() & kOutlineOrInner) && e->RefersToDesign(p)) elements.push_back(e);
        if (e->GetType() == kAssistantLine) {
            CGDPPrimitive* d = e->GetDesignElement();
            if (!d || d->GetType() != kDesignCurve) continue;
            CtrlPointList cps;
            static_cast<CGDCurve*>(d)->GetCtrlPoints(cps);
            if (std::any_of(cps.begin(), cps.end(), [&](const CGDCtrlPoint* c) { return c->designPoint == p; }))
                lines.push_back(e);
        }
    }
    if (elements.empty() || lines.empty()) {
        elements.clear();
        return false;
    }
    elements.insert(elements.end(), lines.begin(), lines.end());
    return true;
}

bool CTGradeAssistantCurve::OpenAtSharedPoint(const std::vector<CGPPrimitive*>& elements) {
    CGStyle* style = GetStyle();
    CGPCurve* outline = nullptr;
    CGPAssistantLine* line = nullptr;
    for (CGPPrimitive* e : elements) {
        if (!outline && (e->GetType() & kOutlineOrInner)) outline = dynamic_cast<CGPCurve*>(e);
        if (!line && e->GetType() == kAssistantLine) line = static_cast<CGPAssistantLine*>(e);
    }
    CGDPoint* p = static_cast<CGDPoint*>(m_selected.designElement);
    CGDPPrimitive* d = line ? line->GetDesignElement() : nullptr;
    if (!style || !outline || !line || !p || !d || d->GetType() != kDesignCurve) return false;
    auto* curve = static_cast<CGDCurve*>(d);
    CCtrlPointPtrs cps;
    outline->GetCtrlPoints(cps);
    CGPCtrlPoint* at = m_selected.patternCtrlPoint;
    if (!at || at->m_pCurve != outline)
        for (CGPCtrlPoint* c : cps)
            if (c->m_pPoint == p && !at) at = c;
    if (!at) return false;
    const bool isStart = curve->GetCtrlPointAt(0)->designPoint == p;
    const bool isEnd = curve->GetCtrlPointAt(curve->GetCtrlPointCount() - 1)->designPoint == p;
    if (!isStart && !isEnd) return false;
    // The grade points before and after it on the outline (itself when none).
    auto it = std::find(cps.begin(), cps.end(), at);
    const int n = static_cast<int>(cps.size()), k = static_cast<int>(it - cps.begin());
    CGPCtrlPoint* prev = at;
    CGPCtrlPoint* next = at;
    for (int step = 1; step < n && prev == at; ++step)
        if (CGPCtrlPoint* c = cps[static_cast<std::size_t>(((k - step) % n + n) % n)]; c->m_bGraded) prev = c;
    for (int step = 1; step < n && next == at; ++step)
        if (CGPCtrlPoint* c = cps[static_cast<std::size_t>((k + step) % n)]; c->m_bGraded) next = c;
    PushUndo();
    CLineEnd start, end;
    line->GetLineParams(start, end);
    CLineEnd& edited = isStart ? start : end;
    if (!edited.element) edited = CLineEnd{4, outline, p, p};
    edited.refA = prev->m_pPoint;
    edited.refB = next->m_pPoint;
    line->SetLineParams(start, end);
    CommitUndo();
    m_dlg.outline = outline;
    m_dlg.line = line;
    m_dlg.point = p;
    for (int i = 0; i < curve->GetCtrlPointCount(); ++i)
        if (curve->GetCtrlPointAt(i)->designPoint == p) m_dlg.lineCtrl = curve->GetCtrlPointAt(i);
    m_dlg.anchorA = prev->m_pPoint;
    m_dlg.anchorB = next->m_pPoint;
    m_dlg.detach = 1;
    m_dlg.mode = 0;
    ComputeDirections();
    FillValues();
    return true;
}

bool CTGradeAssistantCurve::OpenAtLineEnd() {
    CGStyle* style = GetStyle();
    auto* line = static_cast<CGPAssistantLine*>(m_selected.pieceElement);
    CGDPoint* p = static_cast<CGDPoint*>(m_selected.designElement);
    CGDCurve* curve = m_selected.designCurve;
    CGPattern* piece = line->GetPattern();
    if (!style || !p || !curve || !piece) return false;
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    CGPCurve* outline = nullptr;
    for (CGPPrimitive* e : piece->GetSizeElements(base))
        if (e && e->GetType() == kOutline && !outline) outline = dynamic_cast<CGPCurve*>(e);
    if (!outline) return false;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* after = nullptr;
    CPoint nearest;
    double dist = 0;
    int type = 0;
    CCtrlPointPtrs span;
    if (!outline->FindPointSpan(base, p->GetPosition(base), upm, before, after, nearest, dist, type, span) || !before ||
        !after) {
        // Off the outline: the line's crossing with it.
        CPointList crossings, border;
        outline->GetPoints(base, border);
        if (!border.empty() && border.front() != border.back()) border.push_back(border.front());
        if (IntersectPolylines(AssistantLinePolyline(line, base), border, crossings) <= 0 || crossings.empty())
            return false;
        nearest = crossings.front();
        for (CPoint c : crossings)
            if (Distance(c, p->GetPosition(base)) < Distance(nearest, p->GetPosition(base))) nearest = c;
        if (!outline->FindPointSpan(base, nearest, upm, before, after, nearest, dist, type, span) || !before || !after)
            return false;
    }
    PushUndo();
    std::vector<CPoint> kept;
    for (int s = 0; s < style->GetSizeCount(); ++s) kept.push_back(p->GetPosition(s));
    p->SetPosition(base, nearest);
    CCtrlPointPtrs cps;
    outline->GetCtrlPoints(cps);
    m_dlg.outline = outline;
    m_dlg.line = line;
    m_dlg.point = p;
    m_dlg.lineCtrl = m_selected.designCtrlPoint;
    m_dlg.anchorA = AuxGradeWalk(cps, before, -1)->m_pPoint;
    m_dlg.anchorB = AuxGradeWalk(cps, after, 1)->m_pPoint;
    // Sizes in which the end is off the outline take its place proportionally
    // between the positioning points, as in the base size.
    ComputeDirections();
    const CPointList baseOutline = OutlinePoints(base);
    const CPoint a0 = m_dlg.anchorA->GetPosition(base), b0 = m_dlg.anchorB->GetPosition(base);
    const double fwdAB = m_dlg.forwardAB ? AuxForward(upm, baseOutline, a0, b0) : AuxBackward(upm, baseOutline, a0, b0);
    const double toP = m_dlg.forwardAB ? AuxForward(upm, baseOutline, a0, nearest) : AuxBackward(upm, baseOutline, a0, nearest);
    const double ratio = fwdAB > 0 ? toP / fwdAB : 0;
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        if (s == base) continue;
        CGPCtrlPoint *b1 = nullptr, *a1 = nullptr;
        CPoint n1;
        double d1 = 0;
        int t1 = 0;
        CCtrlPointPtrs s1;
        if (outline->FindPointSpan(s, kept[static_cast<std::size_t>(s)], 1.0, b1, a1, n1, d1, t1, s1)) continue;
        const CPointList list = OutlinePoints(s);
        const CPoint as = m_dlg.anchorA->GetPosition(s), bs = m_dlg.anchorB->GetPosition(s);
        const double len = m_dlg.forwardAB ? AuxForward(upm, list, as, bs) : AuxBackward(upm, list, as, bs);
        CPoint at;
        if (AuxWalk(list, as, (m_dlg.forwardAB ? 1 : -1) * ratio * len, at)) p->SetPosition(s, at);
    }
    CLineEnd start, end;
    line->GetLineParams(start, end);
    CLineEnd& edited = p == curve->GetCtrlPointAt(0)->designPoint ? start : end;
    edited = CLineEnd{4, outline, m_dlg.anchorA, m_dlg.anchorB};
    line->SetLineParams(start, end);
    UpdatePatternGrading(piece, {m_selected});
    piece->OnDesignElementChanged(curve);
    CommitUndo();
    m_dlg.mode = 0;
    FillValues();
    return true;
}

void CTGradeAssistantCurve::ComputeDirections() {
    CGStyle* style = GetStyle();
    m_dlg.forwardAP = m_dlg.forwardAB = 1;
    if (!style || !m_dlg.outline || !m_dlg.point || !m_dlg.anchorA) return;
    const int base = style->GetBaseSize(), upm = style->GetUnitsPerMM();
    const CPointList list = OutlinePoints(base);
    const CPoint a = m_dlg.anchorA->GetPosition(base), p = m_dlg.point->GetPosition(base);
    if (AuxBackward(upm, list, a, p) < AuxForward(upm, list, a, p)) m_dlg.forwardAP = 0;
    if (!m_dlg.anchorB) return;
    const CPoint b = m_dlg.anchorB->GetPosition(base);
    if (p == a || p == b) {
        if (AuxBackward(upm, list, a, b) < AuxForward(upm, list, a, b)) m_dlg.forwardAB = 0;
        return;
    }
    CPointList via;
    const double viaLength = AuxPartLength(GetClosedOutlinePartVia(upm, list, a, p, b, via), via);
    m_dlg.forwardAB = std::fabs(viaLength - AuxForward(upm, list, a, b)) < upm ? 1 : 0;
}

void CTGradeAssistantCurve::FillValues() {
    CGStyle* style = GetStyle();
    m_dlg.values.clear();
    if (!style || !m_dlg.outline || !m_dlg.point || !m_dlg.anchorA || !m_dlg.anchorB) return;
    const int upm = style->GetUnitsPerMM();
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        const CPointList list = OutlinePoints(s);
        const CPoint a = m_dlg.anchorA->GetPosition(s), b = m_dlg.anchorB->GetPosition(s), p = m_dlg.point->GetPosition(s);
        double v = 0;
        if (m_dlg.mode == 1) {
            if (p == a) v = 0;
            else if (p == b) v = 1;
            else {
                const double ab = m_dlg.forwardAB ? AuxForward(upm, list, a, b) : AuxBackward(upm, list, a, b);
                const double ap = m_dlg.forwardAB ? AuxForward(upm, list, a, p) : AuxBackward(upm, list, a, p);
                v = std::fabs(ab) < 0.00001 ? 0 : std::min(1.0, ap / ab);
            }
        } else if (p != a) {
            v = m_dlg.forwardAP ? AuxForward(upm, list, a, p) : AuxForward(upm, list, p, a);
        }
        m_dlg.values.push_back(v);
    }
}

bool CTGradeAssistantCurve::ApplyValues(const std::vector<double>& entries) {
    CGStyle* style = GetStyle();
    if (!style || !m_dlg.point || !m_dlg.anchorA || !m_dlg.outline || !m_dlg.line ||
        static_cast<int>(entries.size()) != style->GetSizeCount())
        return false;
    const int upm = style->GetUnitsPerMM();
    std::vector<double> distances = entries;
    if (m_dlg.mode == 1) {
        if (!m_dlg.anchorB) return false;
        for (int s = 0; s < style->GetSizeCount(); ++s) {
            const CPointList list = OutlinePoints(s);
            const CPoint a = m_dlg.anchorA->GetPosition(s), b = m_dlg.anchorB->GetPosition(s);
            const double len = m_dlg.forwardAB ? AuxForward(upm, list, a, b) : AuxBackward(upm, list, a, b);
            distances[static_cast<std::size_t>(s)] = len * std::min(1.0, std::fabs(entries[static_cast<std::size_t>(s)]));
        }
    }
    if (std::all_of(distances.begin(), distances.end(), [](double v) { return std::fabs(v) < 0.00001; })) return false;
    PushUndo();
    CGPattern* piece = m_dlg.line->GetPattern();
    CGDPPrimitive* d = m_dlg.line->GetDesignElement();
    if (m_dlg.detach && d && m_dlg.lineCtrl) {
        // The line's end gets a point of its own; the outline keeps its point.
        CGDPoint* own = CopyDesignPoint(piece, m_dlg.point);
        d->ReplaceRef(m_dlg.point, own);
        m_dlg.point = own;
        m_dlg.detach = 0;
        d->SetModified(-1);
        m_dlg.line->SetModified(-1);
    }
    const int forward = m_dlg.mode == 1 ? m_dlg.forwardAB : m_dlg.forwardAP;
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        const CPointList list = OutlinePoints(s);
        if (list.size() < 2) continue;
        const double v = std::fabs(distances[static_cast<std::size_t>(s)]) * (forward ? 1 : -1);
        CPoint at;
        if (!AuxWalk(list, m_dlg.anchorA->GetPosition(s), v, at)) at = v > 0 ? list.back() : list.front();
        m_dlg.point->SetPosition(s, at);
    }
    CGradeSelectedPoint record{m_dlg.point, m_dlg.line, nullptr, m_dlg.lineCtrl,
                               d && d->GetType() == kDesignCurve ? static_cast<CGDCurve*>(d) : nullptr,
                               style->GetBaseSize()};
    UpdatePatternGrading(piece, {record});
    if (d) piece->OnDesignElementChanged(d);
    CLineEnd start, end;
    m_dlg.line->GetLineParams(start, end);
    CLineEnd& edited = start.refA == m_dlg.anchorA ? start : end;
    edited.kind = m_dlg.mode == 1 ? 8 : 4;
    m_dlg.line->SetLineParams(start, end);
    CommitUndo();
    FillValues();
    if (m_pHost) m_pHost->InvalidateView();
    return true;
}

void CTGradeAssistantCurve::SetPositioningPoint(CGDPoint* x) {
    CGStyle* style = GetStyle();
    if (!style || !m_dlg.open || !x || !m_dlg.anchorPicking || !m_dlg.anchorA || !m_dlg.anchorB || !m_dlg.outline)
        return;
    const int base = style->GetBaseSize(), upm = style->GetUnitsPerMM();
    const CPointList list = OutlinePoints(base);
    CGDPoint* oldA = m_dlg.anchorA;
    CGDPoint* oldB = m_dlg.anchorB;
    const CPoint a = oldA->GetPosition(base), b = oldB->GetPosition(base), px = x->GetPosition(base);
    if (m_dlg.mode == 1) {
        if (x == oldA || x == oldB) return;
        const double l1 = m_dlg.forwardAB ? AuxForward(upm, list, px, a) : AuxForward(upm, list, a, px);
        const double l2 = m_dlg.forwardAB ? AuxForward(upm, list, b, px) : AuxForward(upm, list, px, b);
        if (RoundToInt(l2) <= RoundToInt(l1)) m_dlg.anchorB = x;
        else m_dlg.anchorA = x;
    } else {
        if (x == oldA) return;
        if (x == oldB) m_dlg.anchorB = oldA;
        m_dlg.anchorA = x;
    }
    ComputeDirections();
    // The line keeps the new positioning points on the edited end.
    CLineEnd start, end;
    m_dlg.line->GetLineParams(start, end);
    CLineEnd& edited = (start.refA == oldA || start.refB == oldB) ? start : end;
    edited.refA = m_dlg.anchorA;
    edited.refB = m_dlg.anchorB;
    m_dlg.line->SetLineParams(start, end);
    FillValues();
    m_dlg.anchorPicking = 0;
    if (m_pHost) m_pHost->InvalidateView();
}

void CTGradeAssistantCurve::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const auto [mark, width] = GradeFeedbackPen();
    const int base = style->GetBaseSize(), upm = style->GetUnitsPerMM();
    CToolDrawing drawing(style);
    if (m_selected.designElement && m_selected.pieceElement)
        DrawMarkCross(dc, m_selected.pieceElement->GetPattern(),
                      static_cast<CGDPoint*>(m_selected.designElement)->GetPosition(m_selected.sizeIndex), mark);
    if (!m_dlg.open || !m_dlg.anchorA || !m_dlg.anchorB || !m_dlg.line) return;
    CGPattern* piece = m_dlg.line->GetPattern();
    const CPointList list = OutlinePoints(base);
    const CPoint a = m_dlg.anchorA->GetPosition(base), b = m_dlg.anchorB->GetPosition(base),
                 p = m_dlg.point->GetPosition(base);
    DrawMarkCross(dc, piece, a, mark);
    DrawMarkDot(dc, piece, p, mark);
    CPointList part;
    if (m_dlg.mode == 1) {
        const bool ok = m_dlg.forwardAB ? GetClosedOutlinePartFwd(upm, list, a, b, part)
                                        : GetClosedOutlinePartBack(upm, list, a, b, part);
        if (ok) drawing.DrawPolyline(piece, dc, part, 0, width, mark);
        DrawMarkDot(dc, piece, b, mark);
    } else if (a != p) {
        const bool ok = m_dlg.forwardAP ? GetClosedOutlinePartFwd(upm, list, a, p, part)
                                        : GetClosedOutlinePartBack(upm, list, a, p, part);
        if (ok) drawing.DrawPolyline(piece, dc, part, 0, width, mark);
    }
    if (m_pCandidate) DrawMarkCross(dc, piece, m_pCandidate->GetPosition(base), mark);
}
