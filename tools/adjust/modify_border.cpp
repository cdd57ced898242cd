#include "tools/adjust/modify_border.h"

#include <algorithm>
#include <cmath>

#include "geometry/locate.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/units.h"
#include "model/curves/curve_kinds.h"
#include "model/document/grade_spans.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"
#include "tools/adjust/adjust_common.h"
#include "tools/base/dialog_switches.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/point_edit_helpers.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"

CTModifyBorder::CTModifyBorder(IToolHost* host) : CAdjustStepTool(host) {}

void CTModifyBorder::Reset() {
    CAdjustStepTool::Reset();
    m_bOffsetDialog = 0;
    m_pCurve = nullptr;
    m_nState = 0;
    m_pMovingPoint = nullptr;
    m_pSnapPoint = nullptr;
    m_pCtrlPoint = nullptr;
    m_SpanCtrlPoints.clear();
    m_SpanPolyline.clear();
    m_OriginalSpanPolyline.clear();
    m_SizeSpanPolylines.clear();
}

void CTModifyBorder::Repaint(bool modelChanged) const {
    if (modelChanged) CAdjustStepTool::Repaint();
    else if (m_pHost) m_pHost->UpdateFeedback();
}

void CTModifyBorder::NoteOutlineOrientation() {
    CPointList outline;
    if (m_pCurve) m_pCurve->GetPoints(m_nSize, outline);
    m_nOrientation = SignedArea(outline) < 0 ? -1 : 1;
}

CPointList CTModifyBorder::SeamPreview() const {
    if (m_nState != 4 || !m_pCurve || !m_pCtrlPoint || !m_pCurve->HasSeamAllowance()) return {};
    CGPCtrlPoint* prev = nullptr;
    CGPCtrlPoint* next = nullptr;
    m_pCurve->GetPrevCtrlPointCyclic(m_pCtrlPoint, prev);
    m_pCurve->GetNextCtrlPointCyclic(m_pCtrlPoint, next);
    if (!prev || !next || prev == m_pCtrlPoint) return {};
    CGPCurve::SeamValues atPrev, atPoint;
    m_pCurve->GetSeamAtPoint(prev->m_pPoint, atPrev);
    m_pCurve->GetSeamAtPoint(m_pCtrlPoint->m_pPoint, atPoint);
    const CPoint a = prev->GetPos(m_nSize), p = m_pCtrlPoint->GetPos(m_nSize), b = next->GetPos(m_nSize);
    // An edge moved outwards: the inside lies left of a positive-area ring.
    auto offset = [&](CPoint from, CPoint to, int width, CPoint& outFrom, CPoint& outTo) {
        const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
        const double length = std::hypot(dx, dy);
        if (!(length > 0)) return false;
        const CPoint shift(RoundToInt(m_nOrientation * dy / length * width),
                           RoundToInt(-m_nOrientation * dx / length * width));
        outFrom = from + shift;
        outTo = to + shift;
        return true;
    };
    CPoint a1, p1, p2, b2;
    if (!offset(a, p, atPrev.widthOut, a1, p1) || !offset(p, b, atPoint.widthOut, p2, b2)) return {};
    CPoint join;
    if (!IntersectLinesPP(a1, p1, p2, b2, join))
        join = CPoint(RoundToInt((p1.x + p2.x) / 2.0), RoundToInt((p1.y + p2.y) / 2.0));
    return {a1, join, b2};
}

void CTModifyBorder::RefreshSpan() {
    m_SpanPolyline.clear();
    if (m_pCurve) m_pCurve->BuildSpanPoints(m_nSpanType, m_nSize, m_SpanCtrlPoints, m_SpanPolyline);
}

void CTModifyBorder::RelocateSpan(CPoint at) {
    if (!m_pCurve) return;
    CGPCtrlPoint* before = nullptr;
    CGPCtrlPoint* after = nullptr;
    CPoint nearest;
    double distance = 0;
    int type = 0;
    CCtrlPointPtrs span;
    if (m_pCurve->FindPointSpan(m_nSize, at, GetSnapTolerance(), before, after, nearest, distance, type, span)) {
        m_nSpanType = type;
        m_SpanCtrlPoints = span;
    }
    RefreshSpan();
}

void CTModifyBorder::NotifyPiece() {
    if (CGPattern* pattern = Pattern()) pattern->NotifyElementChanged(m_pCurve, 1);
}

void CTModifyBorder::ResetCtrlPoints(bool /*keepOwnList*/) {
    // The curve recomputes every size from its (unchanged) list.
    if (!m_pCurve) return;
    m_pCurve->SetModified(-1);
    NotifyPiece();
}

void CTModifyBorder::MovePoint(CGDPoint* point, CPoint target) {
    CPointEditHelper(GetStyle()).MoveDesignPoint(point, m_nSize, target.x, target.y);
}

void CTModifyBorder::UpdateGradePoint() {
    if (!m_pCtrlPoint || !m_pCtrlPoint->m_bGraded || !m_pCurve) return;
    CGradeSelection selection(1);
    selection[0].designElement = m_pCtrlPoint->m_pPoint;
    selection[0].pieceElement = m_pCurve;
    selection[0].patternCtrlPoint = m_pCtrlPoint;
    selection[0].sizeIndex = m_nSize;
    UpdateCurveElement(-1, m_pCurve, selection);
}

bool CTModifyBorder::IsTangentPoint() const {
    return m_pCtrlPoint && m_pMovingPoint && m_pMovingPoint != m_pCtrlPoint->m_pPoint;
}

int CTModifyBorder::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    SetPrompt(kPromptOutlinePoints);
    ClearTipTexts();
    m_pickContext.m_pick.Clear();
    m_pSnapPoint = nullptr;
    if (m_bOffsetDialog) {
        m_ptOffsetTarget = point;
        return 1;
    }
    int answer = 1;
    switch (m_nState) {
    case 0:
        return 0;
    case 4:
        Drag(flags, point);
        break;
    case 5:
        DragTangent(flags, point);
        break;
    default:
        answer = Hover(flags, point);
        break;
    }
    // Hover and drag change the feedback only: the view keeps its picture of
    // the style until the drop rebuilds the piece.
    Repaint(false);
    return answer;
}

int CTModifyBorder::Hover(unsigned /*flags*/, CPoint point) {
    m_nState = 1;
    m_pMovingPoint = nullptr;
    m_pCtrlPoint = nullptr;
    CGPattern* pattern = Pattern();
    if (!pattern) return 0;
    const CPoint c = pattern->ViewToPattern(point);
    double best = GetSnapTolerance();
    auto test = [&](CGDPoint* p, CGPCtrlPoint* owner) {
        if (!p) return;
        const CPoint at = p->GetPosition(m_nSize);
        const double d = std::hypot(double(at.x) - c.x, double(at.y) - c.y);
        if (d < best) {
            best = d;
            m_pMovingPoint = p;
            m_pCtrlPoint = owner;
            m_nState = 2;
        }
    };
    for (CGPCtrlPoint* cp : m_SpanCtrlPoints) test(cp->m_pPoint, cp);
    if (!m_SpanCtrlPoints.empty()) {
        test(m_SpanCtrlPoints.front()->m_pTangentOut, m_SpanCtrlPoints.front());
        test(m_SpanCtrlPoints.back()->m_pTangentIn, m_SpanCtrlPoints.back());
    }
    if (m_nState == 1) {
        CPoint nearest;
        double dist = 0;
        int segStart = 0, vertex = 0, segEnd = 0;
        if (FindPointOnPolyline(m_SpanPolyline, GetSnapTolerance(), c, &nearest, &dist, &segStart, &vertex, &segEnd)) {
            m_ptOnSpan = nearest;
            m_nState = 3;
        }
    }
    return m_nState == 2 || m_nState == 3 ? 1 : 0;
}

void CTModifyBorder::Drag(unsigned flags, CPoint point) {
    CGPattern* pattern = Pattern();
    CGStyle* style = GetStyle();
    if (!pattern || !style || !m_pMovingPoint) return;
    CToolTipText tip;
    tip.SetLengthText("CL=", PolylineLength(m_SpanPolyline), style->GetUnitsPerMM());
    const CPoint at = ViewToModel(point);
    AddTipText(at.x, at.y, tip);
    CPoint target = pattern->ViewToPattern(point);
    if (!(flags & MK_CONTROL)) {
        CPoint snapped;
        if (CGDPoint* snap =
                FindSnapPointInPatterns(style, pattern, point, GetSnapTolerance(), m_nSize, m_pMovingPoint, snapped)) {
            m_pSnapPoint = snap;
            target = snapped;
        }
    }
    if (m_nSpanType == kSpanSpline && ToolSettings().showChordHeights && m_pCtrlPoint &&
        m_pMovingPoint == m_pCtrlPoint->m_pPoint && m_SpanPolyline.size() > 1) {
        double height = 0;
        if (SnapToChordDivisions(m_SpanPolyline.front(), m_SpanPolyline.back(), ToolSettings().divisionCount,
                                 GetSnapTolerance(), style->GetUnitsPerMM(), target, height)) {
            CToolTipText heightTip;
            heightTip.SetLengthText("H=", RoundToInt(height), style->GetUnitsPerMM());
            AddTipText(at.x, at.y, heightTip);
        }
    }
    MovePoint(m_pMovingPoint, target);
    RefreshSpan();
}

void CTModifyBorder::DragTangent(unsigned /*flags*/, CPoint point) {
    CGPattern* pattern = Pattern();
    if (!pattern || !m_pMovingPoint) return;
    // The tangent point follows the cursor within its own piece.
    MovePoint(m_pMovingPoint, pattern->ViewToPattern(point));
    RefreshSpan();
}

int CTModifyBorder::OnLButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    CGStyle* style = GetStyle();
    if (!style) return 0;
    if (m_nState == 0) {
        m_pCurve = nullptr;
        m_pMovingPoint = nullptr;
        m_pCtrlPoint = nullptr;
        m_SpanCtrlPoints.clear();
        m_SpanPolyline.clear();
        m_OriginalSpanPolyline.clear();
        if (!m_pickContext.m_pick.m_pPieceElement) return 0;
        m_pickContext.m_nPickWhat = kPickWhatPieces;
        m_pickContext.m_nPickKinds = kSnapPieceElements;
        m_pickContext.m_nDesignTypes = 3;
        m_pickContext.m_nPieceTypes = kOutline | kInnerOutline;
        CPickResult pick;
        PickPieceCurveAt(style, point, GetSnapTolerance(), kOutline | kInnerOutline, pick);
        m_pickContext.m_pick = pick;
        if (pick.m_nKind != kPickPieceElement || !pick.m_pPieceElement ||
            (pick.m_pPieceElement->GetType() != kOutline && pick.m_pPieceElement->GetType() != kInnerOutline))
            return 0;
        m_pCurve = static_cast<CGPCurve*>(pick.m_pPieceElement);
        m_nSize = pick.m_nSize;
        m_SpanCtrlPoints.clear();
        RelocateSpan(pick.m_pt);
        if (m_SpanCtrlPoints.empty()) {
            m_pCurve = nullptr;
            return 0;
        }
        m_nState = 1;
        m_OriginalSpanPolyline = m_SpanPolyline;
        m_SizeSpanPolylines.assign(style->GetSizeCount(), {});
        for (int s = 0; s < style->GetSizeCount(); ++s)
            m_pCurve->BuildSpanPoints(m_nSpanType, s, m_SpanCtrlPoints, m_SizeSpanPolylines[s]);
        OnMouseMove(flags, point);
        // A span that holds both points of the symmetry axis stays as it is.
        CGPattern* pattern = Pattern();
        if ((m_nState == 1 || m_nState == 3) && pattern && pattern->IsSymmetric() && m_SpanCtrlPoints.size() > 1) {
            CGDPoint* a1 = nullptr;
            CGDPoint* a2 = nullptr;
            pattern->GetSymmetryAxis(a1, a2);
            auto holds = [&](CGDPoint* p) {
                return std::any_of(m_SpanCtrlPoints.begin(), m_SpanCtrlPoints.end(),
                                   [p](const CGPCtrlPoint* cp) { return cp->m_pPoint == p; });
            };
            if (holds(a1) && holds(a2)) {
                if (m_pHost) m_pHost->MessageBox(kSymmetryAxisMessage, 0);
                Reset();
                if (m_pHost) m_pHost->InvalidateView();
            }
        }
        return 1;
    }
    int answer = 1;
    switch (m_nState) {
    case 3: {
        Snapshot();
        CGPCtrlPoint* inserted = nullptr;
        if (!CPointEditHelper(style).InsertPointOnPatternCurve(m_nSize, m_pCurve, m_ptOnSpan.x, m_ptOnSpan.y,
                                                               inserted)) {
            answer = 0;
            break;
        }
        m_pCtrlPoint = inserted;
        m_pMovingPoint = inserted->m_pPoint;
        m_ptStart = m_pMovingPoint->GetPosition(m_nSize);
        RelocateSpan(m_ptOnSpan);
        NoteOutlineOrientation();
        m_nState = 4;
        OnMouseMove(flags, point);
        break;
    }
    case 2:
        if (!m_bUndoPushed) m_ptStart = m_pMovingPoint->GetPosition(m_nSize);
        Snapshot();
        if (IsTangentPoint()) {
            m_nState = 5;
        } else {
            m_pCurve->ConvertKind4To2();
            if (m_nSpanType == kSpanSplineOld) m_nSpanType = kSpanSpline;
            NoteOutlineOrientation();
            m_nState = 4;
            ResetCtrlPoints();
        }
        OnMouseMove(flags, point);
        break;
    case 4:
    case 5: {
        const CPickResult& pick = m_pickContext.m_pick;
        if (m_nState == 5 && pick.m_nKind == kPickPoint && pick.m_pDesignPoint) {
            if (m_pCtrlPoint->m_pTangentOut == m_pMovingPoint) m_pCtrlPoint->m_pTangentOut = pick.m_pDesignPoint;
            if (m_pCtrlPoint->m_pTangentIn == m_pMovingPoint) m_pCtrlPoint->m_pTangentIn = pick.m_pDesignPoint;
        }
        const bool dragging = m_nState == 4;
        if (PointOffsetDialogsEnabled() && !m_pSnapPoint && !IsTangentPoint() && m_pCtrlPoint &&
            m_pCtrlPoint->m_bGraded) {
            // A grade point's drop is confirmed, or corrected, in the dialog.
            const CPoint now = m_pMovingPoint->GetPosition(m_nSize);
            if (RunOffsetDialog(m_ptStart, now - m_ptStart, true)) {
                UpdateGradePoint();
                if (CGPattern* pattern = Pattern()) pattern->OnDesignElementChanged(m_pMovingPoint);
                CommitUndo();
            }
            Reset();
            if (m_pHost) m_pHost->InvalidateView();
            return 1;
        }
        if (dragging && m_pCtrlPoint && m_nSize != style->GetBaseSize()) m_pCtrlPoint->m_bGraded = 1;
        UpdateGradePoint();
        if (CGPattern* pattern = Pattern()) pattern->OnDesignElementChanged(m_pMovingPoint);
        NotifyPiece();
        m_nState = 1;
        m_pMovingPoint = nullptr;
        m_pCtrlPoint = nullptr;
        RefreshSpan();
        FinishChange();
        break;
    }
    default:
        answer = 0;
        break;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return answer;
}

int CTModifyBorder::OnInsertDown() {
    if (m_nState != 3) return 0;
    Snapshot();
    CGPCtrlPoint* inserted = nullptr;
    if (!CPointEditHelper(GetStyle()).InsertPointOnPatternCurve(m_nSize, m_pCurve, m_ptOnSpan.x, m_ptOnSpan.y,
                                                                inserted)) {
        DropChange();
        return 0;
    }
    RelocateSpan(m_ptOnSpan);
    m_pMovingPoint = nullptr;
    m_pCtrlPoint = nullptr;
    m_nState = 1;
    FinishChange();
    return 1;
}

int CTModifyBorder::OnShiftDown() {
    if (!m_pCurve || !m_pMovingPoint || !m_pCtrlPoint) return 1;
    CCtrlPointPtrs all;
    m_pCurve->GetCtrlPoints(all);
    const bool atEnd = !all.empty() && (all.front() == m_pCtrlPoint || all.back() == m_pCtrlPoint);
    int& kind = m_pCtrlPoint->m_nKind;
    bool changed = false;
    int single = 0;
    if (m_pCurve->GetSingleSpanType(single)) {
        if (single == 1 || single == 2 || single == 4 || single == 8 || single == 16) {
            if (!atEnd) kind = kind == 1 ? 2 : 1;
            else if (kind == 1 || kind == 16) kind = 2;
            else if (kind == 2 || kind == 4) kind = 1;
            changed = true;
        }
    } else {
        const int at = m_pCurve->GetCtrlPointIndex(m_pCtrlPoint);
        const bool arcNeighbour = (at > 0 && all[at - 1]->m_nKind == 8) ||
                                  (at + 1 < static_cast<int>(all.size()) && all[at + 1]->m_nKind == 8);
        if (!arcNeighbour && !(kind & (32 | 64))) {
            kind = (kind == 1 || kind == 16) ? 2 : 1;
            changed = true;
        }
    }
    if (!changed) return 1;
    Snapshot();
    m_pCtrlPoint->m_pTangentOut = m_pCtrlPoint->m_pTangentIn = nullptr;
    m_pCurve->ConvertKind4To2();
    NotifyPiece();
    RelocateSpan(m_pCtrlPoint->m_pPoint->GetPosition(m_nSize));
    if (m_nState != 4 && m_nState != 5) FinishChange();
    else Repaint(true);
    return 1;
}

int CTModifyBorder::OnCtrlDown() {
    CGPattern* pattern = Pattern();
    if (!m_pCurve || !pattern || m_nState != 2 || !m_pCtrlPoint) return 1;
    int& kind = m_pCtrlPoint->m_nKind;
    if (kind != 1 && kind != 16 && kind != 32 && kind != 64) return 1;
    const bool atEnd = m_SpanCtrlPoints.size() > 1 &&
                       (m_SpanCtrlPoints.front() == m_pCtrlPoint || m_SpanCtrlPoints.back() == m_pCtrlPoint);
    CGPCtrlPoint* prev = nullptr;
    CGPCtrlPoint* next = nullptr;
    const bool prevCurve = m_pCurve->GetPrevCtrlPointCyclic(m_pCtrlPoint, prev);
    const bool nextCurve = m_pCurve->GetNextCtrlPointCyclic(m_pCtrlPoint, next);
    if (!prevCurve && !nextCurve) {
        // Between straight segments: a span boundary comes or goes.
        Snapshot();
        m_pCtrlPoint->m_pTangentOut = m_pCtrlPoint->m_pTangentIn = nullptr;
        if (kind == 1) kind = 16;
        else if (kind == 16) kind = 1;
        NotifyPiece();
        FinishChange();
        Reset();
        return 1;
    }
    if (!atEnd) return 1;
    const CPoint at = pattern->ViewToPattern(m_ptCursor);
    // Which end's tangent: the side of the curve neighbour, or with curves on
    // both sides the span under the cursor.
    bool beginning = nextCurve && !prevCurve;
    if (prevCurve && nextCurve) {
        CGPCtrlPoint* before = nullptr;
        CGPCtrlPoint* after = nullptr;
        CPoint nearest;
        double distance = 0;
        int type = 0;
        CCtrlPointPtrs span;
        if (!m_pCurve->FindPointSpan(m_nSize, at, GetSnapTolerance(), before, after, nearest, distance, type, span) ||
            span.empty())
            return 1;
        beginning = span.front() == m_pCtrlPoint;
    }
    Snapshot();
    CGDPoint*& tangent = beginning ? m_pCtrlPoint->m_pTangentOut : m_pCtrlPoint->m_pTangentIn;
    if (tangent) {
        tangent = nullptr;
        NotifyPiece();
        RefreshSpan();
        FinishChange();
        return 1;
    }
    // A new tangent point at the cursor follows the mouse until the next click.
    auto point = std::make_unique<CGDPoint>(pattern, ToolSettings().currentLineColor, 1);
    point->SetPosition(-1, at);
    tangent = point.get();
    m_pMovingPoint = point.get();
    pattern->AddDesignElement(std::move(point));
    m_nState = 5;
    NotifyPiece();
    RefreshSpan();
    Repaint(true);
    return 1;
}

bool CTModifyBorder::DeleteCtrlPoint() {
    CGPattern* pattern = Pattern();
    CCtrlPointPtrs all;
    m_pCurve->GetCtrlPoints(all);
    const int count = static_cast<int>(all.size());
    int single = 0;
    const bool singleSpan = m_pCurve->GetSingleSpanType(single);
    // Decide first: a refused deletion leaves the point with every record
    // it carries (its seam and stitch records among them).
    const bool removable = singleSpan ? (count > 3 && (single == 1 || single == 4 || single == 16)) : count > 3;
    if (!removable) return false;
    const bool wasFirst = all.front() == m_pCtrlPoint;
    const bool wasLast = all.back() == m_pCtrlPoint;
    CGDPoint* anchor = m_pCtrlPoint->m_pPoint;
    // Removing the point takes its seam and stitch records and the notches
    // and quilting lines placed on it.
    m_pCurve->RemoveCtrlPoint(m_pCtrlPoint);
    m_pCurve->GetCtrlPoints(all);
    if (!singleSpan && !all.empty() && (wasFirst || wasLast)) {
        for (CGPCtrlPoint* end : {all.front(), all.back()}) end->m_pTangentOut = end->m_pTangentIn = nullptr;
    }
    if (pattern && anchor) {
        // Darts and pleats opened at the point go with it.
        std::vector<CGPPrimitive*> gone;
        for (int i = 0; i < pattern->GetElementCount(); ++i) {
            CGPPrimitive* e = pattern->GetElementAt(i);
            const int type = e ? e->GetType() : 0;
            if ((type == kDart || type == kPleat || type == kNotch || type == kQuilt) && e->RefersToDesign(anchor))
                gone.push_back(e);
        }
        for (CGPPrimitive* e : gone) {
            pattern->RemoveSizeElement(-1, e);
            pattern->DeleteElement(-1, e);
        }
    }
    return true;
}

int CTModifyBorder::OnDeleteDown() {
    if (!m_pCurve || m_nState != 2 || !m_pCtrlPoint) return 1;
    const int kind = m_pCtrlPoint->m_nKind;
    if (kind == 32 || kind == 64) return 1;
    if (CGPattern* pattern = Pattern(); pattern && pattern->IsSymmetric()) {
        CGDPoint* a1 = nullptr;
        CGDPoint* a2 = nullptr;
        pattern->GetSymmetryAxis(a1, a2);
        if (m_pCtrlPoint->m_pPoint == a1 || m_pCtrlPoint->m_pPoint == a2) return 1;
    }
    if (IsTangentPoint()) {
        Snapshot();
        if (m_pCtrlPoint->m_pTangentOut == m_pMovingPoint) m_pCtrlPoint->m_pTangentOut = nullptr;
        if (m_pCtrlPoint->m_pTangentIn == m_pMovingPoint) m_pCtrlPoint->m_pTangentIn = nullptr;
        NotifyPiece();
        RefreshSpan();
        FinishChange();
        return 1;
    }
    Snapshot();
    if (!DeleteCtrlPoint()) {
        // Nothing was removed: nothing to record.
        DropChange();
        return 1;
    }
    CGPCtrlPoint* gone = m_pCtrlPoint;
    m_pCtrlPoint = nullptr;
    m_pMovingPoint = nullptr;
    if (m_nSpanType == kSpanArc) {
        NotifyPiece();
        FinishChange();
        Reset();
        return 1;
    }
    m_SpanCtrlPoints.erase(std::remove(m_SpanCtrlPoints.begin(), m_SpanCtrlPoints.end(), gone),
                           m_SpanCtrlPoints.end());
    NotifyPiece();
    if (m_SpanCtrlPoints.size() == 2) {
        const CPoint p = m_SpanCtrlPoints[0]->GetPos(m_nSize);
        const CPoint q = m_SpanCtrlPoints[1]->GetPos(m_nSize);
        RelocateSpan(CPoint(RoundToInt((p.x + q.x) / 2.0), RoundToInt((p.y + q.y) / 2.0)));
    } else {
        RefreshSpan();
    }
    m_nState = 1;
    FinishChange();
    return 1;
}

int CTModifyBorder::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!OnMouseMove(flags, point)) return 0;
    if (m_nState != 2 || !m_pCtrlPoint) return 0;
    if (m_pCtrlPoint->m_nKind == 2 || m_pCtrlPoint->m_nKind == 4) {
        OnDeleteDown();
    } else if (m_pCtrlPoint->m_nKind == 1 && !IsTangentPoint()) {
        // A straight point next to one curve point: the curve meets the
        // straight segment along its direction, or no longer.
        CGPCtrlPoint* prev = nullptr;
        CGPCtrlPoint* next = nullptr;
        const bool prevCurve = m_pCurve->GetPrevCtrlPointCyclic(m_pCtrlPoint, prev);
        const bool nextCurve = m_pCurve->GetNextCtrlPointCyclic(m_pCtrlPoint, next);
        if (prevCurve != nextCurve && prev && next) {
            Snapshot();
            if (prevCurve) {
                m_pCtrlPoint->m_pTangentIn = m_pCtrlPoint->m_pTangentIn ? nullptr : next->m_pPoint;
                m_pCtrlPoint->m_pTangentOut = nullptr;
            } else {
                m_pCtrlPoint->m_pTangentOut = m_pCtrlPoint->m_pTangentOut ? nullptr : prev->m_pPoint;
                m_pCtrlPoint->m_pTangentIn = nullptr;
            }
            NotifyPiece();
            m_pCurve->ConvertKind4To2();
            RefreshSpan();
            m_nState = 1;
            FinishChange();
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

bool CTModifyBorder::RunOffsetDialog(CPoint reference, CPoint shownOffset, bool afterDrop) {
    CGPattern* pattern = Pattern();
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || !m_pMovingPoint) return false;
    m_nState = 2;
    m_bOffsetDialog = 1;
    m_ptOffsetTarget = m_pMovingPoint->GetPosition(m_nSize);
    m_ptDialogRef = reference;
    CMoveAmountRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    CPoint shown = shownOffset;
    if (pattern) shown = pattern->PatternVectorToViewPt(shownOffset.x, shownOffset.y);
    request.dx = shown.x;
    request.dy = -shown.y;
    request.onEdit = [this](int dx, int dy) { MoveCursorTo(dx, -dy); };
    const bool accepted = m_pHost->RunToolDialog(request);
    if (accepted) MoveCursorTo(request.dx, -request.dy);
    m_bOffsetDialog = 0;
    if (!accepted) {
        (void)afterDrop;
        RollbackUndo();
        m_bUndoPushed = 0;
        return false;
    }
    return true;
}

int CTModifyBorder::MoveCursorTo(int dx, int dy) {
    CGPattern* pattern = Pattern();
    CPoint offset(dx, dy);
    if (pattern) offset = pattern->ViewVectorToPatternPt(dx, dy);
    if (m_nState == 2 && m_pMovingPoint) {
        MovePoint(m_pMovingPoint, m_ptDialogRef + offset);
        RefreshSpan();
    }
    m_ptOffsetTarget = m_ptDialogRef + offset;
    return 1;
}

int CTModifyBorder::OnEnterDown() {
    CGStyle* style = GetStyle();
    if (m_nState != 2 || !m_pMovingPoint || !style) return 1;
    Snapshot();
    const CPoint here = m_pMovingPoint->GetPosition(m_nSize);
    if (RunOffsetDialog(here, CPoint(0, 0), false)) {
        if (m_nSize != style->GetBaseSize() && m_pCtrlPoint) m_pCtrlPoint->m_bGraded = 1;
        UpdateGradePoint();
        ResetCtrlPoints();
        FinishChange();
    } else {
        Reset();
        Repaint(true);
    }
    return 1;
}

int CTModifyBorder::OnDigitDown(char digit) {
    if (m_nState == 4) {
        const int count = ReadTypedCount(digit, m_bDigitOnePending);
        if (count > 1) ToolSettings().divisionCount = count;
        Repaint(false);
        return 1;
    }
    if (m_nSpanType == kSpanSplineOld) m_nSpanType = kSpanSpline;
    if (m_nState == 0 || m_nSpanType != kSpanSpline) return CKRVTool::OnDigitDown(digit);
    const int count = ReadTypedCount(digit, m_bDigitOnePending);
    if (count >= 0) RespaceSpan(count);
    return 1;
}

void CTModifyBorder::ReanchorSpanNotches() {
    CGPattern* pattern = Pattern();
    CGStyle* style = GetStyle();
    if (!pattern || !style || m_SpanCtrlPoints.size() < 3) return;
    CGDPoint* a = m_SpanCtrlPoints.front()->m_pPoint;
    CGDPoint* b = m_SpanCtrlPoints.back()->m_pPoint;
    std::vector<CGDPoint*> inner;
    for (std::size_t i = 1; i + 1 < m_SpanCtrlPoints.size(); ++i) inner.push_back(m_SpanCtrlPoints[i]->m_pPoint);
    auto isInner = [&](const CGDPoint* p) { return p && std::find(inner.begin(), inner.end(), p) != inner.end(); };
    const int base = style->GetBaseSize();
    const int upm = style->GetUnitsPerMM();
    // The span end nearer to p in the base size (b only when strictly nearer).
    auto nearerEnd = [&](const CGDPoint* p) {
        const CPoint at = p->GetPosition(base);
        const CPoint pa = a->GetPosition(base), pb = b->GetPosition(base);
        const int da = Distance(at, pa), db = Distance(at, pb);
        return db < da ? b : a;
    };
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if (!e || (e->GetType() != kNotch && e->GetType() != kLinkedNotch)) continue;
        auto* notch = static_cast<CGPNotchBase*>(e);
        CGPNotchBase::Placement placement = notch->GetPlacement();
        if (placement.mode == kNotchAtDistance && isInner(placement.point1)) {
            CGDPoint* anchor = nearerEnd(placement.point1);
            std::vector<int> values = placement.distances;
            for (int s = 0; s < static_cast<int>(values.size()) && s < style->GetSizeCount(); ++s) {
                CPointList outline, part;
                if (placement.curve) placement.curve->GetPoints(s, outline);
                const CPoint at = notch->CalcPosition(s);
                const CPoint to = anchor->GetPosition(s);
                const bool back = values[s] < 0;
                if (!GetClosedOutlinePart(upm, outline, back ? at : to, back ? to : at, part)) continue;
                values[s] = back ? -PolylineLength(part) : PolylineLength(part);
            }
            notch->SetPlacement0List(placement.curve, anchor, values, placement.count, placement.spacing,
                                     placement.oneWay);
        } else if (placement.mode == kNotchAtRatio && (isInner(placement.point1) || isInner(placement.point2))) {
            CGDPoint* p1 = placement.point1;
            CGDPoint* p2 = placement.point2;
            if (isInner(p1)) {
                p1 = nearerEnd(p1);
                if (p1 == p2) p1 = p1 == a ? b : a;
            }
            if (isInner(p2)) p2 = p1 == a ? b : a;
            std::vector<double> ratios = placement.ratios;
            for (int s = 0; s < static_cast<int>(ratios.size()) && s < style->GetSizeCount(); ++s) {
                CPointList outline, part, piece;
                if (placement.curve) placement.curve->GetPoints(s, outline);
                const CPoint at = notch->CalcPosition(s);
                if (!GetClosedOutlinePartVia(upm, outline, p1->GetPosition(s), at, p2->GetPosition(s), part)) continue;
                const double whole = PolylineLength(part);
                if (!(whole > 0)) continue;
                if (ratios[s] > 0) {
                    if (GetPolylineHead(upm, part, at, piece)) ratios[s] = PolylineLength(piece) / whole;
                } else if (GetPolylineTail(upm, part, at, piece)) {
                    ratios[s] = -PolylineLength(piece) / whole;
                }
            }
            notch->SetPlacement1(placement.curve, p1, p2, ratios, placement.count, placement.spacing,
                                 placement.oneWay);
        }
    }
}

void CTModifyBorder::RespaceSpan(int count) {
    CGPattern* pattern = Pattern();
    CGStyle* style = GetStyle();
    if (!pattern || !style || m_SpanCtrlPoints.size() < 2 || m_OriginalSpanPolyline.size() < 2) return;
    const int sizes = style->GetSizeCount();
    if (static_cast<int>(m_SizeSpanPolylines.size()) != sizes) return;
    Snapshot();
    ReanchorSpanNotches();
    CGPCtrlPoint* first = m_SpanCtrlPoints.front();
    CGPCtrlPoint* last = m_SpanCtrlPoints.back();
    for (std::size_t i = 1; i + 1 < m_SpanCtrlPoints.size(); ++i) m_pCurve->RemoveCtrlPoint(m_SpanCtrlPoints[i]);
    double length = 0;
    PolylineLengthD(m_OriginalSpanPolyline, length);
    CCtrlPointPtrs span{first};
    int after = m_pCurve->GetCtrlPointIndex(first);
    for (int i = 1; i < count; ++i) {
        auto point = std::make_unique<CGDPoint>(pattern, ToolSettings().currentLineColor, 1);
        CGDPoint* raw = point.get();
        CPoint at;
        int a = 0, b = 0, c = 0;
        PointAtPolylineLength(m_OriginalSpanPolyline, length * i / count, &at, &a, &b, &c);
        raw->SetPosition(-1, at);
        for (int s = 0; s < sizes; ++s) {
            if (s == m_nSize || m_SizeSpanPolylines[s].size() < 2) continue;
            double ls = 0;
            PolylineLengthD(m_SizeSpanPolylines[s], ls);
            CPoint there;
            PointAtPolylineLength(m_SizeSpanPolylines[s], ls * i / count, &there, &a, &b, &c);
            raw->SetPosition(s, there);
        }
        pattern->AddDesignElement(std::move(point));
        auto cp = std::make_unique<CGPCtrlPoint>(m_pCurve);
        cp->m_nKind = 2;
        cp->m_pPoint = raw;
        span.push_back(cp.get());
        after = m_pCurve->InsertCtrlPointAfter(after, std::move(cp));
    }
    span.push_back(last);
    m_SpanCtrlPoints = span;
    m_pCurve->SetModified(-1);
    RefreshSpan();
    NotifyPiece();
    FinishChange();
}

void CTModifyBorder::Draw(CDrawContext* dc) {
    CGStyle* style = GetStyle();
    CGPattern* pattern = Pattern();
    const CToolSettings& settings = ToolSettings();
    if (m_bOffsetDialog) DrawMarkDot(dc, pattern, m_ptOffsetTarget, settings.operationMarkColor1);
    if (m_nState != 0 && style) {
        const CGSizeItem* item = style->GetSize(m_nSize);
        if (m_OriginalSpanPolyline.size() > 1)
            DrawMarkLine(dc, pattern, m_OriginalSpanPolyline, item ? item->GetColor() : settings.sizeHintColor);
        DrawMarkLine(dc, pattern, m_SpanPolyline, settings.operationMarkColor1);
        for (const CGPCtrlPoint* cp : m_SpanCtrlPoints) {
            const CPoint at = cp->GetPos(m_nSize);
            if (cp->m_nKind == 1 || cp->m_nKind == 16) DrawMarkCross(dc, pattern, at, settings.operationMarkColor1);
            else DrawMarkDot(dc, pattern, at, settings.operationMarkColor1);
        }
        if ((m_nState == 2 || m_nState == 4 || m_nState == 5) && m_pMovingPoint)
            DrawMarkTarget(dc, pattern, m_pMovingPoint->GetPosition(m_nSize), settings.operationMarkColor1);
        if (m_nState == 3) DrawMarkDot(dc, pattern, m_ptOnSpan, settings.operationMarkColor1);
        if (m_nState == 4 && m_nSpanType == kSpanSpline && settings.showChordHeights && m_SpanPolyline.size() > 1) {
            // The chord and its division points.
            const CPoint f = m_SpanPolyline.front(), l = m_SpanPolyline.back();
            DrawMarkLine(dc, pattern, CPointList{f, l}, settings.operationMarkColor2);
            const int n = settings.divisionCount;
            for (int i = 1; i < n; ++i)
                DrawMarkDot(dc, pattern,
                            CPoint(f.x + RoundToInt((l.x - f.x) * double(i) / n),
                                   f.y + RoundToInt((l.y - f.y) * double(i) / n)),
                            settings.operationMarkColor2);
        }
        const CPointList seam = SeamPreview();
        if (seam.size() > 1)
            CToolDrawing(style).DrawPolyline(pattern, dc, seam, 2, settings.lineThickness + 1.0f,
                                             settings.currentLineColor);
    }
    DrawTipTexts(dc);
}
