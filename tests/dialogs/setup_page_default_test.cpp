// " 缺省参数 ": shown from the settings, each text converted by its kind on
// OK, plain integers that are not plain kept, and a bad angle refused.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "dialog_test_app.h"
#include "dialogs/settings/setup_page_default.h"
#include "dialogs/settings/system_setup_sheet.h"
#include "platform/notifier.h"
#include "settings/config_values.h"

namespace {

class SetupPageDefault : public ::testing::Test {
protected:
    void SetUp() override {
        DialogTestApp();
        saved = Config();
    }
    void TearDown() override { Config() = saved; }
    static void SetText(CSetupPageDefault& page, int id, const char* text) {
        auto* e = qobject_cast<QLineEdit*>(page.Control(id));
        ASSERT_NE(e, nullptr) << id;
        e->setText(QString::fromUtf8(text));
        emit e->textEdited(e->text());
    }
    static std::string Text(CSetupPageDefault& page, int id) {
        return qobject_cast<QLineEdit*>(page.Control(id))->text().toStdString();
    }
    CConfigValues saved;
    CRecordingNotifier notifier;
    CScopedNotifier scoped{notifier};
};

}  // namespace

TEST_F(SetupPageDefault, ShowsTheSettings) {
    Config().NotchType = 3;
    Config().NotchWidth = 35000;
    Config().AutoSeamAllowanceWidth = 100000;
    Config().NotchAngle = 12.5;
    Config().DrillOutputCommand = 4;
    Config().PickRadius = 7;
    Config().ToolsChangeDrillDefaults = 1;
    CSetupPageDefault page;
    EXPECT_EQ(qobject_cast<QComboBox*>(page.Control(2187))->currentText().toStdString(), "U");
    EXPECT_EQ(qobject_cast<QComboBox*>(page.Control(2058))->currentText().toStdString(), "Drill M45");
    EXPECT_EQ(Text(page, 2190), "3.5");
    EXPECT_EQ(Text(page, 2467), "10");
    EXPECT_EQ(Text(page, 2052), "12.5");
    EXPECT_EQ(Text(page, 2073), "7");
    EXPECT_TRUE(qobject_cast<QCheckBox*>(page.Control(2947))->isChecked());
    EXPECT_FALSE(page.Control(2019)->isEnabled());   // the digitizer's list is not kept
    // OK unchanged writes the same values back.
    const CConfigValues before = Config();
    page.OnOK();
    EXPECT_EQ(Config().NotchType, 3);
    EXPECT_EQ(Config().DrillOutputCommand, 4);
    EXPECT_EQ(Config().NotchWidth, before.NotchWidth);
    EXPECT_EQ(Config().NotchAngle, 12.5);
    EXPECT_EQ(Config().PiecesPerPattern, before.PiecesPerPattern);
}

TEST_F(SetupPageDefault, TextsConvertByTheirKind) {
    struct Case { int id; const char* text; int& (*value)(); int start, stored; };
    const Case cases[] = {
        {2190, "3.5", [] () -> int& { return Config().NotchWidth; }, 1, 35000},
        {2190, "3,5", [] () -> int& { return Config().NotchWidth; }, 1, 30000},
        {2190, "abc", [] () -> int& { return Config().NotchWidth; }, 1, 0},
        {2467, "-2", [] () -> int& { return Config().AutoSeamAllowanceWidth; }, 1, -20000},
        {2467, "0", [] () -> int& { return Config().AutoSeamAllowanceWidth; }, 1, 0},
        {2073, "-12", [] () -> int& { return Config().PickRadius; }, 5, 12},
        {2073, "12ab", [] () -> int& { return Config().PickRadius; }, 5, 5},
        {2073, "012", [] () -> int& { return Config().PickRadius; }, 5, 5},
        {2073, "2.7", [] () -> int& { return Config().PickRadius; }, 5, 5},
        {2073, "", [] () -> int& { return Config().PickRadius; }, 5, 5},
        {2073, "99999999999", [] () -> int& { return Config().PickRadius; }, 5, 5},
        {2031, "-2147483648", [] () -> int& { return Config().Display.PointMarkSize1; }, 5, 5},
        {2439, "2.7", [] () -> int& { return Config().PiecesPerPattern; }, 1, 2},
        {2439, "x", [] () -> int& { return Config().PiecesPerPattern; }, 1, 0},
    };
    for (const Case& c : cases) {
        c.value() = c.start;
        CSetupPageDefault page;
        SetText(page, c.id, c.text);
        EXPECT_EQ(c.value(), c.start) << c.text;   // nothing before OK
        page.OnOK();
        EXPECT_EQ(c.value(), c.stored) << c.id << " " << c.text;
    }
}

TEST_F(SetupPageDefault, ABadAngleKeepsTheSheetOpenAndWritesNothing) {
    Config().NotchAngle = 10.0;
    Config().NotchWidth = 35000;
    CSystemSetupSheet sheet({});
    auto* page = static_cast<CSetupPageDefault*>(sheet.Page(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sheet.Tabs()->tabText(0).toStdString(), " 缺省参数 ");
    SetText(*page, 2190, "4");
    SetText(*page, 2052, "1x");
    sheet.show();
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "请键入一个数。");
    EXPECT_EQ(Config().NotchWidth, 35000);
    EXPECT_EQ(Config().NotchAngle, 10.0);
    SetText(*page, 2052, "-7.25");
    sheet.accept();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(Config().NotchWidth, 40000);
    EXPECT_EQ(Config().NotchAngle, -7.25);
}
