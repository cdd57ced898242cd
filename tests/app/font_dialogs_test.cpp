// The display fonts dialog: heights in pixels for the screen fonts and in
// millimetres for the fonts drawn on pieces; OK keeps, Cancel drops.
#include <QCheckBox>
#include <QFont>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/font_dialogs.h"
#include "app/ui_helpers.h"
#include "doc_test_support.h"

namespace {

TEST(FontHeights, EnteredHeightsAreStoredInTheEntrysUnit) {
    const struct {
        int index;
        double typed;
        std::int32_t stored;
    } cases[] = {{2, 3.5, 35000}, {6, -1.25, 12500}, {0, 12, -12}, {1, -7.6, -8}};
    for (const auto& c : cases) {
        EXPECT_EQ(FontHeightFromEntry(c.index, c.typed), c.stored) << c.index;
        LOGFONT font;
        font.lfHeight = c.stored;
        EXPECT_DOUBLE_EQ(FontHeightShown(c.index, font), c.index < 2 ? std::abs(c.stored) : std::abs(c.stored) / 10000.0);
    }
    LOGFONT font;
    EXPECT_EQ(FontStyleText(font), QString::fromUtf8("规则"));
    font.lfWeight = 700;
    font.lfItalic = 1;
    EXPECT_EQ(FontStyleText(font), QString::fromUtf8("粗体斜体"));
}

class FontDialog : public DocTest {};

TEST_F(FontDialog, EditsTheWorkingCopyAndOnlyOkKeepsIt) {
    Config().Display.GrainLineFont.lfHeight = 20000;
    const LOGFONT before = Config().Display.GrainLineFont;
    {
        CSelectFontDlg dialog;
        dialog.GetFontList()->setCurrentRow(3);   // grain lines
        EXPECT_EQ(dialog.GetUnitLabel()->text(), "mm");
        EXPECT_EQ(dialog.GetHeightEdit()->text(), "2");
        QTest::keyClicks(dialog.GetHeightEdit(), "5");   // "25"
        EXPECT_EQ(dialog.GetWorkingFont(3).lfHeight, 250000);
        dialog.reject();
    }
    EXPECT_EQ(Config().Display.GrainLineFont, before);

    CSelectFontDlg dialog;
    dialog.GetFontList()->setCurrentRow(3);
    QFont chosen("Sans");
    chosen.setPixelSize(20);
    chosen.setBold(true);
    chosen.setItalic(true);
    QFont offered;
    dialog.SetFontChooser([&](const QFont& initial) {
        offered = initial;
        return std::optional<QFont>(chosen);
    });
    dialog.OnChooseFont();
    // The font dialog sees pixels; the entry keeps 1/10000 mm.
    EXPECT_EQ(offered.pixelSize(), TenThousandthsToPixels(20000, false));
    EXPECT_EQ(dialog.GetStyleEdit()->text(), QString::fromUtf8("粗体斜体"));
    EXPECT_EQ(dialog.GetWorkingFont(3).lfHeight, PixelsToTenThousandths(20, false));
    dialog.GetFontList()->setCurrentRow(1);   // tool tips: a pixel height
    EXPECT_EQ(dialog.GetUnitLabel()->text(), QString::fromUtf8("像素"));
    dialog.OnDefaultFont();
    EXPECT_LT(dialog.GetWorkingFont(1).lfHeight, 0);
    dialog.accept();
    EXPECT_EQ(Config().Display.GrainLineFont.lfWeight, 700);
    EXPECT_EQ(Config().ToolHintFont, dialog.GetWorkingFont(1));
}

TEST(StringFontDialog, ReturnsTheChosenFontAndTheTwoApplyFlags) {
    LOGFONT start;
    start.lfHeight = -14;
    const struct {
        Qt::CheckState fonts, heights;
        int fontFlag, heightFlag;
    } cases[] = {
        {Qt::Unchecked, Qt::Unchecked, 0, 0},
        {Qt::Checked, Qt::Unchecked, 1, 0},
        {Qt::Unchecked, Qt::Checked, 0, 1},
    };
    for (const auto& c : cases) {
        CStringFontDialog dialog(start);
        EXPECT_FALSE(dialog.GetAllFontsBox()->isChecked());
        EXPECT_FALSE(dialog.GetAllHeightsBox()->isChecked());
        dialog.GetAllFontsBox()->setCheckState(c.fonts);
        dialog.GetAllHeightsBox()->setCheckState(c.heights);
        dialog.accept();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_EQ(dialog.GetApplyFontToAll(), c.fontFlag);
        EXPECT_EQ(dialog.GetApplyHeightToAll(), c.heightFlag);
        // The chooser hands a pixel character height back.
        EXPECT_LT(dialog.GetLogFont().lfHeight, 0);
    }
}

}  // namespace
