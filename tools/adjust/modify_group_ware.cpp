#include "tools/adjust/modify_group_ware.h"

#include <cmath>

#include "geometry/circles.h"
#include "geometry/lines.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/adjust/adjust_common.h"
#include "tools/adjust/adjust_dialog_requests.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"

namespace {

constexpr double kFullTurn = 6.28318530718;

enum : int {
    kHandleNone = 0,
    kHandleTop = 1,
    kHandleRight = 2,
    kHandleBottom = 3,
    kHandleLeft = 4,
    kHandleInside = 5,
    kHandleRotate = 6,
    kHandleCornerLT = 7,
    kHandleCornerRT = 8,
    kHandleCornerRB = 9,
    kHandleCornerLB = 10,
};

// Cursor ids of the handles.
constexpr int kGroupWareCursorIdle = 2271;
constexpr int kGroupWareCursorMove = 2273;
constexpr int kGroupWareCursorTurn = 600;
constexpr int kGroupWareCursorResize = 596;

int GroupWareHandleCursor(int handle) {
    if (handle == kHandleNone) return kGroupWareCursorIdle;
    if (handle == kHandleInside) return kGroupWareCursorMove;
    if (handle == kHandleRotate) return kGroupWareCursorTurn;
    return kGroupWareCursorResize;
}

CPoint GroupWareMid(CPoint a, CPoint b) { return {RoundToInt((a.x + b.x) / 2.0), RoundToInt((a.y + b.y) / 2.0)}; }

CPoint GroupWareFoot(CPoint p, CPoint a, CPoint b) {
    CPoint f;
    FootOnLineThrough(p.x, p.y, a, b, f);
    return f;
}

double GroupWareDist(CPoint a, CPoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// The point at length along the unit vector from a to b, from a.
CPoint GroupWareAlong(CPoint a, CPoint b, double length) {
    const double d = GroupWareDist(a, b);
    if (d <= 0) return a;
    return a + CPoint(RoundToInt((b.x - a.x) / d * length), RoundToInt((b.y - a.y) / d * length));
}

}  // namespace

CTModifyGroupWare::CTModifyGroupWare(IToolHost* host) : CAdjustStepTool(host) {}

void CTModifyGroupWare::Reset() {
    m_pElement = nullptr;
    m_bActive = 0;
    m_previewItems.clear();
    m_startItems.clear();
    m_dAngle = 0.0;
    m_nDragHandle = 0;
    m_nHoverHandle = 0;
    CAdjustStepTool::Reset();
}

bool CTModifyGroupWare::Take() {
    const CPickResult& pick = m_pickContext.m_pick;
    if (!pick.m_pPieceElement || pick.m_pPieceElement->GetType() != kGroupWare) return false;
    m_pElement = static_cast<CGPGroupWare*>(pick.m_pPieceElement);
    m_nSize = pick.m_nSize;
    m_bActive = 1;
    m_nDragHandle = 0;
    m_startItems.clear();
    m_previewItems.clear();
    m_pElement->GetItemRecords(m_startItems);
    m_pElement->GetItemRecords(m_previewItems);
    CRect rect = m_pElement->GetBoundRect(m_nSize);
    m_start = GroupWareFrameOf(rect);
    m_work = m_start;
    return true;
}

void CTModifyGroupWare::Hover(unsigned flags, CPoint p) {
    CGStyle* style = GetStyle();
    const double scale = style ? style->GetViewScale() : 1.0;
    m_nHoverHandle = kHandleNone;
    const double m = std::min(Distance(m_work.lt, m_work.rt), Distance(m_work.rt, m_work.rb));
    const int r = m / 4 > 10 * scale ? RoundToInt(10 * scale) : RoundToInt(m / 4);
    const CPoint corners[4] = {m_work.lt, m_work.rt, m_work.rb, m_work.lb};
    bool nearCorner = false;
    for (CPoint c : corners)
        if (GroupWareDist(p, c) <= r) nearCorner = true;
    if (!nearCorner) {
        double best = r;
        for (int i = 0; i < 4; ++i) {
            const CPoint a = corners[i], b = corners[(i + 1) % 4];
            const CPoint f = GroupWareFoot(p, a, b);
            const double d = GroupWareDist(p, f);
            if (d < best && IsPointInSegmentBox(f.x, f.y, a, b)) {
                best = d;
                m_nHoverHandle = kHandleTop + i;
            }
        }
        if (m_nHoverHandle == kHandleNone &&
            IsPointInPolygon(p.x, p.y, CPointList{m_work.lt, m_work.rt, m_work.rb, m_work.lb}))
            m_nHoverHandle = kHandleInside;
    } else if (flags & MK_CONTROL) {
        double best = GroupWareDist(p, corners[0]);
        m_nHoverHandle = kHandleCornerLT;
        for (int i = 1; i < 4; ++i) {
            const double d = GroupWareDist(p, corners[i]);
            if (d < best) {
                best = d;
                m_nHoverHandle = kHandleCornerLT + i;
            }
        }
    } else {
        m_nHoverHandle = kHandleRotate;
    }
}

int CTModifyGroupWare::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!m_bActive) return 1;
    CGPattern* pattern = Pattern();
    if (!pattern) return 0;
    const CPoint p = pattern->ViewToPattern(point);
    m_ptSnapped = p;
    if (m_nDragHandle) {
        Drag(p);
        if (m_pHost) {
            m_pHost->SetToolCursor(GroupWareHandleCursor(m_nDragHandle));
            m_pHost->InvalidateView();
        }
        return 1;
    }
    SetPrompt(kPromptGroupWare);
    Hover(flags, p);
    if (m_pHost) {
        m_pHost->SetToolCursor(GroupWareHandleCursor(m_nHoverHandle));
        m_pHost->InvalidateView();
    }
    return m_nHoverHandle != kHandleNone ? 1 : 0;
}

void CTModifyGroupWare::Drag(CPoint p) {
    CGStyle* style = GetStyle();
    const CPoint old = m_ptCurrent;
    m_ptCurrent = p;
    double d = m_work.Height();
    double w = m_work.Width();
    bool s = false;
    const CGroupWareFrame& f = m_work;
    CPoint foot;
    switch (m_nDragHandle) {
    case kHandleTop:
        foot = GroupWareFoot(p, f.lt, f.lb);
        s = IsSameDirection(f.lb, foot, f.lb, f.lt);
        d = GroupWareDist(f.lb, foot);
        break;
    case kHandleRight:
        foot = GroupWareFoot(p, f.lb, f.rb);
        s = IsSameDirection(f.lb, foot, f.lb, f.rb);
        w = GroupWareDist(f.lb, foot);
        break;
    case kHandleBottom:
        foot = GroupWareFoot(p, f.lt, f.lb);
        s = IsSameDirection(f.lt, foot, f.lt, f.lb);
        d = GroupWareDist(f.lt, foot);
        break;
    case kHandleLeft:
        foot = GroupWareFoot(p, f.lt, f.rt);
        s = IsSameDirection(f.rt, foot, f.rt, f.lt);
        w = GroupWareDist(f.rt, foot);
        break;
    case kHandleCornerLT:
        foot = GroupWareFoot(p, f.rt, f.rb);
        s = IsSameDirection(f.rb, foot, f.rb, f.rt);
        d = GroupWareDist(f.rb, foot);
        foot = GroupWareFoot(p, f.rb, f.lb);
        s = s && IsSameDirection(f.rb, foot, f.rb, f.lb);
        w = GroupWareDist(f.rb, foot);
        break;
    case kHandleCornerRT:
        foot = GroupWareFoot(p, f.rb, f.lb);
        s = IsSameDirection(f.lb, foot, f.lb, f.rb);
        w = GroupWareDist(f.lb, foot);
        foot = GroupWareFoot(p, f.lb, f.lt);
        s = s && IsSameDirection(f.lb, foot, f.lb, f.lt);
        d = GroupWareDist(f.lb, foot);
        break;
    case kHandleCornerRB:
        foot = GroupWareFoot(p, f.lb, f.lt);
        s = IsSameDirection(f.lt, foot, f.lt, f.lb);
        d = GroupWareDist(f.lt, foot);
        foot = GroupWareFoot(p, f.lt, f.rt);
        s = s && IsSameDirection(f.lt, foot, f.lt, f.rt);
        w = GroupWareDist(f.lt, foot);
        break;
    case kHandleCornerLB:
        foot = GroupWareFoot(p, f.lt, f.rt);
        s = IsSameDirection(f.rt, foot, f.rt, f.lt);
        w = GroupWareDist(f.rt, foot);
        foot = GroupWareFoot(p, f.rt, f.rb);
        s = s && IsSameDirection(f.rt, foot, f.rt, f.rb);
        d = GroupWareDist(f.rt, foot);
        break;
    default:
        break;
    }
    if (m_nDragHandle == kHandleInside || m_nDragHandle == kHandleRotate) {
        m_ptPrevious = old;
    } else {
        double k = 2.0 * (style ? style->GetUnitsPerMM() : 10);
        const double pixels = 4.0 * (style ? style->GetViewScale() : 1.0);
        if (pixels > k) k = pixels;
        if (s && d > k && w > k) m_ptPrevious = old;
        else m_ptCurrent = old;   // the frame would get too small or turn over: it stays
    }
    RecalcFrame();
    BuildPreviewItems();
    switch (m_nDragHandle) {
    case kHandleTop:
        m_ptSnapped = GroupWareFoot(m_ptSnapped, m_work.lt, m_work.rt);
        break;
    case kHandleRight:
        m_ptSnapped = GroupWareFoot(m_ptSnapped, m_work.rt, m_work.rb);
        break;
    case kHandleBottom:
        m_ptSnapped = GroupWareFoot(m_ptSnapped, m_work.rb, m_work.lb);
        break;
    case kHandleLeft:
        m_ptSnapped = GroupWareFoot(m_ptSnapped, m_work.lb, m_work.lt);
        break;
    default:
        m_ptSnapped = m_ptCurrent;
        break;
    }
}

void CTModifyGroupWare::RecalcFrame() {
    // A flat component (no height) keeps its frame, as its start frame
    // gives no direction to resize or turn by.
    if (m_start.lt == m_start.lb) return;
    const double w0 = m_start.Width();
    const double h0 = m_start.Height();
    const double ratio = h0 > 0 ? w0 / h0 : 1.0;
    double h = m_work.Height();
    double w = m_work.Width();
    const CGroupWareFrame& f = m_work;
    const CPoint q = m_ptCurrent;
    CPoint centre = m_work.centre;
    CPoint m0, m1;
    double length = 0;
    bool edge = true;
    switch (m_nDragHandle) {
    case kHandleTop:
        h = DistancePointLineThrough(q, f.rb, f.lb);
        m0 = GroupWareMid(f.rb, f.lb);
        m1 = GroupWareMid(f.lt, f.rt);
        length = h;
        break;
    case kHandleRight:
        w = DistancePointLineThrough(q, f.lt, f.lb);
        m0 = GroupWareMid(f.lt, f.lb);
        m1 = GroupWareMid(f.rt, f.rb);
        length = w;
        break;
    case kHandleBottom:
        h = DistancePointLineThrough(q, f.lt, f.rt);
        m0 = GroupWareMid(f.lt, f.rt);
        m1 = GroupWareMid(f.rb, f.lb);
        length = h;
        break;
    case kHandleLeft:
        w = DistancePointLineThrough(q, f.rt, f.rb);
        m0 = GroupWareMid(f.rt, f.rb);
        m1 = GroupWareMid(f.lt, f.lb);
        length = w;
        break;
    default:
        edge = false;
        break;
    }
    if (edge) {
        centre = GroupWareAlong(m0, m1, length / 2);
    } else if (m_nDragHandle == kHandleInside) {
        centre = centre + (m_ptCurrent - m_ptPrevious);
    } else if (m_nDragHandle == kHandleRotate) {
        m_dAngle += AngleBetweenLines(centre, m_ptPrevious, centre, m_ptCurrent);
        while (m_dAngle >= kFullTurn) m_dAngle -= kFullTurn;
        while (m_dAngle <= -kFullTurn) m_dAngle += kFullTurn;
    } else if (m_nDragHandle >= kHandleCornerLT && m_nDragHandle <= kHandleCornerLB) {
        CPoint k, alongH, alongW;
        CPoint edgeA, edgeB;
        switch (m_nDragHandle) {
        case kHandleCornerLT:
            k = f.rb, alongH = f.rt, alongW = f.lb, edgeA = f.rb, edgeB = f.lb;
            break;
        case kHandleCornerRT:
            k = f.lb, alongH = f.lt, alongW = f.rb, edgeA = f.rb, edgeB = f.lb;
            break;
        case kHandleCornerRB:
            k = f.lt, alongH = f.lb, alongW = f.rt, edgeA = f.lt, edgeB = f.rt;
            break;
        default:
            k = f.rt, alongH = f.rb, alongW = f.lt, edgeA = f.lt, edgeB = f.rt;
            break;
        }
        h = DistancePointLineThrough(q, edgeA, edgeB);
        w = h * ratio;
        if (alongH == k || alongW == k) {
            m_ptCurrent = k;
        } else {
            const CPoint byH = GroupWareAlong(k, alongH, h) - k;
            const CPoint byW = GroupWareAlong(k, alongW, w) - k;
            m_ptCurrent = k + byH + byW;
        }
        centre = GroupWareMid(k, m_ptCurrent);
    }
    m_work = RebuildGroupWareFrame(m_start, centre, m_dAngle, w, h);
}

void CTModifyGroupWare::BuildPreviewItems() {
    double sx = 1.0, sy = 1.0;
    GroupWareScale(m_start, m_work, sx, sy);
    m_previewItems = m_startItems;
    for (CGGroupWareItem& item : m_previewItems)
        item.Transform(m_start.centre, std::sin(m_dAngle), std::cos(m_dAngle), sx, sy, m_work.centre - m_start.centre);
}

int CTModifyGroupWare::OnLButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!m_bActive) return Take() ? 1 : 0;
    if (!m_nDragHandle && !OnMouseMove(flags, point)) return 0;
    if (!m_nDragHandle) {
        m_nDragHandle = m_nHoverHandle;
        m_ptPrevious = m_ptCurrent = Pattern()->ViewToPattern(point);
        Snapshot();
        return 1;
    }
    m_pElement->SetItemRecords(m_previewItems);
    if (CGPattern* pattern = Pattern()) pattern->NotifyElementChanged(m_pElement, 1);
    m_nDragHandle = 0;
    // The drag is applied: it is recorded now; later drags of the same
    // component are one more step each.
    FinishChange();
    return 1;
}

int CTModifyGroupWare::OnRButtonDown(unsigned /*flags*/, CPoint point) {
    m_ptCursor = point;
    if (m_nDragHandle) return 1;
    if (!Take()) return 0;
    CGStyle* style = GetStyle();
    if (!style || !m_pHost) return 1;
    CScaleRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.oldWidth = request.width = RoundToInt(m_start.Width());
    request.oldHeight = request.height = RoundToInt(m_start.Height());
    const double least = 2.0 * style->GetUnitsPerMM();
    if (m_pHost->RunToolDialog(request) && m_start.Width() > least && m_start.Height() > least) {
        Snapshot();
        m_pElement->Transform(m_start.centre, 0.0, 1.0, request.width / m_start.Width(),
                              request.height / m_start.Height(), CPoint(0, 0));
        if (CGPattern* pattern = Pattern()) pattern->NotifyElementChanged(m_pElement, 1);
    }
    EndOperation();
    return 1;
}

void CTModifyGroupWare::Draw(CDrawContext* dc) {
    if (!m_bActive || !m_pElement) return;
    CGPattern* pattern = Pattern();
    const CToolSettings& settings = ToolSettings();
    CToolDrawing drawing(GetStyle());
    for (CGGroupWareItem& item : m_previewItems) {
        CPointList points;
        item.GetPoints(points);
        DrawMarkLine(dc, pattern, points, settings.operationMarkColor1);
    }
    drawing.DrawPolyline(pattern, dc, CPointList{m_work.lt, m_work.rt, m_work.rb, m_work.lb, m_work.lt}, 2,
                         settings.lineThickness + 1.0f, settings.operationMarkColor2);
    for (CPoint at : {m_work.lt, m_work.rt, m_work.rb, m_work.lb, GroupWareMid(m_work.lt, m_work.rt),
                      GroupWareMid(m_work.rt, m_work.rb), GroupWareMid(m_work.rb, m_work.lb),
                      GroupWareMid(m_work.lb, m_work.lt)})
        drawing.DrawSquareDot(pattern, dc, at.x, at.y, settings.operationMarkColor1, settings.pointHintSize3);
    DrawTipTexts(dc);
}
