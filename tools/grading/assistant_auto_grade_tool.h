// The tool "设定/取消辅助线随边线放码": it ties the ends of assistant lines
// that lie on the piece border to the border (follow mode: in every size
// other than the base size the end sits at the same relative length along
// its border span as in the size it was picked in, and the line records the
// border as that end's reference), or sets them free (free mode: the border
// gets its own copy of the end point, and the reference is cleared). Shift
// switches the mode; a click or a band picks the ends under the cursor, a
// click over them applies, in one undo step.
#pragma once

#include <vector>

#include "tools/base/krv_tool.h"

class CGPAssistantLine;
class CGPCurve;

inline constexpr int kAutoGradeFollowCursor = 978;
inline constexpr int kAutoGradeFreeCursor = 979;
inline constexpr int kAutoGradePrompt = 40123;   // "按shift键切换跟随边线放码或者不跟随边线放码"

// One picked assistant-line end.
struct CAssistantEndRec {
    CGPAssistantLine* line = nullptr;
    int end = 0;                  // 0 the first control point, 1 the last
    CGPCurve* border = nullptr;   // follow mode: the border the end lies on
    int size = -1;                // the size it was picked in
    CPoint borderPoint;           // follow mode: the point found on the border
    bool operator==(const CAssistantEndRec&) const = default;
};

class CTAssistantCurveAutoGrade : public CKRVTool {
public:
    explicit CTAssistantCurveAutoGrade(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTAssistantCurveAutoGrade"; }

    void Reset() override;
    int OnShiftDown() override;
    int OnShiftUp() override;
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
    int CanUndoStep() const override { return (IsRubberBand() || !m_ends.empty()) ? 1 : 0; }
    void Draw(CDrawContext* dc) override;

    bool IsFollowMode() const { return m_followBorder != 0; }
    const std::vector<CAssistantEndRec>& GetEnds() const { return m_ends; }

private:
    int PickEnds(unsigned flags, CPoint point);
    int PickEndsInRect(unsigned flags, CPoint a, CPoint b);
    bool PickEndsOnPiece(int size, CGPattern* piece, CPoint view);
    bool PickEndsInRectOnPiece(int size, CGPattern* piece, CPoint a, CPoint b);
    // The index of the border that holds the point within 5 mm, -1 for none.
    int FindBorderAt(int size, CPoint at, const std::vector<CGPCurve*>& borders, CPoint& onBorder) const;
    // Records one end; in follow mode only when it lies on a border.
    bool TryEnd(CGPAssistantLine* line, int end, int size, const std::vector<CGPCurve*>& borders, bool follow);
    void Apply();
    void TieEndsToBorder(CGPattern* piece, const std::vector<CAssistantEndRec>& records);
    void FreeEndsFromBorder(CGPattern* piece, const std::vector<CAssistantEndRec>& records);

    int m_followBorder = 1;
    std::vector<CAssistantEndRec> m_ends;
    int m_shiftDown = 0;
    int m_shiftUp = 1;
    CPoint m_lastPoint;
};
