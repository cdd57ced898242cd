// The V-dart dialog and the drill-hole and notch dialogs the dart dialogs
// open: values shown and handed back on OK only, the lift refused when the
// caller forbids it, a notch confirmed from the tapered-dart dialog
// becoming the program's default only when the settings allow it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

#include "dialog_test_app.h"
#include "dialogs/tools/dart_mark_dialogs.h"
#include "dialogs/tools/notch_size_dialog.h"
#include "dialogs/tools/taper_dart_dialog.h"
#include "dialogs/tools/v_dart_dialog.h"
#include "settings/config_values.h"
#include "tools/adjust/taper_dart_request.h"
#include "tools/adjust/v_dart_request.h"
#include "tools/base/tool_settings.h"

namespace {

// Two sizes in one group, M the base; lengths shown in millimetres.
CVDartRequest MakeVDartRequest() {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CVDartRequest r;
    r.unitsPerMM = 10;
    r.sizeNames = {"M", "L"};
    r.groupSizes = {2};
    r.groupBases = {0};
    r.widths = {2000, 2200};
    r.depths = {3000, 3000};
    r.processing = 1;
    r.overlap = 2;
    r.drillOperation = 1;
    r.drillTip = 150;
    r.drillWaist = 50;
    r.drillBase = 60;
    r.drillRadius = 25;
    r.notchType = 2;
    r.notchCommand = 0;
    r.notchDepth = 50;
    r.notchWidth = 35;
    return r;
}

QDialog* ActiveDartDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

void PressDartDialog(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Clicks the named button of the open dialog and runs `inside` on the
// dialog that button opens, then presses OK or Cancel there.
void InSubDialog(QDialog* outer, const char* button, const std::function<void(QDialog*)>& inside, bool accept) {
    QTimer::singleShot(0, [outer, inside, accept] {
        QDialog* sub = ActiveDartDialog();
        ASSERT_NE(sub, nullptr);
        ASSERT_NE(sub, outer);
        inside(sub);
        PressDartDialog(sub, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    outer->findChild<QPushButton*>(button)->click();
}

// W and D typed per size, the options and both sub-dialogs' values come
// back after OK; a cancelled sub-dialog changes nothing.
TEST(VDartDialog, GridOptionsAndMarksComeBackOnOk) {
    CVDartRequest request = MakeVDartRequest();
    QTimer::singleShot(0, [&] {
        QDialog* dialog = ActiveDartDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("尖省"));
        auto* table = dialog->findChild<QTableWidget*>("VDartTable");
        EXPECT_EQ(table->item(1, 0)->text(), "220");
        table->item(1, 1)->setText("350");
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("LiftCheck")->isEnabled());
        dialog->findChild<QCheckBox*>("LiftCheck")->setChecked(true);
        dialog->findChild<QRadioButton*>("ProcessRadio0")->setChecked(true);
        dialog->findChild<QRadioButton*>("OverlapRadio1")->setChecked(true);
        InSubDialog(dialog, "DrillAttributesButton", [](QDialog* drill) {
            EXPECT_TRUE(drill->findChild<QRadioButton*>("DrillOperation1")->isChecked());
            EXPECT_EQ(drill->findChild<QLineEdit*>("DrillTipEdit")->text(), "15");
            drill->findChild<QRadioButton*>("DrillOperation4")->setChecked(true);
            drill->findChild<QLineEdit*>("DrillTipEdit")->setText("12");
            drill->findChild<QLineEdit*>("DrillRadiusEdit")->setText("3");
        }, true);
        InSubDialog(dialog, "NotchAttributesButton", [](QDialog* notch) {
            notch->findChild<QComboBox*>("NotchTypeCombo")->setCurrentIndex(4);
        }, false);
        InSubDialog(dialog, "NotchAttributesButton", [](QDialog* notch) {
            EXPECT_EQ(notch->findChild<QComboBox*>("NotchTypeCombo")->currentText(), "V");
            notch->findChild<QComboBox*>("NotchCommandCombo")->setCurrentIndex(2);
            notch->findChild<QLineEdit*>("NotchDepthEdit")->setText("7");
        }, true);
        PressDartDialog(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(RunVDartDialog(request, nullptr));
    EXPECT_EQ(request.widths, (std::vector<int>{2000, 2200}));
    EXPECT_EQ(request.depths, (std::vector<int>{3000, 3500}));
    EXPECT_EQ(request.lift, 1);
    EXPECT_EQ(request.processing, 0);
    EXPECT_EQ(request.overlap, 1);
    EXPECT_EQ(request.drillOperation, 4);
    EXPECT_EQ(request.drillTip, 120);
    EXPECT_EQ(request.drillWaist, 50);
    EXPECT_EQ(request.drillBase, 60);
    EXPECT_EQ(request.drillRadius, 30);
    EXPECT_EQ(request.notchType, 2);
    EXPECT_EQ(request.notchCommand, 2);
    EXPECT_EQ(request.notchDepth, 70);
    EXPECT_EQ(request.notchWidth, 35);
}

// Marks confirmed in a sub-dialog do not survive a cancelled dart dialog;
// a forbidden lift is off and cannot be ticked.
TEST(VDartDialog, CancelKeepsTheMarksAndNoLiftDisablesTheBox) {
    CVDartRequest request = MakeVDartRequest();
    request.noLift = 1;
    request.lift = 1;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = ActiveDartDialog();
        ASSERT_NE(dialog, nullptr);
        auto* lift = dialog->findChild<QCheckBox*>("LiftCheck");
        EXPECT_FALSE(lift->isEnabled());
        EXPECT_FALSE(lift->isChecked());
        InSubDialog(dialog, "DrillAttributesButton", [](QDialog* drill) {
            drill->findChild<QLineEdit*>("DrillTipEdit")->setText("40");
        }, true);
        PressDartDialog(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(RunVDartDialog(request, nullptr));
    EXPECT_EQ(request.drillTip, 150);
}

// Values outside the lists: no drill operation is shown and OK keeps the
// caller's; an unknown notch type shows "V", an unknown command "裁剪".
TEST(DartMarkDialogs, ValuesOutsideTheListsAreShownSafely) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    int operation = 9, tip = 100, waist = 50, base = 50, radius = 20;
    QTimer::singleShot(0, [] {
        QDialog* drill = ActiveDartDialog();
        ASSERT_NE(drill, nullptr);
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(drill->findChild<QRadioButton*>(QString("DrillOperation%1").arg(i))->isChecked());
        drill->findChild<QLineEdit*>("DrillWaistEdit")->setText("abc");
        PressDartDialog(drill, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(RunDartDrillDialog(operation, tip, waist, base, radius, 10, nullptr));
    EXPECT_EQ(operation, 9);
    EXPECT_EQ(waist, 0);
    EXPECT_EQ(tip, 100);

    CNotchSizeValues values{0, 7, 35, 50};
    QTimer::singleShot(0, [] {
        QDialog* notch = ActiveDartDialog();
        ASSERT_NE(notch, nullptr);
        EXPECT_EQ(notch->windowTitle(), QString::fromUtf8("剪口"));
        EXPECT_EQ(notch->findChild<QComboBox*>("NotchTypeCombo")->currentText(), "V");
        EXPECT_EQ(notch->findChild<QComboBox*>("NotchCommandCombo")->currentIndex(), 0);
        PressDartDialog(notch, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(RunNotchSizeDialog(values, 10, nullptr));
    EXPECT_EQ(values.type, 2);
    EXPECT_EQ(values.command, 0);
}

// The tapered-dart dialog's notch becomes the program's notch default only
// with "允许工具修改剪口缺省值"; its drill values never do.
TEST(TaperDartDialogMarks, NotchDefaultsFollowOnlyWhenAllowed) {
    for (int allowed : {0, 1}) {
        DialogTestApp();
        ToolSettings() = CToolSettings();
        ToolSettings().lengthUnit = 3;
        Config() = CConfigValues();
        Config().ToolsChangeNotchDefaults = allowed;
        CTaperDartRequest r;
        r.unitsPerMM = 10;
        r.sizeNames = {"M"};
        r.groupSizes = {1};
        r.groupBases = {0};
        r.w1 = r.w2 = r.d1 = r.d2 = {1000};
        QTimer::singleShot(0, [&] {
            QDialog* dialog = ActiveDartDialog();
            ASSERT_NE(dialog, nullptr);
            InSubDialog(dialog, "NotchAttributesButton", [](QDialog* notch) {
                notch->findChild<QComboBox*>("NotchTypeCombo")->setCurrentIndex(3);
                notch->findChild<QLineEdit*>("NotchWidthEdit")->setText("4");
            }, true);
            InSubDialog(dialog, "DrillAttributesButton", [](QDialog* drill) {
                drill->findChild<QLineEdit*>("DrillRadiusEdit")->setText("4");
            }, true);
            PressDartDialog(dialog, QDialogButtonBox::Ok);
        });
        ASSERT_TRUE(RunTaperDartDialog(r, nullptr));
        EXPECT_EQ(r.notchType, 4);
        EXPECT_EQ(r.notchWidth, 40);
        EXPECT_EQ(r.drillRadius, 40);
        EXPECT_EQ(Config().NotchType, allowed ? 4 : 1) << allowed;
        EXPECT_EQ(Config().NotchWidth, allowed ? 40000 : 35000) << allowed;
        EXPECT_EQ(Config().DrillRadius, 25000) << allowed;
    }
    Config() = CConfigValues();
}

}  // namespace
