#include "tools/grading/copy_grade_tool.h"

#include <cmath>

#include "geometry/draw_primitives.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/grading/grade_pick_context.h"
#include "tools/grading/grade_regrouping.h"
#include "tools/grading/grading_dialog_requests.h"

void CTCopyGradeValue::Reset() {
    m_anchor = CGradeSelectedPoint();
    // The last copy's targets point into the style, which may be gone.
    m_selection.clear();
    m_nWorkSize = -1;
    m_bCtrlDown = 0;
    m_bCtrlReleased = 1;
    m_bRepeat = 0;
    m_sources.clear();
    m_targets.clear();
    m_candidates.clear();
    CKRVTool::Reset();
}

int CTCopyGradeValue::OnCtrlDown() {
    m_bCtrlReleased = 0;
    if (m_bCtrlDown) return 0;
    m_bCtrlDown = 1;
    m_bRepeat = 1;
    return 1;
}

int CTCopyGradeValue::OnCtrlUp() {
    m_bCtrlDown = 0;
    if (m_bCtrlReleased) return 0;
    m_bCtrlReleased = 1;
    return 1;
}

int CTCopyGradeValue::CanUndoStep() const {
    return (m_nStep > 0 || IsRubberBand() || IsRangePending() || !m_sources.empty() || !m_targets.empty()) ? 1 : 0;
}

void CTCopyGradeValue::Deactivate() {
    if (m_bDialogShown && m_pHost) {
        CCopyGradeDialogRequest request;
        request.choices = &m_choices;
        request.show = false;
        m_pHost->RunToolDialog(request);
    }
    m_bDialogShown = false;
    CKRVTool::Deactivate();
}

int CTCopyGradeValue::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    // The choices stay beside the view while the tool is in use.
    if (!m_bDialogShown && m_pHost) {
        CCopyGradeDialogRequest request;
        request.choices = &m_choices;
        m_bDialogShown = m_pHost->RunToolDialog(request);
    }
    if (m_pHost) m_pHost->SetToolCursor(m_nStep == 0 ? kCopyGradeSourceCursor : kCopyGradeTargetCursor);
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nWorkSize < 0) m_nWorkSize = style->GetBaseSize();
    FindCandidates(flags & ~MK_CONTROL, point);
    // Only grade points are copied: a run's anchor takes grade points alone.
    if (IsRangePending())
        std::erase_if(m_candidates, [](const CGradeSelectedPoint& r) { return !IsLiveGradeRecord(r); });
    SetPrompt(kCopyGradePrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return m_candidates.empty() ? 0 : 1;
}

void CTCopyGradeValue::Take(const CGradeSelection& records, unsigned flags) {
    if (m_nStep == 0) {
        for (const CGradeSelectedPoint& r : records)
            if (FindSelected(r.designElement, m_sources) < 0) m_sources.push_back(r);
        if (!m_sources.empty()) m_nStep = 1;
        return;
    }
    for (const CGradeSelectedPoint& r : records)
        if (FindSelected(r.designElement, m_targets) < 0) m_targets.push_back(r);
    if ((flags & MK_CONTROL) || m_bCtrlDown) m_bRepeat = 1;
    if (!m_targets.empty()) EndOperation();
}

int CTCopyGradeValue::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (IsRangePending() && !m_candidates.empty()) {
        CGradeSelection run;
        CollectRange(m_anchor, m_candidates.front(), true, run);
        m_anchor = CGradeSelectedPoint();
        Take(run, flags);
    } else if (m_candidates.size() == 1 && !IsRubberBand()) {
        const CGradeSelectedPoint& c = m_candidates.front();
        const int type = c.pieceElement ? c.pieceElement->GetType() : 0;
        if ((c.patternCtrlPoint && (type & kOutlineOrInner)) || (c.designCtrlPoint && type == kAssistantLine)) {
            m_anchor = c;
        } else if (m_nStep == 0) {
            m_sources = {c};
            m_nStep = 1;
        } else {
            m_targets = {c};
            if ((flags & MK_CONTROL) || m_bCtrlDown) m_bRepeat = 1;
            EndOperation();
        }
    } else if (m_candidates.size() > 1 && !IsRubberBand()) {
        Take(CGradeSelection(m_candidates), flags);
    } else if (!IsRubberBand()) {
        BeginRubberBand(point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTCopyGradeValue::OnLButtonUp(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    int taken = 0;
    if (IsRangePending()) {
        OnLButtonDown(flags, point);
        taken = 1;
    } else if (IsRubberBand() && !m_candidates.empty()) {
        Take(CGradeSelection(m_candidates), flags);
        taken = 1;
    } else if (IsRubberBand()) {
        const CPoint d = m_ptBandEnd - m_ptBandStart;
        if (std::lround(std::hypot(double(d.x), double(d.y))) < 10) {
            EndRubberBand();
            // A click inside a piece takes every grade point of its outline.
            SetGradePickContext(m_pickContext, kSnapArea, 0x303, m_nWorkSize, nullptr);
            CKRVTool::OnMouseMove(flags & ~MK_CONTROL, point);
            CGPattern* piece = m_pickContext.m_pick.m_pPattern;
            CGPPrimitive* outline = nullptr;
            if (piece && piece->FindSizeElementByType(m_nWorkSize, kOutline, outline)) {
                auto* curve = dynamic_cast<CGPCurve*>(outline);
                CCtrlPointPtrs cps;
                if (curve) curve->GetCtrlPoints(cps);
                CGradeSelection all;
                for (CGPCtrlPoint* cp : cps)
                    if (cp->m_bGraded && cp->m_pPoint && FindSelected(cp->m_pPoint, all) < 0)
                        all.push_back({cp->m_pPoint, outline, cp, nullptr, nullptr, m_nWorkSize});
                if (!all.empty()) {
                    Take(all, flags);
                    taken = 1;
                }
            }
        }
    }
    EndRubberBand();
    if (m_pHost) m_pHost->InvalidateView();
    return taken;
}

int CTCopyGradeValue::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nStep > 0 || IsRubberBand()) return 1;
    return CKRVTool::OnRButtonDown(flags, point);
}

void CTCopyGradeValue::EndOperation() {
    std::vector<CGDPoint*> sources, targets;
    auto gather = [](const CGradeSelection& list, std::vector<CGDPoint*>& out) {
        for (const CGradeSelectedPoint& r : list)
            if (r.designElement && r.designElement->GetType() == kDesignPoint &&
                std::find(out.begin(), out.end(), r.designElement) == out.end())
                out.push_back(static_cast<CGDPoint*>(r.designElement));
    };
    gather(m_sources, sources);
    gather(m_targets, targets);
    if (sources.empty() || targets.empty()) {
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return;
    }
    PushUndo();
    std::vector<CPoint> steps;
    std::size_t next = 0;
    for (CGDPoint* target : targets) {
        if (next < sources.size()) steps = CopyGradeStepVectors(sources[next++], m_choices);
        ApplyCopiedGrade(target, steps, m_choices);
    }
    m_selection = m_targets;
    RegroupSelection();
    CommitUndo();
    if (m_bRepeat || m_bCtrlDown) {
        m_bRepeat = 0;
        m_targets.clear();
        m_nStep = 1;
        OnMouseMove(0, m_ptCursor);
        return;
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTCopyGradeValue::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const CToolSettings& settings = ToolSettings();
    const COLORREF mark = settings.operationMarkColor1;
    for (const CGradeSelection* list : {&m_candidates, &m_sources, &m_targets})
        for (const CGradeSelectedPoint& r : *list) DrawSelectedPoint(dc, r, mark);
    if (IsRangePending()) {
        DrawSelectedPoint(dc, m_anchor, mark);
    } else if (IsRubberBand()) {
        DrawBandFeedback(dc);
    }
}
