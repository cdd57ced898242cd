// The design view: the work area in the middle of the main window. It owns
// every tool (one of them current), routes mouse and key input to it, draws
// the style layer by layer with the current tool's feedback on top, and
// keeps the zoom and the scrolling. Each repaint composes the whole picture
// in an off-screen image through the drawing context and copies it to the
// window in one step.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/base/placeholder_tool.h"
#include "tools/base/tool_host.h"
#include "app/view_work_area.h"
#include "platform/drawing_context.h"

class CGStyle;
class CGPattern;
class CGSizeItem;
class IPieceCarrier;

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
    // Puts a tool object into slot no (a tool class that has landed, or a
    // test's tool) and hands back the one that was there; a current tool
    // stays current in its new object.
    std::unique_ptr<CKRVTool> ReplaceTool(int no, std::unique_ptr<CKRVTool> tool);
    // True when slot no holds a tool whose class exists (no placeholder):
    // only then are its commands enabled.
    bool IsToolBuilt(int no) const;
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
    void MoveCursorTo(CPoint clientPoint) override;
    int MessageBox(const std::string& text, unsigned type) override;
    bool RunToolDialog(CToolDialogRequest& request) override;
    IUndoSink* GetUndoSink() const override { return m_pUndoSink; }
    // Shows the right-click palette beside the client point, on the side
    // where it fits in the view; false when there is no palette.
    bool ShowQuickToolPalette(CPoint clientPoint) override;
    std::vector<CGPattern*> GetSelectedPatterns() const override;
    void ClearMarkedPatterns() override;
    void RefreshErrorList() override;
    CKRVTool* FindTool(int toolNo) const override { return GetTool(toolNo); }
    void SetSelectedPatterns(const std::vector<CGPattern*>& patterns) override;
    void PatternsAdded() override { emit patternsAdded(); }
    void PostFrameCommand(int command) override { emit frameCommandRequested(command); }
    ICompareLengthWindow* GetCompareLengthWindow() const override { return m_pCompareWindow; }
    void SetCompareLengthWindow(ICompareLengthWindow* window) { m_pCompareWindow = window; }
    void SetRulerOriginAt(CPoint model) override { SetRulerZero(model.x, model.y); }
    void ZoomToRealSize() override { ShowRealSizeScale(); }
    // A left press on a ruler: a new reference line follows the cursor
    // (horizontal from the horizontal ruler) until the button is released.
    void BeginRulerReferenceLine(bool horizontal);
    // The document that keeps the tools' undo steps; not owned.
    void SetUndoSink(IUndoSink* sink) { m_pUndoSink = sink; }
    // What shows the dialog of a dialog id for a tool: it fills the request
    // and answers true when the user accepted. A dialog without one is
    // answered as cancelled.
    using ToolDialogRunner = std::function<bool(CToolDialogRequest&, QWidget* parent)>;
    void SetToolDialogRunner(int dialogId, ToolDialogRunner runner);
    // What shows and hides the tools' modeless panels.
    using ToolPanelRunner = std::function<void(int panelId, bool shown, int choice, std::function<void(int)>)>;
    void SetToolPanelRunner(ToolPanelRunner runner) { m_toolPanels = std::move(runner); }
    void ShowToolPanel(int panelId, bool shown, int choice, std::function<void(int)> onChoose) override {
        if (m_toolPanels) m_toolPanels(panelId, shown, choice, std::move(onChoose));
    }

    // ---- Input state ----
    bool IsTempZoom() const { return m_bTempZoom; }
    bool IsSpaceDown() const { return m_bSpaceDown; }
    bool IsKeyHeld(int virtualKey) const { return m_heldKeys.count(virtualKey) > 0; }
    void SetBaseLineMode(bool on) { m_bBaseLineMode = on; }
    // The base-line tool takes the mouse (also outside the view) until the
    // capture ends: a press on a ruler and the adjust tool begin it.
    void BeginBaseLineCapture() override;
    void EndBaseLineCapture() override;
    // Removes every reference line of the style, ends their capture and
    // resets the reference-line tool (the caller records the undo step).
    void DeleteAllBaseLines();
    bool IsBaseLineMode() const { return m_bBaseLineMode; }
    // 0 keeps the view from taking the focus on mouse moves while a modeless
    // dialog is edited; a button press in the view sets it again.
    void SetFocusOnMove(bool on) { m_bFocusOnMove = on; }
    bool IsFocusOnMove() const { return m_bFocusOnMove; }
    // Windows that keep the focus when the mouse moves over the view: the
    // modeless pattern information dialog (with its children) and, while
    // the grade-point selection is current, the grid of the point grading bar.
    void SetPatternInfoDialog(QWidget* dialog) { m_patternInfoDialog = dialog; }
    void SetPointGradingGrid(QWidget* grid) { m_pointGradingGrid = grid; }
    // The floating tool palette: Esc with the focus in it gives the focus back.
    void SetToolPalette(QWidget* palette) { m_toolPalette = palette; }

    // ---- Insertion preview of a style being merged ----
    // The style waits for a click that places it; its base-size bounds centre
    // follows the mouse.
    void SetPendingStyle(std::unique_ptr<CGStyle> style);
    bool HasPendingStyle() const { return m_pPlaceStyle != nullptr; }
    // Undo and redo wait while a preview waits for its click.
    bool IsUndoBlocked() const { return m_pPlaceStyle != nullptr; }
    CPoint GetPlaceOrigin() const { return m_ptPlaceOrigin; }
    // Inserts the pending style at the model offset; the document's merge.
    void SetStyleInserter(std::function<void(CGStyle&, int, int)> insert) { m_insertStyle = std::move(insert); }
    void PlacePending(int dx, int dy);

    // ---- Zoom, scroll and extent ----
    void SetZoom(double scale, int x, int y, bool updateScrollBars);
    void SetScaleKeepOrigin(double scale, bool updateScrollBars);
    void ZoomAll();
    void ZoomToRect(int x1, int y1, int x2, int y2);
    void ShowRealSizeScale();
    void ResetViewForStyle();
    // The rulers' zero, also kept by the style as its ruler origin.
    void SetRulerZero(int x, int y);
    void PutPatternInWorkArea(CGPattern& pattern);
    void TakePatternsOutOfWorkArea();
    void PanTo(int x, int y, bool updateScrollBars);
    // Divides the scale by factor keeping the model point where it is on
    // screen; no zooming in once both scroll ranges pass 24999.
    void ZoomByFactorAt(double factor, CPoint model);
    double GetScreenPixelsPerMMX() const;
    double GetScreenPixelsPerMMY() const;
    // Where an object of that size (model units) goes: 60 mm right of or
    // below the pieces, whichever shows everything at the smaller scale.
    CPoint FindFreePlacement(CSize size, CPoint current);
    void FitPatternsToClient();
    // The document's undo and redo lists are emptied with a new style.
    void SetUndoClearer(std::function<void()> clear) { m_clearUndo = std::move(clear); }
    CRect GetStructureExtent() const;
    CRect GetPatternSizesRect(CGPattern& pattern) const;
    CRect GetPatternExtent() const;
    CRect GetDrawingExtent();
    void UpdateScrollBars();
    CPoint GetScrollBase() const { return m_ptScrollBase; }

    // ---- Drawing ----
    // Draws the picture of the view into dc, whose client area is client.
    void OnDraw(CDrawContext& dc, const CRect& client);
    // The picture as the window shows it, every layer composed now.
    QImage RenderImage();
    // The picture the window paints: the style layer (everything before the
    // tool's feedback) as last composed, unless InvalidateView was asked
    // since or the style, the view mapping, the client size or the drawing
    // path changed; the tool's feedback drawn over it.
    QImage ComposeFrame();
    // Repaints only the tool's feedback over the kept style layer.
    void UpdateFeedback() override;
    COLORREF GetBackgroundColor() const;

    // ---- Work area and page overlays ----
    void LoadPlotSettings();
    const CPlotPaper& GetPlotPaper() const { return m_plotPaper; }
    void SetPlotPaper(const CPlotPaper& paper) { m_plotPaper = paper; }
    // The band: bottom at the drawing's bottom, as high as the usable paper.
    void UpdateWorkAreaBounds();
    int GetWorkAreaTop() const { return m_nWorkAreaTop; }
    int GetWorkAreaBottom() const { return m_nWorkAreaBottom; }
    // "显示绘图纸范围线": band lines, marks and the band in the fit.
    void SetWorkAreaLinesShown(bool on) { m_bWorkAreaLines = on; InvalidateView(); }
    bool IsWorkAreaLinesShown() const { return m_bWorkAreaLines; }
    void SetPageFrameShown(bool on) { m_bPageFrame = on; InvalidateView(); }
    bool IsPageFrameShown() const { return m_bPageFrame; }
    // Page size in 0.1 mm: the default printer's paper, 297 x 420 mm
    // without a printer. The frame asks again when it shows the page frame.
    CSize GetDefaultPaperSize();
    void SetPageSize(int width, int height) { m_nPageWidth = width; m_nPageHeight = height; }
    // Nothing turns the numbered lines on; three lines by pairs of points.
    void SetNumberedLines(bool on, const std::array<CPoint, 7>& points) {
        m_bNumberedLines = on;
        m_numberedLines = points;
    }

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
    // A tool slot got another object (ReplaceTool): its commands' enable
    // state may change.
    void toolsChanged();
    // A tool or the drawing asks the status bar for a prompt.
    void promptRequested(int promptId);
    // The picture was composed anew: the status bar shows its prompt again.
    void drawn();
    // Before each picture of a style, while pattern error checking is on:
    // the error-check window checks the style again.
    void errorCheckRequested();
    // A tool was reset while pattern error checking is on: the error-check
    // window lists the style's errors again.
    void errorListRefreshRequested();
    // The mouse moved over the view (client pixels), for the rulers.
    void cursorMoved(QPoint point);
    // Scale and origin changed: the rulers recompute their marks.
    void viewTransformChanged(double scale, QPoint origin);
    // The rulers' zero moved (model units).
    void rulerZeroChanged(QPoint zero);
    // An arrow key with grade points selected: the arrow-key grading bar's
    // button 2010 (left), 2012 (right), 2014 (up) or 2016 (down).
    void arrowBarCommand(int buttonId);
    // A tool added pieces to the style: the pattern list shows them.
    void patternsAdded();
    // A tool runs a main-window command (the grade-point selection's double
    // click on a piece opens the piece information window).
    void frameCommandRequested(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The right-click command palette comes up where the user clicked.
    void contextMenuEvent(QContextMenuEvent* event) override;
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
    // The layers of the picture OnDraw composes, as bits.
    enum : int { kStyleLayer = 1, kFeedbackLayer = 2 };
    void DrawLayers(CDrawContext& dc, const CRect& client, int layers);
    // What the kept style layer was composed for.
    struct CStyleLayerKey {
        const CGStyle* style = nullptr;
        double scale = 0.0;
        CPoint origin;
        QSize size;
        bool smooth = false;
        friend bool operator==(const CStyleLayerKey&, const CStyleLayerKey&) = default;
    };
    CStyleLayerKey CurrentLayerKey() const;
    void ComposeStyleLayer(const QSize& size);
    void DrawPieceFills(CDrawContext& dc, const CRect& visible);
    void DrawStructure(CDrawContext& dc, const CRect& visible);
    void DrawPieces(CDrawContext& dc, const CRect& visible);
    void DrawToolFeedback(CDrawContext& dc);
    void FillPiece(CDrawContext& dc, CGPattern& pattern, CGSizeItem& baseSize, COLORREF fill);
    void DrawShadow(CDrawContext& dc, CGPattern& pattern, const CRect& visible);
    void DrawPiece(CDrawContext& dc, CGPattern& pattern, const CRect& visible);
    void DrawPendingStyle(CDrawContext& dc);
    void DrawOverlays(CDrawContext& dc, const CRect& client);
    void DrawWorkAreaLines(CDrawContext& dc, const CRect& client);
    bool IsOutsideWorkArea(CGPattern& pattern) const;
    void MarkPieceOutsideWorkArea(CDrawContext& dc, CGPattern& pattern);
    void DrawPageFrame(CDrawContext& dc);
    void DrawNumberedLines(CDrawContext& dc);
    bool KeepsFocus() const;
    bool OnCurveStretchCommand();
    void MovePreviewTo(CPoint point);
    void PlacePreviewAt(CPoint point);
    double PreviewRatio() const;
    // Carried pieces stay under the cursor when the view zooms or pans.
    void CarriedPiecesFollow(IPieceCarrier* carrier, CPoint point);
    IPieceCarrier* CarryingZoomTool() const;
    IPieceCarrier* DraggingMoveTool() const;
    void ResetZoomCursorFlag();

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
    bool m_bRightPressRouted = false;   // the context menu event of that click is the tool's
    int m_nEqualParts = 2;
    std::int64_t m_nMButtonTime;      // ms; far in the past until the first press
    std::int64_t m_nLastWheelTime;
    int m_nWheelRemainder = 0;        // touchpads send parts of a notch
    std::set<int> m_heldKeys;         // virtual keys held down now
    CPoint m_ptScrollBase;
    CPoint m_ptTracked;               // model point under the tool cursor across zooms
    CRect m_rcExtent;
    QImage m_back;                    // the off-screen picture, kept at the client size
    QImage m_styleLayer;              // the style layer of m_back, kept between repaints
    CStyleLayerKey m_layerKey;
    bool m_bStyleLayerValid = false;
    std::unique_ptr<CGStyle> m_pPlaceStyle;   // insertion preview
    CPoint m_ptPlaceOrigin;
    CRect m_rcPlaceBounds;
    std::function<void(CGStyle&, int, int)> m_insertStyle;
    std::function<void()> m_clearUndo;
    QPointer<QWidget> m_patternInfoDialog;
    QPointer<QWidget> m_pointGradingGrid;
    QPointer<QWidget> m_toolPalette;
    CPlotPaper m_plotPaper;
    int m_nWorkAreaTop = 0;
    int m_nWorkAreaBottom = 0;
    int m_nExtentLeft = 0;            // left edge of the last drawing extent
    bool m_bWorkAreaLines = false;
    bool m_bPageFrame = false;
    int m_nPageWidth = 2970;          // 0.1 mm
    int m_nPageHeight = 4200;
    COLORREF m_markColour = RGB(255, 0, 0);
    COLORREF m_pageFrameColour = RGB(0, 255, 0);
    bool m_bNumberedLines = false;
    std::array<CPoint, 7> m_numberedLines{};
    IUndoSink* m_pUndoSink = nullptr;
    std::map<int, ToolDialogRunner> m_dialogRunners;
    ToolPanelRunner m_toolPanels;
    ICompareLengthWindow* m_pCompareWindow = nullptr;
    std::function<void()> m_docUndo;
    std::function<void()> m_docRedo;
    std::function<bool()> m_docCanUndo;
};

// The one view; set by its constructor before the tools are made.
extern CDesignView* g_pDesignView;
