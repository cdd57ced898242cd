// "开关设置": each box shows and writes its own switch, only on OK; the
// shortcut keys of three commands appear in their captions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "dialog_test_app.h"
#include "dialogs/settings/setup_page_switch.h"
#include "dialogs/settings/system_setup_sheet.h"
#include "settings/config_values.h"
#include "tools/base/command_ids.h"

#include <vector>

namespace {

struct SetupSwitchRow {
    int id;
    int& (*setting)();
};

const SetupSwitchRow kSetupSwitchRows[] = {
    {2313, [] () -> int& { return Config().Display.ShowNonGradePoints; }},
    {2251, [] () -> int& { return Config().Display.ShowGradePoints; }},
    {2453, [] () -> int& { return Config().Display.ShowSeamLines; }},
    {2091, [] () -> int& { return Config().FillPatterns; }},
    {2902, [] () -> int& { return Config().WheelZoom; }},
    {3054, [] () -> int& { return Config().AutoSavePatternName; }},
    {3058, [] () -> int& { return Config().ShowPatternCodes; }},
    {3069, [] () -> int& { return Config().MaterialColorsFromTable; }},
    {3298, [] () -> int& { return Config().Display.SaveShadowsToMarker; }},
};

class SetupPageSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        saved = Config();
    }
    void TearDown() override { Config() = saved; }
    CConfigValues saved;
};

}  // namespace

TEST_F(SetupPageSwitch, EachBoxShowsAndWritesItsOwnSwitch) {
    for (const SetupSwitchRow& row : kSetupSwitchRows) {
        for (int start : {0, 1}) {
            row.setting() = start;
            std::vector<int> others;
            for (const SetupSwitchRow& other : kSetupSwitchRows) others.push_back(other.setting());
            CSetupPageSwitch page;
            ASSERT_NE(page.Box(row.id), nullptr) << row.id;
            EXPECT_EQ(page.Box(row.id)->isChecked(), bool(start)) << row.id;
            page.Box(row.id)->click();
            EXPECT_TRUE(page.IsModified()) << row.id;
            EXPECT_EQ(row.setting(), start) << row.id;   // nothing before OK
            page.OnOK();
            EXPECT_EQ(row.setting(), 1 - start) << row.id;
            for (std::size_t i = 0; i < others.size(); ++i)
                if (kSetupSwitchRows[i].id != row.id)
                    EXPECT_EQ(kSetupSwitchRows[i].setting(), others[i]) << row.id << " moved " << kSetupSwitchRows[i].id;
        }
    }
}

TEST_F(SetupPageSwitch, ClickingTwiceCountsAsNoChangeAndUnkeptSwitchesAreOff) {
    CSetupPageSwitch page;
    page.Box(2091)->click();
    page.Box(2091)->click();
    EXPECT_FALSE(page.IsModified());
    // Switches the program does not keep are shown disabled.
    EXPECT_FALSE(page.Box(3171)->isEnabled());
    EXPECT_FALSE(page.Box(3223)->isEnabled());
    EXPECT_EQ(page.Box(9999), nullptr);
}

TEST_F(SetupPageSwitch, ShortcutKeysInTheCaptions) {
    CSetupPageSwitch page([](int command) {
        return command == ID_SHOW_GRADE_POINTS ? QStringLiteral("Ctrl+G") : QString();
    });
    EXPECT_EQ(page.Box(2251)->text().toStdString(), "显示放码点(Ctrl+G)");
    EXPECT_EQ(page.Box(2313)->text().toStdString(), "显示非放码点");
    EXPECT_EQ(page.Box(2902)->text().toStdString(), "使用滚轮放大缩小(点击全屏)");
}

TEST_F(SetupPageSwitch, OnlyPagesThatWereShownWrite) {
    // The switch page is built when its tab shows; OK before that leaves its
    // switches alone, even when they changed behind the sheet.
    Config().WheelZoom = 0;
    {
        CSystemSetupSheet unseen({});
        Config().WheelZoom = 1;
        unseen.accept();
        EXPECT_EQ(Config().WheelZoom, 1);
    }
    Config().WheelZoom = 0;
    CSystemSetupSheet sheet({});
    ASSERT_EQ(sheet.Tabs()->count(), 3);
    EXPECT_EQ(sheet.Tabs()->tabText(2).toStdString(), "开关设置");
    EXPECT_EQ(sheet.Page(2), nullptr);
    sheet.Tabs()->setCurrentIndex(2);
    auto* page = static_cast<CSetupPageSwitch*>(sheet.Page(2));
    ASSERT_NE(page, nullptr);
    page->Box(2902)->click();
    EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
    sheet.accept();
    EXPECT_EQ(Config().WheelZoom, 1);
}
