#include "tools/grading/parallel_grade_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/draw_primitives.h"
#include "geometry/locate.h"
#include "geometry/point_transforms.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "model/curves/ctrl_point.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/grading/grade_line_pick.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grading_dialog_requests.h"

namespace {

bool ParallelSameSpan(const CTParallelGrade::CChosenLine& a, const CTParallelGrade::CChosenLine& b) {
    if (a.element != b.element) return false;
    if (a.element && a.element->GetType() == kAssistantLine) return true;
    return !a.ctrl.empty() && !b.ctrl.empty() && a.ctrl.front() == b.ctrl.front() && a.ctrl.back() == b.ctrl.back();
}

}  // namespace

void CTParallelGrade::Reset() {
    m_chosen.clear();
    m_hover = CChosenLine();
    m_arrows.clear();
    m_arrowPieces.clear();
    m_labels.clear();
    m_labelAt.clear();
    m_groupElements.clear();
    m_groupSpans.clear();
    CKRVTool::Reset();
}

bool CTParallelGrade::FindLineAt(CPoint point, CChosenLine& out) const {
    CGStyle* style = GetStyle();
    return style && FindGradeLineAt(style, point, GetSnapTolerance(), style->GetBaseSize(), out);
}

int CTParallelGrade::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kParallelGradeCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    SetGradePickContext(m_pickContext, kSnapPieceElements | kSnapBandSpans, kOutline | kInnerOutline | kAssistantLine,
                        style->GetBaseSize(), nullptr);
    int found = 0;
    m_hover = CChosenLine();
    if (IsRubberBand()) found = CKRVTool::OnMouseMove(flags, point);
    else found = FindLineAt(point, m_hover) ? 1 : 0;
    SetPrompt(kParallelGradePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return found;
}

void CTParallelGrade::Toggle(const CChosenLine& line) {
    auto it = std::find_if(m_chosen.begin(), m_chosen.end(), [&](const CChosenLine& c) { return ParallelSameSpan(c, line); });
    if (it != m_chosen.end()) m_chosen.erase(it);
    else m_chosen.push_back(line);
}

int CTParallelGrade::OnLButtonDown(unsigned flags, CPoint point) {
    if (IsRubberBand()) return OnLButtonUp(flags, point);
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (m_hover.element) Toggle(m_hover);
    else BeginRubberBand(point);
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTParallelGrade::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (!IsRubberBand()) return 0;
    const int base = GetStyle()->GetBaseSize();
    auto append = [&](const CChosenLine& line) {
        if (std::none_of(m_chosen.begin(), m_chosen.end(), [&](const CChosenLine& c) { return ParallelSameSpan(c, line); }))
            m_chosen.push_back(line);
    };
    if (!m_bandSpans.empty()) {
        for (const CPickItem& span : m_bandSpans) {
            CChosenLine line{span.m_pPieceElement, {}, span.m_nSpanKind, span.m_polyline};
            for (void* c : span.m_ctrlPoints) line.ctrl.push_back(static_cast<CGPCtrlPoint*>(c));
            if (line.element && line.ctrl.size() >= 2) append(line);
        }
    } else {
        for (CGPPrimitive* e : m_bandPieceElements)
            if (e && e->GetType() == kAssistantLine) append({e, {}, 0, AssistantLinePolyline(e, base)});
    }
    EndRubberBand();
    m_bandSpans.clear();
    m_bandPieceElements.clear();
    m_bandPieceSizes.clear();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTParallelGrade::BuildPreview() {
    CGStyle* style = GetStyle();
    m_arrows.clear();
    m_arrowPieces.clear();
    m_labels.clear();
    m_labelAt.clear();
    const int mm = style->GetUnitsPerMM();
    const double px = style->GetViewScale();
    const int n = static_cast<int>(m_chosen.size());
    for (int k = 0; k < n; ++k) {
        const CPointList& list = m_chosen[k].polyline;
        CGPattern* pattern = m_chosen[k].element->GetPattern();
        std::string label = "L";
        if (n > 1) label += std::to_string(k + 1);
        label += " > 0";
        m_labels.push_back(label);
        double length = 0;
        PolylineLengthD(list, length);
        CPoint m = list.empty() ? CPoint() : list.front(), nn = m;
        if (list.size() >= 2) {
            PointAtDistanceFromPos(list, 0, length / 2, &m);
            PointAtDistanceFromPos(list, 0, length / 2 + mm, &nn);
        }
        RotatePoint(nn, m.x, m.y, -1.0, 0.0);
        CPoint tip = m, tail = m;
        PointAtDistanceToward(m, nn, 34 * px, tip);
        PointAtDistanceToward(tip, m, 30 * px, tail);
        CPoint barb1, barb2;
        PointAtDistanceToward(tip, tail, 10 * px, barb1);
        barb2 = barb1;
        const double a = 0.26179938779916667;
        RotatePoint(barb1, tip.x, tip.y, std::sin(a), std::cos(a));
        RotatePoint(barb2, tip.x, tip.y, -std::sin(a), std::cos(a));
        for (const CPointList& arrow : {CPointList{tail, tip}, CPointList{tip, barb1}, CPointList{tip, barb2}}) {
            m_arrows.push_back(arrow);
            m_arrowPieces.push_back(pattern);
        }
        CPoint mid;
        MidPoint(tail, tip, mid);
        const CPoint view = pattern->PatternToView(mid);
        m_labelAt.push_back(ViewToModel(CPoint(view.x - 15, view.y - 15)));
    }
}

void CTParallelGrade::BuildGroups() {
    m_groupElements.clear();
    m_groupSpans.clear();
    for (const CChosenLine& line : m_chosen) {
        auto it = std::find(m_groupElements.begin(), m_groupElements.end(), line.element);
        std::size_t g = static_cast<std::size_t>(it - m_groupElements.begin());
        if (it == m_groupElements.end()) {
            m_groupElements.push_back(line.element);
            if (line.element->GetType() == kAssistantLine) m_groupSpans.push_back(LineGradeSpans(line.element));
            else m_groupSpans.push_back(OutlineGradeSpans(dynamic_cast<CGPCurve*>(line.element)));
        }
        if (line.element->GetType() == kAssistantLine || line.ctrl.size() < 2) continue;
        for (CParallelGradeSpan& span : m_groupSpans[g])
            if (!span.outlineCtrl.empty() && span.outlineCtrl.front() == line.ctrl.front() &&
                span.outlineCtrl.back() == line.ctrl.back())
                span.selected = 1;
    }
}

void CTParallelGrade::SetLineValues(int line, const std::vector<int>& values) {
    CGStyle* style = GetStyle();
    if (!style || line < 0 || line >= static_cast<int>(m_chosen.size()) ||
        static_cast<int>(values.size()) != style->GetSizeCount())
        return;
    const CChosenLine& chosen = m_chosen[line];
    auto it = std::find(m_groupElements.begin(), m_groupElements.end(), chosen.element);
    if (it == m_groupElements.end()) return;
    for (CParallelGradeSpan& span : m_groupSpans[static_cast<std::size_t>(it - m_groupElements.begin())]) {
        const bool whole = chosen.element->GetType() == kAssistantLine;
        const bool same = chosen.ctrl.size() >= 2 && !span.outlineCtrl.empty() &&
                          span.outlineCtrl.front() == chosen.ctrl.front() && span.outlineCtrl.back() == chosen.ctrl.back();
        if (whole || same) span.offsets = values;
    }
}

void CTParallelGrade::ApplyOffsets() {
    PushUndo();
    std::vector<CGPPrimitive*> lines;
    for (std::size_t g = 0; g < m_groupElements.size(); ++g)
        if (m_groupElements[g]->GetType() == kAssistantLine) lines.push_back(m_groupElements[g]);
    for (std::size_t g = 0; g < m_groupElements.size(); ++g)
        if (m_groupElements[g]->GetType() & kOutlineOrInner)
            GradeParallelOutline(dynamic_cast<CGPCurve*>(m_groupElements[g]), m_groupSpans[g], lines);
    for (std::size_t g = 0; g < m_groupElements.size(); ++g)
        if (m_groupElements[g]->GetType() == kAssistantLine) GradeParallelLine(m_groupElements[g], m_groupSpans[g]);
}

int CTParallelGrade::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (IsRubberBand()) return 0;
    if (m_chosen.empty()) return CKRVTool::OnRButtonDown(flags, point);
    CGStyle* style = GetStyle();
    m_pickContext.m_pick.Clear();
    ClearTipTexts();
    BuildPreview();
    BuildGroups();
    CParallelGradeRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.baseSize = style->GetBaseSize();
    for (int s = 0; s < style->GetSizeCount(); ++s) request.sizeNames.push_back(style->GetSize(s)->GetName());
    request.lineLabels = m_labels;
    request.groups.ReadFrom(style);
    request.values.assign(m_chosen.size(), std::vector<int>(static_cast<std::size_t>(style->GetSizeCount()), 0));
    SetPrompt(kIdlePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    if (!m_pHost || !m_pHost->RunToolDialog(request)) {
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    for (std::size_t k = 0; k < request.values.size(); ++k) SetLineValues(static_cast<int>(k), request.values[k]);
    ApplyOffsets();
    EndOperation();
    return 1;
}

void CTParallelGrade::Cancel() {
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTParallelGrade::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTParallelGrade::UndoStep() {
    if (!m_chosen.empty()) m_chosen.pop_back();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTParallelGrade::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const CToolSettings& settings = ToolSettings();
    const COLORREF mark = settings.operationMarkColor1;
    const float width = settings.lineThickness + 1.0f;
    CToolDrawing drawing(style);
    for (const CChosenLine& line : m_chosen) drawing.DrawPolyline(line.element->GetPattern(), dc, line.polyline, 0, width, mark);
    if (IsRubberBand()) DrawBandFeedback(dc);
    else if (m_hover.element) drawing.DrawPolyline(m_hover.element->GetPattern(), dc, m_hover.polyline, 0, width, mark);
    for (std::size_t i = 0; i < m_arrows.size(); ++i) drawing.DrawPolyline(m_arrowPieces[i], dc, m_arrows[i], 0, width, mark);
    ClearTipTexts();
    for (std::size_t k = 0; k < m_labels.size(); ++k)
        AddTipText(m_labelAt[k].x, m_labelAt[k].y, CToolTipText(0, 0, m_labels[k]));
    if (!IsTipListEmpty()) DrawTipTexts(dc);
}
