#include "tools/draw/hv_line_tool.h"

#include <cstdlib>

#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

constexpr int kHVLineCursor = 582;

}  // namespace

void CTHVLine::Reset() {
    CKRVTool::Reset();
    m_pickFirst.Clear();
    m_pickSecond.Clear();
    m_bTypedInput = 1;
    m_bHorizontalTyped = 0;
}

CPoint CTHVLine::ToWorkArea(CPoint v) const {
    CGPattern* pattern = Frame();
    return pattern ? pattern->PatternVectorToViewPt(v.x, v.y) : v;
}

CPoint CTHVLine::FromWorkArea(CPoint v) const {
    CGPattern* pattern = Frame();
    return pattern ? pattern->ViewVectorToPatternPt(v.x, v.y) : v;
}

void CTHVLine::GetPoints(CPoint& a, CPoint& corner, CPoint& b) const {
    CGPattern* pattern = Frame();
    a = CarryPoint(m_pickFirst.m_pt, m_pickFirst.m_pPattern, pattern);
    b = CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, pattern);
    const CPoint wa = ToWorkArea(a), wb = ToWorkArea(b);
    corner = FromWorkArea(m_bHorizontalFirst ? CPoint(wb.x, wa.y) : CPoint(wa.x, wb.y));
}

int CTHVLine::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(kHVLineCursor);
    CPickContext& ctx = m_pickContext;
    ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
    ctx.m_nPickKinds = 0xC7;
    ctx.m_pPickPattern = nullptr;
    if (m_nStep == 1) ctx.SetPatternMode(m_pickFirst.m_pPattern);
    CKRVTool::OnMouseMove(flags, point);
    m_pickSecond = ctx.m_pick;
    CGStyle* style = GetStyle();
    if (m_nStep == 1 && style) {
        const int upm = style->GetUnitsPerMM();
        const CPoint at = style->ViewToModel(point);
        CPoint a, c, b;
        GetPoints(a, c, b);
        const CPoint wa = ToWorkArea(a), wb = ToWorkArea(b);
        CToolTipText x, y;
        x.SetLengthText("X=", std::abs(wb.x - wa.x), upm);
        y.SetLengthText("Y=", std::abs(wb.y - wa.y), upm);
        const int kind = ctx.m_pick.m_nKind;
        if (kind != kPickOnCurve && kind != kPickOnCurveRatio) ClearTipTexts();
        if (kind == kPickOnCurve || kind == kPickOnCurveRatio || kind == kPickPoint || kind == kPickCrossing ||
            kind == kPickDivision) {
            AddTipText(at.x, at.y, x);
            AddTipText(at.x, at.y, y);
        } else if (m_bHorizontalTyped) {
            CToolTipText typedX;
            typedX.SetLengthText("X=", m_nHorizontal, upm);
            AddTipText(at.x, at.y, typedX);
            AddTipText(at.x, at.y, CToolTipText(0, 0, "Y=" + m_strTyped, 1));
        } else if (!m_strTyped.empty()) {
            AddTipText(at.x, at.y, CToolTipText(0, 0, "X=" + m_strTyped, 1));
            AddTipText(at.x, at.y, CToolTipText(0, 0, "Y=?", 1));
        } else {
            AddTipText(at.x, at.y, x);
            AddTipText(at.x, at.y, y);
        }
    }
    if (m_pHost) m_pHost->UpdateFeedback();
    return 1;
}

int CTHVLine::OnLButtonDown(unsigned flags, CPoint point) {
    if (!OnMouseMove(flags & ~MK_LBUTTON, point)) return 0;
    if (!CKRVTool::OnLButtonDown(flags, point)) return 0;
    if (m_nStep == 0) {
        m_pickFirst = m_pickSecond = m_pickContext.m_pick;
        m_nStep = 1;
        m_pickContext.Reset();
    } else {
        m_pickSecond = m_pickContext.m_pick;
        if (m_pickSecond.m_nKind == kPickFree) {
            CGStyle* style = GetStyle();
            CPoint a, c, b;
            GetPoints(a, c, b);
            const CPoint wa = ToWorkArea(a), wb = ToWorkArea(b);
            const int signX = wb.x >= wa.x ? 1 : -1, signY = wb.y >= wa.y ? 1 : -1;
            CTwoLengthsRequest request(kHVLineDialog);
            request.unitsPerMM = style ? style->GetUnitsPerMM() : 10;
            request.first = std::abs(wb.x - wa.x);
            request.second = std::abs(wb.y - wa.y);
            auto place = [this, a, signX, signY](int w, int h) {
                m_pickSecond.m_pt = a + FromWorkArea(CPoint(signX * std::abs(w), signY * std::abs(h)));
                m_pickSecond.m_pPattern = Frame();
                if (m_pHost) m_pHost->InvalidateView();
            };
            request.onEdit = place;
            if (!m_pHost || !m_pHost->RunToolDialog(request)) {
                Reset();
                if (m_pHost) m_pHost->InvalidateView();
                return 1;
            }
            place(request.first, request.second);
        }
        EndOperation();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTHVLine::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_nStep == 0) return CKRVTool::OnRButtonDown(flags, point);
    m_bHorizontalFirst = m_bHorizontalFirst ? 0 : 1;
    OnMouseMove(flags & ~MK_RBUTTON, point);
    return 1;
}

int CTHVLine::ApplyTypedInput() {
    CGStyle* style = GetStyle();
    if (m_nStep == 1 && style && !m_strTyped.empty()) {
        const int value = std::abs(ParseToolLength(m_strTyped, style->GetUnitsPerMM()));
        m_strTyped.clear();
        if (!m_bHorizontalTyped) {
            m_nHorizontal = value;
            m_bHorizontalTyped = 1;
            OnMouseMove(0, m_ptCursor);
        } else {
            m_nVertical = value;
            CPoint a, c, b;
            GetPoints(a, c, b);
            const CPoint va = PointToView(Frame(), a), vb = PointToView(Frame(), b);
            const CPoint step(va.x < vb.x ? m_nHorizontal : -m_nHorizontal, va.y < vb.y ? m_nVertical : -m_nVertical);
            m_pickSecond = m_pickContext.m_pick;
            m_pickSecond.Clear();
            m_pickSecond.m_nKind = kPickFree;
            m_pickSecond.m_pPattern = Frame();
            m_pickSecond.m_nSize = m_pickFirst.m_nSize;
            m_pickSecond.m_pt = a + FromWorkArea(step);
            EndOperation();
        }
    }
    CKRVTool::ApplyTypedInput();
    return 1;
}

void CTHVLine::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTHVLine::UndoStep() {
    if (--m_nStep <= 0) Cancel();
    else if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTHVLine::EndOperation() {
    CGStyle* style = GetStyle();
    CPoint a, c, b;
    GetPoints(a, c, b);
    if (!style || a == b) {
        // Two points in one place make no L.
        CKRVTool::EndOperation();
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
        return;
    }
    PushUndo();
    CGPattern* pattern = Frame();
    const COLORREF colour = ToolSettings().currentLineColor;
    CPickResult first = m_pickFirst, second = m_pickSecond;
    for (CPickResult* pick : {&first, &second}) {
        if (pick->m_pPattern != pattern) {
            pick->m_pt = CarryPoint(pick->m_pt, pick->m_pPattern, pattern);
            pick->m_pPattern = pattern;
            pick->m_nKind = kPickFree;
        }
    }
    CGDPoint* pa = first.GetOrCreatePoint(style, colour);
    CGDPoint* pb = second.GetOrCreatePoint(style, colour);
    // On one horizontal or vertical the corner is an end: one straight line.
    if (c == a || c == b) {
        AddDraftLine(style, pattern, {{pa}, {pb}}, false);
    } else {
        CGDPoint* pc = CPickResult::FreePosition(pattern, c).GetOrCreatePoint(style, colour);
        AddDraftLine(style, pattern, {{pa}, {pc}}, false);
        AddDraftLine(style, pattern, {{pc}, {pb}}, false);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTHVLine::Draw(CDrawContext* dc) {
    CKRVTool::Draw(dc);
    if (!dc || m_nStep != 1) return;
    CPoint a, c, b;
    GetPoints(a, c, b);
    DrawMarkLine(dc, Frame(), {a, c, b}, ToolSettings().operationMarkColor1);
}
