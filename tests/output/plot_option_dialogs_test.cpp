#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "model/style.h"
#include "output/print/plot_option_dialogs.h"

TEST(PlotOptionDialogs, PageSizeRefusesWhatNoPaperIs) {
    struct Case {
        const char* width;
        const char* length;
        bool accepted;
    } cases[] = {{"1200", "900", true}, {"0", "900", false}, {"1200", "-1", true}, {"1200", "-2", false},
                 {"abc", "900", false}};
    for (const Case& c : cases) {
        CPageSizeDlg dlg;
        dlg.widthEdit->setText(c.width);
        dlg.lengthEdit->setText(c.length);
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.width << " x " << c.length;
        if (c.accepted) EXPECT_EQ(dlg.pageLength, std::atoi(c.length));
    }
    int w = 0, l = 0;
    ParseCustomPaperEntry("自定义 1200 x 900 mm", w, l);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(l, 900);
    ParseCustomPaperEntry("自定义", w, l);
    EXPECT_EQ(w, 890);
    EXPECT_EQ(l, 500);
}

TEST(PlotOptionDialogs, CorrectionInHundredths) {
    EXPECT_EQ(CorrectionText(100000), "1000");
    EXPECT_EQ(CorrectionValue("999.5"), 99950);
    EXPECT_EQ(CorrectionValue("x"), 0);
    CPlotCorrectionDlg dlg;
    dlg.xEdit->setText("999.5");
    dlg.yEdit->setText("1000.25");
    dlg.accept();
    EXPECT_EQ(dlg.measuredLengthX, 99950);
    EXPECT_EQ(dlg.measuredLengthY, 100025);
}

TEST(PlotOptionDialogs, PlotOptionsScaleAndSizes) {
    CGStyle style;
    style.InsertSize(0, "S", 0, 1, "", 1);
    style.InsertSize(1, "M", 0, 0, "", 0);
    CPlotOptionsDlg dlg(style);
    dlg.plotScale = 0.5;
    dlg.Load();
    EXPECT_TRUE(dlg.scaled->isChecked());
    EXPECT_EQ(dlg.scaleEdit->text().toStdString(), "50");
    EXPECT_EQ(dlg.sizeSelected, (std::vector<int>{1, 0}));
    dlg.scaleEdit->setText("0");
    dlg.accept();
    EXPECT_DOUBLE_EQ(dlg.plotScale, 1.0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // No size chosen: closed as cancelled.
    CPlotOptionsDlg none(style);
    none.Load();
    none.sizes->clearSelection();
    none.accept();
    EXPECT_EQ(none.result(), QDialog::Rejected);
}
