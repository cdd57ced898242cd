// The shoulder-slope grading dialog's distances and steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>

#include <memory>

#include "controls/derived_grids/size_value_grid.h"
#include "dialogs/grading/shoulder_slope_dialog.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

void EnsureShoulderDialogApp() {
    static int argc = 1;
    static char name[] = "shoulder_slope_dialog_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

class ShoulderSlope : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureShoulderDialogApp();
        saved = Config();
        Config().Display.DisplayUnit = 3;   // mm
        Config().Display.DisplayPrecision = 10;
    }
    void TearDown() override { Config() = saved; }
    std::unique_ptr<CGStyle> Sizes(const std::vector<const char*>& groups, int base) {
        auto s = std::make_unique<CGStyle>();
        int i = 0;
        for (const char* g : groups) s->InsertSize(i++, "S" + std::to_string(i), 0, 1, g, 0);
        s->SetBaseSize(base);
        return s;
    }
    CConfigValues saved;
};

TEST_F(ShoulderSlope, StepsShownAndEditedGiveDistances) {
    auto style = Sizes({"", "", ""}, 1);
    CShoulderSlopeGradeDlg dialog(style.get(), {1000, 1200, 1500});
    EXPECT_FALSE(dialog.AllGroupsBox()->isVisible());
    dialog.StepsBox()->setChecked(true);
    EXPECT_EQ(dialog.Grid()->GetCellText(1, 2, 0), "-2");
    EXPECT_EQ(dialog.Grid()->GetCellText(1, 2, 1), "0");
    EXPECT_EQ(dialog.Grid()->GetCellText(1, 2, 2), "3");
    EXPECT_EQ(dialog.Grid()->IsBaseCellEditable(), 0);
    dialog.Grid()->SetCellText(1, 2, 2, "4");
    dialog.accept();
    EXPECT_EQ(dialog.GetDistances(), (std::vector<int>{1000, 1200, 1600}));
}

TEST_F(ShoulderSlope, MakeEvenAndTogglingShowsStoredValues) {
    auto style = Sizes({"", "", "", ""}, 1);
    CShoulderSlopeGradeDlg dialog(style.get(), {920, 1000, 1100, 1250});
    ASSERT_EQ(dialog.Grid()->EditCell(1, 2, 3), 1);
    dialog.MakeEven();
    // (1000 - 1250) / 2 = -125 per size step, spread outward from M.
    EXPECT_EQ(dialog.Grid()->GetCellText(1, 2, 3), "12.5");
    EXPECT_EQ(dialog.GetDistances(), (std::vector<int>{875, 1000, 1125, 1250}));
    // Typed but not read: toggling shows the stored values again.
    dialog.Grid()->SetCellText(1, 2, 0, "77");
    dialog.ShowSteps(true);
    dialog.ShowSteps(false);
    EXPECT_EQ(dialog.Grid()->GetCellText(1, 2, 0), "8.8");
    dialog.SetAlignment(CShoulderSlopeGradeDlg::kIndependent);
    EXPECT_EQ(dialog.GetAlignment(), CShoulderSlopeGradeDlg::kIndependent);
}

}  // namespace
