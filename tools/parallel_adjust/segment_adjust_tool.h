// The parallel and proportional adjusting tools as far as the adjust tool
// hands them a run of control points of a line (a structure line, or an
// outline, inner outline or internal line of a piece): the next click picks
// the point of the run to drag, the mouse drags it, and a click ends the
// drag. The parallel tool moves the run's points by the dragged point's
// offset; the proportional tool scales and turns the run about the points
// just outside it. In the base size every size moves alike, in another size
// that size alone. A click on another point of the piece or the structure
// drawing ends there; a click on a free spot opens the move-amount dialog
// for a typed offset. The whole drag is one undo step; Cancel puts the line
// back. The run's points move in place: lines sharing them follow. Darts and
// pleats standing on a parallel-moved outline run move with it; the marks and
// internal lines inside the region the run bulges out from its chord move
// too when the drop on a point is answered "内部图元一起移动？" with Yes.
#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"
#include "tools/adjust/segment_hand_over.h"
#include "tools/base/krv_tool.h"

class CGDCurve;
class CGPCurve;

// The points of the darts and pleats with a foot among the run's points of
// the outline, other than the run's points: their further feet, tips and
// curves' points.
void CollectDartPleatPoints(CGPattern* pattern, const CGPCurve* outline, const std::vector<CGDPoint*>& run,
                            std::vector<CGDPoint*>& out);

// The points of the drill holes, button holes, texts, points and internal
// lines of the piece inside (or on) the region between the outline's part
// from first to last and its chord, in the size; none for a region under
// 1 mm².
void CollectOutlineInnerPoints(CGPattern* pattern, CGPCurve* outline, int size, CPoint first, CPoint last,
                               std::vector<CGDPoint*>& out);

inline constexpr unsigned kInnerElementsQuestionStyle = 36;   // Yes and No, question icon
inline constexpr int kInnerElementsYes = 6;

class CTSegmentAdjust : public CKRVTool, public ISegmentAdjustTool {
public:
    CTSegmentAdjust(IToolHost* host, bool proportional, const char* className);
    const char* GetClassName() const override { return m_pClassName; }

    void Reset() override;
    void Deactivate() override;
    void SetSegment(const Segment& segment) override;
    int GetVariant() const override { return m_nVariant; }
    void SetVariant(int variant) override { m_nVariant = variant; }

    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override { return 1; }
    int CanUndoStep() const override { return m_nState != 0 ? 1 : 0; }
    void Draw(CDrawContext* dc) override;
    int MoveCursorTo(int dx, int dy) override;

    // The dragged point to the position (model units of its owner) in the
    // operation's size, the run following.
    void MoveSegmentTo(CPoint to);
    // 0 idle, 2 the run is chosen, 3 dragging.
    int GetState() const { return m_nState; }
    CGDPoint* GetDraggedPoint() const { return m_pDragged; }

private:
    void CollectRun(const Segment& segment);
    void ChooseMovingPoints();
    void RestorePositions();
    void NotifyLineChanged();
    const std::vector<CPoint>* SavedPositions(const CGDPoint* point) const;
    CGDPoint* FindRunPointNear(CPoint at) const;
    CGDPoint* FindSnapPointNear(CPoint at) const;
    CPoint ConstrainToAxes(CPoint reference, CPoint cursor) const;
    void DiscardDrag();
    void MoveInnerPoints();

    bool m_bProportional;
    const char* m_pClassName;
    int m_nVariant = 0;                    // proportional: 0 about the pivots (1, along the chord, is not built)
    int m_nState = 0;
    CGPattern* m_pPattern = nullptr;
    int m_nSize = 0;
    CGPCurve* m_pPieceCurve = nullptr;     // outline or inner outline
    int m_nPieceKind = 0;                   // its element type
    CGDCurve* m_pDesignCurve = nullptr;    // structure line or an internal line's curve
    std::vector<CGDPoint*> m_LinePoints;   // the line's points in line order
    bool m_bClosed = false;
    int m_nFirst = -1, m_nLast = -1;       // the run: from m_nFirst forward to m_nLast
    std::vector<CGDPoint*> m_Run;
    CGDPoint* m_pDragged = nullptr;
    CGDPoint* m_pBefore = nullptr;         // just outside the run (proportional pivots)
    CGDPoint* m_pAfter = nullptr;
    std::vector<CGDPoint*> m_Moving;       // parallel, and a proportional end drag
    std::vector<CGDPoint*> m_FirstRun;     // a proportional inner drag: about m_pBefore
    std::vector<CGDPoint*> m_SecondRun;    // and about m_pAfter
    std::vector<CGDPoint*> m_Inner;        // inside the run's bulge: moved on request
    std::vector<std::pair<CGDPoint*, std::vector<CPoint>>> m_Saved;
    CPoint m_ptDragStart;
    CGDPoint* m_pSnapPoint = nullptr;
    int m_bTypedPosition = 0;
    int m_bShiftHeld = 0;
};
