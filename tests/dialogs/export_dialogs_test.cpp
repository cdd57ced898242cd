#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "dialog_test_app.h"
#include "dialogs/exchange/aama_export_dialog.h"
#include "dialogs/exchange/dxf_export_dialog.h"
#include "dialogs/templates/pattern_size_select_dialog.h"
#include "pieces_with_twin_style.h"
#include "model/pattern.h"
#include "model/style.h"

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
    // Convex notches make their own control points: the option greys while
    // they are chosen.
    dialog.NotchModeGroup()->button(1)->click();
    EXPECT_FALSE(dialog.NotchCtrlPointsBox()->isEnabled());
    EXPECT_TRUE(dialog.GetOptions().notchInOutline);
    dialog.NotchModeGroup()->button(0)->click();
    EXPECT_TRUE(dialog.NotchCtrlPointsBox()->isEnabled());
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

TEST(AamaExportDialog, SelectChoosesThePiecesAndSizesToExport) {
    DialogTestApp();
    CGStyle style("T", "fixture", "", "", "", 141, 10);
    AddPiecesWithTwin(style);
    // Without a style the button does nothing and everything is exported.
    CAamaExportDlg bare{CAamaWriterOptions()};
    bool ran = false;
    bare.SetSelectRunner([&](CPatternSizeSelectDlg&) {
        ran = true;
        return int(QDialog::Accepted);
    });
    bare.SelectButton()->click();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(bare.GetOptions().pieceFlags.empty());

    CAamaExportDlg dialog(CAamaWriterOptions(), &style);
    EXPECT_EQ(dialog.SelectButton()->text().toStdString(), "选择(&S)");
    EXPECT_EQ(dialog.GetOptions().pieceFlags, (std::vector<int>{1, 1}));
    EXPECT_EQ(dialog.GetOptions().sizeFlags, (std::vector<int>{1, 1}));
    struct Case {
        int result;
        std::vector<int> pieces, sizes;
    } cases[] = {{QDialog::Rejected, {1, 1}, {1, 1}}, {QDialog::Accepted, {0, 1}, {1, 0}}};
    for (const Case& c : cases) {
        dialog.SetSelectRunner([&](CPatternSizeSelectDlg& select) {
            EXPECT_EQ(select.PieceList()->count(), 2);
            select.PieceList()->item(0)->setSelected(false);
            select.SizeList()->item(1)->setSelected(false);
            select.accept();
            return c.result;
        });
        dialog.SelectButton()->click();
        EXPECT_EQ(dialog.GetOptions().pieceFlags, c.pieces) << c.result;
        EXPECT_EQ(dialog.GetOptions().sizeFlags, c.sizes) << c.result;
    }
}
