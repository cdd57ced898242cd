// The base of every interactive tool of the design view. The view hands the
// current tool its mouse and key input (positions in client pixels, flags
// with the bits below), lets it draw its feedback over the style, and
// switches tools with Deactivate and Activate. A slot answers 1 when it
// handled the event or the pick may be taken, 0 otherwise.
//
// The base keeps what every tool shares: the pick context with the current
// pick (filled by the base OnMouseMove, which snaps), the rubber band, the
// typed input (digits typed while the cursor is over a point or a line, and
// Enter that clicks there), the owner and sub-tool links, and the undo step
// of the running operation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/drawing_context.h"
#include "platform/types.h"
#include "tools/base/pick_records.h"
#include "tools/base/tool_host.h"

class CGStyle;
class CGPattern;
class CGDPPrimitive;
class CGPPrimitive;
class CUndoStep;

// Mouse and key state bits passed with every mouse slot.
enum : unsigned {
    MK_LBUTTON = 0x01,
    MK_RBUTTON = 0x02,
    MK_SHIFT = 0x04,
    MK_CONTROL = 0x08,
    MK_MBUTTON = 0x10,
};

// The idle prompt: piece counts in the status bar.
inline constexpr int kIdlePrompt = 57345;

// A grade point selected by the rubber band.
struct CSelectedPoint {
    CGPattern* pattern = nullptr;
    CPickLink link;
    bool operator==(const CSelectedPoint&) const = default;
};

class CKRVTool {
public:
    explicit CKRVTool(IToolHost* host = nullptr);
    virtual ~CKRVTool();
    CKRVTool(const CKRVTool&) = delete;
    CKRVTool& operator=(const CKRVTool&) = delete;

    void SetHost(IToolHost* host) { m_pHost = host; }
    IToolHost* GetHost() const { return m_pHost; }
    // The tool's class name, for the tool table and messages.
    virtual const char* GetClassName() const { return "CKRVTool"; }

    // Drops the running operation: pick context, band, typed input, the
    // owner's operation too; ends the temporary zoom.
    virtual void Reset();
    virtual void Activate() { Reset(); }
    virtual void Deactivate() {
        Reset();
        SetPrompt(kIdlePrompt);
    }
    virtual int OnTabDown() { return 0; }
    virtual int OnTabUp() { return 0; }
    virtual int OnShiftDown() { return 0; }
    virtual int OnShiftUp() { return 0; }
    virtual int OnCtrlDown() { return 0; }
    virtual int OnCtrlUp() { return 0; }
    // Non-zero: the tool takes the Space key itself; 0 lets the view start
    // the temporary zoom.
    virtual int OnSpaceDown() { return 0; }
    virtual int OnSpaceUp() { return 0; }
    virtual int OnEnterDown();
    virtual int OnEnterUp();
    virtual int OnDeleteDown() { return 0; }
    virtual int OnDeleteUp() { return 0; }
    virtual int OnInsertDown() { return 0; }
    virtual int OnInsertUp() { return 0; }
    virtual int OnEndDown() { return 0; }
    virtual int OnEndUp() { return 0; }
    virtual int OnPlusDown();
    virtual int OnPlusUp() { return 0; }
    virtual int OnMinusDown();
    virtual int OnMinusUp() { return 0; }
    virtual int OnDigitDown(char digit);
    virtual int OnDigitUp(char /*digit*/) { return 1; }
    // Any other key that gives one character.
    virtual int OnCharDown(char c);
    virtual int OnCharUp(char /*c*/) { return 0; }
    virtual int OnBackspaceDown();
    virtual int OnBackspaceUp() { return 0; }
    // Enter with a typed value the pick does not serve; tools that take a
    // plain number (a radius, a count) override it.
    virtual int ApplyTypedInput() { return 1; }
    // The typed text became the first or second value; the feedback follows.
    virtual int RefreshTypedInput();

    // Exact input of the current pick: 1 when the pick may be taken.
    virtual int OnLButtonDown(unsigned flags, CPoint point);
    virtual int OnLButtonUp(unsigned /*flags*/, CPoint point) {
        m_ptCursor = point;
        return 0;
    }
    virtual int OnLButtonDblClk(unsigned /*flags*/, CPoint point) {
        m_ptCursor = point;
        return 0;
    }
    virtual int OnRButtonDown(unsigned flags, CPoint point);
    virtual int OnRButtonDblClk(unsigned flags, CPoint point) { return OnRButtonDown(flags, point); }
    virtual int OnRButtonUp(unsigned /*flags*/, CPoint point) {
        m_ptCursor = point;
        return 0;
    }
    // Snaps the cursor (client pixels) into the current pick; nonzero when
    // something was picked.
    virtual int OnMouseMove(unsigned flags, CPoint point);

    // Esc: drops the running operation.
    virtual void Cancel() { Reset(); }
    // The operation is complete: idle prompt, the owner's operation ends.
    virtual void EndOperation();
    // Hands the tool an element to start from.
    virtual void SetTarget(CGDPPrimitive* /*element*/) {}
    // Undo inside the tool's own operation, before the document's undo.
    virtual int UndoStep() { return 0; }
    virtual int CanUndoStep() const { return 0; }
    // Rubber bands, highlights and tips, drawn after the style.
    virtual void Draw(CDrawContext* dc);
    // Drawn under the structure lines, right after the piece fills; only the
    // scissors draw here (the contour they have picked).
    virtual void DrawUnderlay(CDrawContext* /*dc*/) {}
    // The move-amount dialog moved the pick by (dx, dy) from where it opened.
    virtual int MoveCursorTo(int dx, int dy);
    // The point-position dialog measures from the other end of the curve.
    virtual void ReverseDirection();

    // ---- Services ----
    CGStyle* GetStyle() const { return m_pHost ? m_pHost->GetStyle() : nullptr; }
    // The last cursor position the tool saw; the view moves it with zooms.
    CPoint GetCursorPoint() const { return m_ptCursor; }
    void SetCursorPoint(CPoint p) { m_ptCursor = p; }
    // Shows the prompt of a string id in the status bar and remembers it.
    void SetPrompt(int promptId);
    // The prompt shown last; a Reset keeps it on the status bar.
    int GetPrompt() const { return m_nPromptId; }
    // Opens the undo step of the running operation: call once, right before
    // the first change of the model. EndOperation records it.
    void PushUndo();
    // The operation is abandoned unchanged: the open step is dropped.
    void DropUndo();
    // Records the open undo step now (EndOperation does it too).
    void CommitUndo();
    // Gives the change of the running operation back: the style returns to
    // the state the open step saw. False when no step is open or the host
    // cannot restore it. The caller resets: pointers into the style are stale.
    bool RollbackUndo();
    bool IsUndoOpen() const;
    // Adds a piece element to every size of its pattern; the size count.
    int AddToAllSizes(CGPPrimitive* element);
    CKRVTool* SetOwnerTool(CKRVTool* owner) {
        m_pOwnerTool = owner;
        return this;
    }
    CKRVTool* GetOwnerTool() const { return m_pOwnerTool; }
    void SetSubTool(CKRVTool* tool) { m_pSubTool = tool; }
    CKRVTool* GetSubTool() const { return m_pSubTool; }
    // The band start (client pixels) of the tool that takes the mouse input:
    // this one, or along the sub-tool links up to the asking tool. The view
    // re-anchors a band in progress when it zooms.
    void SetDragStart(CPoint start, const CKRVTool* asking);
    CPoint GetDragStart(const CKRVTool* asking) const;

    // ---- Pick state ----
    CPickContext& PickContext() { return m_pickContext; }
    const CPickContext& PickContext() const { return m_pickContext; }
    const CPickResult& CurrentPick() const { return m_pickContext.m_pick; }
    int GetStep() const { return m_nStep; }
    const std::string& GetTypedText() const { return m_strTyped; }
    const std::string& GetTypedX() const { return m_strTypedX; }
    const std::string& GetTypedY() const { return m_strTypedY; }
    // 1 while the next Enter on a point takes the typed text as X.
    int IsTypingFirst() const { return m_bTypingFirst; }

    // ---- Hand-over: what a tool that attaches this one copies into it ----
    void SetStep(int step) { m_nStep = step; }
    void TakeTypedInput(const std::string& typed, const std::string& x, const std::string& y, int typingFirst) {
        m_strTyped = typed;
        m_strTypedX = x;
        m_strTypedY = y;
        m_bTypingFirst = typingFirst;
    }

    // ---- Feedback tips (Draw shows them) ----
    void AddTipText(int x, int y, const CToolTipText& tip);
    void SetTipText(int x, int y, const CToolTipText& tip);
    void SetTipTexts(int x, int y, const std::vector<CToolTipText>& tips);
    void ClearTipTexts() { m_pickContext.m_tipTexts.clear(); }
    int IsTipListEmpty() const { return m_pickContext.m_tipTexts.empty() ? 1 : 0; }
    void DrawTipTexts(CDrawContext* dc);

    // ---- Snapping steps (the base OnMouseMove runs them in order) ----
    int SnapToDesignElements(CPoint point);
    int SnapToPatterns(CPoint point);
    int SnapToArea(CPoint point);
    int SnapToGuideLineCrossing(CPoint point);
    int SnapCurvePointToGuideLine(CPoint point);
    // The equal-division point of the polyline nearest to p within the
    // tolerance: found, with the point and its distance.
    static bool SnapToEqualParts(CPoint p, const CPointList& polyline, int count, double tolerance, CPoint& out,
                                 double& distance);
    // Rubber band collectors (the band rectangle in client pixels).
    int CollectDesignElementsInRect();
    int CollectPatternElementsInRect();
    int CollectSpansInRect();
    // Starts and ends a rubber-band selection at a client point.
    void BeginRubberBand(CPoint point);
    void EndRubberBand();
    bool IsRubberBand() const { return m_bRubberBand != 0; }
    const std::vector<CGDPPrimitive*>& GetBandDesignElements() const { return m_bandDesignElements; }
    const std::vector<CGPPrimitive*>& GetBandPieceElements() const { return m_bandPieceElements; }
    const std::vector<int>& GetBandPieceSizes() const { return m_bandPieceSizes; }
    const std::vector<CPickItem>& GetBandSpans() const { return m_bandSpans; }

    // The snapping tolerance in model units: grab radius times view scale.
    double GetSnapTolerance() const;
    // The cursor (client pixels) in model units, and a model or piece point
    // back in client pixels.
    CPoint ViewToModel(CPoint view) const;
    CPoint PickToView(const CPickResult& pick) const;
    CPoint PointToView(CGPattern* pattern, CPoint p) const;
    CPoint ViewToPoint(CGPattern* pattern, CPoint view) const;
    // Unrounded view positions of piece (or model, without a piece) points.
    CDPoint PointToViewD(CGPattern* pattern, CPoint p) const;
    CDPointList ListToView(CGPattern* pattern, const CPointList& points) const;

protected:
    // The typed distance or offset preview of the current pick.
    void DrawPickFeedback(CDrawContext* dc);
    // Feedback marks at model points of the piece (of the structure drawing
    // for null), in the highlight pen: the line the width of the screen
    // lines plus one pixel, the round dot, the diagonal cross and the target.
    void DrawMarkLine(CDrawContext* dc, CGPattern* pattern, const CPointList& points, COLORREF colour) const;
    void DrawMarkDot(CDrawContext* dc, CGPattern* pattern, CPoint at, COLORREF colour) const;
    void DrawMarkCross(CDrawContext* dc, CGPattern* pattern, CPoint at, COLORREF colour) const;
    void DrawMarkTarget(CDrawContext* dc, CGPattern* pattern, CPoint at, COLORREF colour) const;
    void DrawBandFeedback(CDrawContext* dc);
    // Updates the tips of the typed input at the cursor.
    void MakeTypedTips(CPoint point);
    // Moves a kind-4 pick to a typed distance along its curve.
    bool ApplyTypedDistance(CPickResult& pick) const;
    // The pick's curve polyline in its size and whether it is closed.
    bool PickCurvePolyline(const CPickResult& pick, CPointList& out, bool& closed) const;

    IToolHost* m_pHost;
    CPoint m_ptCursor;
    CPickContext m_pickContext;
    CKRVTool* m_pOwnerTool = nullptr;
    CKRVTool* m_pSubTool = nullptr;
    int m_nStep = 0;
    int m_bSnapOn = 1;
    int m_bEnterHeld = 0;
    int m_bMoveDialogOpen = 0;
    CPoint m_ptDialogRef;
    int m_bPositionDialogOpen = 0;
    int m_bRubberBand = 0;
    CPoint m_ptAux;
    CPoint m_ptBandStart;
    CPoint m_ptBandEnd;
    std::vector<CGDPPrimitive*> m_bandDesignElements;
    std::vector<CGPPrimitive*> m_bandPieceElements;
    std::vector<int> m_bandPieceSizes;
    std::vector<CPickItem> m_bandSpans;
    std::vector<int> m_bandSpanSizes;
    std::vector<CSelectedPoint> m_selectedPoints;
    int m_bTypedInput = 1;
    std::string m_strTyped;
    std::string m_strTypedX;
    std::string m_strTypedY;
    int m_bTypingFirst = 1;
    int m_nUser1 = 0;
    int m_nUser2 = 0;
    int m_nUser3 = 0;
    int m_nPromptId = 0;

private:
    void ResetBaseState();
    std::unique_ptr<CUndoStep> m_pUndoStep;
    bool m_bResetting = false;
};
