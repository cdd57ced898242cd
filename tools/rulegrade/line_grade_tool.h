// The line grading tool "线放码": grade lines are drawn across pieces
// (vertical, horizontal or any direction), picked for the line grading bar
// (a click takes a line with the lines that coincide with it on other
// pieces, a band adds lines), given intermediate grade points, and a
// piece's reference point ("基准点") keeps its side of every line still.
// The bar writes the amounts into the picked lines and lets the tool grade
// their pieces.
#pragma once

#include <functional>
#include <vector>

#include "tools/base/krv_tool.h"
#include "tools/rulegrade/line_grade_pieces.h"

class CGLineGrade;

// Modes: input of a vertical, horizontal or free line; selecting lines;
// intermediate grade points; the reference point.
enum : int {
    kLineGradeInputVertical = 1,
    kLineGradeInputHorizontal = 2,
    kLineGradeInputAny = 3,
    kLineGradeSelect = 4,
    kLineGradeMiddlePoint = 5,
    kLineGradeReference = 6,
};

// Cursor and prompt ids of the six modes.
inline constexpr int kLineGradeCursors[6] = {1038, 1037, 1039, 1040, 1041, 1042};
inline constexpr int kLineGradePrompts[6] = {40133, 40134, 40135, 40136, 40137, 40138};
inline constexpr int kLineGradeOtherCursor = 589;
// "要删除工作区中所有衣片的放码线吗?"
inline constexpr const char* kClearGradeLinesQuestion = "要删除工作区中所有衣片的放码线吗?";
// A click on empty space within this many pixels of the press empties the selection.
inline constexpr int kLineGradeClickPixels = 5;

class CTLineGrade : public CKRVTool {
public:
    explicit CTLineGrade(IToolHost* host = nullptr) : CKRVTool(host) {}
    const char* GetClassName() const override { return "CTLineGrade"; }

    // The line grading bar shows the picked lines again.
    void SetBarRefresh(std::function<void()> refresh) { m_barRefresh = std::move(refresh); }

    int GetMode() const { return m_nMode; }
    void SetMode(int mode);
    const std::vector<CGLineGrade*>& GetSelectedLines() const { return m_selected; }
    const std::vector<CLineGradeInputPoint>& GetInput() const { return m_input; }
    // "清除放码线": every grade line of the work-area pieces, after asking.
    void ClearWorkAreaGradeLines();
    // "放码(&G)": the pieces of the picked lines (every work-area piece with
    // allPatterns) graded by their lines, in one undo step.
    void GradeSelected(const CLineGradeOptions& options);

    void Reset() override;
    int OnDeleteDown() override;
    int OnDeleteUp() override { return 1; }
    int OnLButtonDown(unsigned flags, CPoint point) override;
    int OnLButtonUp(unsigned flags, CPoint point) override;
    int OnRButtonDown(unsigned flags, CPoint point) override;
    int OnRButtonUp(unsigned /*flags*/, CPoint /*point*/) override { return 1; }
    int OnMouseMove(unsigned flags, CPoint point) override;
    void Cancel() override;
    void EndOperation() override;
    int UndoStep() override;
    int CanUndoStep() const override;
    void Draw(CDrawContext* dc) override;

    // The current pick of the input modes, in work-area coordinates.
    const CLineGradeInputPoint& CurrentInputPick() const { return m_pick; }
    bool HasInputPick() const { return m_bHasPick; }

private:
    bool IsInputMode() const { return m_nMode >= kLineGradeInputVertical && m_nMode <= kLineGradeInputAny; }
    bool PiecesAndLinesShown() const;
    std::vector<CGPattern*> WorkAreaPatterns() const;
    void RefreshBar() const;
    void SyncPatternSelection();
    void Select(CGLineGrade* line);
    std::vector<CGLineGrade*> FindCoincidentLines(CGLineGrade* line) const;
    // Mouse-move picks of the modes.
    bool SnapInputPoint(unsigned flags, CPoint view);
    bool HoverGradeLines(unsigned flags, CPoint view);
    bool HoverLinePoint(unsigned flags, CPoint view);
    bool HoverReferencePoint(unsigned flags, CPoint view);
    CPoint SnapToAxis(CPoint last, CPoint p) const;
    bool CanAddInputPoint() const;
    void CreateGradeLines();
    int ClickMiddlePoint();
    void SetReferencePoint();

    int m_nMode = kLineGradeInputVertical;
    std::vector<CGLineGrade*> m_selected;
    std::vector<CGLineGrade*> m_hover;
    std::vector<CLineGradeInputPoint> m_input;
    CLineGradeInputPoint m_pick;   // piece point, or work-area point without a piece
    bool m_bHasPick = false;
    CGPCtrlPoint* m_pPickCtrl = nullptr;      // mode 6: the control point under the cursor
    CGDPoint* m_pPickReference = nullptr;     // mode 6: a piece's reference point under the cursor
    CPoint m_ptBandStart;
    bool m_bBand = false;
    std::function<void()> m_barRefresh;
};
