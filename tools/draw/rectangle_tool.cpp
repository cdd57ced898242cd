#include "tools/draw/rectangle_tool.h"

#include <cmath>
#include <cstdlib>

#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

constexpr int kRectanglePrompt = 39014;   // "输入矩形的两点"
constexpr int kRectangleCursor = 581;
constexpr int kRectangleDragPixels = 30;

}  // namespace

void CTRectangle::Reset() {
    CKRVTool::Reset();
    m_pickFirst.Clear();
    m_pickSecond.Clear();
    m_bTypedInput = 1;
    m_bWidthTyped = 0;
    m_bSizeDialogOpen = 0;
}

CGPattern* CTRectangle::Frame() const {
    return m_pickFirst.m_pPattern ? m_pickFirst.m_pPattern : m_pickSecond.m_pPattern;
}

CPoint CTRectangle::ToViewAxes(CPoint p) const {
    CGPattern* pattern = Frame();
    return pattern ? pattern->PatternVectorToViewPt(p.x, p.y) : p;
}

CPoint CTRectangle::FromViewAxes(CPoint p) const {
    CGPattern* pattern = Frame();
    return pattern ? pattern->ViewVectorToPatternPt(p.x, p.y) : p;
}

void CTRectangle::GetCorners(CPoint& p1, CPoint& p3, CPoint& p2, CPoint& p4) const {
    CGPattern* pattern = Frame();
    p1 = CarryPoint(m_pickFirst.m_pt, m_pickFirst.m_pPattern, pattern);
    p2 = CarryPoint(m_pickSecond.m_pt, m_pickSecond.m_pPattern, pattern);
    const CPoint a = ToViewAxes(p1), b = ToViewAxes(p2);
    p3 = FromViewAxes(CPoint(b.x, a.y));
    p4 = FromViewAxes(CPoint(a.x, b.y));
}

int CTRectangle::OnMouseMove(unsigned flags, CPoint point) {
    SetPrompt(kRectanglePrompt);
    if (m_pHost) m_pHost->SetToolCursor(kRectangleCursor);
    CPickContext& ctx = m_pickContext;
    CPickResult& pick = ctx.m_pick;
    int result = 1;
    if (m_bSizeDialogOpen) {
        // The size dialog moves the second corner itself (frame coordinates).
        pick.m_pt = point;
        pick.m_pPattern = Frame();
        pick.m_nKind = kPickFree;
    } else {
        ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        ctx.m_nPickKinds = 0x4C7;
        ctx.m_nPieceTypes = 0x60B;
        ctx.m_pPickPattern = nullptr;
        if (m_nStep == 1) {
            ctx.m_pPickPattern = m_pickFirst.m_pPattern;
            ctx.m_nPickWhat = m_pickFirst.m_pPattern ? kPickWhatPieces : kPickWhatDesign;
        }
        result = CKRVTool::OnMouseMove(flags, point);
        TakeMarkAnchor(pick, true);
    }
    m_pickSecond = pick;
    CGStyle* style = GetStyle();
    if (m_nStep == 1 && style) {
        const CPoint at = style->ViewToModel(point);
        const int upm = style->GetUnitsPerMM();
        CPoint p1, p3, p2, p4;
        GetCorners(p1, p3, p2, p4);
        const CPoint a = ToViewAxes(p1), b = ToViewAxes(p2);
        CToolTipText x, y;
        x.SetLengthText("X=", std::abs(b.x - a.x), upm);
        y.SetLengthText("Y=", std::abs(b.y - a.y), upm);
        const int kind = pick.m_nKind;
        if (kind == kPickOnCurve || kind == kPickOnCurveRatio) {
            AddTipText(at.x, at.y, x);
            AddTipText(at.x, at.y, y);
        } else if (kind == kPickPoint || kind == kPickCrossing || kind == kPickDivision) {
            ClearTipTexts();
            AddTipText(at.x, at.y, x);
            AddTipText(at.x, at.y, y);
        } else {
            ClearTipTexts();
            if (m_bWidthTyped) {
                CToolTipText typedX;
                typedX.SetLengthText("X=", m_nTypedWidth, upm);
                typedX.m_bTyped = 1;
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
    }
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

void CTRectangle::SetSecondCornerBySize(int width, int height, int signX, int signY) {
    CGPattern* pattern = Frame();
    const CPoint p1 = CarryPoint(m_pickFirst.m_pt, m_pickFirst.m_pPattern, pattern);
    const CPoint a = ToViewAxes(p1);
    const CPoint b(a.x + signX * std::abs(width), a.y + signY * std::abs(height));
    m_pickSecond.Clear();
    m_pickSecond.m_nKind = kPickFree;
    m_pickSecond.m_pPattern = pattern;
    m_pickSecond.m_nSize = m_pickFirst.m_nSize;
    m_pickSecond.m_pt = p1 + FromViewAxes(b - a);
    m_pickContext.m_pick = m_pickSecond;
}

int CTRectangle::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (!CKRVTool::OnLButtonDown(flags, point)) return 0;
    if (m_nStep == 0) {
        m_pickFirst = m_pickContext.m_pick;
        m_pickSecond = m_pickFirst;
        m_nStep = 1;
    } else if (m_nStep == 1) {
        m_pickSecond = m_pickContext.m_pick;
        if (m_pickSecond.m_nKind == kPickFree) {
            CGStyle* style = GetStyle();
            CPoint p1, p3, p2, p4;
            GetCorners(p1, p3, p2, p4);
            const CPoint a = ToViewAxes(p1), b = ToViewAxes(p2);
            const int signX = b.x >= a.x ? 1 : -1, signY = b.y >= a.y ? 1 : -1;
            CTwoLengthsRequest request(kRectangleDialog);
            request.unitsPerMM = style ? style->GetUnitsPerMM() : 10;
            request.first = std::abs(b.x - a.x);
            request.second = std::abs(b.y - a.y);
            request.onEdit = [this, signX, signY](int w, int h) {
                SetSecondCornerBySize(w, h, signX, signY);
                if (m_pHost) m_pHost->InvalidateView();
            };
            m_bSizeDialogOpen = 1;
            const bool ok = m_pHost && m_pHost->RunToolDialog(request);
            m_bSizeDialogOpen = 0;
            if (!ok) {
                Reset();
                if (m_pHost) m_pHost->InvalidateView();
                return 1;
            }
            SetSecondCornerBySize(request.first, request.second, signX, signY);
        }
        m_nStep = 2;
    }
    if (m_nStep == 2) EndOperation();
    m_pickContext.Reset();
    return 1;
}

int CTRectangle::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_nStep == 1) {
        const CPoint first = PointToView(m_pickFirst.m_pPattern, m_pickFirst.m_pt);
        if (Distance(first, point) >= kRectangleDragPixels) OnLButtonDown(flags | MK_LBUTTON, point);
    }
    return 1;
}

int CTRectangle::ApplyTypedInput() {
    CGStyle* style = GetStyle();
    if (m_nStep == 1 && style && !m_strTyped.empty()) {
        const int value = std::abs(ParseToolLength(m_strTyped, style->GetUnitsPerMM()));
        m_strTyped.clear();
        if (!m_bWidthTyped) {
            m_nTypedWidth = value;
            m_bWidthTyped = 1;
            OnMouseMove(0, m_ptCursor);
        } else {
            m_nTypedHeight = value;
            CPoint p1, p3, p2, p4;
            GetCorners(p1, p3, p2, p4);
            const CPoint a = ToViewAxes(p1), b = ToViewAxes(p2);
            SetSecondCornerBySize(m_nTypedWidth, m_nTypedHeight, b.x > a.x ? 1 : -1, b.y > a.y ? 1 : -1);
            EndOperation();
        }
    }
    CKRVTool::ApplyTypedInput();
    return 1;
}

void CTRectangle::Cancel() {
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTRectangle::UndoStep() {
    if (m_nStep != 1) return 0;
    Cancel();
    return 1;
}

void CTRectangle::EndOperation() {
    CGStyle* style = GetStyle();
    CPoint p1, p3, p2, p4;
    GetCorners(p1, p3, p2, p4);
    if (!style || m_pickFirst.m_nKind == kPickNone || p1.x == p2.x || p1.y == p2.y) {
        // Corners on one horizontal or vertical line make no rectangle.
        CKRVTool::EndOperation();
        Reset();
        SetPrompt(kRectanglePrompt);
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
    CGDPoint* a = first.GetOrCreatePoint(style, colour);
    CGDPoint* c = CPickResult::FreePosition(pattern, p3).GetOrCreatePoint(style, colour);
    CGDPoint* d = CPickResult::FreePosition(pattern, p4).GetOrCreatePoint(style, colour);
    CGDPoint* b = second.GetOrCreatePoint(style, colour);
    if (!pattern) {
        AddDraftLine(style, nullptr, {{a}, {c}}, false);
        AddDraftLine(style, nullptr, {{c}, {b}}, false);
        AddDraftLine(style, nullptr, {{a}, {d}}, false);
        AddDraftLine(style, nullptr, {{d}, {b}}, false);
    } else {
        AddDraftLine(style, pattern, {{a}, {c}, {b}, {d}}, true);
    }
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTRectangle::Draw(CDrawContext* dc) {
    CKRVTool::Draw(dc);
    if (!dc || m_nStep != 1) return;
    CPoint p1, p3, p2, p4;
    GetCorners(p1, p3, p2, p4);
    DrawMarkLine(dc, Frame(), {p1, p3, p2, p4, p1}, ToolSettings().operationMarkColor1);
}
