// The modeless dialog "辅助线点放码" of the assistant-line point grading
// tool: one value per size, the end's distance along the outline from
// positioning point A ("距离某边线点距离", in the display unit) or its ratio
// between A and B ("两边线点间比例", two decimals). "更改定位点" lets the next
// click on an outline point move A or B; "应用" hands the table to the tool;
// "关闭" closes. "档差" shows steps (the base size's cell then shows 0 and
// keeps its value aside); "各码相等" and "均码" rewrite the table from the
// current cell, in the current cell's group or with "所有组" in every
// group, and apply.
#pragma once

#include <vector>

#include <QDialog>
#include <QString>

#include "grading/size_layout.h"

class CAuxPointGradeDialogRequest;
class CAuxPointGradeState;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

class CAuxPointGradeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAuxPointGradeDlg(QWidget* parent = nullptr);
    void Load(CAuxPointGradeDialogRequest& request);
    // Shows the state's values again.
    void WriteValues();
    // The table as values (steps converted back); false without a state.
    bool ReadValues(std::vector<double>& out) const;
    QTableWidget* Table() const { return m_pTable; }
    QRadioButton* ModeButton(int mode) const { return m_pMode[mode]; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QPushButton* PickButton() const { return m_pPick; }
    QPushButton* CloseButton() const { return m_pClose; }
    QCheckBox* StepsBox() const { return m_pSteps; }
    QCheckBox* AllGroupsBox() const { return m_pAllGroups; }
    QPushButton* EqualButton() const { return m_pEqual; }
    QPushButton* EvenButton() const { return m_pEven; }

private:
    QString FormatValue(double v, bool step) const;
    double ParseValue(const QString& text) const;
    // Shows values in the current view (steps when "档差" is ticked).
    void WriteTable(const std::vector<double>& values);
    // The cells as they stand: steps carry the kept base value.
    std::vector<double> ReadCells() const;
    void SetBaseCellLocked(bool locked);
    void StepsToggled(bool on);
    void EditFromCurrentCell(bool even);
    void Apply();

    CAuxPointGradeState* m_pState = nullptr;
    int m_nUnitsPerMM = 10;
    QTableWidget* m_pTable = nullptr;
    QRadioButton* m_pMode[2] = {nullptr, nullptr};
    QPushButton* m_pPick = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pClose = nullptr;
    QCheckBox* m_pSteps = nullptr;
    QCheckBox* m_pAllGroups = nullptr;
    QPushButton* m_pEqual = nullptr;
    QPushButton* m_pEven = nullptr;
    CGradeSizeLayout m_layout;
    bool m_bSteps = false;
    QString m_strBaseText;   // the base size's value while steps are shown
};

bool RunAuxPointGradeDialog(CAuxPointGradeDialogRequest& request, QWidget* parent);
