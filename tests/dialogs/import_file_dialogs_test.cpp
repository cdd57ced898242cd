#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

#include "dialogs/exchange/import_file_dialogs.h"

namespace {

QApplication& DialogTestApp() {
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace

TEST(ImportFileDialogs, AamaChoicesAreRememberedButNotTheScale) {
    DialogTestApp();
    CImportDialogChoices choices;
    {
        CReadDXFFileDlg dialog(true, choices);
        ASSERT_NE(dialog.BaseSizeOnlyBox(), nullptr);
        dialog.ScaleBox()->setCurrentIndex(5);
        dialog.GrainBox()->setCurrentIndex(3);
        dialog.BaseSizeOnlyBox()->setChecked(true);
        dialog.ReadTextsBox()->setChecked(false);
        dialog.TakeChoices();
        const AamaImportOptions o = dialog.GetAamaOptions();
        EXPECT_EQ(o.scale, "1/25.4");
        EXPECT_EQ(o.grainDirection, 3);
        EXPECT_TRUE(o.baseSizeOnly);
        EXPECT_FALSE(o.readTexts);
    }
    CReadDXFFileDlg again(true, choices);
    EXPECT_EQ(again.ScaleBox()->currentIndex(), 0);
    EXPECT_EQ(again.GrainBox()->currentIndex(), 3);
    EXPECT_TRUE(again.BaseSizeOnlyBox()->isChecked());
    EXPECT_FALSE(again.ReadTextsBox()->isChecked());
}

TEST(ImportFileDialogs, TiipModeHasNoAamaOptionsAndLeavesTheirChoices) {
    DialogTestApp();
    CImportDialogChoices choices;
    choices.aamaSeamAllowance = true;
    CReadDXFFileDlg dialog(false, choices);
    EXPECT_EQ(dialog.BaseSizeOnlyBox(), nullptr);
    EXPECT_EQ(dialog.SeamAllowanceBox(), nullptr);
    dialog.ReadTextsBox()->setChecked(false);
    dialog.TakeChoices();
    EXPECT_FALSE(choices.tiipReadTexts);
    EXPECT_TRUE(choices.aamaReadTexts);
    EXPECT_TRUE(choices.aamaSeamAllowance);
    EXPECT_EQ(dialog.GetTiipOptions().scale, "1.0");
}

TEST(ImportFileDialogs, AutoCadUnitAndKindReachTheReaderOptions) {
    DialogTestApp();
    CImportDialogChoices choices;
    CAutoCADDXFFileDlg dialog(choices);
    EXPECT_EQ(dialog.UnitGroup()->checkedId(), 1);
    dialog.UnitGroup()->button(2)->setChecked(true);
    dialog.KindGroup()->button(1)->setChecked(true);
    dialog.TakeChoices();
    const AutoCadImportOptions o = dialog.GetOptions();
    EXPECT_EQ(o.unit, 2);
    EXPECT_EQ(o.importKind, 1);
    EXPECT_EQ(choices.acadUnit, 2);
}
