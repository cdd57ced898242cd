// The tool "档差标注": it makes, moves and deletes the grade-difference
// labels of grade points. A click on a grade point labels it (with Shift:
// takes its label away), a click on a line labels all its grade points, a
// band the grade points in it (or, without any, the lines it touches), a
// click on a piece all its lines; a click on a label catches it and the
// next click drops it where the mouse took it; Del deletes a caught label.
// A new label sits 15 mm beyond the last size on the line from the first
// size; a point without grading gets it on the side away from its
// neighbours, clear of its other sizes.
#pragma once

#include <vector>

#include "model/document/grade_spans.h"
#include "tools/base/krv_tool.h"

inline constexpr int kGradeLabelCursor = 996;
inline constexpr int kGradeLabelPrompt = 40129;

// A label of a control point: on a structure curve's control point (an
// assistant line) or on a piece curve's.
struct CGradeLabelRef {
    CGDCtrlPoint* designCtrl = nullptr;
    CGPCtrlPoint* pieceCtrl = nullptr;
    CGPPrimitive* element = nullptr;
    bool IsSet() const { return designCtrl || pieceCtrl; }
    bool operator==(const CGradeLabelRef&) const = default;
};

// The offset of the label from its point's base-size position; whether
// the control point has a label at all.
bool GetGradeLabelOffset(const CGradeLabelRef& ref, CPoint& offset);
void SetGradeLabelOffset(const CGradeLabelRef& ref, CPoint offset);

class CTGradeDataLabel : public CKRVTool {
public:
    explicit CTGradeDataLabel(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTGradeDataLabel"; }

    void Reset() override;
    int OnShiftDown() override { return 1; }
    int OnShiftUp() override { return 1; }
    int OnDeleteDown() override;
    int OnDeleteUp() override { return 1; }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 1;
    }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override {
        Reset();
        return 1;
    }
    int CanUndoStep() const override { return (m_nStep == 1 || IsRubberBand()) ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    const CGradeLabelRef& GetHotLabel() const { return m_hot; }

    // ---- Label operations (the callers record the undo step) ----
    static CGradeSelection CollectGradePoints(CGPPrimitive* element, int baseSize);
    // The label made (or already there) for the point; false when none can be.
    bool CreateLabel(const CGradeSelectedPoint& point);
    void CreateLabels(const CGradeSelection& points);
    void DeleteLabel(const CGradeSelectedPoint& point);
    static void DeleteElementLabels(CGPPrimitive* element);
    void CreatePieceLabels(CGPattern* piece);
    static void DeletePieceLabels(CGPattern* piece);

private:
    bool FindLabelAt(CPoint view, CGradeLabelRef& out) const;
    void CollectBand(CPoint a, CPoint b);

    int m_nLabelDistance = 150;
    int m_bDeleteMode = 0;
    CGradeLabelRef m_hot;
    CPoint m_savedOffset;
    CPoint m_grab;
    CPoint m_lastPoint;
    CGPPrimitive* m_pHoverElement = nullptr;
    CGradeSelection m_bandPoints;
    std::vector<CGPPrimitive*> m_bandElements;
};
