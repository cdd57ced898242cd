// The grade-point selection tool "选择纸样控制点": it keeps the selected
// grade points of the pieces, whose per-size offsets the grading bars show
// and edit. A click takes the grade point under the cursor (a click on one
// outline point and a release on another take the run between them), a
// band takes every grade point inside it, Ctrl toggles, Tab steps each
// selected point to the next grade point of its curve, Delete takes the
// grading away, a right click turns a point into a grade point or back, and
// digits typed over a selection give a dx/dy that every size takes.
#pragma once

#include <vector>

#include "model/document/grade_spans.h"
#include "tools/base/krv_tool.h"
#include "tools/base/tool_roles.h"
#include "tools/grading/point_attributes.h"

class IGradeBarLink;

// The selection cursor and the idle prompt of the view.
inline constexpr int kSelectToolCursor = 2061;

class CTSelect : public CKRVTool, public IGradePointSelection {
public:
    explicit CTSelect(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTSelect"; }

    // The bars the selection drives; null: none.
    void SetBarLink(IGradeBarLink* link) { m_pBars = link; }
    IGradeBarLink* GetBarLink() const { return m_pBars; }

    // ---- The selection, as the grading bars and the frame read it ----
    int GetSelectedCount() const override;
    // The live records and every mark point, each point once.
    void GetSelectedElements(CGradeSelection& out) const;
    const CGradeSelection& GetSelection() const { return m_selection; }
    const CGradeSelection& GetCandidates() const { return m_candidates; }
    void ClearSelection();
    void AddSelected(const CGradeSelectedPoint& record) { m_selection.push_back(record); }
    // The first live record; 0 when none.
    int GetCurrentPoint(CGradeSelectedPoint& out) const;
    // Regrades the pieces of the selected points after their values changed.
    void RegroupSelection();
    bool IsRegrouped() const { return m_bRegrouped != 0; }
    // Steps each selected point to the next (or previous) grade point of
    // its curve; what the Tab key and the bar's next/previous buttons do.
    int StepSelection(bool backwards);
    // ---- Span grading methods of the selected points ----
    // The attribute bits at the two ends of the selection; 0 when the
    // points are on different elements or an end is no grade point.
    int GetEndPointAttributes(int& start, int& end) const;
    // Equal amplitude height (method 0, "等幅高放码") or kept shape (1,
    // "定型放码") for the spans of the selection; switched off when set.
    void SetSpanGrading(int method);
    void SetEqualHeightGrading() { SetSpanGrading(0); }
    void SetFixedShapeGrading() { SetSpanGrading(1); }
    // Takes a method away from the selected run (other: every bit at the ends).
    void ClearSpanGrading(int method);
    // The command's state: -1 disabled, 0 unchecked, 1 checked, 2 mixed.
    int SpanGradingCheck(int method) const;
    // The design points of the selection, for the bars.
    std::vector<CGDPoint*> SelectedDesignPoints() const;
    // Index of the record of that point, -1 when absent.
    static int FindSelected(const CGDPPrimitive* point, const CGradeSelection& list);

    // ---- The point attribute window "点属性" ----
    // Opens the window when a selected point is a control point, and shows
    // the selection in it while it is open.
    void ShowPointAttributes();
    bool IsPointAttrOpen() const { return m_bAttrDlgOpen != 0; }
    // What the window shows for the selection.
    CPointAttrValues GetPointAttrValues() const { return LoadPointAttrValues(m_selection); }
    // The window's Apply: in one undo step every selected control point
    // takes the grade-point mark (when it was changed) and the kind (when a
    // kind was chosen); points that stop being grade points are regraded
    // between their neighbouring grade points.
    void ApplyPointAttributes(int kindIndex, int gradePoint, bool kindChanged, bool gradeChanged);

    // ---- Slots ----
    void Reset() override;
    void Activate() override;
    void Deactivate() override;
    int OnTabDown() override;
    int OnTabUp() override { return 0; }
    int OnShiftDown() override { return 0; }
    int OnCtrlDown() override;
    int OnCtrlUp() override;
    int OnEnterDown() override;
    int OnEnterUp() override { return 0; }
    int OnDeleteDown() override;
    int OnDeleteUp() override { return 0; }
    int ApplyTypedInput() override { return 0; }
    int RefreshTypedInput() override;
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnLButtonDblClk(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    int UndoStep() override;
    int CanUndoStep() const override;
    void Draw(CDrawContext* dc) override;

    bool IsTyping() const { return m_bTyping != 0; }
    bool IsRangePending() const { return m_anchor.designElement != nullptr; }

protected:
    // Fills the candidates under the cursor or inside the band.
    void FindCandidates(unsigned flags, CPoint point);
    // The grade point of an outline or assistant line under the cursor.
    bool PickGradePoint(unsigned flags, CPoint point, unsigned typeMask, CGradeSelectedPoint& out);
    void CollectBandPoints(CPoint a, CPoint b, bool shift, CGradeSelection& out) const;
    int CompleteRange(unsigned flags);
    // The control points of one line from `from` to `to` (grade points only,
    // or every control point), each point once, appended to out.
    void CollectRange(const CGradeSelectedPoint& from, const CGradeSelectedPoint& to, bool gradeOnly,
                      CGradeSelection& out) const;
    void AppendUnlessSelected(const CGradeSelectedPoint& record);
    void DrawSelectedPoint(CDrawContext* dc, const CGradeSelectedPoint& record, COLORREF colour) const;
    void DrawGradeAxes(CDrawContext* dc) const;
    void ResetTypedEntry();
    void NotifySelection();
    // The work-area piece under the view point, in the base size or in any
    // size; null when none.
    CGPattern* PickWholePiece(CPoint point, bool anySize) const;
    // The selected pieces become the pieces of the selected points.
    void SelectPatternsOfSelection();
    // Toggles the grade flag of the control point of a grade-point pick.
    int ToggleGradePoint(const CPickResult& pick);
    // Shift with the right button: a corner becomes a smooth point and back.
    int ToggleCtrlPointKind(const CPickResult& pick);
    // Regrades the one span that now runs over a former grade point.
    void UngradePatternCurvePoint(CGPCurve* curve, CGPCtrlPoint* point);
    void UngradeDesignCurvePoint(CGPPrimitive* line, CGDCtrlPoint* point);

    IGradeBarLink* m_pBars = nullptr;
    CGradeSelection m_selection;
    CGradeSelection m_candidates;
    CGradeSelectedPoint m_anchor;   // the start of a pending range
    int m_bCtrlDown = 0;
    int m_bCtrlReleased = 1;
    int m_bRegrouped = 0;
    int m_bTyping = 0;
    int m_bXOnly = 0;
    int m_bYOnly = 0;
    int m_bDoubleClick = 0;
    int m_bAttrDlgOpen = 0;
};
