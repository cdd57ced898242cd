#include "tools/seam/stitch_line_tool.h"

#include <algorithm>

#include "geometry/polyline_parts.h"
#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/seam/stitch_dialog_requests.h"

namespace {

constexpr int kStitchCursor = 775;
constexpr int kStitchPrompt = 40070;   // "1.单击1个控制点;2.左键拖拽2个控制点;3.框选多条边线段,按右键结束"

bool SameStitchSpan(const CSeamPick& a, const CSeamPick& b) {
    return a.curve == b.curve && a.first == b.first && a.last == b.last;
}

// The spans of the shown outlines whose two ends lie in the band (pattern
// coordinates of each piece), in the size.
std::vector<CSeamPick> StitchSpansInBand(const CGStyle* style, CPoint c1, CPoint c2, int size, const CGPattern* only) {
    std::vector<CSeamPick> out;
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        if (only && pattern != only) continue;
        const CPoint a = pattern->ViewToPattern(c1), b = pattern->ViewToPattern(c2);
        const CRect band(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        auto inside = [&](CPoint p) { return p.x >= band.left && p.x <= band.right && p.y >= band.top && p.y <= band.bottom; };
        for (CGPPrimitive* e : pattern->GetSizeElements(size)) {
            if (!(e->GetType() & kOutlineOrInner)) continue;
            auto* curve = static_cast<CGPCurve*>(e);
            CPointList outline;
            curve->GetPoints(size, outline);
            const int n = curve->GetCtrlPointCount();
            for (int i = 0; i < n && n > 1; ++i) {
                CGPCtrlPoint* p = curve->GetCtrlPointByIndex(i);
                CGPCtrlPoint* q = curve->GetCtrlPointByIndex((i + 1) % n);
                if (!inside(p->GetPos(size)) || !inside(q->GetPos(size))) continue;
                CSeamPick span{2, pattern, curve, nullptr, p, q, size, {}};
                GetClosedOutlinePartFwd(style->GetUnitsPerMM(), outline, p->GetPos(size), q->GetPos(size), span.polyline);
                out.push_back(std::move(span));
            }
        }
    }
    return out;
}

}  // namespace

CTSeamSticth::CTSeamSticth(IToolHost* host) : CKRVTool(host) {}

void CTSeamSticth::Reset() {
    m_pFirst = nullptr;
    m_pPattern = nullptr;
    m_nSize = -1;
    m_spans.clear();
    m_hover = CSeamPick();
    CKRVTool::Reset();
}

void CTSeamSticth::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTSeamSticth::CanUndoStep() const { return m_nStep > 0 || m_pFirst || !m_spans.empty() || m_bRubberBand ? 1 : 0; }

int CTSeamSticth::UndoStep() {
    if (m_bRubberBand) m_bRubberBand = 0;
    else if (!m_spans.empty()) m_spans.pop_back();
    else {
        m_pFirst = nullptr;
        m_nStep = 0;
    }
    if (!m_pFirst && m_spans.empty() && !m_bRubberBand) Reset();
    OnMouseMove(0, m_ptCursor);
    return 1;
}

int CTSeamSticth::OnMouseMove(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) {
        m_pHost->SetToolCursor(kStitchCursor);
        m_pHost->InvalidateView();
    }
    SetPrompt(kStitchPrompt);
    if (m_bRubberBand) {
        m_ptBandEnd = point;
        m_hover = CSeamPick();
        return 1;
    }
    const bool held = m_nStep == 1;
    const bool points = held || (m_spans.empty());
    m_hover = PickSeamTarget(GetStyle(), point, points, !held, held ? m_pPattern : nullptr, held ? m_nSize : -1);
    return m_hover.kind != 0;
}

int CTSeamSticth::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_nStep == 1) {
        if (m_hover.kind == 1) return OnLButtonUp(flags, point);
        return 1;
    }
    if (m_hover.kind == 2) {
        if (!m_pPattern) {
            m_pPattern = m_hover.pattern;
            m_nSize = m_hover.size;
        }
        auto it = std::find_if(m_spans.begin(), m_spans.end(), [&](const CSeamPick& s) { return SameStitchSpan(s, m_hover); });
        if (it != m_spans.end()) m_spans.erase(it);
        else m_spans.push_back(m_hover);
    } else if (m_hover.kind == 1) {
        m_pFirst = m_hover.point;
        m_pPattern = m_hover.pattern;
        m_nSize = m_hover.size;
        m_nStep = 1;
    } else if (!m_bRubberBand) {
        m_bRubberBand = 1;
        m_ptBandStart = m_ptBandEnd = point;
    }
    if (m_spans.empty() && !m_pFirst && !m_bRubberBand) Reset();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTSeamSticth::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nStep == 1) {
        OnMouseMove(flags, point);
        if (m_hover.kind != 1) return 1;
        CGPCtrlPoint* first = m_pFirst;
        CGPCtrlPoint* second = m_hover.point;
        if (second == first) ApplyAtPoint(first);
        else ApplyBetweenPoints(first, second);
        return 1;
    }
    if (m_bRubberBand) {
        CGStyle* style = GetStyle();
        if (style) {
            const int size = m_nSize >= 0 ? m_nSize : style->GetBaseSize();
            for (CSeamPick& span : StitchSpansInBand(style, m_ptBandStart, point, size, nullptr)) {
                if (std::any_of(m_spans.begin(), m_spans.end(), [&](const CSeamPick& s) { return SameStitchSpan(s, span); }))
                    continue;
                if (!m_pPattern) {
                    m_pPattern = span.pattern;
                    m_nSize = size;
                }
                m_spans.push_back(std::move(span));
            }
        }
        m_bRubberBand = 0;
        if (m_spans.empty() && !m_pFirst) Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTSeamSticth::OnRButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags, point);
    if (m_spans.empty()) return m_nStep == 0 ? CKRVTool::OnRButtonDown(flags, point) : 1;
    ApplyToPickedSpans();
    return 1;
}

void CTSeamSticth::Changed(CGPCtrlPoint* point) {
    CGPCurve* curve = point ? point->m_pCurve : nullptr;
    CGPattern* pattern = curve ? curve->GetPattern() : nullptr;
    // The curves a seam and edge swap made follow no stitch change.
    if (pattern && curve->GetPartner()) pattern->RemoveCurveDependents(curve);
    if (curve) curve->SetModified(-1);
}

void CTSeamSticth::ApplyAtPoint(CGPCtrlPoint* point) {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || !point || !point->m_pCurve) {
        Reset();
        return;
    }
    const int upm = style->GetUnitsPerMM();
    CStitchLineRequest request(kStitchPointDialog);
    request.unitsPerMM = upm;
    request.values = StitchValuesAtPoint(point, StitchDefaultsInUnits(upm));
    if (m_pHost->RunToolDialog(request)) {
        PushUndo();
        ApplyStitchAtPoint(point, request.values);
        Changed(point);
        const bool none = request.values.lineType == 0 && request.values.curveType == 0;
        if (!none) StoreStitchDefaults(request.values, upm, true);
    }
    EndOperation();
    Reset();
    m_pHost->InvalidateView();
}

void CTSeamSticth::ApplyBetweenPoints(CGPCtrlPoint* start, CGPCtrlPoint* end) {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || !start || !end || start->m_pCurve != end->m_pCurve) {
        Reset();
        return;
    }
    if (start == end) {
        ApplyAtPoint(start);
        return;
    }
    const int upm = style->GetUnitsPerMM();
    CStitchLineRequest request(kStitchRunDialog);
    request.unitsPerMM = upm;
    request.values = StitchValuesBetween(start, end, StitchDefaultsInUnits(upm));
    if (m_pHost->RunToolDialog(request)) {
        PushUndo();
        ApplyStitchBetween(start, end, request.values);
        Changed(start);
        if (request.values.lineType != 0 || request.values.curveType != 0)
            StoreStitchDefaults(request.values, upm, false);
    }
    EndOperation();
    Reset();
    m_pHost->InvalidateView();
}

void CTSeamSticth::ApplyToPickedSpans() {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style) return;
    std::vector<std::vector<CGPCtrlPoint*>> spans;
    for (const CSeamPick& s : m_spans) spans.push_back({s.first, s.last});
    const std::vector<std::vector<CGPCtrlPoint*>> runs = ChainSpansIntoRuns(spans);
    if (runs.size() == 1 && runs[0].front() != runs[0].back()) {
        ApplyBetweenPoints(runs[0].front(), runs[0].back());
        return;
    }
    const int upm = style->GetUnitsPerMM();
    CStitchLineRequest request(kStitchRunDialog);
    request.unitsPerMM = upm;
    request.values = StitchDefaultsInUnits(upm);
    request.values.a2 = request.values.a1;
    request.values.b2 = request.values.b1;
    request.values.c2 = request.values.c1;
    if (!m_pHost->RunToolDialog(request)) return;
    PushUndo();
    bool closed = false;
    for (const auto& run : runs) {
        if (run.front() == run.back()) {
            ApplyClosedStitchRun(run.front(), request.values);
            closed = true;
        } else {
            ApplyOpenStitchRun(run.front(), run.back(), request.values);
        }
        Changed(run.front());
    }
    StoreStitchDefaults(request.values, upm, false);
    CommitUndo();
    // The spans stay picked for another right click, unless a run closed.
    if (closed) Reset();
    m_pHost->InvalidateView();
}

void CTSeamSticth::Draw(CDrawContext* dc) {
    const COLORREF colour = ToolSettings().operationMarkColor1;
    for (const CSeamPick& s : m_spans) DrawMarkLine(dc, s.pattern, s.polyline, colour);
    if (m_hover.kind == 2) DrawMarkLine(dc, m_hover.pattern, m_hover.polyline, colour);
    if (m_hover.kind == 1 && m_hover.point) DrawMarkDot(dc, m_hover.pattern, m_hover.point->GetPos(m_hover.size), colour);
    if (m_nStep == 1 && m_pFirst && m_pPattern) {
        DrawMarkDot(dc, m_pPattern, m_pFirst->GetPos(m_nSize), colour);
        DrawMarkLine(dc, m_pPattern, {m_pFirst->GetPos(m_nSize), m_pPattern->ViewToPattern(m_ptCursor)}, colour);
    }
    DrawBandFeedback(dc);
}
