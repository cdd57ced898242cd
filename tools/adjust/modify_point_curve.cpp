#include "tools/adjust/modify_point_curve.h"

#include <cmath>
#include <memory>

#include "geometry/locate.h"
#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/adjust/adjust_common.h"
#include "tools/base/exact_input_requests.h"
#include "tools/base/point_edit_helpers.h"
#include "tools/base/tool_settings.h"

CTModifyPointCurve::CTModifyPointCurve(IToolHost* host) : CAdjustStepTool(host) {}

void CTModifyPointCurve::Reset() {
    CAdjustStepTool::Reset();
    m_bDialogOpen = 0;
    m_pLine = nullptr;
    m_pPieceElement = nullptr;
    m_nSize = 0;
    m_nState = 0;
    m_pPoint = nullptr;
    m_pCtrlPoint = nullptr;
    m_LinePoints.clear();
    m_SizePolylines.clear();
    m_pSnapPoint = nullptr;
}

CGPattern* CTModifyPointCurve::LinePattern() const { return m_pLine ? m_pLine->GetOwnerPattern() : nullptr; }

CGDCurve* CTModifyPointCurve::Curve() const {
    return m_pLine && m_pLine->GetType() == kDesignCurve ? static_cast<CGDCurve*>(m_pLine) : nullptr;
}

void CTModifyPointCurve::MovePoint(CGDPoint* point, CPoint target) {
    CPointEditHelper(GetStyle()).MoveDesignPoint(point, m_nSize, target.x, target.y);
}

// The owner of a changed line recomputes what depends on it.
static void NotifyLineOwnerOfAdjustedCurve(CGStyle* style, CGDPPrimitive* line) {
    if (!line) return;
    if (CGPattern* pattern = line->GetOwnerPattern()) pattern->OnDesignElementChanged(line);
    else if (style) style->OnDesignElementChanged(line);
}

int CTModifyPointCurve::OnLButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    CGStyle* style = GetStyle();
    if (!style) return 0;
    int answer = 1;
    switch (m_nState) {
    case 0: {
        m_pickContext.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        m_pickContext.m_nPickKinds = kSnapPoints | kSnapDesignElements | kSnapPieceElements;
        m_pickContext.m_nDesignTypes = 3;
        m_pickContext.m_nPieceTypes = kDrill | kDart | kPleat | kPiecePoint | kAssistantLine | kButtonHole | kGroupWare;
        if (!CKRVTool::OnMouseMove(flags & ~MK_CONTROL, point))
            PickPieceCurveAt(style, point, GetSnapTolerance(), static_cast<int>(m_pickContext.m_nPieceTypes),
                             m_pickContext.m_pick);
        const CPickResult pick = m_pickContext.m_pick;
        if (pick.m_nKind == kPickNone) return 0;
        m_pPoint = nullptr;
        m_pCtrlPoint = nullptr;
        m_nSize = pick.m_nSize;
        CGDPPrimitive* element = pick.m_pElement;
        if (pick.m_nKind == kPickPoint && pick.m_pDesignPoint) element = pick.m_pDesignPoint;
        m_pPieceElement = pick.m_pPieceElement;
        if (m_pPieceElement && !element) {
            const int type = m_pPieceElement->GetType();
            if (type == kAssistantLine) element = m_pPieceElement->GetDesignElement();
            else element = m_pPieceElement->GetAnchor();
        }
        if (!element) return 0;
        m_nState = 1;
        m_pLine = element;
        if (CGDCurve* curve = Curve()) {
            curve->CalcPoints(m_nSize, m_LinePoints);
            m_SizePolylines.assign(style->GetSizeCount(), {});
            for (int s = 0; s < style->GetSizeCount(); ++s) curve->CalcPoints(s, m_SizePolylines[s]);
        } else if (m_pLine->GetType() == kDesignPoint) {
            m_pPoint = static_cast<CGDPoint*>(m_pLine);
            const int type = m_pPieceElement ? m_pPieceElement->GetType() : 0;
            if (type == kDrill || type == kButtonHole) {
                // A hole's point is placed exactly, through the dialog.
                m_nState = 2;
                OnEnterDown();
                Reset();
                return 1;
            }
            Snapshot();
            m_ptStart = m_pPoint->GetPosition(m_nSize);
        }
        OnMouseMove(flags, point);
        return 1;
    }
    case 1:
        if (m_pLine && m_pLine->GetType() == kDesignPoint) {
            EndOperation();
            return 1;
        }
        return 0;
    case 2:
        if (!m_bUndoPushed) m_ptStart = m_pPoint->GetPosition(m_nSize);
        Snapshot();
        if (IsMarkedLineEndPoint()) {
            OnEnterDown();
            Reset();
            return 1;
        }
        if (CGDCurve* curve = Curve()) curve->NormalizeCtrlPointKinds();
        m_nState = m_pCtrlPoint && m_pPoint != m_pCtrlPoint->designPoint ? 5 : 4;
        OnMouseMove(flags, point);
        break;
    case 3: {
        Snapshot();
        CGDCtrlPoint* inserted = nullptr;
        if (!CPointEditHelper(style).InsertPointOnCurve(m_nSize, Curve(), m_ptInsert.x, m_ptInsert.y, inserted)) {
            answer = 0;
            break;
        }
        m_pCtrlPoint = inserted;
        m_pPoint = inserted->designPoint;
        m_ptStart = m_pPoint->GetPosition(m_nSize);
        m_nState = 4;
        OnMouseMove(flags, point);
        break;
    }
    case 4:
    case 5:
        Drop();
        break;
    default:
        answer = 0;
        break;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return answer;
}

void CTModifyPointCurve::Drop() {
    CGStyle* style = GetStyle();
    if (m_nState == 5 && m_pCtrlPoint && m_pickContext.m_pick.m_nKind == kPickPoint &&
        m_pickContext.m_pick.m_pDesignPoint) {
        CGDPoint* picked = m_pickContext.m_pick.m_pDesignPoint;
        if (m_pCtrlPoint->startTangentPoint == m_pPoint) m_pCtrlPoint->startTangentPoint = picked;
        if (m_pCtrlPoint->endTangentPoint == m_pPoint) m_pCtrlPoint->endTangentPoint = picked;
    }
    if (m_nState == 4 && m_pCtrlPoint && m_pPoint && m_pPoint->GetOwnerPattern() && style &&
        m_nSize != style->GetBaseSize())
        m_pCtrlPoint->isGradePoint = 1;
    NotifyLineOwnerOfAdjustedCurve(style, m_pLine);
    m_pPoint = nullptr;
    m_pCtrlPoint = nullptr;
    m_nState = 1;
    FinishChange();
}

int CTModifyPointCurve::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    SetPrompt(kPromptLinePoints);
    ClearTipTexts();
    m_pSnapPoint = nullptr;
    if (m_bDialogOpen) {
        m_ptDialog = point;
        return 1;
    }
    int answer = 1;
    if (m_nState == 0) {
        m_pickContext.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        m_pickContext.m_nPickKinds = kSnapDesignElements | kSnapPieceElements;
        m_pickContext.m_nDesignTypes = 2;
        m_pickContext.m_nPieceTypes = kAssistantLine;
        answer = CKRVTool::OnMouseMove(flags, point);
    } else if (m_pLine && m_pLine->GetType() == kDesignPoint) {
        DragTo(flags, point);
    } else if (Curve() && (m_nState == 4 || m_nState == 5)) {
        CGStyle* style = GetStyle();
        CPointList now;
        Curve()->CalcPoints(m_nSize, now);
        CToolTipText tip;
        if (style) tip.SetLengthText("CL=", PolylineLength(now), style->GetUnitsPerMM());
        const CPoint at = ViewToModel(point);
        AddTipText(at.x, at.y, tip);
        DragTo(flags, point);
    } else if (Curve()) {
        answer = HoverLine(point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return answer;
}

void CTModifyPointCurve::DragTo(unsigned flags, CPoint point) {
    if (!m_pPoint) return;
    CGStyle* style = GetStyle();
    CGPattern* pattern = m_pPoint->GetOwnerPattern();
    CPoint target = ViewToPoint(pattern, point);
    if (!(flags & MK_CONTROL) && pattern && style) {
        CPoint snapped;
        if (CGDPoint* snap =
                FindSnapPointInPatterns(style, pattern, point, GetSnapTolerance(), m_nSize, m_pPoint, snapped)) {
            m_pSnapPoint = snap;
            target = snapped;
            if (m_nSize == style->GetBaseSize() && snap->GetOwnerPattern() == pattern) {
                // The point takes the snap point's grading with its place.
                for (int s = 0; s < style->GetSizeCount(); ++s) m_pPoint->SetPosition(s, snap->GetPosition(s));
            }
        }
    }
    MovePoint(m_pPoint, target);
}

int CTModifyPointCurve::HoverLine(CPoint point) {
    CGDCurve* curve = Curve();
    m_nState = 1;
    m_pPoint = nullptr;
    m_pCtrlPoint = nullptr;
    const CPoint c = ViewToPoint(LinePattern(), point);
    const double tol = GetSnapTolerance();
    CGDCtrlPoint* near = nullptr;
    double d = 0;
    if (curve->FindCtrlPointNear(c, tol, m_nSize, near, d) && near && near->designPoint) {
        m_pCtrlPoint = near;
        m_pPoint = near->designPoint;
        m_nState = 2;
    } else {
        CGDPPrimitive* tangent = nullptr;
        CGDCtrlPoint* owner = nullptr;
        if (curve->FindTangentPointNear(c, tol, m_nSize, tangent, owner, d) && tangent &&
            tangent->GetType() == kDesignPoint) {
            m_pCtrlPoint = owner;
            m_pPoint = static_cast<CGDPoint*>(tangent);
            m_nState = 2;
        } else {
            CPoint hit;
            if (curve->HitTest(c, tol, m_nSize, hit, d)) {
                m_ptInsert = hit;
                m_nState = 3;
            }
        }
    }
    return m_nState == 2 || m_nState == 3 ? 1 : 0;
}

int CTModifyPointCurve::OnInsertDown() {
    CGDCurve* curve = Curve();
    if (m_nState != 3 || !curve) return 0;
    Snapshot();
    CGDCtrlPoint* inserted = nullptr;
    if (!CPointEditHelper(GetStyle()).InsertPointOnCurve(m_nSize, curve, m_ptInsert.x, m_ptInsert.y, inserted)) {
        DropChange();
        return 0;
    }
    m_nState = 1;
    m_pPoint = nullptr;
    m_pCtrlPoint = nullptr;
    FinishChange();
    return 1;
}

int CTModifyPointCurve::OnShiftDown() {
    CGDCurve* curve = Curve();
    int segmentType = 0;
    if (!curve || (curve->IsSingleSegment(segmentType) && segmentType == 64)) return 0;
    const int count = curve->GetCtrlPointCount();
    auto flip = [](CGDCtrlPoint* cp) {
        cp->kind = cp->kind == 1 ? 2 : 1;
        cp->startTangentPoint = cp->endTangentPoint = nullptr;
    };
    bool changed = false;
    if (m_nState == 2 && m_pCtrlPoint && m_pPoint == m_pCtrlPoint->designPoint) {
        const int at = curve->FindCtrlPoint(m_pCtrlPoint);
        CGDCtrlPoint* prev = nullptr;
        CGDCtrlPoint* next = nullptr;
        curve->GetPrevCtrlPointOf(m_pCtrlPoint, prev);
        curve->GetNextCtrlPointOf(m_pCtrlPoint, next);
        const bool arcNeighbour = (prev && prev->kind == 8) || (next && next->kind == 8);
        const bool end = at == 0 || at == count - 1;
        if (curve->IsClosed() ? !arcNeighbour : (count >= 3 && !end && !arcNeighbour)) {
            Snapshot();
            flip(m_pCtrlPoint);
            changed = true;
        }
    } else if (m_nState == 3 && (curve->IsClosed() || count > 2)) {
        Snapshot();
        for (int i = 0; i < count; ++i) {
            CGDCtrlPoint* cp = curve->GetCtrlPointAt(i);
            if (!curve->IsClosed() && (i == 0 || i == count - 1)) continue;
            if (cp->kind == 1 || cp->kind == 2) flip(cp);
        }
        changed = true;
    } else {
        return 0;
    }
    if (changed) {
        curve->NormalizeCtrlPointKinds();
        NotifyLineOwnerOfAdjustedCurve(GetStyle(), curve);
        FinishChange();
    }
    return 1;
}

bool CTModifyPointCurve::IsMarkedLineEndPoint() const {
    CGDCurve* curve = Curve();
    if (!m_pPieceElement || !curve || !m_pPoint || curve->GetCtrlPointCount() < 1) return false;
    const int n = curve->GetCtrlPointCount();
    if (m_pPoint != curve->GetCtrlPointAt(0)->designPoint && m_pPoint != curve->GetCtrlPointAt(n - 1)->designPoint)
        return false;
    const int type = m_pPieceElement->GetType();
    if (type == kDrill || type == kButtonHole) return true;
    if (type != kAssistantLine) return false;
    CGPattern* pattern = m_pPieceElement->GetPattern();
    for (int i = 0; pattern && i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        if ((e->GetType() == kDrill || e->GetType() == kButtonHole) && e->GetAnchor() == curve) return true;
    }
    return false;
}

int CTModifyPointCurve::OnCtrlDown() {
    CGDCurve* curve = Curve();
    CGStyle* style = GetStyle();
    if (m_nState != 2 || !curve || !m_pCtrlPoint || !style) return 1;
    // Only a corner next to a curve point takes a tangent point.
    if (m_pCtrlPoint->kind != 1) return 1;
    CGDCtrlPoint* prev = nullptr;
    CGDCtrlPoint* next = nullptr;
    const bool prevSmooth = curve->GetPrevCtrlPointOf(m_pCtrlPoint, prev) && prev;
    const bool nextSmooth = curve->GetNextCtrlPointOf(m_pCtrlPoint, next) && next;
    if (!prevSmooth && !nextSmooth) return 1;
    CGPattern* pattern = LinePattern();
    const CPoint at = ViewToPoint(pattern, m_ptCursor);
    bool towardsNext = nextSmooth && !prevSmooth;
    if (prevSmooth && nextSmooth) {
        CGDCtrlPoint* before = nullptr;
        CGDCtrlPoint* after = nullptr;
        CPoint foot;
        double distance = 0;
        int type = 0;
        CtrlPointList segment;
        if (!curve->FindNearestSegment(m_nSize, at, GetSnapTolerance(), before, after, foot, distance, type, segment))
            return 1;
        towardsNext = before == m_pCtrlPoint;
    }
    Snapshot();
    CGDPoint*& tangent = towardsNext ? m_pCtrlPoint->startTangentPoint : m_pCtrlPoint->endTangentPoint;
    if (tangent) {
        tangent = nullptr;
        NotifyLineOwnerOfAdjustedCurve(style, curve);
        FinishChange();
        return 1;
    }
    // A new tangent point at the cursor follows the mouse until the next click.
    const COLORREF colour = ToolSettings().currentLineColor;
    auto point = pattern ? std::make_unique<CGDPoint>(pattern, colour, 1) : std::make_unique<CGDPoint>(style, colour, 1);
    point->SetPosition(-1, at);
    tangent = point.get();
    m_pPoint = point.get();
    if (pattern) pattern->AddDesignElement(std::move(point));
    else style->AddDesignElement(std::move(point));
    m_nState = 5;
    NotifyLineOwnerOfAdjustedCurve(style, curve);
    Repaint();
    return 1;
}

bool CTModifyPointCurve::DeleteCtrlPoint() {
    CGDCurve* curve = Curve();
    const int count = curve->GetCtrlPointCount();
    CGStyle* style = GetStyle();
    const int base = style ? style->GetBaseSize() : 0;
    if (!curve->IsClosed()) {
        if (count <= 2) return false;
        if (m_pPoint != m_pCtrlPoint->designPoint) {
            // A tangent point under the cursor: only that reference goes.
            if (m_pCtrlPoint->startTangentPoint == m_pPoint) m_pCtrlPoint->startTangentPoint = nullptr;
            if (m_pCtrlPoint->endTangentPoint == m_pPoint) m_pCtrlPoint->endTangentPoint = nullptr;
            return true;
        }
        const CGDCtrlPoint* first = curve->GetCtrlPointAt(0);
        const CGDCtrlPoint* last = curve->GetCtrlPointAt(count - 1);
        if (count == 3 && first->designPoint && last->designPoint &&
            first->designPoint->GetPosition(base) == last->designPoint->GetPosition(base))
            return false;
    } else if (count <= 3) {
        return false;
    }
    CGDPoint* gone = m_pCtrlPoint->designPoint;
    const int at = curve->FindCtrlPoint(m_pCtrlPoint);
    CtrlPointOwnedList list = curve->ReleaseCtrlPoints();
    list.erase(list.begin() + at);
    if (!curve->IsClosed() && !list.empty()) {
        for (auto* end : {list.front().get(), list.back().get()}) {
            end->kind = 1;
            end->isGradePoint = 1;
        }
    }
    curve->SetCtrlPoints(std::move(list));
    NotifyLineOwnerOfAdjustedCurve(style, curve);
    // A point no longer used by any line goes with it (a used one is hidden).
    if (gone) {
        if (CGPattern* pattern = gone->GetOwnerPattern()) pattern->RemoveDesignElement(gone);
        else if (style) style->RemoveDesignElement(gone);
    }
    return true;
}

int CTModifyPointCurve::OnDeleteDown() {
    CGDCurve* curve = Curve();
    if (m_nState != 2 || !curve || !m_pCtrlPoint) return 0;
    int segmentType = 0;
    if (curve->IsSingleSegment(segmentType) && segmentType == 64) return 1;
    Snapshot();
    if (!DeleteCtrlPoint()) {
        DropChange();
        return 1;
    }
    m_nState = 1;
    m_pPoint = nullptr;
    m_pCtrlPoint = nullptr;
    FinishChange();
    return 1;
}

int CTModifyPointCurve::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!OnMouseMove(flags, point)) return 0;
    CGDCurve* curve = Curve();
    if (m_nState == 2 && m_pCtrlPoint && (m_pCtrlPoint->kind == 2 || m_pCtrlPoint->kind == 4)) {
        OnDeleteDown();
    } else if (m_nState == 2 && curve && m_pCtrlPoint && m_pCtrlPoint->kind == 1 &&
               m_pPoint == m_pCtrlPoint->designPoint) {
        // A corner next to one curve point: the curve meets the straight
        // segment along its direction, or no longer. The change is recorded.
        CGDCtrlPoint* prev = nullptr;
        CGDCtrlPoint* next = nullptr;
        const bool prevSmooth = curve->GetPrevCtrlPointOf(m_pCtrlPoint, prev) && prev;
        const bool nextSmooth = curve->GetNextCtrlPointOf(m_pCtrlPoint, next) && next;
        if (prevSmooth != nextSmooth && prev && next) {
            Snapshot();
            if (prevSmooth) {
                m_pCtrlPoint->endTangentPoint = m_pCtrlPoint->endTangentPoint ? nullptr : next->designPoint;
                m_pCtrlPoint->startTangentPoint = nullptr;
            } else {
                m_pCtrlPoint->startTangentPoint = m_pCtrlPoint->startTangentPoint ? nullptr : prev->designPoint;
                m_pCtrlPoint->endTangentPoint = nullptr;
            }
            curve->NormalizeCtrlPointKinds();
            NotifyLineOwnerOfAdjustedCurve(GetStyle(), curve);
            m_nState = 1;
            FinishChange();
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

bool CTModifyPointCurve::RunOffsetDialog() {
    CGStyle* style = GetStyle();
    if (!m_pHost || !style || !m_pPoint) return false;
    m_bDialogOpen = 1;
    m_ptDialog = m_ptDialogRef = m_pPoint->GetPosition(m_nSize);
    CMoveAmountRequest request;
    request.unitsPerMM = style->GetUnitsPerMM();
    request.onEdit = [this](int dx, int dy) { MoveCursorTo(dx, -dy); };
    const bool accepted = m_pHost->RunToolDialog(request);
    if (accepted) MoveCursorTo(request.dx, -request.dy);
    m_bDialogOpen = 0;
    return accepted;
}

int CTModifyPointCurve::MoveCursorTo(int dx, int dy) {
    CGPattern* pattern = m_pPoint ? m_pPoint->GetOwnerPattern() : nullptr;
    const CPoint offset = pattern ? pattern->ViewVectorToPatternPt(dx, dy) : CPoint(dx, dy);
    if (m_nState == 2 && m_pPoint) MovePoint(m_pPoint, m_ptDialogRef + offset);
    m_ptDialog = m_ptDialogRef + offset;
    return 1;
}

int CTModifyPointCurve::OnEnterDown() {
    CGStyle* style = GetStyle();
    if (m_nState != 2 || !m_pPoint || !style) return 0;
    Snapshot();
    if (RunOffsetDialog()) {
        if (m_pCtrlPoint && m_pPoint->GetOwnerPattern() && m_nSize != style->GetBaseSize())
            m_pCtrlPoint->isGradePoint = 1;
        NotifyLineOwnerOfAdjustedCurve(style, m_pLine);
        FinishChange();
    } else {
        RollbackUndo();
        Reset();
        Repaint();
    }
    return 1;
}

void CTModifyPointCurve::DivideLine(int count) {
    CGDCurve* curve = Curve();
    CGStyle* style = GetStyle();
    if (!curve || !style || m_LinePoints.size() < 2) return;
    int segmentType = 0;
    if (!curve->IsSingleSegment(segmentType) || (segmentType != 1 && segmentType != 2 && segmentType != 4)) return;
    if (curve->GetCtrlPointCount() < 2) return;
    PushUndo();
    double length = 0;
    PolylineLengthD(m_LinePoints, length);
    CGPattern* pattern = curve->GetOwnerPattern();
    CtrlPointOwnedList list = curve->ReleaseCtrlPoints();
    CtrlPointOwnedList result;
    result.push_back(std::move(list.front()));
    std::unique_ptr<CGDCtrlPoint> last = std::move(list.back());
    list.clear();
    const COLORREF colour = ToolSettings().currentLineColor;
    std::vector<CGDPoint*> made;
    for (int i = 1; i < count; ++i) {
        CPoint at;
        int a = 0, b = 0, c = 0;
        if (!PointAtPolylineLength(m_LinePoints, length * i / count, &at, &a, &b, &c)) continue;
        auto point = pattern ? std::make_unique<CGDPoint>(pattern, colour, 1)
                             : std::make_unique<CGDPoint>(style, colour, 1);
        CGDPoint* raw = point.get();
        raw->SetPosition(-1, at);
        if (pattern) pattern->AddDesignElement(std::move(point));
        else style->AddDesignElement(std::move(point));
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = 2;
        cp->designPoint = raw;
        result.push_back(std::move(cp));
        made.push_back(raw);
    }
    result.push_back(std::move(last));
    curve->SetCtrlPoints(std::move(result));
    // Every size keeps the new points at the same share of its own line.
    for (CGDPoint* p : made) curve->PlacePointOnCurve(m_nSize, p);
    NotifyLineOwnerOfAdjustedCurve(style, curve);
    FinishChange();
}

int CTModifyPointCurve::OnDigitDown(char digit) {
    const int count = ReadTypedCount(digit, m_bDigitOnePending);
    if (count < 0) return 1;
    if (m_nState == 4) {
        if (count > 1) ToolSettings().divisionCount = count;
    } else if (Curve() && !m_LinePoints.empty()) {
        DivideLine(count);
    } else {
        return CKRVTool::OnDigitDown(digit);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTModifyPointCurve::Draw(CDrawContext* dc) {
    const CToolSettings& settings = ToolSettings();
    if (m_nState <= 1) CKRVTool::Draw(dc);
    CGPattern* pattern = LinePattern();
    if (m_nState >= 1 && m_pLine) {
        if (m_LinePoints.size() > 1)
            DrawMarkLine(dc, pattern, m_LinePoints, pattern ? settings.currentLineColor : m_pLine->GetColor());
        if (CGDCurve* curve = Curve()) {
            CPointList now;
            curve->CalcPoints(m_nSize, now);
            DrawMarkLine(dc, pattern, now, settings.operationMarkColor1);
        }
    }
    if (m_nState == 2 && m_pPoint) DrawMarkTarget(dc, pattern, m_pPoint->GetPosition(m_nSize), settings.operationMarkColor1);
    if (m_nState == 3) DrawMarkDot(dc, pattern, m_ptInsert, settings.operationMarkColor1);
    if (m_pSnapPoint) DrawMarkCross(dc, pattern, m_pSnapPoint->GetPosition(m_nSize), settings.operationMarkColor1);
    DrawTipTexts(dc);
}
