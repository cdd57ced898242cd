// The open-file dialogs of the foreign-format imports, each a non-native file
// dialog with a row of option controls below the standard ones:
// CReadDXFFileDlg for AAMA/ASTM (scale, grain direction, read texts, read
// base size only, recognise seam allowance) and for TIIP (scale, grain
// direction, read texts), and CAutoCADDXFFileDlg (read texts, unit, kind).
// The remembered choices live in a CImportDialogChoices the caller keeps.
#pragma once

#include <QFileDialog>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/format_registry.h"
#include "exchange/tiip/tiip_reader.h"

class QCheckBox;
class QComboBox;
class QButtonGroup;

// What the dialogs remember between runs (kept in the program settings by
// the main window); the scale is not remembered.
struct CImportDialogChoices {
    bool aamaReadTexts = true;
    int aamaGrainDirection = 2;
    bool aamaSeamAllowance = false;
    bool aamaBaseSizeOnly = false;
    bool tiipReadTexts = true;
    int tiipGrainDirection = 2;
    bool acadReadTexts = false;
    int acadUnit = 1;
    int acadImportKind = 0;
    // The HPGL open dialog: file data unit, least gap between sizes and its unit.
    int hpglFileUnit = 0;
    std::string hpglSizeGap = "50";
    int hpglGapUnit = 0;
};

// The scale items in the order of the drop-down list, as shown and as stored.
struct CImportScaleItem {
    const char* shown;
    const char* stored;
};
extern const CImportScaleItem kImportScaleItems[6];

// Adds a row of option controls below a non-native file dialog's own controls.
void AddImportOptionRow(QFileDialog* dialog, QLayout* row);

// The dialogs' choices as the format registry's readers take them by name.
exchange::CImportOptions ImportOptionsOf(const AamaImportOptions& options);
exchange::CImportOptions ImportOptionsOf(const TiipImportOptions& options);
exchange::CImportOptions ImportOptionsOf(const AutoCadImportOptions& options);

class CReadDXFFileDlg : public QFileDialog {
    Q_OBJECT
public:
    // aamaMode: the AAMA/ASTM import (true) or TIIP (false).
    CReadDXFFileDlg(bool aamaMode, CImportDialogChoices& choices, QWidget* parent = nullptr);

    AamaImportOptions GetAamaOptions() const;
    TiipImportOptions GetTiipOptions() const;
    // Takes the controls' values and remembers them (done on accept).
    void TakeChoices();
    void accept() override;

    QComboBox* ScaleBox() const { return m_scale; }
    QComboBox* GrainBox() const { return m_grain; }
    QCheckBox* ReadTextsBox() const { return m_readTexts; }
    QCheckBox* BaseSizeOnlyBox() const { return m_baseSizeOnly; }
    QCheckBox* SeamAllowanceBox() const { return m_seamAllowance; }

private:
    bool m_aamaMode;
    CImportDialogChoices& m_choices;
    QComboBox* m_scale = nullptr;
    QComboBox* m_grain = nullptr;
    QCheckBox* m_readTexts = nullptr;
    QCheckBox* m_baseSizeOnly = nullptr;
    QCheckBox* m_seamAllowance = nullptr;
    std::string m_strScale = "1.0";
};

class CAutoCADDXFFileDlg : public QFileDialog {
    Q_OBJECT
public:
    CAutoCADDXFFileDlg(CImportDialogChoices& choices, QWidget* parent = nullptr);

    AutoCadImportOptions GetOptions() const;
    void TakeChoices();
    void accept() override;

    QCheckBox* ReadTextsBox() const { return m_readTexts; }
    QButtonGroup* UnitGroup() const { return m_unit; }
    QButtonGroup* KindGroup() const { return m_kind; }

private:
    CImportDialogChoices& m_choices;
    QCheckBox* m_readTexts = nullptr;
    QButtonGroup* m_unit = nullptr;
    QButtonGroup* m_kind = nullptr;
};
