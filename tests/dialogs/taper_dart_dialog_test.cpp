// The tapered-dart dialog: the measures per size in value and step form,
// the regrading buttons and the options handed back after OK.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "dialog_test_app.h"
#include "dialogs/tools/taper_dart_dialog.h"
#include "tools/adjust/taper_dart_request.h"
#include "tools/base/tool_settings.h"

namespace {

// Three sizes in one group, M the base; lengths shown in millimetres.
CTaperDartRequest MakeTaperDartRequest() {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CTaperDartRequest r;
    r.unitsPerMM = 10;
    r.sizeNames = {"M", "L", "XL"};
    r.groupSizes = {3};
    r.groupBases = {0};
    r.baseSize = 0;
    r.w1 = {2000, 2000, 2000};
    r.w2 = {400, 400, 400};
    r.d1 = {1000, 1000, 1000};
    r.d2 = {3000, 3100, 3300};
    return r;
}

QDialog* OpenTaperDartDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

QString TaperCell(QDialog* dialog, int row, int column) {
    return dialog->findChild<QTableWidget*>("TaperDartTable")->item(row, column)->text();
}

// Values typed in both forms come back as values; the base size's step is
// 0 and cannot be typed; the radio choices come back.
TEST(TaperDartDialog, ValuesAndStepsTypedComeBackAsValues) {
    CTaperDartRequest request = MakeTaperDartRequest();
    QTimer::singleShot(0, [&] {
        QDialog* dialog = OpenTaperDartDialog();
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>("TaperDartTable");
        EXPECT_EQ(TaperCell(dialog, 2, 3), "330");
        table->item(1, 0)->setText("250");
        auto* steps = dialog->findChild<QCheckBox*>("StepsCheck");
        steps->setChecked(true);
        EXPECT_EQ(TaperCell(dialog, 0, 3), "0");
        EXPECT_FALSE(table->item(0, 3)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(TaperCell(dialog, 1, 0), "50");
        EXPECT_EQ(TaperCell(dialog, 2, 3), "20");
        table->item(1, 3)->setText("30");   // L 300 longer than M; XL keeps its step
        steps->setChecked(false);
        EXPECT_EQ(TaperCell(dialog, 0, 3), "300");
        EXPECT_EQ(TaperCell(dialog, 2, 3), "350");
        dialog->findChild<QRadioButton*>("ProcessRadio2")->setChecked(true);
        dialog->findChild<QRadioButton*>("OverlapRadio0")->setChecked(true);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(RunTaperDartDialog(request, nullptr));
    EXPECT_EQ(request.w1, (std::vector<int>{2000, 2500, 2000}));
    EXPECT_EQ(request.d2, (std::vector<int>{3000, 3300, 3500}));
    EXPECT_EQ(request.w2, (std::vector<int>{400, 400, 400}));
    EXPECT_EQ(request.processMode, 2);
    EXPECT_EQ(request.overlapMode, 0);
}

// "均码" evens the current column; "各码相等" leaves a locked column alone;
// a dart without an overlap has the group disabled; one group hides "所有组".
TEST(TaperDartDialog, RegradingButtonsAndLockedColumns) {
    CTaperDartRequest request = MakeTaperDartRequest();
    request.editW2 = 0;
    request.w2 = {400, 450, 500};
    request.overlapEnabled = 0;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = OpenTaperDartDialog();
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>("TaperDartTable");
        EXPECT_FALSE(table->item(1, 1)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("AllGroupsCheck")->isVisibleTo(dialog));
        EXPECT_FALSE(dialog->findChild<QRadioButton*>("OverlapRadio1")->isEnabled());
        table->setCurrentCell(2, 3);
        dialog->findChild<QPushButton*>("EvenButton")->click();
        EXPECT_EQ(TaperCell(dialog, 1, 3), "315");
        table->setCurrentCell(2, 1);
        dialog->findChild<QPushButton*>("EqualButton")->click();
        EXPECT_EQ(TaperCell(dialog, 0, 1), "40");
        EXPECT_EQ(TaperCell(dialog, 1, 1), "45");
        table->setCurrentCell(1, 0);
        table->item(1, 0)->setText("300");
        dialog->findChild<QPushButton*>("EqualButton")->click();
        EXPECT_EQ(TaperCell(dialog, 2, 0), "300");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(RunTaperDartDialog(request, nullptr));
    EXPECT_EQ(request.d2, (std::vector<int>{3000, 3150, 3300}));
    EXPECT_EQ(request.w1, (std::vector<int>{3000, 3000, 3000}));
    EXPECT_EQ(request.w2, (std::vector<int>{400, 450, 500}));
}

TEST(TaperDartDialog, CancelHandsBackNothing) {
    CTaperDartRequest request = MakeTaperDartRequest();
    QTimer::singleShot(0, [&] {
        QDialog* dialog = OpenTaperDartDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(RunTaperDartDialog(request, nullptr));
}

}  // namespace
