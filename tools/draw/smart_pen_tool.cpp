#include "tools/draw/smart_pen_tool.h"

#include "geometry/draw_primitives.h"
#include "geometry/polylines.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/base/hand_over_receivers.h"
#include "tools/base/tool_drawing.h"
#include "tools/base/tool_settings.h"
#include "tools/draw/compasses_tool.h"
#include "tools/draw/draft_lines.h"
#include "tools/draw/offset_point_tool.h"

namespace {

bool PenPointKind(int kind) { return kind == kPickPoint || kind == kPickCrossing || kind == kPickDivision; }
bool PenLineKind(int kind) { return kind == kPickOnCurve || kind == kPickOnCurveRatio; }

}  // namespace

void CTIPen::Reset() {
    CKRVTool* sub = m_pSubTool;
    m_pSubTool = nullptr;
    CKRVTool::Reset();
    // A sub-tool that ends by itself lets go of its owner before it resets
    // the pen: it then resets itself, and resetting it here again would cut
    // its ending short.
    if (sub && sub->GetOwnerTool() == this) {
        sub->SetOwnerTool(nullptr);
        sub->Reset();
    }
    m_bLeftPressed = 0;
    m_bRightPressed = 0;
    m_selectedDesign.clear();
    m_selectedPieces.clear();
    m_selectedSizes.clear();
    m_bRightPressTaken = 0;
    m_bPaletteAllowed = 1;
}

CKRVTool* CTIPen::Sub() {
    // A sub-tool that let go of the pen has ended its operation.
    if (m_pSubTool && m_pSubTool->GetOwnerTool() != this) Reset();
    return m_pSubTool;
}

// ---- Keys: the sub-tool's while one is attached ----

int CTIPen::OnTabDown() { return Sub() ? m_pSubTool->OnTabDown() : CKRVTool::OnTabDown(); }
int CTIPen::OnTabUp() { return Sub() ? m_pSubTool->OnTabUp() : CKRVTool::OnTabUp(); }
int CTIPen::OnShiftDown() { return Sub() ? m_pSubTool->OnShiftDown() : CKRVTool::OnShiftDown(); }
int CTIPen::OnShiftUp() { return Sub() ? m_pSubTool->OnShiftUp() : CKRVTool::OnShiftUp(); }
int CTIPen::OnCtrlDown() { return Sub() ? m_pSubTool->OnCtrlDown() : CKRVTool::OnCtrlDown(); }
int CTIPen::OnCtrlUp() { return Sub() ? m_pSubTool->OnCtrlUp() : CKRVTool::OnCtrlUp(); }
int CTIPen::OnSpaceDown() { return Sub() ? m_pSubTool->OnSpaceDown() : CKRVTool::OnSpaceDown(); }
int CTIPen::OnSpaceUp() { return Sub() ? m_pSubTool->OnSpaceUp() : CKRVTool::OnSpaceUp(); }
int CTIPen::OnEnterUp() { return Sub() ? m_pSubTool->OnEnterUp() : CKRVTool::OnEnterUp(); }
int CTIPen::OnDeleteUp() { return Sub() ? m_pSubTool->OnDeleteUp() : CKRVTool::OnDeleteUp(); }
int CTIPen::OnInsertDown() { return Sub() ? m_pSubTool->OnInsertDown() : CKRVTool::OnInsertDown(); }
int CTIPen::OnInsertUp() { return Sub() ? m_pSubTool->OnInsertUp() : CKRVTool::OnInsertUp(); }
int CTIPen::OnEndDown() { return Sub() ? m_pSubTool->OnEndDown() : CKRVTool::OnEndDown(); }
int CTIPen::OnEndUp() { return Sub() ? m_pSubTool->OnEndUp() : CKRVTool::OnEndUp(); }
int CTIPen::OnPlusDown() { return Sub() ? m_pSubTool->OnPlusDown() : CKRVTool::OnPlusDown(); }
int CTIPen::OnPlusUp() { return Sub() ? m_pSubTool->OnPlusUp() : CKRVTool::OnPlusUp(); }
int CTIPen::OnMinusDown() { return Sub() ? m_pSubTool->OnMinusDown() : CKRVTool::OnMinusDown(); }
int CTIPen::OnMinusUp() { return Sub() ? m_pSubTool->OnMinusUp() : CKRVTool::OnMinusUp(); }
int CTIPen::OnDigitDown(char d) { return Sub() ? m_pSubTool->OnDigitDown(d) : CKRVTool::OnDigitDown(d); }
int CTIPen::OnDigitUp(char d) { return Sub() ? m_pSubTool->OnDigitUp(d) : CKRVTool::OnDigitUp(d); }
int CTIPen::OnCharDown(char c) { return Sub() ? m_pSubTool->OnCharDown(c) : CKRVTool::OnCharDown(c); }
int CTIPen::OnCharUp(char c) { return Sub() ? m_pSubTool->OnCharUp(c) : CKRVTool::OnCharUp(c); }
int CTIPen::OnBackspaceDown() { return Sub() ? m_pSubTool->OnBackspaceDown() : CKRVTool::OnBackspaceDown(); }
int CTIPen::OnBackspaceUp() { return Sub() ? m_pSubTool->OnBackspaceUp() : CKRVTool::OnBackspaceUp(); }
int CTIPen::ApplyTypedInput() { return Sub() ? m_pSubTool->ApplyTypedInput() : CKRVTool::ApplyTypedInput(); }
int CTIPen::RefreshTypedInput() {
    return Sub() ? m_pSubTool->RefreshTypedInput() : CKRVTool::RefreshTypedInput();
}
int CTIPen::OnLButtonDblClk(unsigned flags, CPoint point) {
    return Sub() ? m_pSubTool->OnLButtonDblClk(flags, point) : 0;
}
int CTIPen::OnRButtonDblClk(unsigned flags, CPoint point) {
    return Sub() ? m_pSubTool->OnRButtonDblClk(flags, point) : 0;
}

int CTIPen::OnDeleteDown() {
    if (Sub()) return m_pSubTool->OnDeleteDown();
    if (!HasSelection()) return CKRVTool::OnDeleteDown();
    // The selected lines go to the eraser, which deletes them at once.
    const std::vector<CGDPPrimitive*> design = m_selectedDesign;
    const std::vector<CGPPrimitive*> pieces = m_selectedPieces;
    const std::vector<int> sizes = m_selectedSizes;
    CKRVTool* eraser = Attach(kPenEraser);
    if (auto* receiver = dynamic_cast<ISelectionReceiver*>(eraser)) {
        receiver->TakeSelection(design, pieces, sizes);
        eraser->EndOperation();
    } else {
        Reset();
    }
    if (m_pHost) m_pHost->InvalidateView();
    return 1;
}

void CTIPen::ClearTypedTexts() {
    m_strTyped.clear();
    m_strTypedX.clear();
    m_strTypedY.clear();
}

int CTIPen::OnEnterDown() {
    if (Sub()) return m_pSubTool->OnEnterDown();
    const int kind = CurrentPick().m_nKind;
    if (!m_strTyped.empty() && PenLineKind(kind)) {
        HandOverCurveOnEnter(false);
        return 1;
    }
    if (!PenPointKind(kind)) return 0;
    if (!m_bTypingFirst || m_strTyped.empty()) HandOverCurveOnEnter(true);
    else CKRVTool::OnEnterDown();   // the typed text becomes X; Y follows
    return 1;
}

// Enter at a distance along a line, or at an offset from a point: the curve
// tool starts there.
void CTIPen::HandOverCurveOnEnter(bool withOffsets) {
    const CPickContext context = m_pickContext;
    const std::string typed = m_strTyped, x = m_strTypedX, y = m_strTypedY;
    const int typingFirst = m_bTypingFirst;
    CKRVTool* curve = Attach(kPenCurve);
    if (!curve) {
        Reset();
        return;
    }
    if (withOffsets) curve->TakeTypedInput(typed, x, y, typingFirst);
    else curve->TakeTypedInput(typed, "", "", 1);
    curve->PickContext() = context;
    m_pickContext.Reset();
    m_strTyped.clear();
    if (withOffsets) {
        ClearTypedTexts();
        m_bTypingFirst = 1;
    }
    if (!curve->OnEnterDown()) Reset();
}

// ---- Picking ----

int CTIPen::IdlePick(unsigned flags, CPoint point) {
    if (m_pHost) m_pHost->SetToolCursor(kPenCursor);
    CGStyle* style = GetStyle();
    CPickContext& ctx = m_pickContext;
    ctx.Reset();
    ctx.m_nPickSize = style ? style->GetBaseSize() : -1;
    int result = 0;
    if (!HasSelection()) {
        ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
        ctx.m_nPickKinds = 0x4C7;
        ctx.m_nPieceTypes = 1547;
        result = CKRVTool::OnMouseMove(flags, point);
        // A drill hole or buttonhole stands for the point it is anchored to.
        TakeMarkAnchor(ctx.m_pick, true);
    } else {
        if (CGPattern* pattern = SelectionPattern()) {
            ctx.m_nPickWhat = kPickWhatPieces;
            ctx.m_pPickPattern = pattern;
            ctx.m_nPickKinds = 0x442;
            ctx.m_nPieceTypes = 771;
        } else {
            ctx.m_nPickWhat = kPickWhatDesign;
            ctx.m_nPickKinds = 0x242;
            ctx.m_nDesignTypes = 3;
        }
        result = CKRVTool::OnMouseMove(flags, point);
        if (!result) {
            ctx.m_nPickKinds = 0xC7;
            result = CKRVTool::OnMouseMove(flags, point);
        }
    }
    if (m_strTyped.empty() && style) {
        ClearTipTexts();
        const CPickResult& pick = ctx.m_pick;
        if (PenLineKind(pick.m_nKind)) {
            const CPoint at = style->ViewToModel(point);
            CToolTipText tip;
            tip.SetLengthText(" D=", pick.m_nDistance, style->GetUnitsPerMM());
            AddTipText(at.x, at.y, tip);
        }
    }
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

CGPattern* CTIPen::SelectionPattern() const {
    if (!m_selectedDesign.empty()) return m_selectedDesign.front()->GetOwnerPattern();
    if (!m_selectedPieces.empty()) return m_selectedPieces.front()->GetPattern();
    return nullptr;
}

int CTIPen::Band(unsigned designTypes, unsigned flags, CPoint point) {
    CGStyle* style = GetStyle();
    CPickContext& ctx = m_pickContext;
    ctx.Reset();
    ctx.m_nPickWhat = kPickWhatDesign | kPickWhatPieces;
    ctx.m_nPickKinds = kSnapDesignElements | kSnapPieceElements;
    ctx.m_nDesignTypes = designTypes;
    ctx.m_nPieceTypes = kPiecePoint | kAssistantLine;
    ctx.m_nPickSize = style ? style->GetBaseSize() : -1;
    if (!m_bRubberBand) {
        m_bRubberBand = 1;
        m_ptBandStart = m_ptPress;
    }
    m_ptBandEnd = point;
    const int result = CKRVTool::OnMouseMove(flags, point);
    // Nothing inside yet: the band is searched once more as the idle pick.
    if (!result) IdlePick(flags, point);
    if (m_pHost) m_pHost->UpdateFeedback();
    return result;
}

int CTIPen::OnMouseMove(unsigned flags, CPoint point) {
    if (Sub()) return m_pSubTool->OnMouseMove(flags, point);
    m_ptCursor = point;
    if (m_bRightPressTaken) {
        // The right press ended a sub-tool: the rest of that click is ignored.
        if (flags & MK_RBUTTON) return 1;
        m_bRightPressTaken = 0;
    }
    const bool dragging = ((m_bLeftPressed && (flags & MK_LBUTTON)) || (m_bRightPressed && (flags & MK_RBUTTON))) &&
                          Distance(point, m_ptPress) >= kPenDragPixels;
    if (dragging) {
        const int result = Drag(flags, point);
        if (result >= 0) return result;
    }
    return IdlePick(flags, point);
}

int CTIPen::Drag(unsigned flags, CPoint point) {
    m_ptBandEnd = point;
    const int kind = m_pressContext.m_pick.m_nKind;
    const bool fromPoint = (PenPointKind(kind) || kind == kPickOnCurve) && !HasSelection();
    const bool shift = (flags & MK_SHIFT) != 0;
    const bool left = m_bLeftPressed && (flags & MK_LBUTTON);
    if (!fromPoint) return Band(left ? kDesignPoint | kDesignCurve | kDesignText : kDesignCurve, flags, point);
    if (left) {
        if (kind == kPickOnCurve) HandOverDrag(shift ? kPenIntParallel : kPenParallel, flags);
        else if (shift) HandOverDrag(kPenSetSquare, flags);
        else return -1;   // the release decides between a line and the compasses
        return 1;
    }
    if (!shift) HandOverDrag(kPenHVLine, flags);
    else if (kind != kPickOnCurve) HandOverDrag(kPenOffsetPoint, flags);
    else return -1;
    return 1;
}

// ---- Hand-overs ----

CKRVTool* CTIPen::Attach(int toolNo, bool reactivate) {
    CKRVTool* tool = m_pHost ? m_pHost->FindTool(toolNo) : nullptr;
    if (!tool || tool == this) return nullptr;
    if (reactivate) {
        tool->Deactivate();
        tool->Activate();
    } else {
        tool->Reset();
    }
    tool->SetOwnerTool(this);
    m_pSubTool = tool;
    return tool;
}

bool CTIPen::ReplayClick(CKRVTool* sub, unsigned flags, CPoint at, bool release) {
    if (!sub->OnLButtonDown(flags | MK_LBUTTON, at)) {
        Reset();
        return false;
    }
    if (release && m_pSubTool == sub) sub->OnLButtonUp(flags & ~MK_LBUTTON, at);
    return true;
}

void CTIPen::HandOverDrag(int toolNo, unsigned flags) {
    const CPickContext context = m_pickContext;
    const std::string typed = m_strTyped, x = m_strTypedX, y = m_strTypedY;
    const int typingFirst = m_bTypingFirst;
    CKRVTool* sub = Attach(toolNo);
    if (!sub) {
        Reset();
        return;
    }
    m_pickContext.Reset();
    switch (toolNo) {
    case kPenParallel:
    case kPenIntParallel:
        sub->TakeTypedInput(typed, x, y, 1);
        ClearTypedTexts();
        ReplayClick(sub, flags, m_ptPress, false);
        break;
    case kPenSetSquare:
        sub->PickContext() = context;
        m_strTyped.clear();
        ReplayClick(sub, flags, m_ptPress, false);
        break;
    case kPenHVLine:
        sub->TakeTypedInput(typed, "", "", 1);
        sub->PickContext() = context;
        ReplayClick(sub, flags, m_ptPress, true);
        break;
    case kPenOffsetPoint:
        sub->PickContext() = context;
        sub->TakeTypedInput(typed, x, y, typingFirst);
        if (auto* offset = dynamic_cast<CTOffsetPoint*>(sub)) offset->SetLegsMode(1);
        ClearTypedTexts();
        m_bTypingFirst = 1;
        ReplayClick(sub, flags, m_ptPress, false);
        break;
    default:
        break;
    }
}

int CTIPen::OnLButtonDown(unsigned flags, CPoint point) {
    if (Sub()) return m_pSubTool->OnLButtonDown(flags, point);
    m_bLeftPressed = 1;
    m_ptPress = point;
    if (!OnMouseMove(flags, point)) return 0;
    const int kind = CurrentPick().m_nKind;
    if (HasSelection() && (kind == kPickDesignElement || kind == kPickPieceElement))
        return PressOnSelectedLine(flags, point);
    m_pressContext = m_pickContext;
    if (!m_bRubberBand) m_ptBandStart = m_ptBandEnd = point;
    if (m_pHost) m_pHost->UpdateFeedback();
    return 1;
}

int CTIPen::OnLButtonUp(unsigned flags, CPoint point) {
    if (Sub()) return m_pSubTool->OnLButtonUp(flags, point);
    const int found = OnMouseMove(flags | MK_LBUTTON, point);
    // A drag too quick for the moves between may hand over only now.
    if (Sub()) return m_pSubTool->OnLButtonUp(flags, point);
    if ((!found && !m_bRubberBand) || !m_bLeftPressed) {
        m_bLeftPressed = 0;
        return 0;
    }
    if (m_bRubberBand) LeftBandRelease(point);
    else if (!HasSelection()) HandOverLeftRelease(flags, point);
    m_bLeftPressed = 0;
    return 0;
}

void CTIPen::HandOverLeftRelease(unsigned flags, CPoint point) {
    const bool far = Distance(point, m_ptPress) >= kPenDragPixels;
    CPickResult press = m_pressContext.m_pick;
    const CPickResult current = CurrentPick();
    const CPickContext context = m_pickContext;
    const std::string typed = m_strTyped;
    if (flags & MK_SHIFT) {
        // Shift and a click that stays on what was pressed: a rectangle.
        press.m_pt = current.m_pt;
        if (!(current == press)) return;
        CKRVTool* rect = Attach(kPenRectangle);
        if (!rect) return Reset();
        rect->TakeTypedInput(typed, "", "", 1);
        rect->PickContext() = context;
        m_pickContext.Reset();
        ReplayClick(rect, flags, point, true);
        return;
    }
    const int kind = current.m_nKind;
    if (press.m_nKind == kPickPoint && far &&
        (kind == kPickPoint || kind == kPickOnCurve || kind == kPickOnCurveRatio || kind == kPickDivision)) {
        CKRVTool* sub = Attach(kPenCompasses);
        auto* compasses = dynamic_cast<CTCompasses*>(sub);
        if (!compasses) return Reset();
        compasses->StartAtCentre(press);
        m_pickContext.Reset();
        ReplayClick(compasses, flags, point, false);
        return;
    }
    // A line or curve from the pressed point, snapped as at the press.
    const CPoint at = PointToView(press.m_pPattern, press.m_pt);
    CKRVTool* curve = Attach(kPenCurve);
    if (!curve) return Reset();
    curve->TakeTypedInput(typed, "", "", 1);
    curve->PickContext() = context;
    m_pickContext.Reset();
    ReplayClick(curve, flags, at, true);
}

int CTIPen::OnRButtonDown(unsigned flags, CPoint point) {
    m_bPaletteAllowed = 1;
    if (Sub()) {
        m_bPaletteAllowed = 0;
        const int result = m_pSubTool->OnRButtonDown(flags, point);
        if (!m_pSubTool) m_bRightPressTaken = 1;
        if (result) return result;
        Reset();
        m_bRightPressTaken = 1;
        m_bPaletteAllowed = 0;
    }
    if (HasSelection()) return RightPressWithSelection(flags, point);
    m_bRightPressed = 1;
    m_ptPress = point;
    if (!OnMouseMove(flags, point)) return 0;
    m_pressContext = m_pickContext;
    return 1;
}

int CTIPen::OnRButtonUp(unsigned flags, CPoint point) {
    if (Sub()) return m_pSubTool->OnRButtonUp(flags, point);
    const int paletteAllowed = m_bPaletteAllowed;
    if (!OnMouseMove(flags | MK_RBUTTON, point)) {
        m_bRightPressed = 0;
        return 0;
    }
    if (m_pSubTool) return 1;
    if (!m_bRightPressed) return 0;
    bool handedOver = false;
    if (m_bRubberBand) handedOver = RightBandRelease(flags, point);
    else if (!HasSelection()) handedOver = HandOverRightRelease(flags, point);
    m_bRightPressed = 0;
    if (paletteAllowed && !handedOver) CKRVTool::OnRButtonDown(flags, point);
    return 1;
}

// A right click on a line: the adjust tool, or with Shift the stretch tool.
bool CTIPen::HandOverRightRelease(unsigned flags, CPoint point) {
    const int kind = CurrentPick().m_nKind;
    if (kind == kPickNone || kind == kPickFree || kind == kPickPoint || kind == kPickCrossing ||
        kind == kPickGradePoint)
        return false;
    const bool shift = (flags & MK_SHIFT) != 0;
    CKRVTool* sub = Attach(shift ? kPenStretchCurve : kPenAdjust);
    if (!sub) {
        Reset();
        return false;
    }
    m_pickContext.Reset();
    if (shift) return ReplayClick(sub, flags & ~MK_RBUTTON, point, false);
    if (!ReplayClick(sub, flags & ~MK_RBUTTON, point, true)) return false;
    // The adjust tool finished the click at once: nothing is left to forward.
    if (m_pSubTool == sub && !sub->GetSubTool()) {
        Reset();
        if (m_pHost) m_pHost->SetToolCursor(kPenCursor);
    }
    return true;
}

// ---- Ending ----

void CTIPen::Cancel() {
    if (m_pSubTool) m_pSubTool->Cancel();
    CKRVTool::Cancel();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTIPen::EndOperation() {
    CKRVTool::EndOperation();
    Reset();
    if (m_pHost) m_pHost->InvalidateView();
}

void CTIPen::SetTarget(CGDPPrimitive* /*element*/) { Reset(); }

int CTIPen::UndoStep() {
    if (Sub()) return m_pSubTool->UndoStep();
    Cancel();
    return 1;
}

int CTIPen::CanUndoStep() const { return m_pSubTool || m_bRubberBand || HasSelection() ? 1 : 0; }

void CTIPen::Draw(CDrawContext* dc) {
    if (Sub()) return m_pSubTool->Draw(dc);
    if (!dc || !GetStyle()) return;
    DrawSelection(dc);
    const CPickResult& press = m_pressContext.m_pick;
    const CPickResult& current = CurrentPick();
    if (m_bLeftPressed && press.m_nKind == kPickPoint && current.m_nKind != kPickNone &&
        Distance(press.m_pt, current.m_pt) >= kPenDragPixels) {
        // The leg the compasses would take.
        const CDPointList leg = {PointToViewD(press.m_pPattern, press.m_pt),
                                 PointToViewD(current.m_pPattern, current.m_pt)};
        DrawPolyline(dc, leg, 0, ToolSettings().lineThickness + 1.0f, ToolSettings().operationMarkColor1);
    }
    CKRVTool::Draw(dc);
}
