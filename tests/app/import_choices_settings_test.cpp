// The import dialogs start from the choices the settings remember and store
// them back, so that they outlive the program with the configuration file.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include "app/import_choices_settings.h"
#include "settings/config_files.h"

namespace {

TEST(ImportChoicesSettings, FirstUseShowsTheDefaults) {
    const CImportDialogChoices c = ImportChoicesFromConfig(CConfigValues());
    CImportDialogChoices copy = c;
    CAutoCADDXFFileDlg dialog(copy);
    EXPECT_EQ(dialog.UnitGroup()->checkedId(), 1);   // cm
    EXPECT_FALSE(dialog.ReadTextsBox()->isChecked());
    EXPECT_EQ(dialog.KindGroup()->checkedId(), 0);   // pattern pieces
    CReadDXFFileDlg aama(true, copy);
    EXPECT_TRUE(aama.ReadTextsBox()->isChecked());
    EXPECT_FALSE(aama.SeamAllowanceBox()->isChecked());
    EXPECT_FALSE(aama.BaseSizeOnlyBox()->isChecked());
    EXPECT_EQ(aama.GrainBox()->currentIndex(), 2);
}

TEST(ImportChoicesSettings, ConfirmedChoicesComeBackAfterARestart) {
    CConfigValues config;
    CImportDialogChoices choices = ImportChoicesFromConfig(config);
    {
        CAutoCADDXFFileDlg dialog(choices);
        dialog.UnitGroup()->button(2)->setChecked(true);    // Inch
        dialog.KindGroup()->button(1)->setChecked(true);    // structure lines
        dialog.ReadTextsBox()->setChecked(true);
        dialog.TakeChoices();
    }
    {
        CReadDXFFileDlg dialog(true, choices);
        dialog.SeamAllowanceBox()->setChecked(true);
        dialog.GrainBox()->setCurrentIndex(3);
        dialog.TakeChoices();
    }
    {
        CReadDXFFileDlg dialog(false, choices);
        dialog.ReadTextsBox()->setChecked(false);
        dialog.TakeChoices();
    }
    StoreImportChoices(choices, config);
    // The configuration file written at exit and read at the next start.
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "config.dat";
    ASSERT_EQ(WriteConfigFile(file, config).state, CFileStatus::ok);
    CConfigValues restarted;
    ASSERT_EQ(ReadConfigFile(file, restarted).state, CFileStatus::ok);
    CImportDialogChoices again = ImportChoicesFromConfig(restarted);
    CAutoCADDXFFileDlg acad(again);
    EXPECT_EQ(acad.UnitGroup()->checkedId(), 2);
    EXPECT_EQ(acad.KindGroup()->checkedId(), 1);
    EXPECT_TRUE(acad.ReadTextsBox()->isChecked());
    CReadDXFFileDlg aama(true, again);
    EXPECT_TRUE(aama.SeamAllowanceBox()->isChecked());
    EXPECT_EQ(aama.GrainBox()->currentIndex(), 3);
    CReadDXFFileDlg tiip(false, again);
    EXPECT_FALSE(tiip.ReadTextsBox()->isChecked());
}

}  // namespace
