// The options dialog of the AAMA/ASTM export ("输出AAMA/ASTM"): file type,
// which sizes, and the settings of grain line, notches and the rest. It edits
// a copy of the writer's options and hands them back on OK; Cancel leaves
// them as they were.
#pragma once

#include <QDialog>

#include "exchange/aama_dxf/aama_writer.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

class CAamaExportDlg : public QDialog {
    Q_OBJECT
public:
    CAamaExportDlg(const CAamaWriterOptions& options, QWidget* parent = nullptr);

    // The controls' values (the options given, changed by the user).
    CAamaWriterOptions GetOptions() const;

    QButtonGroup* FileTypeGroup() const { return m_fileType; }
    QButtonGroup* SizeModeGroup() const { return m_sizeMode; }
    QButtonGroup* NotchModeGroup() const { return m_notchMode; }
    QCheckBox* NotchCtrlPointsBox() const { return m_notchCtrlPoints; }
    QCheckBox* EnglishTextBox() const { return m_englishText; }

private:
    void OnNotchModeClicked();

    CAamaWriterOptions m_options;
    QButtonGroup* m_fileType = nullptr;
    QButtonGroup* m_sizeMode = nullptr;
    QButtonGroup* m_notchMode = nullptr;
    QCheckBox* m_grainHorizontal = nullptr;
    QCheckBox* m_notchCtrlPoints = nullptr;
    QCheckBox* m_unfoldSymmetric = nullptr;
    QCheckBox* m_addCtrlPoints = nullptr;
    QCheckBox* m_pieceTexts = nullptr;
    QCheckBox* m_englishText = nullptr;
    QCheckBox* m_seamAsInternal = nullptr;
    QCheckBox* m_skipNoMaterial = nullptr;
};
