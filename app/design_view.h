// The design view: the work area in the middle of the main window. It owns
// every tool (one of them current), routes mouse and key input to it, draws
// the style layer by layer with the current tool's feedback on top, and
// keeps the zoom and the scrolling. Each repaint composes the whole picture
// in an off-screen image through the drawing context and copies it to the
// window in one step.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/krv_tool.h"
#include "app/tool_host.h"
#include "platform/drawing_context.h"

class CGStyle;
class CGPattern;

class CDesignView : public QAbstractScrollArea, public IToolHost {
    Q_OBJECT
public:
    explicit CDesignView(QWidget* parent = nullptr);
    ~CDesignView() override;

    // ---- The style shown (owned by the document) ----
    void SetStyle(CGStyle* style);
    CGStyle* GetStyle() const override { return m_pStyle; }

    // ---- Tools ----
    // Tool number no of the tool table (1 to 166).
    CKRVTool* GetTool(int no) const;
    CKRVTool* GetCurrentTool() const { return m_pCurTool; }
    int GetCurrentCommand() const { return m_nCurCommand; }
    // Deactivates the current tool, activates tool, remembers the command
    // and sets the cursor.
    void SelectTool(CKRVTool* tool, int command, int cursorId);
    // Runs a tool command of the tool table; false for another command.
    bool OnToolCommand(int command);
    // Lets the current tool drop what it held of the old model.
    void RestartCurrentTool();
    int GetCursorId() const { return m_nCursorId; }
    // The adjust-tool mode switch: selects the adjust tool's cursor.
    void SetAdjustToolMode(bool on) { m_bAdjustToolMode = on; }
    // Undo (24192), redo (24193) and cancel (24217) as the view routes them.
    void OnUndo();
    void OnRedo();
    void OnCancel();
    bool CanUndo() const;
    // The equal-parts count of the dividers (2 at start). Text that does not
    // start with a number above 1 leaves it as it is.
    int GetEqualParts() const { return m_nEqualParts; }
    bool SetEqualPartsFromText(const std::string& text);
    // Picking the smallest curve segment (on at start); toggling it lets the
    // highlight under the cursor follow at once.
    bool IsSmallestSegmentPicking() const { return m_bSmallestSegment; }
    void ToggleSmallestSegmentPicking();
    // The document's undo and redo; none by default.
    void SetDocumentUndo(std::function<void()> undo, std::function<void()> redo,
                         std::function<bool()> canUndo);

    // ---- Tool host ----
    void InvalidateView() override;
    void SetToolCursor(int cursorId) override;
    void SetStatusPrompt(int promptId) override;
    CRect GetViewClientRect() const override;
    void EndTemporaryZoom() override;
    int MessageBox(const std::string& text, unsigned type) override;

    // ---- Input state ----
    bool IsTempZoom() const { return m_bTempZoom; }
    bool IsSpaceDown() const { return m_bSpaceDown; }
    bool IsKeyHeld(int virtualKey) const { return m_heldKeys.count(virtualKey) > 0; }
    void SetBaseLineMode(bool on) { m_bBaseLineMode = on; }
    bool IsBaseLineMode() const { return m_bBaseLineMode; }

    // ---- Zoom, scroll and extent ----
    void SetZoom(double scale, int x, int y, bool updateScrollBars);
    void SetScaleKeepOrigin(double scale, bool updateScrollBars);
    void ZoomAll();
    void ZoomToRect(int x1, int y1, int x2, int y2);
    void ShowRealSizeScale();
    void ResetViewForStyle();
    CRect GetStructureExtent() const;
    CRect GetPatternSizesRect(CGPattern& pattern) const;
    CRect GetPatternExtent() const;
    CRect GetDrawingExtent();
    void UpdateScrollBars();
    CPoint GetScrollBase() const { return m_ptScrollBase; }

    // ---- Drawing ----
    // Draws the picture of the view into dc, whose client area is client.
    void OnDraw(CDrawContext& dc, const CRect& client);
    // The picture as the window shows it, composed now.
    QImage RenderImage();
    COLORREF GetBackgroundColor() const;

    // The mouse and key handlers with the button and key bits of the tool
    // slots; the Qt events call them, tests may too.
    void OnLButtonDown(unsigned flags, CPoint point);
    void OnLButtonUp(unsigned flags, CPoint point);
    void OnLButtonDblClk(unsigned flags, CPoint point);
    void OnRButtonDown(unsigned flags, CPoint point);
    void OnRButtonUp(unsigned flags, CPoint point);
    void OnRButtonDblClk(unsigned flags, CPoint point);
    void OnMButtonDown();
    void OnMButtonUp();
    void OnMouseMove(unsigned flags, CPoint point);
    bool OnMouseWheel(unsigned flags, int delta, CPoint point);
    void OnKeyDown(int virtualKey, unsigned flags, bool autoRepeat);
    void OnKeyUp(int virtualKey, unsigned flags);

signals:
    // A tool or the drawing asks the status bar for a prompt.
    void promptRequested(int promptId);
    // The picture was composed anew: the status bar shows its prompt again.
    void drawn();
    // The mouse moved over the view (client pixels), for the rulers.
    void cursorMoved(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The receiver of a mouse message: the zoom tool when zoomTool holds,
    // else the base-line tool in base-line mode, else the current tool.
    CKRVTool* MouseReceiver(bool zoomTool);
    bool LeftZoomCondition() const;
    bool IsLoading() const;
    bool TakePatternOutAt(CPoint point);
    // A tool's mouse move with the temporary zoom state kept.
    void MoveCurrentToolTo(unsigned flags, CPoint point);
    void PanByArrow(int virtualKey, unsigned flags);
    void ZoomByKeypad(bool zoomIn);
    double ClampZoomScale(double scale) const;
    bool StyleHasContent() const;
    void RouteKeyDown(int virtualKey, unsigned flags, bool autoRepeat);
    void RouteKeyUp(int virtualKey);
    void OnSpaceKeyDown();
    void OnSpaceKeyUp();
    CPoint ClientCursorPos() const;
    void OnScrollBar(Qt::Orientation orientation, int position);
    void DrawLayers(CDrawContext& dc, const CRect& client);
    void DrawPieceFills(CDrawContext& dc, const CRect& visible);
    void DrawStructure(CDrawContext& dc, const CRect& visible);
    void DrawPieces(CDrawContext& dc, const CRect& visible);
    void DrawToolFeedback(CDrawContext& dc);

    CGStyle* m_pStyle = nullptr;
    std::vector<std::unique_ptr<CKRVTool>> m_tools;   // in creation order
    CKRVTool* m_pCurTool = nullptr;
    int m_nCurCommand = 0;
    int m_nCursorId = 0;
    int m_nSavedCursorId = 0;
    bool m_bTempZoom = false;
    bool m_bSpaceDown = false;
    bool m_bSkipLButtonUp = false;
    bool m_bFocusOnMove = true;
    bool m_bBaseLineMode = false;
    bool m_bWheelRecentred = false;
    bool m_bDrawing = false;
    bool m_bSettingScrollBars = false;
    bool m_bAdjustToolMode = false;
    bool m_bSmallestSegment = true;
    int m_nEqualParts = 2;
    std::int64_t m_nMButtonTime;      // ms; far in the past until the first press
    std::int64_t m_nLastWheelTime;
    int m_nWheelRemainder = 0;        // touchpads send parts of a notch
    std::set<int> m_heldKeys;         // virtual keys held down now
    CPoint m_ptScrollBase;
    CPoint m_ptTracked;               // model point under the tool cursor across zooms
    CRect m_rcExtent;
    QImage m_back;                    // the off-screen picture, kept at the client size
    std::function<void()> m_docUndo;
    std::function<void()> m_docRedo;
    std::function<bool()> m_docCanUndo;
};

// The one view; set by its constructor before the tools are made.
extern CDesignView* g_pDesignView;
// The view's client rectangle (0, 0, width - 1, height - 1), kept on resize.
extern CRect g_rcViewClient;
