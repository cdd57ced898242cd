// The modeless dialog "圆弧放码" of the arc grading tool: per size the arc's
// radius ("半径"), angle ("角度", degrees, two decimals) and arc length
// ("弧长"); editing one recomputes the others (a full circle's angle stays
// 360 and its radius follows the length). "应用" hands the table to the
// tool, which moves the arc's points about the unchanged centre; the dialog
// stays open. "切换端点" chooses the end that stays; "关闭" closes. The base
// size's line cannot be edited. "档差" shows all three columns as steps (an
// edited step recomputes the sizes as values and shows steps again); with
// "各码相等" ticked every edit is copied to the whole column.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "grading/size_layout.h"
#include "tools/grading/arc_grade.h"

class CArcGradeDialogRequest;
class QCheckBox;
class QPushButton;
class QTableWidget;

class CArcGradeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CArcGradeDlg(QWidget* parent = nullptr);
    // Shows the state's arc; the state is the tool's and outlives the dialog.
    void Load(CArcGradeDialogRequest& request);
    // The records as values (steps converted back); false when a cell does not read.
    bool ReadRecords(std::vector<CArcGradeRecord>& out) const;
    QTableWidget* Table() const { return m_pTable; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QPushButton* SwitchEndButton() const { return m_pSwitchEnd; }
    QPushButton* CloseButton() const { return m_pClose; }
    QCheckBox* EqualBox() const { return m_pEqual; }
    QCheckBox* StepsBox() const { return m_pSteps; }

private:
    void WriteRecords();
    // The records into the cells, as steps or as values.
    void WriteCells(const std::vector<CArcGradeRecord>& values, bool asSteps);
    bool ReadCells(std::vector<CArcGradeRecord>& out) const;
    void CellEdited(int row, int column);
    // One line's other columns from the edited one.
    void RecalcRow(int row, int column);
    void CopyToColumn(int row, int column);
    void StepsToggled(bool on);
    void EqualToggled(bool on);
    void Apply();

    CArcGradeState* m_pState = nullptr;
    int m_nUnitsPerMM = 10;
    int m_nBaseSize = 0;
    bool m_bWriting = false;
    bool m_bSteps = false;
    bool m_bEqual = false;
    CGradeSizeLayout m_layout;
    QTableWidget* m_pTable = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pSwitchEnd = nullptr;
    QPushButton* m_pClose = nullptr;
    QCheckBox* m_pEqual = nullptr;
    QCheckBox* m_pSteps = nullptr;
};

// Shows the view's dialog over the request's state (made the first time),
// or closes it (show false).
bool RunArcGradeDialog(CArcGradeDialogRequest& request, QWidget* parent);
