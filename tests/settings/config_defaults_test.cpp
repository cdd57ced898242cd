#include "settings/config_defaults.h"

#include "settings_test_support.h"

TEST(ConfigDefaults, FirstStartValues) {
    const CConfigValues values = DefaultValues();
    EXPECT_EQ(values.Display.DisplayUnit, 2);
    EXPECT_EQ(values.Display.DisplayPrecision, 100);
    EXPECT_EQ(values.Display.PrecisionAsDenominator, 1);
    EXPECT_EQ(values.AutoBackup, 1);
    EXPECT_EQ(values.BackupEveryStep, 1);
    EXPECT_EQ(values.PickRadius, 10);
    EXPECT_EQ(values.NotchWidth, 35000);
    EXPECT_EQ(values.NotchDepth, 50000);
    EXPECT_EQ(values.Palette[0], 0xADCFEFu);
    EXPECT_EQ(values.Palette[63], 0x000000u);
    EXPECT_EQ(values.Theme.CommandLists[0], (CCommandList{24220, 24221, 24192, 24217}));
    EXPECT_EQ(values.StitchLengths, std::vector<int>{25000});
    EXPECT_EQ(values.ButtonholeSizes[14], (CButtonholeDims{150000, 60000, 50000, 40000, 60000}));
    EXPECT_EQ(values.LanguageIndex, TestSystem().LanguageIndex);
    EXPECT_EQ(values.ScreenWidthMm, 300.0);
    EXPECT_EQ(values.AutoStitchFolder, "/tmp/AutoStitch/");
}

TEST(ConfigDefaults, FontsFollowTheDesktopFont) {
    const CConfigValues values = DefaultValues();
    // 12 pixels at 96 dots per inch is 3.175 mm.
    EXPECT_EQ(values.Display.GrainLineFont.lfHeight, 31750);
    EXPECT_EQ(values.Display.GrainLineFont.lfWidth, 0);
    EXPECT_EQ(values.Display.GrainLineFont.lfQuality, 1);
    EXPECT_EQ(values.Display.GradeStepFont, values.Display.GrainLineFont);
    EXPECT_EQ(values.Display.GrainLineFont.lfFaceName, "宋体");
    EXPECT_EQ(values.ToolHintFont.lfHeight, -12);
    EXPECT_EQ(values.TextElementFont, TestSystem().GuiFont);
}

TEST(ConfigDefaults, ResetUndoesEveryChange) {
    CConfigValues values = ChangedValues(DefaultValues(), "/tmp");
    values.Theme.CurrentThemeName = "x";
    values.DatabasePassword = "pw";
    ResetDefaultSettings(values, TestSystem());
    EXPECT_TRUE(values == DefaultValues());
}

TEST(ConfigDefaults, LanguageFromTheLocale) {
    struct Case { const char* locale; int index; };
    for (const Case c : {Case{"zh_CN", 0}, {"zh_SG.UTF-8", 0}, {"zh-TW", 1}, {"zh_HK", 1}, {"ru_RU", 8},
                         {"vi_VN", 4}, {"es_ES", 2}, {"es_AR", 10}, {"pt_PT", 14}, {"de_DE", 2}, {"C", 2}, {"", 2}})
        EXPECT_EQ(LanguageIndexForLocale(c.locale), c.index) << c.locale;
}

TEST(ConfigDefaults, SystemQueryWorksWithoutAnApplication) {
    const CSystemDefaults system = QuerySystemDefaults();
    EXPECT_LT(system.GuiFont.lfHeight, 0);
    EXPECT_FALSE(system.GuiFont.lfFaceName.empty());
    EXPECT_GT(system.VerticalDpi, 0);
    EXPECT_FALSE(system.AutoStitchFolder.empty());
}
