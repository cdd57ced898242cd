#include <gtest/gtest.h>

#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "every_kind_style.h"
#include "model/style.h"
#include "model/style_records.h"
#include "output/print/pattern_print_dialog.h"

namespace {

void ExpectSamePrintChoices(const PrintPatternSettings& got, const PrintPatternSettings& want) {
    EXPECT_DOUBLE_EQ(got.marginLeft, want.marginLeft);
    EXPECT_DOUBLE_EQ(got.marginRight, want.marginRight);
    EXPECT_DOUBLE_EQ(got.marginTop, want.marginTop);
    EXPECT_DOUBLE_EQ(got.marginBottom, want.marginBottom);
    EXPECT_EQ(got.printBorder, want.printBorder);
    EXPECT_EQ(got.sizeMode, want.sizeMode);
    EXPECT_DOUBLE_EQ(got.printScale, want.printScale);
    EXPECT_EQ(got.overlapSizes, want.overlapSizes);
    EXPECT_EQ(got.selectedOnly, want.selectedOnly);
    EXPECT_EQ(got.outputBitmap, want.outputBitmap);
}

PrintPatternSettings UnusualPrintChoices() {
    PrintPatternSettings choices;
    choices.marginLeft = 2.5;
    choices.marginRight = 0;
    choices.marginTop = 10;
    choices.marginBottom = 1.25;
    choices.printBorder = 0;
    choices.sizeMode = 2;
    choices.printScale = 0.35;
    choices.overlapSizes = 0;
    choices.selectedOnly = 1;
    choices.outputBitmap = 1;
    return choices;
}

// A style of three sizes, the middle one hidden and blue.
std::unique_ptr<CGStyle> ThreeSizeStyle() {
    auto style = MakeEveryKindStyle(0);
    style->InsertSize(1, "ML", 0xFF0000, 0, "", 0);
    return style;
}

}  // namespace

TEST(PatternPrintDialog, ShowsTheChoicesAndTheSizesWithTheirColours) {
    auto style = ThreeSizeStyle();
    ASSERT_EQ(style->GetSizeCount(), 3);
    CPrintPatternDlg dialog(*style, UnusualPrintChoices());
    EXPECT_EQ(dialog.marginLeft->text(), "2.5");
    EXPECT_EQ(dialog.marginRight->text(), "0");
    EXPECT_EQ(dialog.marginTop->text(), "10");
    EXPECT_EQ(dialog.marginBottom->text(), "1.25");
    EXPECT_EQ(dialog.scalePercent->text(), "35");
    EXPECT_FALSE(dialog.printBorder->isChecked());
    EXPECT_TRUE(dialog.printScale->isChecked());
    EXPECT_TRUE(dialog.scalePercent->isEnabled());
    EXPECT_TRUE(dialog.sideBySide->isChecked());
    EXPECT_TRUE(dialog.selectedPatterns->isChecked());
    // The picture output starts off whatever was chosen last: print mode.
    EXPECT_FALSE(dialog.outputBitmap->isChecked());
    EXPECT_FALSE(dialog.bitmapPath->isEnabled());
    EXPECT_FALSE(dialog.browseButton->isEnabled());
    EXPECT_TRUE(dialog.marginLeft->isEnabled());
    EXPECT_EQ(dialog.printButton->text(), QString::fromUtf8("打印(&P)"));

    ASSERT_EQ(dialog.sizeList->count(), 3);
    EXPECT_EQ(dialog.sizeSelected, (std::vector<int>{1, 0, 1}));
    for (int s = 0; s < 3; ++s) {
        QListWidgetItem* item = dialog.sizeList->item(s);
        EXPECT_EQ(item->text().toStdString(), style->GetSize(s)->GetName());
        EXPECT_EQ(item->isSelected(), style->GetSize(s)->IsShown() != 0);
    }
    const QImage swatch = dialog.sizeList->item(1)->icon().pixmap(14, 14).toImage();
    EXPECT_EQ(swatch.pixelColor(7, 7), QColor(0, 0, 255));

    // Fit on a page: the scale cannot be edited.
    dialog.fitOnPage->click();
    EXPECT_FALSE(dialog.scalePercent->isEnabled());

    // Picture mode: path and browse on; fit, preview, border and margins off;
    // fit on a page becomes actual size; the OK button says "输出(&E)".
    dialog.outputBitmap->setChecked(true);
    EXPECT_TRUE(dialog.bitmapPath->isEnabled());
    EXPECT_TRUE(dialog.browseButton->isEnabled());
    EXPECT_FALSE(dialog.fitOnPage->isEnabled());
    EXPECT_FALSE(dialog.previewButton->isEnabled());
    EXPECT_FALSE(dialog.printBorder->isEnabled());
    EXPECT_FALSE(dialog.marginTop->isEnabled());
    EXPECT_TRUE(dialog.actualSize->isChecked());
    EXPECT_EQ(dialog.printButton->text(), QString::fromUtf8("输出(&E)"));
    dialog.outputBitmap->setChecked(false);
    EXPECT_TRUE(dialog.fitOnPage->isEnabled());
    EXPECT_EQ(dialog.printButton->text(), QString::fromUtf8("打印(&P)"));
}

TEST(PatternPrintDialog, OkHandsBackTheChoicesCancelNothing) {
    auto style = ThreeSizeStyle();
    CPrintPatternDlg dialog(*style, UnusualPrintChoices());
    dialog.marginRight->setText("7.75");
    dialog.scalePercent->setText("50");
    dialog.printBorder->setChecked(true);
    dialog.overlapped->click();
    dialog.workAreaPatterns->click();
    dialog.sizeList->item(0)->setSelected(false);
    dialog.sizeList->item(1)->setSelected(true);
    dialog.printButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.previewRequested, 0);
    PrintPatternSettings want = UnusualPrintChoices();
    want.marginRight = 7.75;
    want.printScale = 0.5;
    want.printBorder = 1;
    want.overlapSizes = 1;
    want.selectedOnly = 0;
    want.outputBitmap = 0;
    ExpectSamePrintChoices(dialog.settings, want);
    EXPECT_EQ(dialog.sizeSelected, (std::vector<int>{0, 1, 1}));

    CPrintPatternDlg previewed(*style, PrintPatternSettings{});
    previewed.actualSize->click();
    previewed.previewButton->click();
    EXPECT_EQ(previewed.result(), QDialog::Accepted);
    EXPECT_EQ(previewed.previewRequested, 1);
    EXPECT_EQ(previewed.settings.sizeMode, 0);

    CPrintPatternDlg cancelled(*style, UnusualPrintChoices());
    cancelled.marginLeft->setText("40");
    cancelled.fitOnPage->click();
    cancelled.reject();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    ExpectSamePrintChoices(cancelled.settings, [] {
        PrintPatternSettings kept = UnusualPrintChoices();
        kept.outputBitmap = 0;   // the dialog never starts in bitmap mode
        return kept;
    }());
}

TEST(PatternPrintDialog, RefusesBadMarginsAndScales) {
    auto style = ThreeSizeStyle();
    const struct {
        QLineEdit* CPrintPatternDlg::*field;
        const char* text;
    } cases[] = {
        {&CPrintPatternDlg::marginLeft, "abc"},   {&CPrintPatternDlg::marginTop, "-1"},
        {&CPrintPatternDlg::marginBottom, ""},    {&CPrintPatternDlg::marginRight, "1e9"},
        {&CPrintPatternDlg::marginRight, "nan"},  {&CPrintPatternDlg::scalePercent, "0"},
        {&CPrintPatternDlg::scalePercent, "150"}, {&CPrintPatternDlg::scalePercent, "5%"},
        {&CPrintPatternDlg::scalePercent, "inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CPrintPatternDlg dialog(*style, PrintPatternSettings{});
        (dialog.*c.field)->setText(QString::fromUtf8(c.text));
        dialog.previewButton->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.previewRequested, 0);
        EXPECT_FALSE(dialog.problem->text().isEmpty());
        ExpectSamePrintChoices(dialog.settings, PrintPatternSettings{});
        // Mended, the same dialog closes.
        (dialog.*c.field)->setText("1");
        dialog.printButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}
