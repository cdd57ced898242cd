#include "tools/draw/offset_point_tool.h"

#include <cstdlib>

#include "geometry/units.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/draw_dialog_requests.h"

namespace {

constexpr int kOffsetLegsCursor = 629;
constexpr int kOffsetPointCursor = 630;

int OffsetKindFor(int baseKind) {
    if (baseKind == kPickCrossing) return kPickCrossingOffset;
    if (baseKind == kPickDivision) return kPickDivisionOffset;
    return kPickPointOffset;
}

}  // namespace

void CTOffsetPoint::Reset() {
    CKRVTool::Reset();
    m_bLegsMode = 0;
}

CPoint CTOffsetPoint::ToWorkArea(CPoint v) const {
    CGPattern* pattern = m_basePick.m_pPattern;
    return pattern ? pattern->PatternVectorToViewPt(v.x, v.y) : v;
}

CPoint CTOffsetPoint::FromWorkArea(CPoint v) const {
    CGPattern* pattern = m_basePick.m_pPattern;
    return pattern ? pattern->ViewVectorToPatternPt(v.x, v.y) : v;
}

int CTOffsetPoint::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(m_bLegsMode ? kOffsetLegsCursor : kOffsetPointCursor);
    CPickContext& ctx = m_pickContext;
    if (m_nStep == 0) {
        ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        ctx.m_pPickPattern = nullptr;
        ctx.m_nPickKinds = 0xC2;
        CKRVTool::OnMouseMove(flags, point);
    } else if (m_bMoveDialogOpen) {
        ctx.m_pick.m_pt = point;
    } else {
        ctx.m_nPickKinds = kSnapArea;
        ctx.SetPatternMode(m_basePick.m_pPattern);
        CKRVTool::OnMouseMove(flags, point);
        ClearTipTexts();
        if (!m_strTypedX.empty()) {
            const CPoint at = ViewToModel(point);
            AddTipText(at.x, at.y, CToolTipText(0, 0, " CX=" + m_strTypedX, 1));
            AddTipText(at.x, at.y, CToolTipText(0, 0, m_strTypedY.empty() ? " CY=?" : " CY=" + m_strTypedY, 1));
        }
    }
    if (m_pHost) m_pHost->UpdateFeedback();
    return 1;
}

int CTOffsetPoint::OnLButtonDown(unsigned flags, CPoint point) {
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (!CKRVTool::OnLButtonDown(flags, point)) return 0;
    CPickResult& pick = m_pickContext.m_pick;
    if (m_nStep == 0) {
        if (pick.m_nKind == kPickPointOffset || pick.m_nKind == kPickCrossingOffset ||
            pick.m_nKind == kPickDivisionOffset) {
            m_basePick = pick;
            EndOperation();
        } else {
            m_basePick = pick;
            m_nStep = 1;
        }
    } else {
        CGStyle* style = GetStyle();
        const int upm = style ? style->GetUnitsPerMM() : 10;
        const CPoint b = m_basePick.m_pt;
        const CPoint cursor = pick.m_pt;
        pick.m_nKind = OffsetKindFor(m_basePick.m_nKind);
        pick.m_pDesignPoint = m_basePick.m_pDesignPoint;
        pick.m_ptRef = b;
        const CPoint wb = ToWorkArea(b), wc = ToWorkArea(cursor);
        bool ok = true;
        CPoint offset;
        if (!m_strTypedX.empty() && !m_strTypedY.empty()) {
            const int x = std::abs(ParseToolLength(m_strTypedX, upm)), y = std::abs(ParseToolLength(m_strTypedY, upm));
            offset = CPoint(wc.x < wb.x ? -x : x, wc.y < wb.y ? -y : y);
        } else {
            m_bMoveDialogOpen = 1;
            m_ptDialogRef = b;
            const int signX = wc.x < wb.x ? -1 : 1, signY = wc.y < wb.y ? -1 : 1;
            CTwoLengthsRequest request(kOffsetPointDialog);
            request.unitsPerMM = upm;
            request.first = std::abs(wc.x - wb.x);
            request.second = std::abs(wc.y - wb.y);
            request.onEdit = [this, signX, signY](int dx, int dy) {
                MoveCursorTo(signX * std::abs(dx), signY * std::abs(dy));
            };
            ok = m_pHost && m_pHost->RunToolDialog(request);
            offset = CPoint(signX * std::abs(request.first), signY * std::abs(request.second));
            m_bMoveDialogOpen = 0;
        }
        m_strTyped.clear();
        m_strTypedX.clear();
        m_strTypedY.clear();
        m_bTypingFirst = 1;
        if (!ok) {
            Reset();
            if (m_pHost) m_pHost->InvalidateView();
            return 1;
        }
        const CPoint inFrame = FromWorkArea(offset);
        pick.m_nOffsetX = inFrame.x;
        pick.m_nOffsetY = inFrame.y;
        pick.m_pt = b + inFrame;
        pick.m_pPattern = m_basePick.m_pPattern;
        EndOperation();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTOffsetPoint::OnEnterDown() {
    if (m_bEnterHeld) return 1;
    m_bEnterHeld = 1;
    if (m_bTypingFirst && !m_strTyped.empty()) {
        m_strTypedX = m_strTyped;
        m_strTyped.clear();
        m_bTypingFirst = 0;
        return 1;
    }
    if (!m_bTypingFirst) {
        m_strTypedY = m_strTyped;
        m_strTyped.clear();
    }
    OnLButtonDown(0, PickToView(m_pickContext.m_pick));
    m_bEnterHeld = 0;
    return 1;
}

int CTOffsetPoint::OnEnterUp() {
    m_bEnterHeld = 0;
    return 1;
}

int CTOffsetPoint::OnRButtonDown(unsigned flags, CPoint point) {
    m_bLegsMode = m_bLegsMode ? 0 : 1;
    OnMouseMove(flags & ~MK_RBUTTON, point);
    return 1;
}

void CTOffsetPoint::EndOperation() {
    CGStyle* style = GetStyle();
    if (!style) return;
    PushUndo();
    CPickResult pick = m_pickContext.m_pick;
    CGPattern* pattern = pick.m_pPattern;
    const CPoint offset(pick.m_nOffsetX, pick.m_nOffsetY);
    pick.m_nKind = kPickFree;
    CGDPoint* o = pick.GetOrCreatePoint(style, ToolSettings().currentLineColor);
    const int legs = m_bLegsMode;
    if (!legs) {
        ShowDraftPoint(style, pattern, o);
    } else {
        const CPoint work = ToWorkArea(offset);
        // A leg of length 0 (no offset on that axis) is left out.
        if (work.x != 0) {
            CGDPoint* k1 = CPickResult::FreePosition(pattern, pick.m_pt + FromWorkArea(CPoint(-work.x, 0)))
                               .GetOrCreatePoint(style, ToolSettings().currentLineColor);
            AddDraftLine(style, pattern, {{k1}, {o}}, false);
        }
        if (work.y != 0) {
            CGDPoint* k2 = CPickResult::FreePosition(pattern, pick.m_pt + FromWorkArea(CPoint(0, -work.y)))
                               .GetOrCreatePoint(style, ToolSettings().currentLineColor);
            AddDraftLine(style, pattern, {{o}, {k2}}, false);
        }
        if (work.x == 0 && work.y == 0) ShowDraftPoint(style, pattern, o);
    }
    CKRVTool::EndOperation();
    Reset();
    m_bLegsMode = legs;
    if (m_pHost) m_pHost->InvalidateView();
}

void CTOffsetPoint::Draw(CDrawContext* dc) {
    if (!dc) return;
    if (m_nStep == 0) {
        CKRVTool::Draw(dc);
        return;
    }
    const CPoint b = m_basePick.m_pt, c = m_pickContext.m_pick.m_pt;
    const CPoint d = ToWorkArea(c - b);
    const CPointList preview = {b + FromWorkArea(CPoint(0, d.y)), c, b + FromWorkArea(CPoint(d.x, 0))};
    DrawMarkLine(dc, m_basePick.m_pPattern, preview, ToolSettings().operationMarkColor1);
    DrawTipTexts(dc);
}
