#include "tools/grading/assistant_parallel_grade_tool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/locate.h"
#include "geometry/offset.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polylines.h"
#include "model/curves/ctrl_point.h"
#include "model/marks/assistant_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/grading/grade_feedback_pen.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"

namespace {

double ParallelLineDistance(CPoint a, CPoint b) {
    double d = 0;
    DistanceD(a, b, d);
    return d;
}

// The index of the first vertex at least len along the polyline from its
// start (forward) or from its end (backward); the far end when none is.
std::size_t ParallelVertexAlong(const CPointList& list, double len, bool forward) {
    const std::size_t n = list.size();
    double walked = 0;
    if (forward) {
        for (std::size_t k = 1; k < n; ++k) {
            walked += ParallelLineDistance(list[k - 1], list[k]);
            if (walked >= len) return k;
        }
        return n - 1;
    }
    for (std::size_t k = n - 1; k > 0; --k) {
        walked += ParallelLineDistance(list[k], list[k - 1]);
        if (walked >= len) return k - 1;
    }
    return 0;
}

// The projection of f on the straight line through a and b.
CPoint ParallelProjectOnLine(CPoint a, CPoint b, CPoint f) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0) return a;
    const double t = ((double(f.x) - a.x) * dx + (double(f.y) - a.y) * dy) / len2;
    return CPoint(static_cast<int>(std::lround(a.x + t * dx)), static_cast<int>(std::lround(a.y + t * dy)));
}

CGDCurve* ParallelLineCurve(const CGPAssistantLine* line) {
    CGDPPrimitive* d = line ? line->GetDesignCurve() : nullptr;
    return d && d->GetType() == kDesignCurve ? static_cast<CGDCurve*>(d) : nullptr;
}

// An open line whose base polyline does not end where it starts.
bool ParallelLineIsOpen(const CGPPrimitive* e, int base) {
    if (!e || e->GetType() != kAssistantLine) return false;
    CGDCurve* curve = ParallelLineCurve(static_cast<const CGPAssistantLine*>(e));
    if (!curve || curve->IsClosed()) return false;
    const CPointList list = AssistantLinePolyline(e, base);
    return list.size() >= 2 && list.front() != list.back();
}

}  // namespace

void FitLineToPoint(const CPointList& polyline, CPoint f, bool nearIsLast, int unitsPerMM, CPointList& fitted,
                    double& distance) {
    fitted.clear();
    distance = 0;
    if (polyline.size() < 2) return;
    CPoint foot;
    int seg = 0, vertex = 0, segEnd = 0;
    FindPointOnPolyline(polyline, std::numeric_limits<double>::max(), f, &foot, &distance, &seg, &vertex, &segEnd);
    if (foot == polyline.front()) {
        const CPoint v = polyline[ParallelVertexAlong(polyline, unitsPerMM, true)];
        const CPoint proj = ParallelProjectOnLine(polyline.front(), v, f);
        fitted.push_back(proj);
        fitted.insert(fitted.end(), polyline.begin(), polyline.end());
        distance = ParallelLineDistance(f, proj);
    } else if (foot == polyline.back()) {
        const CPoint v = polyline[ParallelVertexAlong(polyline, unitsPerMM, false)];
        const CPoint proj = ParallelProjectOnLine(polyline.back(), v, f);
        fitted = polyline;
        fitted.push_back(proj);
        distance = ParallelLineDistance(f, proj);
    } else if (nearIsLast) {
        fitted.push_back(foot);
        fitted.insert(fitted.end(), polyline.begin() + seg + 1, polyline.end());
    } else {
        fitted.assign(polyline.begin(), polyline.begin() + seg + 1);
        fitted.push_back(foot);
    }
}

void CTAssistantCurveParallelGrade::Reset() {
    m_pPiece = nullptr;
    m_nSize = 0;
    m_lines.clear();
    m_hover = CGradeLinePick();
    m_border = CGradeLinePick();
    CKRVTool::Reset();
}

bool CTAssistantCurveParallelGrade::FindAt(CPoint point, CGradeLinePick& out) const {
    CGStyle* style = GetStyle();
    if (!style) return false;
    if (m_nStep == 0)
        return FindGradeLineAt(style, point, GetSnapTolerance(), style->GetBaseSize(), out, kAssistantLine) &&
               ParallelLineIsOpen(out.element, style->GetBaseSize());
    if (!FindGradeLineAt(style, point, GetSnapTolerance(), m_nSize, out, kOutline | kInnerOutline | kAssistantLine,
                         m_pPiece))
        return false;
    return std::find(m_lines.begin(), m_lines.end(), out.element) == m_lines.end();
}

int CTAssistantCurveParallelGrade::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kAssistantParallelCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    int found = 0;
    m_hover = CGradeLinePick();
    if (IsRubberBand()) {
        SetGradePickContext(m_pickContext, kSnapPieceElements, kOutline | kInnerOutline | kAssistantLine,
                            style->GetBaseSize(), nullptr);
        found = CKRVTool::OnMouseMove(flags, point);
    } else if (m_nStep < 2) {
        found = FindAt(point, m_hover) ? 1 : 0;
    }
    SetPrompt(m_nStep == 0 ? kAssistantParallelLinesPrompt
                           : m_nStep == 1 ? kAssistantParallelBorderPrompt : kIdlePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

int CTAssistantCurveParallelGrade::OnLButtonDown(unsigned flags, CPoint point) {
    if (IsRubberBand()) return OnLButtonUp(flags, point);
    OnMouseMove(flags & ~MK_LBUTTON, point);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nStep == 0) {
        if (m_hover.element) {
            m_pPiece = m_hover.element->GetPattern();
            m_nSize = style->GetBaseSize();
            m_lines = {static_cast<CGPAssistantLine*>(m_hover.element)};
            m_nStep = 1;
        } else if (CToolDrawing(style).FindPatternAtPoint(point.x, point.y)) {
            BeginRubberBand(point);
        }
    } else if (m_nStep == 1 && m_hover.element) {
        m_border = m_hover;
        m_nStep = 2;
        EndOperation();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

bool CTAssistantCurveParallelGrade::CollectBandLines() {
    const int base = GetStyle()->GetBaseSize();
    std::vector<CGPAssistantLine*> lines;
    CGPattern* piece = nullptr;
    for (CGPPrimitive* e : m_bandPieceElements) {
        if (!e || e->GetType() != kAssistantLine) return false;
        if (!ParallelLineIsOpen(e, base)) continue;
        if (!piece) piece = e->GetPattern();
        else if (e->GetPattern() != piece) return false;
        if (std::find(lines.begin(), lines.end(), e) == lines.end()) lines.push_back(static_cast<CGPAssistantLine*>(e));
    }
    if (lines.empty()) return false;
    m_pPiece = piece;
    m_nSize = base;
    m_lines = std::move(lines);
    return true;
}

int CTAssistantCurveParallelGrade::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_nStep == 0 && IsRubberBand()) {
        EndRubberBand();
        if (CollectBandLines()) m_nStep = 1;
        else Reset();
        m_bandPieceElements.clear();
        m_bandPieceSizes.clear();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTAssistantCurveParallelGrade::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    const int done = m_nStep == 0 ? CKRVTool::OnRButtonDown(flags, point) : 0;
    if (m_pHost) m_pHost->InvalidateView();
    return done;
}

void CTAssistantCurveParallelGrade::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTAssistantCurveParallelGrade::UndoStep() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTAssistantCurveParallelGrade::GradeLine(const std::vector<CPointList>& borders, CGPAssistantLine* line) {
    CGStyle* style = GetStyle();
    CGDCurve* curve = ParallelLineCurve(line);
    if (!curve || curve->GetCtrlPointCount() < 2) return;
    const int base = style->GetBaseSize();
    const int sizes = style->GetSizeCount();
    const int upm = style->GetUnitsPerMM();
    CGDCtrlPoint* c1 = curve->GetCtrlPointAt(0);
    CGDCtrlPoint* c2 = curve->GetCtrlPointAt(curve->GetCtrlPointCount() - 1);
    CGDPoint* p1 = c1->designPoint;
    CGDPoint* p2 = c2->designPoint;
    const CPointList& baseBorder = borders[static_cast<std::size_t>(base)];
    if (!p1 || !p2 || baseBorder.empty()) return;
    auto borderDistance = [&](CPoint p) {
        if (baseBorder.size() < 3) return DistancePointPolyline(p, baseBorder);
        double best = std::numeric_limits<double>::max();
        for (CPoint v : baseBorder) best = std::min(best, ParallelLineDistance(p, v));
        return best;
    };
    const bool nearIsLast = borderDistance(p2->GetPosition(base)) < borderDistance(p1->GetPosition(base));
    CGDPoint* nearPoint = nearIsLast ? p2 : p1;
    CGDPoint* farPoint = nearIsLast ? p1 : p2;
    const CPointList basePolyline = AssistantLinePolyline(line, base);
    for (int i = 0; i < sizes; ++i) {
        if (i == base) continue;
        const CPoint f = farPoint->GetPosition(i);
        CPointList fitted;
        double d = 0;
        FitLineToPoint(basePolyline, f, nearIsLast, upm, fitted, d);
        if (fitted.size() < 2) continue;
        CPointList side0, side1;
        OffsetPolylineVarWidth(fitted, d, d, true, side1, 0);
        OffsetPolylineVarWidth(fitted, d, d, false, side0, 0);
        if (side0.empty() || side1.empty()) continue;
        if (nearIsLast) {
            const bool zero = ParallelLineDistance(side0.front(), f) < ParallelLineDistance(side1.front(), f);
            nearPoint->SetPosition(i, zero ? side0.back() : side1.back());
        } else {
            const bool zero = ParallelLineDistance(side0.back(), f) < ParallelLineDistance(side1.back(), f);
            nearPoint->SetPosition(i, zero ? side0.front() : side1.front());
        }
    }
    // The interior grade points follow the ends while the line is regraded.
    std::vector<CGDCtrlPoint*> flagged;
    for (int k = 1; k + 1 < curve->GetCtrlPointCount(); ++k)
        if (curve->GetCtrlPointAt(k)->isGradePoint) {
            flagged.push_back(curve->GetCtrlPointAt(k));
            curve->GetCtrlPointAt(k)->isGradePoint = 0;
        }
    CGradeSelection records;
    for (CGDCtrlPoint* c : {c1, c2}) {
        CGradeSelectedPoint r;
        r.designElement = c->designPoint;
        r.pieceElement = line;
        r.designCtrlPoint = c;
        r.designCurve = curve;
        r.sizeIndex = base;
        records.push_back(r);
    }
    const int c1Graded = c1->isGradePoint, c2Graded = c2->isGradePoint;
    c1->isGradePoint = c2->isGradePoint = 1;
    UpdatePatternGrading(m_pPiece, records);
    for (int i = 0; i < sizes; ++i) {
        const CPointList& border = borders[static_cast<std::size_t>(i)];
        CPointList list = AssistantLinePolyline(line, i);
        if (border.size() < 2 || list.size() < 2) continue;
        if (nearIsLast) std::reverse(list.begin(), list.end());
        const CPoint q = list.front();
        const CPoint r = list[ParallelVertexAlong(list, upm, true)];
        CPointList crossings;
        if (r != q) IntersectRayPolyline(r, q, border, crossings);
        if (crossings.empty()) IntersectPolylines(list, border, crossings);
        if (crossings.empty()) continue;
        CPoint best = crossings.front();
        for (CPoint c : crossings)
            if (ParallelLineDistance(c, q) < ParallelLineDistance(best, q)) best = c;
        nearPoint->SetPosition(i, best);
    }
    UpdatePatternGrading(m_pPiece, records);
    c1->isGradePoint = c1Graded;
    c2->isGradePoint = c2Graded;
    for (CGDCtrlPoint* c : flagged) c->isGradePoint = 1;
    if (!flagged.empty()) UpdatePatternGrading(m_pPiece, records);
}

void CTAssistantCurveParallelGrade::EndOperation() {
    CGStyle* style = GetStyle();
    if (style && m_nStep == 2 && m_pPiece && m_border.element && !m_lines.empty()) {
        PushUndo();
        const int sizes = style->GetSizeCount();
        std::vector<CPointList> borders(static_cast<std::size_t>(sizes));
        std::vector<CGDPoint*> borderPoints;
        if (m_border.element->GetType() == kAssistantLine) {
            for (int s = 0; s < sizes; ++s) borders[static_cast<std::size_t>(s)] = AssistantLinePolyline(m_border.element, s);
            if (CGDCurve* curve = ParallelLineCurve(static_cast<CGPAssistantLine*>(m_border.element)))
                for (int k = 0; k < curve->GetCtrlPointCount(); ++k) borderPoints.push_back(curve->GetCtrlPointAt(k)->designPoint);
        } else if (auto* curve = dynamic_cast<CGPCurve*>(m_border.element)) {
            for (int s = 0; s < sizes; ++s)
                curve->BuildSpanPoints(m_border.kind, s, m_border.ctrl, borders[static_cast<std::size_t>(s)]);
            for (CGPCtrlPoint* c : m_border.ctrl) borderPoints.push_back(c->m_pPoint);
        }
        // The lines get their own copies of the border's points, so that
        // moving a line never moves the border.
        for (CGPAssistantLine* line : m_lines) {
            CGDCurve* curve = ParallelLineCurve(line);
            if (!curve) continue;
            std::vector<CGDPoint*> shared;
            for (int k = 0; k < curve->GetCtrlPointCount(); ++k) {
                CGDPoint* p = curve->GetCtrlPointAt(k)->designPoint;
                if (std::find(borderPoints.begin(), borderPoints.end(), p) != borderPoints.end() &&
                    std::find(shared.begin(), shared.end(), p) == shared.end())
                    shared.push_back(p);
            }
            for (CGDPoint* p : shared) curve->ReplaceRef(p, CopyDesignPoint(m_pPiece, p));
            if (!shared.empty()) curve->SetModified(-1);
        }
        for (CGPAssistantLine* line : m_lines) {
            GradeLine(borders, line);
            line->SetModified(-1);
        }
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTAssistantCurveParallelGrade::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const auto [mark, width] = GradeFeedbackPen();
    CToolDrawing drawing(style);
    CKRVTool::Draw(dc);
    if (IsRubberBand()) DrawBandFeedback(dc);
    for (CGPAssistantLine* line : m_lines)
        drawing.DrawPolyline(m_pPiece, dc, AssistantLinePolyline(line, m_nSize), 0, width, mark);
    if (m_hover.element) drawing.DrawPolyline(m_hover.element->GetPattern(), dc, m_hover.polyline, 0, width, mark);
}
