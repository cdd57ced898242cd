#include "tools/base/krv_tool.h"

#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "tools/base/tool_settings.h"
#include "tools/base/undo_step.h"

CKRVTool::CKRVTool(IToolHost* host) : m_pHost(host) { ResetBaseState(); }

CKRVTool::~CKRVTool() = default;

void CKRVTool::ResetBaseState() {
    m_pickContext.Reset();
    m_nStep = 0;
    m_bSnapOn = 1;
    m_bEnterHeld = 0;
    m_bMoveDialogOpen = 0;
    m_bPositionDialogOpen = 0;
    m_bRubberBand = 0;
    m_bandDesignElements.clear();
    m_bandPieceElements.clear();
    m_bandPieceSizes.clear();
    m_bandSpans.clear();
    m_bandSpanSizes.clear();
    m_selectedPoints.clear();
    m_bTypedInput = 1;
    m_strTyped.clear();
    m_strTypedX.clear();
    m_strTypedY.clear();
    m_bTypingFirst = 1;
    m_nUser1 = m_nUser2 = m_nUser3 = 0;
}

void CKRVTool::Reset() {
    // An owner and its sub-tool reset each other: the guard ends the round.
    if (m_bResetting) return;
    m_bResetting = true;
    if (m_pHost) m_pHost->ClearMarkedPatterns();
    // An operation that never got to its change records nothing.
    m_pUndoStep.reset();
    ResetBaseState();
    if (CKRVTool* owner = m_pOwnerTool) {
        m_pOwnerTool = nullptr;
        owner->Reset();
    }
    if (m_pHost) {
        m_pHost->EndTemporaryZoom();
        m_pHost->RefreshErrorList();
    }
    m_bResetting = false;
}

void CKRVTool::EndOperation() {
    CommitUndo();
    SetPrompt(kIdlePrompt);
    if (CKRVTool* owner = m_pOwnerTool) {
        m_pOwnerTool = nullptr;
        owner->Reset();
    }
}

void CKRVTool::SetPrompt(int promptId) {
    m_pickContext.m_nPromptId = promptId;
    m_nPromptId = promptId;
    if (m_pHost) m_pHost->SetStatusPrompt(promptId);
}

void CKRVTool::PushUndo() {
    if (m_pUndoStep) return;
    m_pUndoStep = std::make_unique<CUndoStep>(m_pHost ? m_pHost->GetUndoSink() : nullptr);
}

void CKRVTool::DropUndo() { m_pUndoStep.reset(); }

void CKRVTool::CommitUndo() {
    if (!m_pUndoStep) return;
    m_pUndoStep->Commit();
    m_pUndoStep.reset();
}

bool CKRVTool::RollbackUndo() {
    if (!m_pUndoStep) return false;
    std::unique_ptr<CUndoStep> step = std::move(m_pUndoStep);
    return step->Rollback();
}

bool CKRVTool::IsUndoOpen() const { return m_pUndoStep != nullptr; }

int CKRVTool::AddToAllSizes(CGPPrimitive* element) {
    CGStyle* style = GetStyle();
    if (!element || !style) return 0;
    CGPattern* pattern = element->GetPattern();
    const int sizes = style->GetSizeCount();
    if (!pattern) return sizes;
    for (int s = 0; s < sizes; ++s) pattern->AddSizeElement(s, element);
    return sizes;
}

int CKRVTool::MoveCursorTo(int dx, int dy) {
    CPickResult& pick = m_pickContext.m_pick;
    CPoint offset(dx, dy);
    if (pick.m_pPattern) offset = pick.m_pPattern->ViewVectorToPatternPt(dx, dy);
    pick.m_nOffsetX = offset.x;
    pick.m_nOffsetY = offset.y;
    return OnMouseMove(0, m_ptDialogRef + offset);
}

void CKRVTool::ReverseDirection() {
    CPickResult& pick = m_pickContext.m_pick;
    const CPointList& list = pick.m_item1.m_polyline;
    if (list.empty()) return;
    pick.m_ptRef = pick.m_ptRef == list.front() ? list.back() : list.front();
    pick.m_bForward = pick.m_bForward ? 0 : 1;
    if (m_pHost) m_pHost->InvalidateView();
}

double CKRVTool::GetSnapTolerance() const {
    const CGStyle* style = GetStyle();
    return ToolSettings().grabRadius * (style ? style->GetViewScale() : 1.0);
}

CPoint CKRVTool::ViewToModel(CPoint view) const {
    const CGStyle* style = GetStyle();
    return style ? style->ViewToModel(view) : view;
}

CPoint CKRVTool::PointToView(CGPattern* pattern, CPoint p) const {
    if (pattern) return pattern->PatternToView(p);
    const CGStyle* style = GetStyle();
    return style ? style->ModelToView(p) : p;
}

CPoint CKRVTool::ViewToPoint(CGPattern* pattern, CPoint view) const {
    return pattern ? pattern->ViewToPattern(view) : ViewToModel(view);
}

CPoint CKRVTool::PickToView(const CPickResult& pick) const { return PointToView(pick.m_pPattern, pick.m_pt); }

void CKRVTool::AddTipText(int x, int y, const CToolTipText& tip) {
    const CGStyle* style = GetStyle();
    CToolTipText copy = tip;
    copy.m_x = x + RoundToInt(20.0 * (style ? style->GetViewScale() : 1.0));
    copy.m_y = y;
    m_pickContext.m_tipTexts.push_back(std::move(copy));
}

void CKRVTool::SetTipText(int x, int y, const CToolTipText& tip) {
    ClearTipTexts();
    AddTipText(x, y, tip);
}

void CKRVTool::SetTipTexts(int x, int y, const std::vector<CToolTipText>& tips) {
    ClearTipTexts();
    for (const CToolTipText& tip : tips) AddTipText(x, y, tip);
}
