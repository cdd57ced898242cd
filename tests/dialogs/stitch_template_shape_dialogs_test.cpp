// The template shape dialogs: absolute lengths, a shared radius, the
// rounded side kept for the run, cancel keeps the remembered values.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>

#include "dialog_test_app.h"
#include "dialogs/templates/template_shape_dialogs.h"
#include "settings/config_values.h"
#include "tools/base/tool_settings.h"

TEST(TemplateShapeDialogs, MarginsPreviewAbsoluteAndRadiusIsShared) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CConfigValues config;
    std::vector<CGenerateTemplateValues> previews;
    {
        CGenerateTemplateDlg dialog(config, 10, [&](const CGenerateTemplateValues& v) { previews.push_back(v); });
        ASSERT_EQ(previews.size(), 1u);   // on opening
        dialog.edits[0]->setText("-5");
        EXPECT_EQ(previews.back().top, 50);
        dialog.sides->button(2)->click();
        EXPECT_EQ(previews.back().side, 2);
        dialog.reject();
    }
    EXPECT_EQ(config.TemplateSpacingTop, 0);   // cancel remembers nothing
    EXPECT_EQ(TemplateRoundedSide(), 2);        // the side lasts for the run
    {
        CGenerateTemplateDlg dialog(config, 10, nullptr);
        EXPECT_TRUE(dialog.sides->button(2)->isChecked());
        dialog.edits[4]->setText("12");
        dialog.accept();
    }
    EXPECT_EQ(config.TemplateCornerRadius, 120000);
    CRegularTemplateDlg regular(config, 10);
    EXPECT_EQ(regular.edits[2]->text().toStdString(), "12");   // R is the same radius
    EXPECT_EQ(regular.edits[0]->text().toStdString(), "420");
    regular.edits[3]->setText("-7");
    regular.accept();
    EXPECT_EQ(regular.values.v[3], 70);
    EXPECT_EQ(config.RegularTemplateA, 70000);
    TemplateRoundedSide() = 1;
    ToolSettings() = CToolSettings();
}
