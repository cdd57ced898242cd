#include "tools/adjust/modify_tool.h"

#include <algorithm>
#include <cmath>

#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "tools/adjust/adjust_common.h"
#include "tools/base/tool_settings.h"
#include "tools/base/tool_table.h"

namespace {

// Tool numbers of the tools the adjust tool hands over to.
enum : int {
    kNoModifyPointCurve = 9,
    kNoModifyBorder = 10,
    kNoModifyDrill = 12,
    kNoModifyDart = 14,
    kNoModifyPleat = 15,
    kNoModifyButtonHole = 16,
    kNoModifyGroupWare = 17,
    kNoParallelModifyD = 84,
    kNoParallelModifyP = 85,
    kNoProportionModifyD = 88,
    kNoProportionModifyP = 89,
    kNoModifyBitmap = 149,
};

// Design type of the guide lines.
constexpr unsigned kGuideLineDesignType = 8;
constexpr unsigned kAdjustPieceTypes = 0x80FCB;

}  // namespace

CTModify::CTModify(IToolHost* host) : CKRVTool(host) {}

CKRVTool* CTModify::FindSubTool(int toolNo) const { return m_pHost ? m_pHost->FindTool(toolNo) : nullptr; }

void CTModify::ClearSegment() {
    m_FirstPick.Clear();
    m_SecondPick.Clear();
    m_nSegmentMode = 0;
    m_DesignSegment.clear();
    m_PatternSegment.clear();
    m_pSegmentCurve = nullptr;
    m_pSegmentOutline = nullptr;
    m_SegmentPolylines.clear();
}

void CTModify::Reset() {
    CKRVTool::Reset();
    ReleaseSubTool();
    m_bUndoPushed = 0;
    m_bShiftHeld = m_bCtrlHeld = m_bDeleteHeld = m_bInsertHeld = 0;
    ClearSegment();
    m_bOffsetMode = 0;
    m_bPointSelection = 0;
    m_bElementSelection = 0;
    m_bFirstPointHeld = 0;
    m_bDigitOnePending = 0;
    m_RectItems.clear();
    m_RectItemSizes.clear();
    m_SelectedItems.clear();
    m_SelectedElements.clear();
    m_MovingPoints.clear();
    m_MovingStarts.clear();
    m_GhostPolylines.clear();
    m_GhostPatterns.clear();
    m_nWorkSize = 0;
    m_pOffsetPoint = nullptr;
}

void CTModify::ReleaseSubTool() {
    CKRVTool* sub = m_pSubTool;
    if (!sub) return;
    m_pSubTool = nullptr;
    // The link goes first, so that the sub-tool's reset does not come back here.
    sub->SetOwnerTool(nullptr);
    sub->Reset();
}

void CTModify::HandOver(CKRVTool* sub) {
    if (!sub) return;
    sub->PickContext() = m_pickContext;
    m_pickContext.Reset();
    sub->SetOwnerTool(this);
    m_pSubTool = sub;
}

CKRVTool* CTModify::ChooseSubTool(bool rightButton) const {
    const CPickResult& pick = m_pickContext.m_pick;
    if (CGPPrimitive* e = pick.m_pPieceElement) {
        switch (e->GetType()) {
        case kOutline:
        case kInnerOutline:
            return FindSubTool(kNoModifyBorder);
        case kDrill:
            return FindSubTool(rightButton ? kNoModifyDrill : kNoModifyPointCurve);
        case kDart:
            return FindSubTool(rightButton ? kNoModifyDart : kNoModifyPointCurve);
        case kPleat:
            return FindSubTool(rightButton ? kNoModifyPleat : kNoModifyPointCurve);
        case kButtonHole:
            return FindSubTool(rightButton ? kNoModifyButtonHole : kNoModifyPointCurve);
        case kPiecePoint:
        case kAssistantLine:
            return FindSubTool(kNoModifyPointCurve);
        case kGroupWare:
            return FindSubTool(kNoModifyGroupWare);
        case kPicture:
            return FindSubTool(kNoModifyBitmap);
        default:
            return nullptr;
        }
    }
    CGDPPrimitive* d = pick.m_pElement;
    if (d && (d->GetType() == kDesignPoint || d->GetType() == kDesignCurve)) return FindSubTool(kNoModifyPointCurve);
    return nullptr;
}

bool CTModify::IsGuideLinePick() const {
    const CPickResult& pick = m_pickContext.m_pick;
    return pick.m_nKind == kPickDesignElement && pick.m_pElement && pick.m_pElement->GetType() == kDesignGuideLine;
}

void CTModify::RefinePieceElementPick(CPoint point) {
    CPickResult& pick = m_pickContext.m_pick;
    CGPPrimitive* e = pick.m_pPieceElement;
    CGStyle* style = GetStyle();
    if (!e || !style) return;
    const int upm = style->GetUnitsPerMM();
    const CPoint at = ViewToModel(point);
    switch (e->GetType()) {
    case kOutline:
    case kInnerOutline: {
        auto* curve = static_cast<CGPCurve*>(e);
        CGPCtrlPoint* before = nullptr;
        CGPCtrlPoint* after = nullptr;
        CPoint nearest;
        double distance = 0;
        int type = 0;
        CCtrlPointPtrs span;
        if (curve->FindPointSpan(pick.m_nSize, pick.m_pt, GetSnapTolerance(), before, after, nearest, distance, type,
                                 span)) {
            pick.m_item1.Clear();
            pick.m_item1.m_pPieceElement = e;
            pick.m_item1.m_nSpanKind = type;
            for (CGPCtrlPoint* cp : span) pick.m_item1.m_ctrlPoints.push_back(cp);
            curve->BuildSpanPoints(type, pick.m_nSize, span, pick.m_item1.m_polyline);
            CToolTipText tip;
            tip.SetLengthText("CL=", PolylineLength(pick.m_item1.m_polyline), upm);
            AddTipText(at.x, at.y, tip);
        }
        break;
    }
    case kDrill:
        pick.m_pElement = e->GetAnchor();
        SetPrompt(kPromptDrillHole);
        break;
    case kButtonHole:
        pick.m_pElement = e->GetAnchor();
        SetPrompt(kPromptButtonHole);
        break;
    case kPiecePoint:
        pick.m_pElement = e->GetAnchor();
        break;
    case kDart:
        pick.m_pElement = e->GetDesignElement();
        break;
    case kAssistantLine: {
        pick.m_pElement = e->GetDesignElement();
        if (pick.m_pElement && pick.m_pElement->GetType() == kDesignCurve) {
            CPointList polyline;
            static_cast<CGDCurve*>(pick.m_pElement)->CalcPoints(pick.m_nSize, polyline);
            CToolTipText tip;
            tip.SetLengthText("CL=", PolylineLength(polyline), upm);
            AddTipText(at.x, at.y, tip);
        }
        break;
    }
    case kGroupWare:
        SetPrompt(kPromptGroupWare);
        break;
    default:
        break;
    }
}

int CTModify::Pick(unsigned flags, CPoint point) {
    CGStyle* style = GetStyle();
    SetPrompt(kIdlePrompt);
    m_pickContext.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
    m_pickContext.m_nPickKinds = kSnapPoints | kSnapDesignElements | kSnapPieceElements;
    m_pickContext.m_nDesignTypes = 3;
    m_pickContext.m_nPieceTypes = kAdjustPieceTypes;
    if ((m_bFirstPointHeld || m_nSegmentMode) && m_FirstPick.m_pElement && !m_FirstPick.m_pPieceElement) {
        // Only points of the structure drawing can end a segment there.
        m_pickContext.m_nPickWhat = kPickWhatDesign;
        m_pickContext.m_nPickKinds = kSnapPoints;
        m_pickContext.m_nDesignTypes = 2;
    }
    int found = CKRVTool::OnMouseMove(flags, point);
    CPickResult& pick = m_pickContext.m_pick;
    // Outlines and marks are picked along their whole drawing, not only at
    // their points.
    if (!found && (m_pickContext.m_nPickWhat & kPickWhatPieces) && !(flags & MK_CONTROL) &&
        PickPieceCurveAt(style, point, GetSnapTolerance(), static_cast<int>(kAdjustPieceTypes), pick))
        found = 1;
    if (pick.m_nKind == kPickPoint && pick.m_pDesignPoint && !pick.m_pElement) pick.m_pElement = pick.m_pDesignPoint;
    if (pick.m_nKind == kPickPieceElement) RefinePieceElementPick(point);
    if (pick.m_nKind == kPickDesignElement && pick.m_pElement && pick.m_pElement->GetType() == kDesignCurve) {
        auto* curve = static_cast<CGDCurve*>(pick.m_pElement);
        CPointList polyline;
        curve->CalcPoints(pick.m_nSize, polyline);
        const CPoint at = ViewToModel(point);
        CToolTipText tip;
        if (style) tip.SetLengthText("CL=", PolylineLength(polyline), style->GetUnitsPerMM());
        AddTipText(at.x, at.y, tip);
        CGDCtrlPoint* near = nullptr;
        double d = 0;
        if (curve->FindCtrlPointNear(pick.m_pt, GetSnapTolerance(), pick.m_nSize, near, d) && near &&
            near->designPoint) {
            pick.m_nKind = kPickPoint;
            pick.m_pt = near->designPoint->GetPosition(pick.m_nSize);
            pick.m_pDesignPoint = near->designPoint;
        }
    }
    if (!found && !m_pSubTool && ToolSettings().showDatumLines) {
        // The guide lines are tried last, with Ctrl ignored.
        const CPickContext saved = m_pickContext;
        m_pickContext.m_nPickWhat = kPickWhatDesign;
        m_pickContext.m_nPickKinds = kSnapDesignElements;
        m_pickContext.m_nDesignTypes = kGuideLineDesignType;
        found = CKRVTool::OnMouseMove(flags & ~MK_CONTROL, point);
        const CPickResult guide = m_pickContext.m_pick;
        m_pickContext = saved;
        m_pickContext.m_pick = guide;
    }
    if (!found) m_pickContext.m_pick.m_pt = ViewToModel(point);
    return found;
}

int CTModify::OnMouseMove(unsigned flags, CPoint point) {
    m_ptCursor = point;
    ClearTipTexts();
    if (m_pHost)
        m_pHost->SetToolCursor(m_nSegmentMode == 1   ? kAdjustCursorParallel
                               : m_nSegmentMode == 2 ? kAdjustCursorProportional
                                                     : kAdjustCursor);
    if (m_bOffsetMode) {
        m_ptMoved = point;
        return 1;
    }
    // A hover changes the feedback only; the sub-tools repaint what they change.
    if (m_bPointSelection || m_bElementSelection) {
        TrackRubberBand(point);
        if (m_pHost) m_pHost->UpdateFeedback();
        return 1;
    }
    m_pickContext.Reset();
    if (m_pSubTool) {
        if (int answer = m_pSubTool->OnMouseMove(flags, point)) return answer;
    }
    const int found = Pick(flags, point);
    if (m_pHost) m_pHost->UpdateFeedback();
    return found;
}

int CTModify::OnLButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (!m_pSubTool && IsGuideLinePick()) {
        if (CKRVTool* guide = FindSubTool(kToolBaseLine)) {
            if (m_pHost) m_pHost->BeginBaseLineCapture();
            guide->OnLButtonDown(flags, point);
        }
        Reset();
        return 1;
    }
    if (m_bFirstPointHeld) return 1;
    OnMouseMove(flags, point);
    if (m_nSegmentMode) return HandOverSegment(flags, point);
    int answer = 0;
    if (m_pSubTool || (!m_bPointSelection && !m_bElementSelection && OnMouseMove(flags & ~MK_CONTROL, point))) {
        m_FirstPick.Clear();
        if (!m_pSubTool) {
            const CPickResult& pick = m_pickContext.m_pick;
            if (pick.m_nKind == kPickPoint) {
                m_bFirstPointHeld = 1;
                m_FirstPick = pick;
                m_nWorkSize = pick.m_nSize;
                answer = 1;
            } else {
                ClearSegment();
                if (CKRVTool* sub = ChooseSubTool(false)) {
                    HandOver(sub);
                    answer = sub->OnLButtonDown(flags, point);
                    if (!answer) Reset();
                }
            }
        } else {
            answer = m_pSubTool->OnLButtonDown(flags, point);
            if (!answer && m_pSubTool) {
                // The sub-tool let the press go: pick again and dispatch anew.
                ReleaseSubTool();
                ClearSegment();
                m_bFirstPointHeld = 0;
                if (Pick(flags & ~MK_CONTROL, point)) {
                    if (m_pickContext.m_pick.m_nKind == kPickPoint) {
                        m_bFirstPointHeld = 1;
                        m_FirstPick = m_pickContext.m_pick;
                        m_nWorkSize = m_FirstPick.m_nSize;
                        answer = 1;
                    } else if (CKRVTool* sub = ChooseSubTool(false)) {
                        HandOver(sub);
                        answer = sub->OnLButtonDown(flags, point);
                        if (!answer) Reset();
                    } else {
                        Reset();
                    }
                } else {
                    Reset();
                }
            }
        }
    } else if (!m_bElementSelection || m_bPointSelection) {
        m_bPointSelection = 1;
        if (!m_bRubberBand) BeginRubberBand(point);
    }
    if (m_pHost) m_pHost->InvalidateView();
    return answer;
}

int CTModify::OnLButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    OnMouseMove(flags, point);
    if (IsGuideLinePick()) m_pickContext.m_pick.m_nKind = kPickFree;
    if (m_pSubTool) return m_pSubTool->OnLButtonUp(flags, point);
    if (m_bRubberBand) {
        EndPointSelectionBand();
        if (m_pHost) m_pHost->InvalidateView();
        return 1;
    }
    bool segment = false;
    int took = 0;
    if (m_bFirstPointHeld) {
        const CPickResult& pick = m_pickContext.m_pick;
        if (pick.m_nKind == kPickPoint && pick.m_pDesignPoint != m_FirstPick.m_pDesignPoint) {
            segment = ChooseSegment();
        } else if (pick.m_nKind != kPickNone && pick.m_nKind != kPickFree) {
            m_bFirstPointHeld = 0;
        }
        if (!m_bFirstPointHeld && !segment && m_FirstPick.m_nKind == kPickPoint) {
            // A plain click on a point: the sub-tool of the element takes it.
            ClearSegment();
            if (CKRVTool* sub = ChooseSubTool(false)) {
                HandOver(sub);
                took = sub->OnLButtonDown(flags, point);
                if (!took) Reset();
            }
        }
    }
    if (m_pHost) m_pHost->InvalidateView();
    return segment || took ? 1 : 0;
}

int CTModify::OnRButtonDown(unsigned flags, CPoint point) {
    m_ptCursor = point;
    m_bRightPressTaken = true;
    if (m_pSubTool) {
        if (int answer = m_pSubTool->OnRButtonDown(flags, point)) return answer;
        // A sub-tool that lets a right press go ends the adjust operation.
        Reset();
        return CKRVTool::OnRButtonDown(flags, point);
    }
    if (m_bPointSelection && !m_bRubberBand) Reset();
    int answer = 0;
    if (!m_bElementSelection && OnMouseMove(flags, point) && !IsGuideLinePick()) {
        if (CKRVTool* sub = ChooseSubTool(true)) {
            HandOver(sub);
            answer = sub->OnRButtonDown(flags, point);
            if (!answer) Reset();
        } else {
            Reset();
            answer = CKRVTool::OnRButtonDown(flags, point);
        }
    } else if (m_bElementSelection || !OnMouseMove(flags & ~MK_CONTROL, point)) {
        m_bElementSelection = 1;
        if (!m_bRubberBand) BeginRubberBand(point);
        m_bRightPressTaken = false;   // the release ends the band
        answer = 1;
    }
    if (m_pHost) m_pHost->InvalidateView();
    return answer;
}

int CTModify::OnRButtonUp(unsigned flags, CPoint point) {
    m_ptCursor = point;
    if (m_pSubTool) {
        if (int answer = m_pSubTool->OnRButtonUp(flags, point)) return answer;
    }
    int answer = 0;
    if (m_bRubberBand && m_bElementSelection) answer = EndElementSelectionBand();
    // A band that selected nothing shows the palette; a press that a
    // sub-tool took (or that showed the palette already) does not.
    if (!answer && !m_bElementSelection && !m_pSubTool && !m_bRightPressTaken)
        answer = CKRVTool::OnRButtonDown(flags, point);
    m_bRightPressTaken = false;
    if (m_pHost) m_pHost->InvalidateView();
    return answer;
}

int CTModify::OnShiftDown() {
    if (m_bShiftHeld) return 0;
    m_bShiftHeld = 1;
    if (m_pSubTool) return m_pSubTool->OnShiftDown();
    if (m_nSegmentMode == 1) {
        m_nSegmentMode = 2;
        m_bParallelChoice = 0;
        if (m_pHost) m_pHost->SetToolCursor(kAdjustCursorProportional);
    } else if (m_nSegmentMode == 2) {
        m_nSegmentMode = 1;
        m_bParallelChoice = 1;
        if (m_pHost) m_pHost->SetToolCursor(kAdjustCursorParallel);
    }
    return 0;
}

int CTModify::OnCtrlDown() {
    if (m_bCtrlHeld) return 0;
    m_bCtrlHeld = 1;
    return m_pSubTool ? m_pSubTool->OnCtrlDown() : 0;
}

int CTModify::OnDeleteDown() {
    if (m_bDeleteHeld) return 0;
    m_bDeleteHeld = 1;
    return m_pSubTool ? m_pSubTool->OnDeleteDown() : 0;
}

int CTModify::OnInsertDown() {
    if (m_bInsertHeld) return 0;
    m_bInsertHeld = 1;
    return m_pSubTool ? m_pSubTool->OnInsertDown() : 0;
}

int CTModify::OnDigitDown(char digit) {
    if (m_pSubTool) {
        m_pSubTool->OnDigitDown(digit);
        return 1;
    }
    if (!m_nSegmentMode || (m_PatternSegment.size() < 2 && m_DesignSegment.size() < 2))
        return CKRVTool::OnDigitDown(digit);
    const int count = ReadTypedCount(digit, m_bDigitOnePending);
    if (count >= 0) DivideSegment(count);
    return 1;
}

void CTModify::Cancel() {
    if (m_pSubTool) m_pSubTool->Cancel();
    if (m_bUndoPushed) RollbackUndo();
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTModify::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

int CTModify::CanUndoStep() const {
    if (m_pSubTool && m_pSubTool->CanUndoStep()) return 1;
    return m_bPointSelection || m_bElementSelection || m_bOffsetMode ? 1 : 0;
}

void CTModify::Draw(CDrawContext* dc) {
    if (m_pSubTool) m_pSubTool->Draw(dc);
    const CToolSettings& settings = ToolSettings();
    const COLORREF mark = settings.operationMarkColor1;
    // The selection: band items, selected items, ghosts and moving points.
    for (std::size_t i = 0; i < m_RectItems.size(); ++i) {
        CGPattern* p = m_RectItems[i].m_pPieceElement ? m_RectItems[i].m_pPieceElement->GetPattern() : nullptr;
        DrawMarkLine(dc, p, m_RectItems[i].m_polyline, mark);
    }
    for (const CPickItem& item : m_SelectedItems)
        DrawMarkLine(dc, item.m_pPieceElement ? item.m_pPieceElement->GetPattern() : nullptr, item.m_polyline, mark);
    for (std::size_t i = 0; i < m_GhostPolylines.size(); ++i)
        DrawMarkLine(dc, m_GhostPatterns[i], m_GhostPolylines[i], settings.currentLineColor);
    if (m_bPointSelection)
        for (CGDPoint* p : m_MovingPoints) DrawMarkDot(dc, p->GetOwnerPattern(), p->GetPosition(m_nWorkSize), mark);
    // The segment being chosen or chosen.
    if (m_FirstPick.m_nKind == kPickPoint) {
        CGPattern* pattern = m_FirstPick.m_pPattern;
        const int size = m_FirstPick.m_nSize;
        if (m_nSegmentMode) {
            for (CGDCtrlPoint* cp : m_DesignSegment)
                if (cp->designPoint) DrawMarkCross(dc, pattern, cp->designPoint->GetPosition(size), mark);
            for (CGPCtrlPoint* cp : m_PatternSegment) DrawMarkCross(dc, pattern, cp->GetPos(size), mark);
            if (size >= 0 && size < static_cast<int>(m_SegmentPolylines.size())) {
                const CGSizeItem* item = GetStyle() ? GetStyle()->GetSize(size) : nullptr;
                DrawMarkLine(dc, pattern, m_SegmentPolylines[size], item ? item->GetColor() : mark);
            }
        } else {
            DrawMarkCross(dc, pattern, m_FirstPick.m_pt, mark);
            const CPickResult& pick = m_pickContext.m_pick;
            const CPoint to = pick.m_nKind ? pick.m_pt : ViewToPoint(pattern, m_ptCursor);
            DrawMarkLine(dc, pattern, {m_FirstPick.m_pt, to}, mark);
        }
    }
    if (m_bOffsetMode) {
        if (m_pOffsetPoint) DrawMarkTarget(dc, m_pOffsetPoint->GetOwnerPattern(), m_ptMoved, mark);
    } else {
        const CPickResult& pick = m_pickContext.m_pick;
        const bool outline = pick.m_pPieceElement && (pick.m_pPieceElement->GetType() == kOutline ||
                                                      pick.m_pPieceElement->GetType() == kInnerOutline);
        if (outline && pick.m_nKind == kPickPieceElement) {
            DrawMarkLine(dc, pick.m_pPieceElement->GetPattern(), pick.m_item1.m_polyline, mark);
        } else if (!outline || pick.m_nKind == kPickPoint) {
            DrawPickFeedback(dc);
            DrawBandFeedback(dc);
        }
    }
    DrawTipTexts(dc);
}
