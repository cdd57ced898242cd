// The smart pen, the main drafting tool. It makes no change itself: it
// watches the press, the drag and the release of each gesture and hands the
// gesture to another tool of the view (its sub-tool), which does the work
// and receives all further input until it ends; then the pen is idle again.
// A click then clicks draw a line or curve, a drag from a line a parallel,
// a drag between points the compasses, a right drag horizontal and vertical
// lines or an offset point, a right click on a line adjusts it. Lines
// selected by left bands are deleted, aligned, moved, joined into a corner
// or capped with a dart by one more gesture.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"

// The tools the pen hands gestures to, by their number in the view's tool table.
enum : int {
    kPenRectangle = 3,
    kPenHVLine = 4,
    kPenSetSquare = 5,
    kPenCurve = 6,
    kPenEraser = 7,
    kPenAdjust = 8,
    kPenOffsetPoint = 22,
    kPenSnipCurve = 23,
    kPenAlign = 24,
    kPenMovePaste = 25,
    kPenCorner = 26,
    kPenStretchCurve = 27,
    kPenDartLine = 28,
    kPenParallel = 29,
    kPenIntParallel = 30,
    kPenShrinkDart = 31,
    kPenCompasses = 38,
    kPenTransferDart = 153,
};

// How far (pixels) the mouse moves from the press before a gesture is a drag.
inline constexpr int kPenDragPixels = 30;
inline constexpr int kPenCursor = 625;

class CTIPen : public CKRVTool {
public:
    explicit CTIPen(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTIPen"; }

    void Reset() override;
    int OnTabDown() override;
    int OnTabUp() override;
    int OnShiftDown() override;
    int OnShiftUp() override;
    int OnCtrlDown() override;
    int OnCtrlUp() override;
    int OnSpaceDown() override;
    int OnSpaceUp() override;
    int OnEnterDown() override;
    int OnEnterUp() override;
    int OnDeleteDown() override;
    int OnDeleteUp() override;
    int OnInsertDown() override;
    int OnInsertUp() override;
    int OnEndDown() override;
    int OnEndUp() override;
    int OnPlusDown() override;
    int OnPlusUp() override;
    int OnMinusDown() override;
    int OnMinusUp() override;
    int OnDigitDown(char digit) override;
    int OnDigitUp(char digit) override;
    int OnCharDown(char c) override;
    int OnCharUp(char c) override;
    int OnBackspaceDown() override;
    int OnBackspaceUp() override;
    int ApplyTypedInput() override;
    int RefreshTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnLButtonDblClk(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonDblClk(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    void SetTarget(CGDPPrimitive* element) override;
    int UndoStep() override;
    int CanUndoStep() const override;
    void Draw(CDrawContext* dc) override;

    // ---- The selection of lines (left bands toggle it) ----
    bool HasSelection() const { return !m_selectedDesign.empty() || !m_selectedPieces.empty(); }
    const std::vector<CGDPPrimitive*>& GetSelectedDesignElements() const { return m_selectedDesign; }
    const std::vector<CGPPrimitive*>& GetSelectedPieceElements() const { return m_selectedPieces; }
    const std::vector<int>& GetSelectedPieceSizes() const { return m_selectedSizes; }
    const CPickResult& GetPressPick() const { return m_pressContext.m_pick; }

private:
    // The attached sub-tool, or null when there is none or it has ended.
    CKRVTool* Sub();
    // The idle pick; with a selection only points, crossings and whole lines.
    int IdlePick(unsigned flags, CPoint point);
    // A drag far enough from the press: a band or a hand-over; nothing
    // (-1) when the idle pick decides.
    int Drag(unsigned flags, CPoint point);
    int Band(unsigned designTypes, unsigned flags, CPoint point);
    // Takes the view's tool of that number as the sub-tool: reset (or
    // switched off and on), owned by the pen. Null when there is none.
    CKRVTool* Attach(int toolNo, bool reactivate = false);
    // A left press on the sub-tool and, when taken and asked, the release
    // there; a refused press resets the pen. False when refused.
    bool ReplayClick(CKRVTool* sub, unsigned flags, CPoint at, bool release);
    void HandOverDrag(int toolNo, unsigned flags);
    void HandOverLeftRelease(unsigned flags, CPoint point);
    bool HandOverRightRelease(unsigned flags, CPoint point);
    void HandOverCurveOnEnter(bool withOffsets);
    void ClearTypedTexts();

    // ---- Selection gestures ----
    void ToggleBandIntoSelection();
    void LeftBandRelease(CPoint point);
    bool RightBandRelease(unsigned flags, CPoint point);
    int PressOnSelectedLine(unsigned flags, CPoint point);
    int RightPressWithSelection(unsigned flags, CPoint point);
    void DropNonLines();
    void HandOverCorner(unsigned flags, CPoint point);
    void HandOverDartCap(CPoint point);
    void DrawSelection(CDrawContext* dc);
    CGPattern* SelectionPattern() const;

    CPoint m_ptPress;
    CPickContext m_pressContext;
    int m_bLeftPressed = 0;
    int m_bRightPressed = 0;
    std::vector<CGDPPrimitive*> m_selectedDesign;
    std::vector<CGPPrimitive*> m_selectedPieces;
    std::vector<int> m_selectedSizes;
    int m_bRightPressTaken = 0;
    int m_bPaletteAllowed = 1;
};
