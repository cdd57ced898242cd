#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include <filesystem>

#include "every_kind_style.h"
#include "model/pattern.h"
#include "output/print/global_data_sheet_dialog.h"
#include "platform/string_table.h"

TEST(GlobalDataSheetDialog, ChoicesDictionaryAndExport) {
    qmkvt::UseBuiltInStrings();
    auto style = MakeEveryKindStyle(0);
    CPatternMaterial cotton;
    cotton.name = "cotton";
    cotton.pieceCounts = {1, 1};
    style->GetPatternAt(0)->GetMaterials() = {cotton};
    const std::string dict = testing::TempDir() + "gds-dict";
    std::filesystem::remove_all(dict);
    WriteFormNameDictionary(dict, {"Coats 2026", "Shirts"});
    CGlobalDataSheetDlg dlg(*style, "/docs/coat.kvt", dict);
    EXPECT_EQ(dlg.formNameCombo->currentText().toStdString(), qmkvt::LoadString(20167));
    EXPECT_FALSE(dlg.sizeCombo->isEnabled());
    dlg.allMaterials->setChecked(false);
    EXPECT_TRUE(dlg.materialCombo->isEnabled());
    // A prefix of an entry in another case is no new name; a new one leads.
    dlg.formNameCombo->setEditText("coats");
    dlg.accept();
    EXPECT_EQ(ReadFormNameDictionary(dict), (std::vector<std::string>{"Coats 2026", "Shirts"}));
    EXPECT_EQ(dlg.m_strMaterial, "cotton");
    CGlobalDataSheetDlg again(*style, "", dict);
    again.formNameCombo->setEditText("Trousers");
    again.Preview();
    EXPECT_EQ(again.m_bPreview, 1);
    EXPECT_EQ(ReadFormNameDictionary(dict).front(), "Trousers");
    std::string written, error;
    EXPECT_TRUE(again.ExportExcel(testing::TempDir() + "gds-dialog.xlsx", written, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(written));
}
