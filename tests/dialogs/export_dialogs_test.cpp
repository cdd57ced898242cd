#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

#include "dialog_test_app.h"
#include "dialogs/exchange/aama_export_dialog.h"
#include "dialogs/exchange/dxf_export_dialog.h"

TEST(AamaExportDialog, ShowsTheOptionsAndGivesBackWhatWasChosen) {
    DialogTestApp();
    CAamaWriterOptions given;
    given.outputMode = 2;
    given.aamaStandard = true;
    given.drillRadius = 12345;   // not a control: passed through
    CAamaExportDlg dialog(given);
    EXPECT_EQ(dialog.SizeModeGroup()->checkedId(), 2);
    EXPECT_EQ(dialog.FileTypeGroup()->checkedId(), 1);
    EXPECT_TRUE(dialog.NotchCtrlPointsBox()->isEnabled());
    // Notches cut into the outline are not written yet: that choice is shown
    // disabled, and the notch points keep their control-point option.
    EXPECT_FALSE(dialog.NotchModeGroup()->button(1)->isEnabled());
    dialog.SizeModeGroup()->button(0)->setChecked(true);
    dialog.EnglishTextBox()->setChecked(true);
    const CAamaWriterOptions o = dialog.GetOptions();
    EXPECT_EQ(o.outputMode, 0);
    EXPECT_TRUE(o.asciiText);
    EXPECT_TRUE(o.aamaStandard);
    EXPECT_FALSE(o.notchInOutline);
    EXPECT_EQ(o.drillRadius, 12345);
}

TEST(DxfExportDialog, StructureLinesDisableThePieceOptions) {
    DialogTestApp();
    CDxfExportChoices given;
    given.content = 1;
    CDxfExportDlg dialog(given);
    auto pieceOptionsEnabled = [&] {
        return dialog.RangeGroup()->button(0)->isEnabled() && dialog.LayoutGroup()->button(1)->isEnabled() &&
               dialog.BumpsBox()->isEnabled();
    };
    EXPECT_FALSE(pieceOptionsEnabled());
    dialog.ContentGroup()->button(0)->click();
    EXPECT_TRUE(pieceOptionsEnabled());
    dialog.ContentGroup()->button(1)->click();
    EXPECT_FALSE(pieceOptionsEnabled());
    // Fresh choices: pieces, all of them, sizes overlaid, no bumps.
    CDxfExportDlg fresh{CDxfExportChoices()};
    const CDxfExportChoices c = fresh.GetChoices();
    EXPECT_EQ(c.content, 0);
    EXPECT_EQ(c.pieceRange, 2);
    EXPECT_EQ(c.sizeLayout, 1);
    EXPECT_FALSE(c.notchBumps);
}
