#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "dialog_test_app.h"
#include "dialogs/exchange/hpgl_file_dialog.h"

TEST(HpglFileDialog, ChoicesAreRememberedAndGiveTheReadersUnitAndGap) {
    DialogTestApp();
    CImportDialogChoices choices;
    const struct {
        int unit;
        const char* gap;
        int gapUnit;
        const char* wantUnit;
        double wantGapMM;
    } cases[] = {
        {0, "50", 0, "0.025", 50.0},
        {1, "5", 1, "0.01", 50.0},
        {2, "2", 2, "0.0254", 50.8},
        {0, "wide", 0, "0.025", 0.0},   // no number: no size bands
    };
    for (const auto& c : cases) {
        {
            CHPGLFileDlg dialog(choices);
            dialog.UnitBox()->setCurrentIndex(c.unit);
            dialog.GapEdit()->setText(c.gap);
            dialog.GapUnitBox()->setCurrentIndex(c.gapUnit);
            dialog.TakeChoices();
            const exchange::CImportOptions o = dialog.GetOptions();
            EXPECT_EQ(o.values.at("unit"), c.wantUnit) << c.gap;
            EXPECT_NEAR(std::stod(o.values.at("spacingMM")), c.wantGapMM, 1e-6) << c.gap;
        }
        CHPGLFileDlg again(choices);
        EXPECT_EQ(again.UnitBox()->currentIndex(), c.unit);
        EXPECT_EQ(again.GapEdit()->text(), QString(c.gap));
        EXPECT_EQ(again.GapUnitBox()->currentIndex(), c.gapUnit);
    }
}
