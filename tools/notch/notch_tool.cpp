#include "tools/notch/notch_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/bounds.h"
#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "model/design_element.h"
#include "model/marks/assistant_line.h"
#include "model/marks/notch.h"
#include "model/marks/shape_point_records.h"
#include "model/pattern.h"
#include "model/style.h"
#include "tools/adjust/adjust_common.h"
#include "tools/base/grade_point_finders.h"
#include "tools/base/tool_settings.h"
#include "tools/notch/notch_placement.h"

namespace {

constexpr int kNotchAdjustToolNo = 13;   // CTModifyNotch
constexpr int kSpanNotchDefaultMM = 10;  // a selected span's notch from its nearer end

// A symmetric piece's outline part from its first axis point to its second
// is the fold: a point strictly inside it takes no notch.
bool NotchOnFold(const CGradeLinePick& span, int size, CPoint q, double tol) {
    if (!span.element || span.element->GetType() != kOutline) return false;
    CGPattern* pattern = span.element->GetPattern();
    CGDPoint* a = nullptr;
    CGDPoint* b = nullptr;
    pattern->GetSymmetryAxis(a, b);
    if (!a || !b) return false;
    CPointList outline, fold, head, tail;
    span.element->GetPoints(size, outline);
    const int upm = pattern->GetStyle() ? pattern->GetStyle()->GetUnitsPerMM() : 10;
    if (!GetClosedOutlinePartFwd(upm, outline, a->GetPosition(size), b->GetPosition(size), fold) || fold.size() < 2)
        return false;
    CPoint nearest;
    double gap = 0;
    if (!NearestPointOnPolyline(fold, q, nearest, gap) || gap > tol) return false;
    GetPolylineHead(upm, fold, nearest, head);
    GetPolylineTail(upm, fold, nearest, tail);
    return head.size() > 1 && tail.size() > 1;
}

bool NotchSameSpan(const CGradeLinePick& a, const CGradeLinePick& b) {
    return a.element == b.element && a.ctrl.size() == b.ctrl.size() && !a.ctrl.empty() &&
           a.ctrl.front() == b.ctrl.front() && a.ctrl.back() == b.ctrl.back();
}

}  // namespace

CTNotch::CTNotch(IToolHost* host) : CKRVTool(host) {}

std::unique_ptr<CKRVTool> CreateNotchTool(int no, IToolHost* host) {
    if (no == kNotchToolNo) return std::make_unique<CTNotch>(host);
    return nullptr;
}

void CTNotch::Reset() {
    if (CKRVTool* sub = m_pSubTool) {
        m_pSubTool = nullptr;
        sub->SetOwnerTool(nullptr);
        sub->Reset();
    }
    m_bShiftDown = 0;
    m_bShiftUp = 1;
    m_notches.clear();
    m_segments.clear();
    m_segmentPicks.clear();
    m_pFirstPoint = nullptr;
    m_pHoverNotch = nullptr;
    m_pHoverPoint = nullptr;
    m_hoverSpan = CGradeLinePick();
    m_hoverLineEnd = CNotchLineTarget();
    m_hoverEndNotch = CNotchLineTarget();
    m_bandSelection.clear();
    CKRVTool::Reset();
}

int CTNotch::OnShiftDown() {
    if (m_pSubTool) return m_pSubTool->OnShiftDown();
    m_bShiftUp = 0;
    if (m_bShiftDown) return 0;
    m_bShiftDown = 1;
    m_nMode = m_nMode ? 0 : 1;
    Reset();
    m_bShiftDown = 1;
    m_bShiftUp = 0;
    OnMouseMove(0, m_ptCursor);
    return 1;
}

int CTNotch::OnShiftUp() {
    if (m_pSubTool) return m_pSubTool->OnShiftUp();
    m_bShiftDown = 0;
    if (!m_bShiftUp) {
        m_bShiftUp = 1;
        return 1;
    }
    return 0;
}

bool CTNotch::FindCtrlPointAt(CPoint point, const CGPattern* only, CGPCtrlPoint*& out) const {
    CGStyle* style = GetStyle();
    if (!style) return false;
    const int base = style->GetBaseSize();
    double best = GetSnapTolerance();
    bool found = false;
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin() || (only && pattern != only)) continue;
        const CPoint q = pattern->ViewToPattern(point);
        for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
            if (!e || !(e->GetType() & kOutlineOrInner)) continue;
            CCtrlPointPtrs points;
            static_cast<CGPCurve*>(e)->GetCtrlPoints(points);
            for (CGPCtrlPoint* cp : points) {
                if (!cp->m_pPoint) continue;
                const CPoint p = cp->GetPos(base);
                const double d = std::hypot(double(p.x) - q.x, double(p.y) - q.y);
                if (d < best) {
                    best = d;
                    out = cp;
                    found = true;
                }
            }
        }
    }
    return found;
}

void CTNotch::Hover(unsigned flags, CPoint point) {
    m_pHoverNotch = nullptr;
    m_pHoverPoint = nullptr;
    m_hoverSpan = CGradeLinePick();
    m_hoverLineEnd = CNotchLineTarget();
    m_hoverEndNotch = CNotchLineTarget();
    ClearTipTexts();
    CGStyle* style = GetStyle();
    if (!style) return;
    const int base = style->GetBaseSize();
    if (m_nStep == 1) {
        const CGPattern* only = m_pFirstPoint && m_pFirstPoint->m_pCurve ? m_pFirstPoint->m_pCurve->GetPattern() : nullptr;
        CGPCtrlPoint* cp = nullptr;
        if (FindCtrlPointAt(point, only, cp)) m_pHoverPoint = cp;
        return;
    }
    if (IsRubberBand()) {
        m_ptBandEnd = point;
        CollectBandSpans();
        return;
    }
    // An existing notch first, then a control point, then a span.
    if (m_segments.empty()) {
        CPickResult pick;
        if (PickPieceCurveAt(style, point, GetSnapTolerance(), kNotch, pick) && pick.m_pPieceElement &&
            pick.m_pPieceElement->GetType() == kNotch) {
            m_pHoverNotch = static_cast<CGPNotchBase*>(pick.m_pPieceElement);
            return;
        }
        CGPCtrlPoint* cp = nullptr;
        if (m_nMode == 0 && FindCtrlPointAt(point, nullptr, cp)) {
            m_pHoverPoint = cp;
            return;
        }
        CGPPrimitive* line = nullptr;
        int atStart = 0, size = 0;
        CGPShapePoints shape;
        double gap = 0;
        if (m_nMode == 0 && CGradePointFinder(style).FindAssistLineEnd(point, GetSnapTolerance(), line, atStart, shape,
                                                                       size, gap) &&
            line && line->GetType() == kAssistantLine)
            m_hoverEndNotch = {static_cast<CGPAssistantLine*>(line), atStart ? 0 : 1};
        if (m_nMode == 0 && !(flags & MK_CONTROL))
            for (CGPattern* pattern : style->GetWorkAreaPatterns())
                if (!pattern->IsLinkedTwin() &&
                    FindNotchLineEndAt(pattern, base, pattern->ViewToPattern(point), GetSnapTolerance(), m_hoverLineEnd))
                    return;
    }
    FindGradeLineAt(style, point, GetSnapTolerance(), base, m_hoverSpan, kOutline | kInnerOutline);
    if (m_hoverSpan.ctrl.size() < 2 ||
        NotchOnFold(m_hoverSpan, base, m_hoverSpan.element->GetPattern()->ViewToPattern(point), GetSnapTolerance()))
        m_hoverSpan = CGradeLinePick();
    if (!m_strTyped.empty()) {
        const CPoint at = ViewToModel(CPoint(point.x + 10, point.y - 5));
        AddTipText(at.x, at.y, CToolTipText(0, 0, "D=" + m_strTyped, 1));
    }
}

int CTNotch::OnMouseMove(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnMouseMove(flags, point);
    m_ptCursor = point;
    if (m_pHost) m_pHost->SetToolCursor(m_nMode ? kCornerNotchToolCursor : kNotchToolCursor);
    Hover(flags, point);
    SetPrompt(kNotchToolPrompt);
    if (m_pHost) m_pHost->InvalidateView();
    return m_pHoverNotch || m_pHoverPoint || m_hoverSpan.element || m_hoverLineEnd.line ? 1 : 0;
}

void CTNotch::CollectBandSpans() {
    m_bandSelection.clear();
    CGStyle* style = GetStyle();
    if (!style || m_ptBandStart == m_ptBandEnd) return;
    const CRect band = RectFrom2Points(m_ptBandStart, m_ptBandEnd);
    const int base = style->GetBaseSize();
    for (CGPattern* pattern : style->GetWorkAreaPatterns()) {
        if (pattern->IsLinkedTwin()) continue;
        for (CGPPrimitive* e : pattern->GetSizeElements(base)) {
            if (!e || !(e->GetType() & kOutlineOrInner)) continue;
            auto* curve = static_cast<CGPCurve*>(e);
            int first = -1;
            int position = curve->FindFirstSpanPosition(first);
            const int limit = curve->GetCtrlPointCount() + 1;
            for (int guard = 0; position >= 0 && guard < limit; ++guard) {
                CGradeLinePick span{e, {}, 0, {}};
                span.kind = curve->GetNextSpan(first, position, span.ctrl);
                if (span.ctrl.size() < 2) continue;
                // The fold of a symmetric piece takes no notch.
                CGDPoint* axisA = nullptr;
                CGDPoint* axisB = nullptr;
                pattern->GetSymmetryAxis(axisA, axisB);
                const CGDPoint* ends[2] = {span.ctrl.front()->m_pPoint, span.ctrl.back()->m_pPoint};
                if (e->GetType() == kOutline && axisA && axisB &&
                    ((ends[0] == axisA && ends[1] == axisB) || (ends[0] == axisB && ends[1] == axisA)))
                    continue;
                curve->BuildSpanPoints(span.kind, base, span.ctrl, span.polyline);
                CPointList view = span.polyline;
                for (CPoint& q : view) q = pattern->PatternToView(q);
                if (view.size() >= 2 && PolylineMeetsRect(band, view)) m_bandSelection.push_back(std::move(span));
            }
        }
    }
}

bool CTNotch::TypedLength(int& out) const {
    CGStyle* style = GetStyle();
    if (m_strTyped.empty() || !style) return false;
    out = ParseToolLength(m_strTyped, style->GetUnitsPerMM());
    return true;
}

// The notch adjust tool takes every event until this tool resets.
bool CTNotch::HandToNotchAdjust(unsigned flags, CPoint point) {
    CKRVTool* adjust = m_pHost ? m_pHost->FindTool(kNotchAdjustToolNo) : nullptr;
    if (!adjust || adjust == this) return false;
    adjust->Deactivate();
    adjust->Activate();
    if (!adjust->OnLButtonDown(flags, point)) {
        adjust->Reset();
        return false;
    }
    adjust->SetOwnerTool(this);
    m_pSubTool = adjust;
    return true;
}

void CTNotch::PlaceAtSpan(const CGradeLinePick& span, CPoint view) {
    auto* curve = static_cast<CGPCurve*>(span.element);
    CGStyle* style = GetStyle();
    const CPoint at = curve->GetPattern()->ViewToPattern(view);
    const CToolNotchDefaults& defaults = ToolSettings().notch;
    int typed = 0;
    const bool hasTyped = TypedLength(typed);
    PushUndo();
    m_notches.clear();
    int added = 0;
    if (m_nMode == 0) {
        if (CGPNotch* notch = AddNotchAtSpanPoint(curve, span.ctrl, span.kind, at, hasTyped ? &typed : nullptr, defaults)) {
            m_notches.push_back(notch);
            ++added;
        }
    } else {
        added = AddCornerNotchesAtSpanPoint(curve, span.ctrl, span.kind, style->GetBaseSize(), at, defaults);
    }
    if (added) CommitUndo();
    else DropUndo();
    // A typed distance stays in force for the next clicks.
    if (!hasTyped || m_nMode != 0) Reset();
}

void CTNotch::PlaceAtLineEnd() {
    PushUndo();
    m_notches.clear();
    if (CGPNotch* notch = AddNotchAtLineEnd(m_hoverLineEnd, ToolSettings().notch)) {
        m_notches.push_back(notch);
        CommitUndo();
    } else {
        DropUndo();
    }
    Reset();
}

void CTNotch::PlaceOnSelectedSpans() {
    CGStyle* style = GetStyle();
    if (!style || m_segments.empty()) return;
    const CToolNotchDefaults& defaults = ToolSettings().notch;
    int typed = 0;
    const bool hasTyped = TypedLength(typed);
    const int distance = hasTyped ? std::abs(typed) : kSpanNotchDefaultMM * style->GetUnitsPerMM();
    PushUndo();
    m_notches.clear();
    int added = 0;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const CGradeLinePick& span = m_segments[i];
        auto* curve = static_cast<CGPCurve*>(span.element);
        CGPattern* pattern = curve->GetPattern();
        // Where the selecting rectangle first crosses the span (else the
        // span's point nearest to its first corner) decides the nearer end.
        const auto [first, last] = i < m_segmentPicks.size() ? m_segmentPicks[i] : std::pair<CPoint, CPoint>();
        CPointList rect;
        for (CPoint v : {first, CPoint(first.x, last.y), last, CPoint(last.x, first.y), first})
            rect.push_back(pattern->ViewToPattern(v));
        CPointList crossings;
        CPoint mid;
        double gap = 0;
        if (IntersectPolylines(span.polyline, rect, crossings) > 0 && !crossings.empty()) mid = crossings.front();
        else NearestPointOnPolyline(span.polyline, rect.front(), mid, gap);
        if (m_nMode == 0) {
            if (CGPNotch* notch = AddNotchAtSpanPoint(curve, span.ctrl, span.kind, mid, &distance, defaults)) {
                m_notches.push_back(notch);
                ++added;
            }
        } else {
            added += AddCornerNotchesAtSpanPoint(curve, span.ctrl, span.kind, style->GetBaseSize(), mid, defaults);
        }
    }
    if (added) CommitUndo();
    else DropUndo();
    if (!hasTyped || m_nMode != 0) Reset();
}

void CTNotch::ToggleSpan(const CGradeLinePick& span) {
    auto it = std::find_if(m_segments.begin(), m_segments.end(), [&](const CGradeLinePick& s) { return NotchSameSpan(s, span); });
    if (it != m_segments.end()) {
        m_segmentPicks.erase(m_segmentPicks.begin() + (it - m_segments.begin()));
        m_segments.erase(it);
    } else {
        m_segments.push_back(span);
        m_segmentPicks.emplace_back(m_ptCursor, m_ptCursor);
    }
}

int CTNotch::OnLButtonDown(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnLButtonDown(flags, point);
    OnMouseMove(flags & ~MK_LBUTTON, point);
    if (!GetStyle()) return 0;
    int used = 1;
    if (m_nStep == 1) {
        if (!m_pHoverPoint) {
            used = 0;
        } else if (m_pHoverPoint == m_pFirstPoint) {
            PushUndo();
            m_notches.clear();
            if (CGPNotch* notch = AddNotchAtCtrlPoint(m_pFirstPoint, ToolSettings().notch)) m_notches.push_back(notch);
            CommitUndo();
            Reset();
        } else {
            // Two different control points ask for the proportional notch
            // dialog, which this program does not have yet: nothing is placed.
            Reset();
        }
    } else if (m_pHoverNotch) {
        used = HandToNotchAdjust(flags, point) ? 1 : 0;
    } else if (m_hoverLineEnd.line) {
        PlaceAtLineEnd();
    } else if (m_hoverSpan.element) {
        if (m_segments.empty()) PlaceAtSpan(m_hoverSpan, point);
        else ToggleSpan(m_hoverSpan);
    } else if (m_pHoverPoint) {
        m_pFirstPoint = m_pHoverPoint;
        m_nStep = 1;
    } else if (!IsRubberBand()) {
        BeginRubberBand(point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return used;
}

int CTNotch::OnLButtonUp(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnLButtonUp(flags, point);
    OnMouseMove(flags, point);
    // Dragging from the first control point to another acts as two clicks.
    if (m_nStep == 1 && m_pHoverPoint && m_pHoverPoint != m_pFirstPoint) return OnLButtonDown(flags, point);
    if (!IsRubberBand()) return 0;
    for (const CGradeLinePick& span : m_bandSelection)
        if (std::none_of(m_segments.begin(), m_segments.end(), [&](const CGradeLinePick& s) { return NotchSameSpan(s, span); })) {
            m_segments.push_back(span);
            m_segmentPicks.emplace_back(m_ptBandStart, m_ptBandEnd);
        }
    m_bandSelection.clear();
    EndRubberBand();
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTNotch::OnRButtonDown(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnRButtonDown(flags, point);
    m_ptCursor = point;
    if (m_nStep == 0 && !m_segments.empty()) {
        PlaceOnSelectedSpans();
    } else if (m_nStep == 0 && !IsRubberBand()) {
        return CKRVTool::OnRButtonDown(flags, point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

int CTNotch::OnDeleteDown() {
    if (m_pSubTool) return m_pSubTool->OnDeleteDown();
    Hover(0, m_ptCursor);
    if (CGPAssistantLine* line = m_hoverEndNotch.line) {
        int atStart = 0, atEnd = 0, command = 0, kind = 0, depth = 0, width = 0;
        line->GetEndNotches(atStart, atEnd, command, kind, depth, width);
        PushUndo();
        line->SetEndNotches(m_hoverEndNotch.end == 0 ? 0 : atStart, m_hoverEndNotch.end == 1 ? 0 : atEnd, command, kind,
                            depth, width);
        line->SetModified(-1);
        CommitUndo();
        Reset();
        if (m_pHost) m_pHost->InvalidateView();
    }
    return 1;
}

int CTNotch::OnRButtonUp(unsigned flags, CPoint point) {
    if (m_pSubTool) return m_pSubTool->OnRButtonUp(flags, point);
    m_ptCursor = point;
    return 1;
}

void CTNotch::Cancel() {
    if (m_pSubTool) {
        m_pSubTool->Cancel();
        Reset();
    } else if (m_nStep == 1) {
        m_nStep = 0;
        m_pFirstPoint = nullptr;
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
}

void CTNotch::Draw(CDrawContext* dc) {
    if (m_pSubTool) {
        m_pSubTool->Draw(dc);
        return;
    }
    CGStyle* style = GetStyle();
    if (!dc || !style) return;
    const CToolSettings& settings = ToolSettings();
    const COLORREF mark = settings.operationMarkColor1;
    const int base = style->GetBaseSize();
    if (m_nStep == 1 && m_pFirstPoint && m_pFirstPoint->m_pCurve) {
        CGPattern* pattern = m_pFirstPoint->m_pCurve->GetPattern();
        const CPoint first = m_pFirstPoint->GetPos(base);
        DrawMarkDot(dc, pattern, first, mark);
        DrawMarkLine(dc, pattern, {first, pattern->ViewToPattern(m_ptCursor)}, mark);
        if (m_pHoverPoint) DrawMarkDot(dc, pattern, m_pHoverPoint->GetPos(base), settings.operationMarkColor2);
        DrawTipTexts(dc);
        return;
    }
    for (const CGradeLinePick& span : m_segments) DrawMarkLine(dc, span.element->GetPattern(), span.polyline, mark);
    if (IsRubberBand()) {
        DrawBandFeedback(dc);
        for (const CGradeLinePick& span : m_bandSelection) DrawMarkLine(dc, span.element->GetPattern(), span.polyline, mark);
    } else if (m_pHoverNotch) {
        CShapePointsList shapes;
        if (m_pHoverNotch->GetOutline2(base, shapes))
            for (const CGPShapePoints& s : shapes)
                DrawMarkLine(dc, m_pHoverNotch->GetPattern(),
                             {s.m_ptOuterA, s.m_ptInnerA, s.m_ptTip, s.m_ptInnerB, s.m_ptOuterB}, mark);
    } else if (m_pHoverPoint && m_pHoverPoint->m_pCurve) {
        DrawMarkDot(dc, m_pHoverPoint->m_pCurve->GetPattern(), m_pHoverPoint->GetPos(base), mark);
    } else if (m_hoverLineEnd.line && m_hoverLineEnd.line->GetDesignCurve()) {
        CPointList points;
        m_hoverLineEnd.line->GetDesignCurve()->CalcPoints(base, points);
        if (!points.empty()) {
            CGPattern* pattern = m_hoverLineEnd.line->GetPattern();
            DrawMarkLine(dc, pattern, points, mark);
            DrawMarkDot(dc, pattern, m_hoverLineEnd.end ? points.back() : points.front(), settings.operationMarkColor2);
        }
    } else if (m_hoverSpan.element) {
        // The span and the end its notch would be measured from.
        CGPattern* pattern = m_hoverSpan.element->GetPattern();
        DrawMarkLine(dc, pattern, m_hoverSpan.polyline, mark);
        CNotchSpanMeasure m;
        if (MeasureNotchSpan(*static_cast<CGPCurve*>(m_hoverSpan.element), m_hoverSpan.ctrl, m_hoverSpan.kind, base,
                             pattern->ViewToPattern(m_ptCursor), m) && m.reference)
            DrawMarkDot(dc, pattern, m.reference->GetPos(base), settings.operationMarkColor2);
    }
    DrawTipTexts(dc);
}
