// "设置单位": the boxes that only inches offer, and Cancel leaving the
// settings as they were.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "dialog_test_app.h"
#include "dialogs/grading/unit_dialog.h"
#include "settings/config_values.h"

TEST(UnitDialog, FractionsOnlyForInchesAndCancelKeepsTheUnit) {
    DialogTestApp();
    const CConfigValues saved = Config();
    Config().Display.DisplayUnit = 2;
    Config().Display.DisplayPrecision = 100;
    int changes = 0;
    {
        CUnitDlg dialog([&] { ++changes; });
        EXPECT_TRUE(dialog.Radio(kUnitChoiceCm)->isChecked());
        EXPECT_FALSE(dialog.FractionBox()->isEnabled());
        EXPECT_EQ(dialog.PrecisionList()->currentText().toStdString(), "0.01");
        dialog.Radio(kUnitChoiceInch)->click();
        ASSERT_TRUE(dialog.FractionBox()->isEnabled());
        EXPECT_FALSE(dialog.DenominatorBox()->isEnabled());
        dialog.FractionBox()->click();
        EXPECT_TRUE(dialog.DenominatorBox()->isEnabled());
        EXPECT_EQ(dialog.PrecisionList()->count(), 12);
        // The box keeps the precision the inch radio chose (0.01): no
        // fraction has it, so "1/32".
        EXPECT_EQ(dialog.PrecisionList()->currentText().toStdString(), "1/32");
        dialog.reject();
    }
    EXPECT_EQ(Config().Display.DisplayUnit, 2);
    EXPECT_EQ(changes, 0);
    {
        CUnitDlg dialog([&] { ++changes; });
        dialog.Radio(kUnitChoiceInch)->click();
        dialog.FractionBox()->click();
        dialog.accept();
    }
    EXPECT_EQ(Config().Display.DisplayUnit, 0);
    EXPECT_EQ(Config().Display.DisplayPrecision, 32);
    EXPECT_EQ(changes, 1);
    // OK without a change of unit or precision refreshes nothing.
    {
        CUnitDlg dialog([&] { ++changes; });
        dialog.accept();
    }
    EXPECT_EQ(changes, 1);
    Config() = saved;
}
