// The adjust tool: the general editing tool of the design view. It finds
// the element under the cursor and hands the mouse and keys to the sub-tool
// that knows that kind of element (points and lines, outlines, holes,
// darts, pleats, component groups, pictures), or to the guide-line tool.
// Itself it highlights what is under the cursor with its length, chooses a
// segment of a line by a press on one of its points and a release on
// another (digits then divide the segment into equal parts; the next press
// hands it to the parallel or proportional adjusting tool, Shift switches
// between them), collects points with a left rubber band and whole
// elements with a right one, and moves them, or the point under the
// cursor, by an offset typed in a dialog with a live preview.
#pragma once

#include <vector>

#include "model/curves/pattern_curve.h"
#include "tools/base/krv_tool.h"

class CGDCtrlPoint;
class CGDCurve;
class CGDPoint;

class CTModify : public CKRVTool {
public:
    explicit CTModify(IToolHost* host);
    const char* GetClassName() const override { return "CTModify"; }

    void Reset() override;
    int OnShiftDown() override;
    int OnShiftUp() override {
        m_bShiftHeld = 0;
        return 1;
    }
    int OnCtrlDown() override;
    int OnCtrlUp() override {
        m_bCtrlHeld = 0;
        return 1;
    }
    int OnEnterDown() override;
    int OnEnterUp() override { return 1; }
    int OnDeleteDown() override;
    int OnDeleteUp() override {
        m_bDeleteHeld = 0;
        return 1;
    }
    int OnInsertDown() override;
    int OnInsertUp() override {
        m_bInsertHeld = 0;
        return 1;
    }
    int OnDigitDown(char digit) override;
    int OnDigitUp(char /*digit*/) override { return 1; }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    void Draw(CDrawContext* dc) override;
    int CanUndoStep() const override;
    int MoveCursorTo(int dx, int dy) override;

    // ---- State, for the tools that hand over to it and for tests ----
    int GetSegmentMode() const { return m_nSegmentMode; }
    int IsFirstPointHeld() const { return m_bFirstPointHeld; }
    int HasPointSelection() const { return m_bPointSelection; }
    int HasElementSelection() const { return m_bElementSelection; }
    const std::vector<CGDPoint*>& GetMovingPoints() const { return m_MovingPoints; }
    const std::vector<CGDCtrlPoint*>& GetDesignSegment() const { return m_DesignSegment; }
    const CCtrlPointPtrs& GetPatternSegment() const { return m_PatternSegment; }

private:
    // ---- Dispatch ----
    CKRVTool* FindSubTool(int toolNo) const;
    CKRVTool* ChooseSubTool(bool rightButton) const;
    void HandOver(CKRVTool* sub);
    void ReleaseSubTool();
    int Pick(unsigned flags, CPoint point);
    void RefinePieceElementPick(CPoint point);
    bool IsGuideLinePick() const;
    void ClearSegment();
    // ---- Segments ----
    bool ChooseSegment();
    void CollectDesignSegment(CGDCurve* curve, CGDCtrlPoint* first, CGDCtrlPoint* second);
    void CollectPatternSegment(CGPCurve* curve, CGPCtrlPoint* first, CGPCtrlPoint* second);
    int HandOverSegment(unsigned flags, CPoint point);
    void DivideSegment(int count);
    // ---- Selections and typed offsets ----
    void TrackRubberBand(CPoint point);
    void CollectRectItems();
    int ChooseSelectionSize() const;
    void EndPointSelectionBand();
    int EndElementSelectionBand();
    std::vector<CGDPPrimitive*> BandElements() const;
    void AddPointsOfElement(CGDPPrimitive* element, bool insideOnly, std::vector<CGDPoint*>& out) const;
    void AddPointsOfItem(const CPickItem& item, bool insideOnly, std::vector<CGDPoint*>& out) const;
    bool ElementHasMovingPoint(CGDPPrimitive* element) const;
    bool ItemHasMovingPoint(const CPickItem& item) const;
    void PrepareMoveSet();
    void MoveSelectedPoints(int dx, int dy);

    int m_bUndoPushed = 0;
    int m_bShiftHeld = 0;
    int m_bCtrlHeld = 0;
    int m_bDeleteHeld = 0;
    int m_bInsertHeld = 0;
    CPickResult m_FirstPick;
    CPickResult m_SecondPick;
    int m_nSegmentMode = 0;
    int m_bParallelChoice = 1;
    std::vector<CGDCtrlPoint*> m_DesignSegment;
    CGDCurve* m_pSegmentCurve = nullptr;
    CCtrlPointPtrs m_PatternSegment;
    CGPCurve* m_pSegmentOutline = nullptr;
    int m_bOffsetMode = 0;
    CPoint m_ptMoved;
    int m_bPointSelection = 0;
    int m_bElementSelection = 0;
    int m_bFirstPointHeld = 0;
    int m_bDigitOnePending = 0;
    std::vector<CPointList> m_SegmentPolylines;
    std::vector<CPickItem> m_RectItems;
    std::vector<int> m_RectItemSizes;
    std::vector<CPickItem> m_SelectedItems;
    std::vector<CGDPPrimitive*> m_SelectedElements;
    std::vector<CGDPoint*> m_MovingPoints;
    std::vector<CPoint> m_MovingStarts;
    std::vector<CPointList> m_GhostPolylines;
    std::vector<CGPattern*> m_GhostPatterns;
    int m_nWorkSize = 0;
    CGDPoint* m_pOffsetPoint = nullptr;   // the single point an offset moves
    bool m_bRightPressTaken = false;      // the right press went to a sub-tool or showed the palette
};
