// The line grading bar "线放码表": for the grading lines the line grading
// tool has picked it shows the first line's q1, q2, q3 amounts per size, as
// relative steps or absolute values, lets them be typed (evened over the
// size group and copied across the three columns as the switches say),
// copied and pasted through the clipboard, written into the picked lines
// ("应用(&A)") and the pieces graded ("放码(&G)").
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "grading/line_grade_table.h"
#include "platform/types.h"

class CGStyle;
class CGLineGrade;
class CGridCtrl;
class QAction;
class QComboBox;
class QPushButton;
class QToolBar;

struct CLineGradeBarHost {
    std::function<CGStyle*()> style;
    std::function<void()> saveUndo;
    std::function<void()> changed;                              // the model changed: repaint
    std::function<std::vector<CGLineGrade*>()> selectedLines;   // the line grading tool's picked lines
    std::function<void()> gradePatterns;                        // the tool grades; empty while it is missing
    std::function<void()> modeChanged;                          // the shared step mode changed here
    // A size's colour or shown mark changed in this bar's grid (row, line).
    std::function<void(int row, int line)> sizeColourChanged;
    std::function<void(int row, int line)> sizeShownChanged;
};

class CLineGradeBar : public QWidget {
    Q_OBJECT
public:
    explicit CLineGradeBar(QWidget* parent = nullptr);
    void SetHost(CLineGradeBarHost host);
    void AddCommandAction(QAction* action);

    // Size labels refreshed, the first picked line's amounts loaded.
    void UpdateGradeData();
    // The grid built anew for the style, then refreshed.
    void RebuildGrid();
    // Copy (24739), paste (24740) and the switches 24741-24745 and 24758;
    // false for a command the bar does not know.
    bool RunCommand(int command);
    bool CanCopy() const;
    bool CanPaste() const;
    // Writes the table into the picked lines (every grading line of the
    // work-area pieces while that switch is on) in one undo step.
    void Apply();
    // Apply, then the line grading tool grades the pieces.
    void Grade();
    // The mode another grading bar chose: 0 relative steps, 1 absolute values.
    void SetStepMode(int mode);
    int GetStepMode() const { return m_nStepMode; }

    CGridCtrl* Grid() const { return m_pGrid; }
    QComboBox* ModeCombo() const { return m_pMode; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QPushButton* GradeButton() const { return m_pGrade; }
    bool IsTableEnabled() const { return m_bTableEnabled; }
    const CLineGradeTable& Table() const { return m_table; }

private:
    CGStyle* Style() const { return m_host.style ? m_host.style() : nullptr; }
    std::vector<CGLineGrade*> SelectedLines() const;
    void BuildGrid();
    void FillTable();
    void EnableTable(bool enable);
    bool ReadTable();
    void CopyValues();
    void PasteValues();
    void OnGridNotify(int message, qlonglong wParam, qlonglong lParam);
    void OnCellEdited();
    void OnCellFilled(int row, int column, int line);
    // Size index of a grid line (the group base for a folded row); -1 when none.
    int SizeOfLine(int row, int line) const;

    CLineGradeBarHost m_host;
    QToolBar* m_pToolBar = nullptr;
    QComboBox* m_pMode = nullptr;
    CGridCtrl* m_pGrid = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pGrade = nullptr;
    int m_nStepMode = 1;
    bool m_bTableEnabled = false;
    CLineGradeTable m_table;
};
