#include <gtest/gtest.h>

#include "app/template_settings_sync.h"
#include "settings/config_values.h"
#include "templates/board/template_defaults.h"

TEST(TemplateSettingsSync, TheSettingsFileValuesArePresetsAndConfirmedValuesGoBack) {
    const CConfigValues saved = Config();
    Config().TemplateSlotWidth = 12345;
    Config().TemplateCornerRadius = 70000;
    Config().StitchLengths = {20000, 30000};
    LoadTemplateDefaults();
    EXPECT_EQ(TemplateDefaults().slotWidth, 12345);
    EXPECT_EQ(TemplateDefaults().boardRadius, 70000);
    EXPECT_EQ(TemplateDefaults().stitchLengths, (std::vector<int>{20000, 30000}));
    TemplateDefaults().regularWidth = 1000000;
    TemplateDefaults().endBlank = 40000;
    StoreTemplateDefaults();
    EXPECT_EQ(Config().RegularTemplateWidth, 1000000);
    EXPECT_EQ(Config().TemplateEndBlank, 40000);
    EXPECT_EQ(Config().TemplateSlotWidth, 12345);
    Config() = saved;
    TemplateDefaults() = CTemplateDefaults();
}
