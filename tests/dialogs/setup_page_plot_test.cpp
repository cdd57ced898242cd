// "绘图 " of the settings sheet: shown from the settings, written only on
// OK with the lower limits of the cut lengths, and Cancel writing nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "dialog_test_app.h"
#include "dialogs/settings/setup_lengths.h"
#include "dialogs/settings/setup_page_plot.h"
#include "dialogs/settings/system_setup_sheet.h"
#include "settings/config_values.h"

namespace {

class SetupPagePlot : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        saved = Config();
    }
    void TearDown() override { Config() = saved; }
    static QLineEdit* Edit(QWidget& page, int id) { return page.findChild<QLineEdit*>(QString::number(id)); }
    static QAbstractButton* Button(QWidget& page, int id) {
        return page.findChild<QAbstractButton*>(QString::number(id));
    }
    static void Type(QWidget& page, int id, const char* text) {
        QLineEdit* e = Edit(page, id);
        ASSERT_NE(e, nullptr) << id;
        e->setText(QString::fromUtf8(text));
        emit e->textEdited(e->text());
    }
    CConfigValues saved;
};

}  // namespace

TEST(SetupLengths, TextsAndValuesInMillimetres) {
    const struct { int value; const char* text; } shown[] = {
        {35000, "3.5"}, {100000, "10"}, {0, "0"}, {250, "0.025"}, {1, "0.0001"}, {-15000, "-1.5"}};
    for (const auto& c : shown) EXPECT_EQ(SetupLengthText(c.value).toStdString(), c.text) << c.value;
    const struct { const char* text; int value; } typed[] = {
        {"3.5", 35000}, {" 2.5mm", 25000}, {"abc", 0}, {"", 0}, {"0.00005", 1}, {"-0.00005", -1}, {"1e3", 10000000}};
    for (const auto& c : typed) EXPECT_EQ(SetupLengthValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(SetupPagePlot, ShowsTheSettingsAndOkWritesExactlyThem) {
    CDisplaySettings& d = Config().Display;
    d.PlotLineWidth = 3500;
    d.PlotPointRadius = 15000;
    d.FixedSegmentLength = 30000;
    d.CutSegmentLength = 80000;
    d.PlotLineStyle = 1;
    d.OuterNotchesOneType = 1;
    d.OuterNotchType = 3;
    d.CutOutline = 1;
    CSetupPagePlot page;
    EXPECT_EQ(Edit(page, 2226)->text().toStdString(), "0.35");
    EXPECT_EQ(Edit(page, 2302)->text().toStdString(), "3");      // a diameter
    EXPECT_EQ(Edit(page, 2386)->text().toStdString(), "3");
    EXPECT_EQ(Edit(page, 2387)->text().toStdString(), "8");
    EXPECT_TRUE(Button(page, 3049)->isChecked());
    EXPECT_TRUE(Button(page, 2396)->isChecked());                // U, the third type
    EXPECT_FALSE(page.IsModified());
    // OK with nothing changed writes the values back unchanged.
    const CConfigValues before = Config();
    page.OnOK();
    EXPECT_EQ(Config().Display.PlotPointRadius, 15000);
    EXPECT_EQ(Config().Display.OuterNotchType, 3);
    EXPECT_EQ(Config().Display.PlotLineStyle, 1);
    EXPECT_EQ(Config().Display.FixedSegmentLength, before.Display.FixedSegmentLength);
    EXPECT_EQ(Config().PlotPageBeforeCut, before.PlotPageBeforeCut);

    Type(page, 2386, "4.5");
    Type(page, 2387, "12");
    Button(page, 2392)->click();
    Button(page, 3042)->click();
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(Config().Display.FixedSegmentLength, 30000);       // nothing written before OK
    page.OnOK();
    EXPECT_EQ(Config().Display.FixedSegmentLength, 45000);
    EXPECT_EQ(Config().Display.CutSegmentLength, 120000);
    EXPECT_EQ(Config().Display.OuterNotchType, 1);
    EXPECT_EQ(Config().PlotPageBeforeCut, before.PlotPageBeforeCut ? 0 : 1);
    EXPECT_FALSE(page.IsModified());
}

TEST_F(SetupPagePlot, LengthsBelowTheirLimitsAreCorrected) {
    // Texts that are no numbers store 0; the holding length drops below
    // 0.025 mm to none, the cut and dash lengths rise to 0.1 mm.
    const struct { const char* hold; const char* cut; const char* dash; int storedHold, storedCut, storedDash;
                   const char* shownCut; } cases[] = {
        {"0.02", "0.05", "0", 0, 1000, 1000, "0.1"},
        {"0.025", "0.1", "3", 250, 1000, 30000, "0.1"},
        {"x", "y", "", 0, 1000, 1000, "0.1"},
        {"-5", "-5", "2", 0, 1000, 20000, "0.1"},
    };
    for (const auto& c : cases) {
        CSetupPagePlot page;
        Type(page, 2386, c.hold);
        Type(page, 2387, c.cut);
        Type(page, 2247, c.dash);
        Type(page, 2079, c.dash);
        page.OnOK();
        EXPECT_EQ(Config().Display.FixedSegmentLength, c.storedHold) << c.hold;
        EXPECT_EQ(Config().Display.CutSegmentLength, c.storedCut) << c.cut;
        EXPECT_EQ(Config().Display.PlotPictureLength1, c.storedDash) << c.dash;
        EXPECT_EQ(Config().Display.PlotPictureLength2, c.storedDash) << c.dash;
        EXPECT_EQ(Edit(page, 2387)->text().toStdString(), c.shownCut);
    }
    // The digits-only edits take no letters.
    CSetupPagePlot page;
    ASSERT_NE(Edit(page, 2247)->validator(), nullptr);
    QString letters = QStringLiteral("ab");
    int at = 0;
    EXPECT_EQ(Edit(page, 2247)->validator()->validate(letters, at), QValidator::Invalid);
}

TEST_F(SetupPagePlot, RulesForEnablingShowingAndCounting) {
    Config().Display.PlotLineStyle = 1;
    Config().Display.PlotNetOutline = 0;
    Config().Display.OuterNotchesOneType = 0;
    Config().Display.CutOutline = 1;
    CSetupPagePlot page;
    page.show();
    EXPECT_FALSE(Edit(page, 2367)->isVisible());
    EXPECT_TRUE(Edit(page, 2247)->isVisible());
    // Mode 2 keeps the stroke texts; mode 0 shows the line-type lengths.
    Type(page, 2247, "7");
    Button(page, 3050)->click();
    EXPECT_EQ(Edit(page, 2247)->text().toStdString(), "7");
    EXPECT_TRUE(Edit(page, 2247)->isVisible());
    Button(page, 3048)->click();
    EXPECT_TRUE(Edit(page, 2367)->isVisible());
    EXPECT_FALSE(Edit(page, 2247)->isVisible());
    // Without the net outline its style and notches are off and not counted;
    // the same for the notch type without one type for all.
    CSetupPagePlot quiet;
    EXPECT_FALSE(Button(quiet, 2337)->isEnabled());
    EXPECT_FALSE(Button(quiet, 2393)->isEnabled());
    static_cast<QRadioButton*>(Button(quiet, 2337))->setChecked(true);
    static_cast<QRadioButton*>(Button(quiet, 2393))->setChecked(true);
    EXPECT_FALSE(quiet.IsModified());
    Button(quiet, 2338)->click();
    EXPECT_TRUE(Button(quiet, 2337)->isEnabled());
    EXPECT_TRUE(quiet.IsModified());
    Button(quiet, 2338)->click();
    EXPECT_FALSE(quiet.IsModified());
    // Cutting off disables its two lengths.
    EXPECT_TRUE(Edit(quiet, 2386)->isEnabled());
    Button(quiet, 2321)->click();
    EXPECT_FALSE(Edit(quiet, 2386)->isEnabled());
    EXPECT_FALSE(Edit(quiet, 2387)->isEnabled());
    EXPECT_FALSE(Button(quiet, 3042)->isEnabled());
}

TEST_F(SetupPagePlot, TheSheetWritesOnOkAndApplyButNotOnCancel) {
    Config().Display.FixedSegmentLength = 30000;
    int applied = 0;
    {
        CSystemSetupSheet sheet([&] { ++applied; }, nullptr, 1);
        ASSERT_EQ(sheet.Tabs()->tabText(1).toStdString(), "绘图 ");
        ASSERT_NE(sheet.Page(1), nullptr);
        EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
        Type(*sheet.Page(1), 2386, "5");
        EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
        sheet.reject();
    }
    EXPECT_EQ(Config().Display.FixedSegmentLength, 30000);
    EXPECT_EQ(applied, 0);
    {
        CSystemSetupSheet sheet([&] { ++applied; }, nullptr, 1);
        Type(*sheet.Page(1), 2386, "5");
        sheet.ApplyButton()->click();
        EXPECT_EQ(Config().Display.FixedSegmentLength, 50000);
        EXPECT_FALSE(sheet.ApplyButton()->isEnabled());
        Type(*sheet.Page(1), 2386, "6");
        sheet.reject();   // what Apply wrote stays
    }
    EXPECT_EQ(Config().Display.FixedSegmentLength, 50000);
    EXPECT_EQ(applied, 1);
    {
        CSystemSetupSheet sheet([&] { ++applied; }, nullptr, 1);
        Type(*sheet.Page(1), 2386, "2");
        sheet.accept();
    }
    EXPECT_EQ(Config().Display.FixedSegmentLength, 20000);
    EXPECT_EQ(applied, 2);
}
