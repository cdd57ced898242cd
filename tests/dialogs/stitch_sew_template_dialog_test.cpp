// The sewing-template dialog: shared values across types, step-length text,
// steps-together back-tack steps, per-size extensions.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "dialog_test_app.h"
#include "dialogs/templates/sew_template_dialog.h"
#include "settings/config_values.h"
#include "tools/base/tool_settings.h"

TEST(SewTemplateDialog, TypesShareTheSlotAndOkStoresThePageValues) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CConfigValues config;
    CTemplateParams p;
    p.mode = kTemplateLaser;
    p.slotWidth = 30;
    p.stitchLengths = {8};
    p.startExtend = {0, 0, 0};
    p.startTackStep = 0;
    {
        CSewTemplateDlg dialog(p, 10, 1, config);
        EXPECT_EQ(dialog.type->currentIndex(), 1);
        dialog.slotWidth->setText("4");
        dialog.type->setCurrentIndex(0);   // the sewing page shows the same width
        EXPECT_EQ(dialog.slotWidth->text().toStdString(), "4");
        EXPECT_EQ(dialog.steps->text().toStdString(), "2.5");   // the remembered sewing steps
        EXPECT_TRUE(dialog.stepsTogether->isChecked());         // a 0 back-tack step came in
        dialog.steps->setText("0.25，0.3");
        dialog.startExtend->button(1)->setChecked(true);
        dialog.startExtendLength->setText("6");
        dialog.accept();
        const CTemplateParams& v = dialog.values;
        EXPECT_EQ(v.mode, kTemplateSewing);
        EXPECT_EQ(v.slotWidth, 40);
        EXPECT_EQ(v.stitchLengths, (std::vector<int>{3, 3}));   // 0.25 and 0.3 mm at 10 units per mm
        EXPECT_EQ(v.startTackStep, 0);
        EXPECT_EQ(v.startExtendMode, kExtendByLength);
        EXPECT_EQ(v.startExtend, (std::vector<int>{60, 60, 60}));
        EXPECT_EQ(config.TemplateSlotWidth, 40000);
    }
    CSewTemplateDlg cancelled(p, 10, 0, config);
    cancelled.steps->setText("30");
    cancelled.reject();
    EXPECT_EQ(config.TemplateLaserStep1, 8000);   // cancel remembers nothing
    ToolSettings() = CToolSettings();
}
