// "打印总体资料单": the title, the sizes and the materials of the global data
// sheet; prints, previews, or exports the sheet as a workbook.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "output/print/global_data_sheet.h"

class QCheckBox;
class QComboBox;
class CGStyle;

// The form names of dictionary 13: lines of the first "*.d13" file in the
// dictionary folder (an empty list when there is none).
std::vector<std::string> ReadFormNameDictionary(const std::string& dictFolder);
// Writes the names, one a line, to that file ("FormNames.d13" when none).
bool WriteFormNameDictionary(const std::string& dictFolder, const std::vector<std::string>& names);

class CGlobalDataSheetDlg : public QDialog {
public:
    CGlobalDataSheetDlg(CGStyle& style, std::string pathName, std::string dictFolder, QWidget* parent = nullptr);

    int m_bAllMaterials = 1, m_bAllSizes = 1;
    int m_nMaterial = 0, m_nSize = 0;
    std::string m_strFormName;
    int m_bPreview = 0;
    int m_nMaterialCount = 0;
    std::string m_strMaterial;

    // The sheet's choices as the export and the print take them.
    CGlobalDataSheetChoice Choice();
    // The export of the button "导出Excel" (which asks for the path first);
    // the dialog stays open.
    bool ExportExcel(const std::string& path, std::string& written, std::string& error);
    void accept() override;
    void Preview();

    QComboBox* formNameCombo = nullptr;
    QCheckBox* allSizes = nullptr;
    QComboBox* sizeCombo = nullptr;
    QCheckBox* allMaterials = nullptr;
    QComboBox* materialCombo = nullptr;

private:
    void ReadControls();
    CGStyle& style;
    std::string pathName;
    std::string dictFolder;
};
