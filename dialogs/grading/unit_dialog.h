// "设置单位": the display unit and precision of lengths, opened from the
// size table editor. OK puts them in force; the program then shows every
// length in the new unit.
#pragma once

#include <QDialog>

#include <functional>

#include "geometry/unit_choice.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class CUnitDlg : public QDialog {
    Q_OBJECT
public:
    // unitChanged runs after OK changed the unit or precision.
    explicit CUnitDlg(std::function<void()> unitChanged = {}, QWidget* parent = nullptr);

    QRadioButton* Radio(int choice) const { return m_radios[choice]; }
    QCheckBox* FractionBox() const { return m_pFraction; }
    QCheckBox* DenominatorBox() const { return m_pDenominator; }
    QComboBox* PrecisionList() const { return m_pPrecision; }

    void accept() override;

private:
    void FillList();
    void EnableBoxes();

    CUnitChoice m_choice;
    std::function<void()> m_unitChanged;
    QRadioButton* m_radios[4] = {};
    QCheckBox* m_pFraction = nullptr;
    QCheckBox* m_pDenominator = nullptr;
    QComboBox* m_pPrecision = nullptr;
};
