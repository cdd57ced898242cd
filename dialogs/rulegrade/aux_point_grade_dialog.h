// The modeless dialog "辅助线点放码" of the assistant-line point grading
// tool: one value per size, the end's distance along the outline from
// positioning point A ("距离某边线点距离", in the display unit) or its ratio
// between A and B ("两边线点间比例", two decimals). "更改定位点" lets the next
// click on an outline point move A or B; "应用" hands the table to the tool;
// "关闭" closes.
#pragma once

#include <vector>

#include <QDialog>

class CAuxPointGradeDialogRequest;
class CAuxPointGradeState;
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
    bool ReadValues(std::vector<double>& out) const;
    QTableWidget* Table() const { return m_pTable; }
    QRadioButton* ModeButton(int mode) const { return m_pMode[mode]; }
    QPushButton* ApplyButton() const { return m_pApply; }
    QPushButton* PickButton() const { return m_pPick; }
    QPushButton* CloseButton() const { return m_pClose; }

private:
    CAuxPointGradeState* m_pState = nullptr;
    int m_nUnitsPerMM = 10;
    QTableWidget* m_pTable = nullptr;
    QRadioButton* m_pMode[2] = {nullptr, nullptr};
    QPushButton* m_pPick = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pClose = nullptr;
};

bool RunAuxPointGradeDialog(CAuxPointGradeDialogRequest& request, QWidget* parent);
