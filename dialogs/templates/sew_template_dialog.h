// "缝制模板": the working parameters of one sewing-template line: its kind
// (sewing, laser, knife, pen), the slot, blanks, how its ends extend,
// back-tacks, step lengths or a motif stitch, needle and speed. The dialog
// edits the caller's values and, on OK, remembers them as the defaults of
// new templates.
#pragma once

#include <QDialog>

#include <vector>

#include "model/sewing_template/sewing_template.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
struct CConfigValues;

class CSewTemplateDlg : public QDialog {
public:
    // values: mode 1, 4, 5 or 6 and everything the pages show; sizes: the
    // style's size count; base: its base size.
    CSewTemplateDlg(const CTemplateParams& values, int unitsPerMM, int base, CConfigValues& config,
                    QWidget* parent = nullptr);

    CTemplateParams values;   // after OK
    // Widgets a test drives.
    QComboBox* type = nullptr;
    QCheckBox* slot = nullptr;
    QLineEdit* slotWidth = nullptr;
    QLineEdit* steps = nullptr;
    QCheckBox* stepsTogether = nullptr;
    QCheckBox* startTack = nullptr;
    QLineEdit* startTimes = nullptr;
    QLineEdit* startStep = nullptr;
    QButtonGroup* startExtend = nullptr;
    QLineEdit* startExtendLength = nullptr;
    void accept() override;

private:
    void OnTypeChanged(int index);
    void EnableAll();
    void StorePageSteps(int index);

    CConfigValues& m_config;
    int m_upm;
    int m_base;
    int m_pageIndex = -1;
    // The step text and speed each page keeps while another is shown.
    std::vector<QString> m_pageSteps{4};
    std::vector<int> m_pageSpeeds = std::vector<int>(4, 0);
    QGroupBox* m_sewingOnly = nullptr;
    QCheckBox* m_rounded = nullptr;
    QLineEdit* m_startBlank = nullptr;
    QLineEdit* m_endBlank = nullptr;
    QButtonGroup* m_endExtend = nullptr;
    QLineEdit* m_endExtendLength = nullptr;
    QLineEdit* m_startStitches = nullptr;
    QCheckBox* m_endTack = nullptr;
    QLineEdit* m_endTimes = nullptr;
    QLineEdit* m_endStitches = nullptr;
    QLineEdit* m_endStep = nullptr;
    QButtonGroup* m_stitchMode = nullptr;
    QComboBox* m_needle = nullptr;
    QComboBox* m_speed = nullptr;
};
