// The seam allowance tool "加缝份": gives piece outlines and inner outlines
// their seam widths and corner shapes. It only writes seam records onto the
// control points (the curve's seam builder draws the line):
// - a click on a span between two control points sets that segment through
//   the add-seam dialog, or at once with a width typed before (digits, Enter);
// - a press on one control point and a release on another of the same curve
//   sets the run between them; press and release on the same point set one
//   width on the whole curve, the work area or the style;
// - a rubber band over empty space starts collecting segments (the band and
//   further span clicks add them), a right click applies one dialog to all;
// - a right click on a control point sets its corner type;
// - Shift switches the linked-seam mode on and off (Ctrl cycles its three
//   kinds): two clicks near two corners tie the seam of one to the other.
// Points on the fold of a symmetric piece always keep corner type 1, and
// segments along the fold are refused.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/seam/seam_corner_labels.h"
#include "tools/seam/seam_picking.h"

class CGPCurve;
class CGPCtrlPoint;

// One run of an outline between two control points; start == end for the
// whole closed curve. The polyline (pattern coordinates of the size) is for
// drawing and is not compared.
struct CSeamSegment {
    CGPCurve* curve = nullptr;
    CGPCtrlPoint* start = nullptr;
    CGPCtrlPoint* end = nullptr;
    int size = 0;
    CPointList points;
    bool operator==(const CSeamSegment& o) const {
        return curve == o.curve && start == o.start && end == o.end && size == o.size;
    }
    void Clear() { *this = CSeamSegment(); }
};

class CTSeam : public CKRVTool {
public:
    explicit CTSeam(IToolHost* host);
    const char* GetClassName() const override { return "CTSeam"; }

    void Reset() override;
    void Activate() override;
    void Deactivate() override;
    int OnShiftDown() override;
    int OnShiftUp() override {
        m_bShiftLatch = false;
        return 1;
    }
    int OnCtrlDown() override;
    int OnCtrlUp() override {
        m_bCtrlLatch = false;
        return 1;
    }
    int OnEnterDown() override;
    int OnEnterUp() override;
    int ApplyTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    int UndoStep() override {
        Cancel();
        return 1;
    }
    int CanUndoStep() const override { return m_bCollecting || m_pPressed || m_first.kind ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    // True when the run from start forward to end covers a point of the
    // piece's fold run (the fold's own end points excepted at the run's ends).
    static bool RunsAlongFold(const CGPCtrlPoint* start, const CGPCtrlPoint* end);
    // The curve's control points at the piece's two fold points; false
    // unless both exist and differ.
    static bool GetAxisCtrlPoints(const CGPCurve* curve, CGPCtrlPoint*& first, CGPCtrlPoint*& second);
    static bool IsOnSymmetryAxis(const CGPCtrlPoint* point);

    bool HasTypedWidth() const { return m_bTypedWidth; }
    int GetTypedWidth() const { return m_nTypedWidth; }
    bool IsCollecting() const { return m_bCollecting; }
    bool IsLinkedMode() const { return m_bLinkedMode; }
    int GetLinkedKind() const { return m_nLinkedKind; }
    // Linked kinds: 0 the corner of the smaller linked width follows the
    // other, 1 the second follows the first, 2 the first follows the second.
    void SetLinkedKind(int kind);
    // A kind clicked in the linked-seam window: taken in linked-seam mode.
    void OnLinkedModeChanged(int kind);
    const std::vector<CSeamSegment>& GetSelectedSegments() const { return m_selected; }
    // The corner labels shown while a dialog is open.
    const CSeamCornerLabels& GetCornerLabels() const { return m_labels; }

private:
    using Pick = CSeamPick;
    Pick PickAt(CPoint view, bool points, bool spans) const;
    CSeamSegment SegmentOfPick(const Pick& pick) const;

    void ApplyTypedWidthToSpan(const Pick& pick);
    // The end of the picked span nearer the cursor along it.
    CGPCtrlPoint* PickedCorner(const Pick& pick, CPoint view) const;
    void LinkCorners(const Pick& first, CPoint firstView, const Pick& second, CPoint secondView);
    // The add-seam dialog for one run A..B of a curve; axis points get type 1.
    void RunAddSeamDialog(CGPCurve* curve, CGPCtrlPoint* a, CGPCtrlPoint* b, int size);
    void RunPatternSeamDialog(CGPCurve* curve, CGPCtrlPoint* point);
    void RunCornerDialog(CGPCurve* curve, CGPCtrlPoint* point, int size);
    // Places "1", "2" (and "3" for a run) beside the corners r and s.
    void ShowCornerLabels(CGPCurve* curve, int size, const CGPCtrlPoint* r, const CGPCtrlPoint* s, bool run);
    // The dialog of the request, with the corner labels shown while it is open.
    bool RunLabelledDialog(CToolDialogRequest& request);
    void DrawCornerLabels(CDrawContext* dc);
    void ApplyToSelectedSegments();
    void CollectBandSegments();
    void Changed(CGPCurve* curve);
    // The linked-seam window shown while the mode is on, with the kind.
    void ShowLinkedSeamPanel(bool shown);

    bool m_bTypedWidth = false;
    int m_nTypedWidth = 0;
    bool m_bCollecting = false;
    bool m_bBandDrag = false;
    std::vector<CSeamSegment> m_band;
    std::vector<CSeamSegment> m_selected;
    CGPCtrlPoint* m_pPressed = nullptr;
    CGPCurve* m_pPressedCurve = nullptr;
    Pick m_hover;
    bool m_bShiftLatch = false;
    bool m_bCtrlLatch = false;
    bool m_bLinkedMode = false;
    int m_nLinkedKind = 0;
    Pick m_first;                 // the first click of a linked pair
    CPoint m_ptFirst;
    CSeamCornerLabels m_labels;
};
