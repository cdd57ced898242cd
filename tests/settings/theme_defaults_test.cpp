// The settings in effect kept as the current theme of Custombar.dat.
#include "settings/theme_defaults.h"

#include "settings/theme_file.h"
#include "settings_test_support.h"

namespace {

class ThemeDefaultsStore : public ScratchFolderTest {};

TEST_F(ThemeDefaultsStore, TheCurrentThemeTakesTheValuesAndTheOthersStay) {
    const fs::path path = m_dir / "Custombar.dat";
    CConfigValues values = DefaultValues();
    // A file of two themes whose current one holds other colours.
    CThemeFile file;
    file.CurrentName = "夜间";
    CTheme standard = ThemeFromValues(values);
    standard.Name = "标准";
    standard.Colors[0] = 0x123456;
    CTheme night = standard;
    night.Name = "夜间";
    night.Colors[0] = 0x654321;
    night.BarNames[0] = "mine";
    file.Themes = {standard, night};
    ASSERT_EQ(WriteThemeFile(path, file).state, CFileStatus::ok);

    values.Theme.CurrentThemeName = "夜间";
    ASSERT_EQ(StoreCurrentThemeValues(path, values).state, CFileStatus::ok);
    CThemeFile back;
    ASSERT_EQ(ReadThemeFile(path, back).state, CFileStatus::ok);
    ASSERT_EQ(back.Themes.size(), 2u);
    EXPECT_EQ(back.CurrentName, "夜间");
    EXPECT_EQ(back.Themes[0], standard);
    CTheme expected = ThemeFromValues(values);
    EXPECT_EQ(back.Themes[1], expected);

    // No file (or a damaged one): a new file with the one theme.
    for (bool damaged : {false, true}) {
        fs::remove(path);
        if (damaged) WriteBytes(path, {1, 2, 3});
        values.Theme.CurrentThemeName.clear();
        ASSERT_EQ(StoreCurrentThemeValues(path, values).state, CFileStatus::ok) << damaged;
        ASSERT_EQ(ReadThemeFile(path, back).state, CFileStatus::ok) << damaged;
        ASSERT_EQ(back.Themes.size(), 1u) << damaged;
        EXPECT_EQ(back.CurrentName, kStandardThemeName) << damaged;
        EXPECT_EQ(back.Themes[0].Colors, expected.Colors) << damaged;
    }
}

}  // namespace
