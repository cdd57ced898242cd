// The dialog "平行放码" of the parallel grading tool: one row per size, one
// column per chosen line (headed by its label, "L1 > 0"), each cell a step
// in the display unit: against the neighbouring size toward the base size
// ("相对档差") or against the group's base size, each group base against
// the base size ("绝对档差"). The base size's row is 0 and cannot be edited.
// With "均码" ticked a typed step grades the rest of its group evenly, with
// "各列数据相同" it is copied to the other lines' columns, "所有组" extends
// both to every size group. OK hands each line's distance per size from its
// base-size position back through the request. The distance dialog "距离"
// of the equal-angle tool is the same table of plain values with one column
// and every row editable.
#pragma once

#include <vector>

#include <QDialog>

#include "grading/size_layout.h"

class CParallelGradeRequest;
class QCheckBox;
class QRadioButton;
class QTableWidget;

class CParallelGradeDlg : public QDialog {
    Q_OBJECT
public:
    CParallelGradeDlg(CParallelGradeRequest& request, QWidget* parent = nullptr);
    QTableWidget* Table() const { return m_pTable; }
    // The table's values into the request; false when a cell does not read.
    bool StoreValues();
    // Only the parallel grading dialog has them (null in "距离").
    QRadioButton* ModeButton(int mode) const { return m_pMode[mode]; }
    QCheckBox* EvenBox() const { return m_pEven; }
    QCheckBox* SameColumnsBox() const { return m_pSame; }
    QCheckBox* AllGroupsBox() const { return m_pAllGroups; }

protected:
    void accept() override;

private:
    bool IsSteps() const { return m_pMode[0] != nullptr; }
    std::vector<int> ReadColumn(int column) const;
    void WriteColumn(int column, const std::vector<int>& cells);
    // Steps of the mode shown to offsets from the base size and back.
    std::vector<int> StepsToOffsets(const std::vector<int>& steps, int mode) const;
    std::vector<int> OffsetsToSteps(const std::vector<int>& offsets, int mode) const;
    void ModeChanged();
    void CellEdited(int row, int column);
    void MakeEven(int row, int column);
    void CopyColumn(int row, int column);

    CParallelGradeRequest& m_request;
    QTableWidget* m_pTable = nullptr;
    QRadioButton* m_pMode[2] = {nullptr, nullptr};
    QCheckBox* m_pEven = nullptr;
    QCheckBox* m_pSame = nullptr;
    QCheckBox* m_pAllGroups = nullptr;
    CGradeSizeLayout m_layout;
    int m_nMode = 0;
    bool m_bWriting = false;
};

// Shows the dialog modally; true on OK with the values in the request.
bool RunParallelGradeDialog(CParallelGradeRequest& request, QWidget* parent);
