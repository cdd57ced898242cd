// The options dialog of the AAMA/ASTM export ("输出AAMA/ASTM"): file type,
// which sizes, and the settings of grain line, notches and the rest. It edits
// a copy of the writer's options and hands them back on OK; Cancel leaves
// them as they were.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

#include "exchange/aama_dxf/aama_writer.h"

class CGStyle;
class CPatternSizeSelectDlg;
class QButtonGroup;
class QPushButton;
class QCheckBox;
class QRadioButton;

class CAamaExportDlg : public QDialog {
    Q_OBJECT
public:
    // style: whose pieces and sizes "选择(&S)" offers (none: the button does nothing).
    CAamaExportDlg(const CAamaWriterOptions& options, CGStyle* style = nullptr, QWidget* parent = nullptr);

    // The controls' values (the options given, changed by the user), with
    // the pieces and sizes chosen.
    CAamaWriterOptions GetOptions() const;

    // "选择(&S)": the piece-and-size choice; on OK its flags replace the
    // dialog's. Every piece (linked twins not counted) and size starts chosen.
    void OnSelect();
    // Runs the choice dialog and gives its result code (exec by default).
    using SelectRunner = std::function<int(CPatternSizeSelectDlg&)>;
    void SetSelectRunner(SelectRunner runner) { m_selectRunner = std::move(runner); }
    const std::vector<int>& PieceFlags() const { return m_pieceFlags; }
    const std::vector<int>& SizeFlags() const { return m_sizeFlags; }
    QPushButton* SelectButton() const { return m_select; }

    QButtonGroup* FileTypeGroup() const { return m_fileType; }
    QButtonGroup* SizeModeGroup() const { return m_sizeMode; }
    QButtonGroup* NotchModeGroup() const { return m_notchMode; }
    QCheckBox* NotchCtrlPointsBox() const { return m_notchCtrlPoints; }
    QCheckBox* EnglishTextBox() const { return m_englishText; }

private:
    void OnNotchModeClicked();

    CAamaWriterOptions m_options;
    CGStyle* m_style = nullptr;
    SelectRunner m_selectRunner;
    std::vector<int> m_pieceFlags;
    std::vector<int> m_sizeFlags;
    QPushButton* m_select = nullptr;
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
