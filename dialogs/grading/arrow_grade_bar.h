// The arrow-key grading bar "按方向键放码": each press of an arrow moves the
// selected grade points in every size but the base size so that the grading
// opens or closes by one step length per size step; presses on the same
// points make one undo step. A table shows the first point's grading (as
// relative steps or absolute offsets), the X and Y boxes the size next to
// the base size, which can be typed to grade every size evenly.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "dialogs/grading/point_grade_bar.h"

class CGridCtrl;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;

struct CArrowBarHost {
    std::function<CGStyle*()> style;
    std::function<void()> saveUndo;
    std::function<void()> changed;
    std::function<std::vector<CGDPoint*>()> selection;   // the selected grade points
    std::function<void()> modeChanged;                   // the shared step mode changed
    // A size's colour or shown mark changed in this bar's grid (row, line).
    std::function<void(int row, int line)> sizeColourChanged;
    std::function<void(int row, int line)> sizeShownChanged;
    // Runs a modal dialog of the bar (exec when not given).
    std::function<int(QDialog&)> runDialog;
};

// Step lists of the bar (display unit inch with fractions, any other unit).
std::vector<std::string>& ArrowFractionSteps();
std::vector<std::string>& ArrowDecimalSteps();

class CArrowGradeDlg : public QWidget {
    Q_OBJECT
public:
    explicit CArrowGradeDlg(QWidget* parent = nullptr);
    void SetHost(CArrowBarHost host) { m_host = std::move(host); }

    void UpdateGradeData(int force);
    // Arrow buttons and the view's arrow keys: 0 up, 1 down, 2 left, 3 right.
    void OnArrow(int direction);
    // With Ctrl held a press mirrors instead: every selected point takes
    // the shown point's grading with the pressed axis negated.
    void MirrorArrow(int direction, const std::vector<CGDPoint*>& points);
    // The view's arrow commands 2010 (left), 2012 (right), 2014 (up), 2016 (down).
    void OnButtonCommand(int command);
    // Enter in the X or Y box.
    void ApplyTypedXY();
    // The next step length of the list (the step button).
    void NextStep();
    // "..." of the step list: the own step lengths in "自定义步长".
    void EditOwnSteps();
    // The style is about to go: no press groups with the points moved before.
    void ForgetMoves() { m_lastMoved.clear(); }

    CGridCtrl* Grid() const { return m_pGrid; }
    QComboBox* StepList() const { return m_pSteps; }
    QCheckBox* EvenBox() const { return m_pEven; }
    QLineEdit* XBox() const { return m_pX; }
    QLineEdit* YBox() const { return m_pY; }
    QPushButton* StepButton() const { return m_pStepButton; }

private:
    CGStyle* Style() const { return m_host.style ? m_host.style() : nullptr; }
    int StepLength() const;
    void FillStepList();

    CArrowBarHost m_host;
    CGridCtrl* m_pGrid = nullptr;
    QLineEdit* m_pX = nullptr;
    QLineEdit* m_pY = nullptr;
    QPushButton* m_pStepButton = nullptr;
    QComboBox* m_pSteps = nullptr;
    QComboBox* m_pMode = nullptr;
    QCheckBox* m_pEven = nullptr;
    std::vector<CGDPoint*> m_lastMoved;
    bool m_xEdited = false;
    bool m_yEdited = false;
};
