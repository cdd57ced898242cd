// The open-file dialog of the HPGL plot import: a non-native file dialog
// with a row below it for the plot's data unit (millimetres per plotter
// unit) and the least gap between sizes plotted side by side, with its unit.
#pragma once

#include <QFileDialog>

#include "dialogs/exchange/import_file_dialogs.h"

class QComboBox;
class QLineEdit;

// The data-unit items as shown, in millimetres per plotter unit.
struct CHpglUnitItem {
    const char* shown;
    double mmPerUnit;
};
extern const CHpglUnitItem kHpglUnitItems[3];
// Millimetres per gap unit: mm, cm, inch.
extern const double kHpglGapUnitMM[3];

class CHPGLFileDlg : public QFileDialog {
    Q_OBJECT
public:
    CHPGLFileDlg(CImportDialogChoices& choices, QWidget* parent = nullptr);

    // Takes the controls' values and remembers them (done on accept).
    void TakeChoices();
    void accept() override;
    // The remembered choices as the registry's HPGL reader takes them.
    exchange::CImportOptions GetOptions() const;

    QComboBox* UnitBox() const { return m_unit; }
    QLineEdit* GapEdit() const { return m_gap; }
    QComboBox* GapUnitBox() const { return m_gapUnit; }

private:
    CImportDialogChoices& m_choices;
    QComboBox* m_unit = nullptr;
    QLineEdit* m_gap = nullptr;
    QComboBox* m_gapUnit = nullptr;
};
