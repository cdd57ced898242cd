#include "app/design_view.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/display_sync.h"
#include "tools/base/partial_tool.h"
#include "tools/draw/reference_line_tool.h"
#include "tools/base/tool_settings.h"
#include "tools/base/tool_table.h"
#include "app/view_pattern_selection.h"
#include "model/style.h"
#include "platform/notifier.h"
#include "settings/config_values.h"

CDesignView* g_pDesignView = nullptr;

namespace {

// Every tool cursor becomes this one while the cursor style setting is on.
constexpr int kPlainCursor = 617;
constexpr int kZoomCursor = 616;

struct CursorShape {
    int id;
    Qt::CursorShape shape;
};

// Cursor ids and the shapes that stand for them; any other id shows a cross.
constexpr CursorShape kCursorShapes[] = {
    {kPlainCursor, Qt::ArrowCursor}, {kZoomCursor, Qt::SizeAllCursor}, {588, Qt::PointingHandCursor},
    {647, Qt::SizeAllCursor}, {2061, Qt::ArrowCursor},
};

CPoint ViewPointOf(QPoint p) { return CPoint(p.x(), p.y()); }

Qt::CursorShape ShapeOfCursor(int id) {
    for (const CursorShape& c : kCursorShapes) {
        if (c.id == id) return c.shape;
    }
    return Qt::CrossCursor;
}

}  // namespace

CDesignView::CDesignView(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_nMButtonTime(std::numeric_limits<std::int64_t>::min() / 2),
      m_nLastWheelTime(std::numeric_limits<std::int64_t>::min() / 2) {
    g_pDesignView = this;
    // The picture covers the whole client area at every repaint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    m_tools = CreateTools(this);
    m_pCurTool = GetTool(kToolSmartPen);
    m_nCurCommand = ID_TOOL_I_PEN;
    SetToolCursor(FindToolCommand(ID_TOOL_I_PEN)->cursor);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int v) { OnScrollBar(Qt::Horizontal, v); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { OnScrollBar(Qt::Vertical, v); });
    LoadPlotSettings();
    GetDefaultPaperSize();
}

CDesignView::~CDesignView() {
    // The tools go in the order the view declares them.
    m_pPlaceStyle.reset();
    for (int no : ToolDeclarationOrder()) m_tools[static_cast<std::size_t>(no - 1)].reset();
    m_pCurTool = nullptr;
    PatternSelection().Discard();
}

void CDesignView::SetStyle(CGStyle* style) {
    m_pStyle = style;
    // Tools keep pointers into the style they worked on: when the style is
    // replaced (open, undo, merge) every tool lets go of them.
    for (const std::unique_ptr<CKRVTool>& tool : m_tools) {
        if (tool) tool->Reset();
    }
    InvalidateView();
}

CKRVTool* CDesignView::GetTool(int no) const {
    if (no < 1 || no > static_cast<int>(m_tools.size())) return nullptr;
    return m_tools[static_cast<std::size_t>(no - 1)].get();
}

std::unique_ptr<CKRVTool> CDesignView::ReplaceTool(int no, std::unique_ptr<CKRVTool> tool) {
    if (no < 1 || no > static_cast<int>(m_tools.size()) || !tool) return tool;
    std::unique_ptr<CKRVTool>& slot = m_tools[static_cast<std::size_t>(no - 1)];
    if (m_pCurTool == slot.get()) m_pCurTool = tool.get();
    slot.swap(tool);
    emit toolsChanged();
    return tool;
}

bool CDesignView::IsToolBuilt(int no) const {
    CKRVTool* tool = GetTool(no);
    // A tool built only as far as the smart pen hands work to it keeps its
    // own command disabled.
    return tool && !dynamic_cast<CPlaceholderTool*>(tool) && !dynamic_cast<CPartialTool*>(tool);
}

void CDesignView::SelectTool(CKRVTool* tool, int command, int cursorId) {
    if (!tool) return;
    if (m_pCurTool) m_pCurTool->Deactivate();
    m_pCurTool = tool;
    m_pCurTool->Activate();
    m_nCurCommand = command;
    SetToolCursor(cursorId);
}

bool CDesignView::OnToolCommand(int command) {
    if (command == ID_TOOL_CURVE_STRETCH) return OnCurveStretchCommand();
    const CCommandRow* row = FindToolCommand(command);
    if (!row) return false;
    CKRVTool* tool = GetTool(row->tool);
    if (!(row->flags & kRestart) && tool == m_pCurTool) return true;
    int cursor = row->cursor;
    if (cursor == kCursorAdjustTool) cursor = m_bAdjustToolMode ? 592 : 589;
    if (cursor == kCursorUnchanged) cursor = m_nCursorId;
    SelectTool(tool, row->storedCommand, cursor);
    if (row->flags & kRedraw) InvalidateView();
    if (command == ID_TOOL_SET_TEMP_ASSISTANT_CURVE) {
        // The temporary assistant lines are hidden while they are being set.
        Config().Display.ShowTempAssistantLines = 0;
        ApplyDisplaySettingsToModel(Config().Display);
        InvalidateView();
    }
    return true;
}

// Curve stretch is the curve-adjust tool (restarted) in its stretch mode;
// the curve-adjust button stays pressed.
bool CDesignView::OnCurveStretchCommand() {
    OnToolCommand(ID_TOOL_CURVE_ADJUST);
    if (auto* tool = dynamic_cast<CPlaceholderTool*>(m_pCurTool)) tool->SetStretchMode(1);
    SetToolCursor(FindToolCommand(ID_TOOL_CURVE_STRETCH)->cursor);
    return true;
}

void CDesignView::RestartCurrentTool() {
    if (!m_pCurTool) return;
    m_pCurTool->Deactivate();
    m_pCurTool->Activate();
}

void CDesignView::SetDocumentUndo(std::function<void()> undo, std::function<void()> redo,
                                  std::function<bool()> canUndo) {
    m_docUndo = std::move(undo);
    m_docRedo = std::move(redo);
    m_docCanUndo = std::move(canUndo);
}

void CDesignView::OnUndo() {
    if (m_pPlaceStyle) return;   // the preview waits for its click or Esc
    if (m_bTempZoom) {
        GetTool(kToolZoom)->Cancel();
    } else if (m_pCurTool && m_pCurTool->CanUndoStep()) {
        m_pCurTool->UndoStep();
    } else if (m_docUndo) {
        m_docUndo();
    }
}

void CDesignView::OnRedo() {
    if (!m_bTempZoom && !m_pPlaceStyle && m_docRedo) m_docRedo();
}

bool CDesignView::CanUndo() const {
    if (m_pPlaceStyle) return false;
    const CKRVTool* addressed = m_bTempZoom ? GetTool(kToolZoom) : m_pCurTool;
    return (m_docCanUndo && m_docCanUndo()) || (addressed && addressed->CanUndoStep());
}

void CDesignView::OnCancel() {
    QWidget* focus = QApplication::focusWidget();
    if (m_toolPalette && focus && (focus == m_toolPalette || m_toolPalette->isAncestorOf(focus))) {
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
        // The palette is a window of its own: the view's window has to
        // become active again for the view to have the keys.
        activateWindow();
        setFocus(Qt::OtherFocusReason);
        InvalidateView();
    } else if (m_pPlaceStyle) {
        m_pPlaceStyle.reset();
        InvalidateView();
    } else if (m_bTempZoom) {
        GetTool(kToolZoom)->Cancel();
    } else if (m_pCurTool) {
        m_pCurTool->Cancel();
    }
}

bool CDesignView::SetEqualPartsFromText(const std::string& text) {
    int value = std::atoi(text.c_str());
    if (value <= 1) return false;
    m_nEqualParts = value;
    InvalidateView();
    return true;
}

void CDesignView::ToggleSmallestSegmentPicking() {
    m_bSmallestSegment = !m_bSmallestSegment;
    ToolSettings().smallestSegment = m_bSmallestSegment ? 1 : 0;
    OnMouseMove(0, ViewPointOf(viewport()->mapFromGlobal(QCursor::pos())));
}

void CDesignView::InvalidateView() {
    m_bStyleLayerValid = false;
    viewport()->update();
}

void CDesignView::UpdateFeedback() { viewport()->update(); }

void CDesignView::MoveCursorTo(CPoint clientPoint) {
    QCursor::setPos(viewport()->mapToGlobal(QPoint(clientPoint.x, clientPoint.y)));
}

void CDesignView::BeginBaseLineCapture() {
    m_bBaseLineMode = true;
    if (viewport()->isVisible()) viewport()->grabMouse();
}

void CDesignView::BeginRulerReferenceLine(bool horizontal) {
    auto* tool = dynamic_cast<CTGLine*>(GetTool(kToolBaseLine));
    if (!tool || !m_pStyle) return;
    tool->StartFromRuler(horizontal);
    BeginBaseLineCapture();
}

void CDesignView::EndBaseLineCapture() {
    m_bBaseLineMode = false;
    if (QWidget::mouseGrabber() == viewport()) viewport()->releaseMouse();
}

void CDesignView::SetSelectedPatterns(const std::vector<CGPattern*>& patterns) {
    PatternSelection().SetPatterns(patterns);
    InvalidateView();
}

void CDesignView::DeleteAllBaseLines() {
    if (m_pStyle) {
        std::vector<CGDPPrimitive*> lines;
        for (int i = 0; i < m_pStyle->GetDesignElementCount(); ++i)
            if (CGDPPrimitive* e = m_pStyle->GetDesignElementAt(i); e && e->GetType() == kDesignGuideLine) lines.push_back(e);
        for (CGDPPrimitive* e : lines) m_pStyle->RemoveDesignElement(e);
    }
    EndBaseLineCapture();
    if (CKRVTool* tool = GetTool(kToolBaseLine)) tool->Reset();
    InvalidateView();
}

void CDesignView::SetToolCursor(int cursorId) {
    if (Config().ViewCursorStyle != 0) cursorId = kPlainCursor;
    if (cursorId == m_nCursorId) return;
    m_nCursorId = cursorId;
    viewport()->setCursor(QCursor(ShapeOfCursor(cursorId)));
}

void CDesignView::SetStatusPrompt(int promptId) { emit promptRequested(promptId); }

CRect CDesignView::GetViewClientRect() const {
    return CRect(0, 0, viewport()->width(), viewport()->height());
}

void CDesignView::EndTemporaryZoom() {
    m_bTempZoom = false;
    m_bSpaceDown = false;
}

int CDesignView::MessageBox(const std::string& text, unsigned type) { return Notifier().MessageBox(text, type); }

void CDesignView::SetToolDialogRunner(int dialogId, ToolDialogRunner runner) {
    if (runner) {
        m_dialogRunners[dialogId] = std::move(runner);
    } else {
        m_dialogRunners.erase(dialogId);
    }
}

std::vector<CGPattern*> CDesignView::GetSelectedPatterns() const {
    return PatternSelection().GetList(CPatternSelection::kSelected);
}

void CDesignView::ClearMarkedPatterns() {
    PatternSelection().ClearSecondList();
    PatternSelection().ClearThirdList();
}

void CDesignView::RefreshErrorList() {
    if (m_pStyle && Config().Display.CheckPatternErrors) emit errorListRefreshRequested();
}

bool CDesignView::ShowQuickToolPalette(CPoint clientPoint) {
    if (!m_toolPalette) return false;
    m_toolPalette->adjustSize();
    const QSize size = m_toolPalette->frameGeometry().size();
    const QRect client = viewport()->rect();
    QPoint topLeft(clientPoint.x, clientPoint.y);
    if (clientPoint.x + size.width() > client.right()) topLeft.setX(clientPoint.x - size.width());
    if (clientPoint.y + size.height() > client.bottom()) topLeft.setY(clientPoint.y - size.height());
    m_toolPalette->move(viewport()->mapToGlobal(topLeft));
    m_toolPalette->show();
    m_toolPalette->raise();
    return true;
}

bool CDesignView::RunToolDialog(CToolDialogRequest& request) {
    auto it = m_dialogRunners.find(request.GetDialogId());
    return it != m_dialogRunners.end() && it->second(request, this);
}
