// The drill-hole and button-hole dialogs of the adjust tool: what they hand
// back after OK, and the checks and switches between their fields.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "dialog_test_app.h"
#include "pleat_dialog_request.h"
#include "dialogs/tools/fraction_edit.h"
#include "dialogs/tools/hole_dialogs.h"
#include "dialogs/tools/pleat_dialog.h"
#include "tools/adjust/hole_dialog_requests.h"
#include "tools/adjust/modify_pleat.h"
#include "tools/base/tool_settings.h"

namespace {

QDialog* OpenHoleDialog() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

void PressHoleDialogOk(QDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    box->button(QDialogButtonBox::Ok)->click();
}

void SetHoleDialogText(QDialog* dialog, const char* name, const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}

struct DrillRadiusCase {
    const char* name;
    const char* radius;
    const char* number;
    int expectRadius;
    int expectNumber;
    int expectAlign;   // both boxes were ticked before OK
};

class DrillAttrDialogCases : public ::testing::TestWithParam<DrillRadiusCase> {};

TEST_P(DrillAttrDialogCases, OkHandsBackAPositiveRadiusAndTheAlignmentOnlyWithANumber) {
    const DrillRadiusCase& c = GetParam();
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;   // mm
    CDrillAttrRequest request;
    request.unitsPerMM = 10;
    request.hole = {0, 200, 2, 1, 0};
    QTimer::singleShot(0, [&] {
        QDialog* dialog = OpenHoleDialog();
        ASSERT_NE(dialog, nullptr);
        // The stored record is shown as it is.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("RadiusEdit")->text(), "20");
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("AlignXCheck")->isChecked());
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("AlignYCheck")->isChecked());
        dialog->findChild<QAbstractButton*>("OperationRadio3")->click();
        dialog->findChild<QCheckBox*>("AlignYCheck")->setChecked(true);
        SetHoleDialogText(dialog, "RadiusEdit", c.radius);
        SetHoleDialogText(dialog, "NumberEdit", c.number);
        EXPECT_EQ(dialog->findChild<QCheckBox*>("AlignXCheck")->isEnabled(), c.expectAlign != 0);
        dialog->findChild<QCheckBox*>("ApplyToAllCheck")->setChecked(true);
        PressHoleDialogOk(dialog);
    });
    ASSERT_TRUE(RunDrillAttrDialog(request, nullptr));
    EXPECT_EQ(request.hole, (CLineStyleRec{3, c.expectRadius, c.expectNumber, c.expectAlign, c.expectAlign}));
    EXPECT_EQ(request.applyToAll, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillAttrDialogCases,
                         ::testing::Values(DrillRadiusCase{"TypedRadius", "3.5", "4", 35, 4, 1},
                                           DrillRadiusCase{"NegativeRadiusAndNumber", "-6", "-2", 60, 2, 1},
                                           DrillRadiusCase{"ZeroRadiusIsFiveMillimetres", "0", "0", 50, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DimensionRuleCase {
    int kind;
    std::array<int, 5> dims;
    int fault;
    int field;
};

class ButtonHoleDimensionChecks : public ::testing::TestWithParam<DimensionRuleCase> {};

TEST_P(ButtonHoleDimensionChecks, TheLastFailingDimensionDecidesTheMessage) {
    const DimensionRuleCase& c = GetParam();
    int field = -1;
    EXPECT_EQ(CheckButtonHoleDimensions(c.kind, c.dims, field), c.fault);
    if (c.fault) EXPECT_EQ(field, c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonHoleDimensionChecks,
    ::testing::Values(DimensionRuleCase{0, {10, 5, 0, -1, -1}, 0, 0},    // hidden dimensions are not asked
                      DimensionRuleCase{0, {0, 5, 0, 0, 0}, 10016, 0},   // the length must be positive
                      DimensionRuleCase{0, {10, 0, -1, 0, 0}, 10017, 2}, // two faults: the last one speaks
                      DimensionRuleCase{4, {0, 0, 0, 0, 0}, 10016, 4},   // kind 4 asks its fifth one
                      DimensionRuleCase{4, {0, 0, 0, 0, 3}, 0, 0},
                      DimensionRuleCase{6, {10, -1, -5, -5, -5}, 10017, 1}));

TEST(ButtonHoleDialog, TheKindShowsItsDimensionsAndOkReturnsTenThousandths) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CButtonHoleRequest request;
    request.kind = 2;
    request.angle = 12.5;
    request.lengths = {150000, 60000, 50000, 40000, 60000};
    QTimer::singleShot(0, [&] {
        QDialog* dialog = OpenHoleDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("DimensionEdit1")->text(), "15");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("AngleEdit")->text(), "12.5");
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("FixedAngleCheck")->isEnabled());
        dialog->findChild<QComboBox*>("KindCombo")->setCurrentIndex(6);
        EXPECT_FALSE(dialog->findChild<QLineEdit*>("DimensionEdit2")->isHidden());
        EXPECT_TRUE(dialog->findChild<QLineEdit*>("DimensionEdit3")->isHidden());
        SetHoleDialogText(dialog, "DimensionEdit1", "20");
        SetHoleDialogText(dialog, "AngleEdit", "-30");
        PressHoleDialogOk(dialog);
    });
    ASSERT_TRUE(RunButtonHoleDialog(request, nullptr));
    EXPECT_EQ(request.kind, 6);
    EXPECT_DOUBLE_EQ(request.angle, -30.0);
    EXPECT_EQ(request.lengths[0], 200000);
    EXPECT_EQ(request.lengths[1], 60000);
}

TEST(HolesOnLineDialog, OkHandsBackEverySizesRowAsAbsoluteValues) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CHolesOnLineRequest request(kButtonHoleOnLineDialog);
    request.unitsPerMM = 10;
    request.sizeNames = {"M", "L"};
    request.lineLengths = {2000, 2500};
    request.counts = {3, 3};
    request.firstDistances = {100, 300};
    request.lastDistances = {0, 0};
    request.spacings = {400, 400};
    request.groupDistances = {0, 0};
    request.option = 1;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = OpenHoleDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("线上扣眼"));
        auto* table = dialog->findChild<QTableWidget*>("SizeTable");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->item(1, 0)->text(), "250");
        EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(table->item(1, 2)->text(), "30");
        EXPECT_FALSE(dialog->findChild<QLineEdit*>("PerGroupEdit")->isEnabled());
        table->item(0, 1)->setText("-5");
        table->item(1, 4)->setText("-25");
        auto* group = dialog->findChild<QCheckBox*>("GroupCheck");
        group->setChecked(true);
        EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QString::fromUtf8("组数"));
        SetHoleDialogText(dialog, "PerGroupEdit", "0");
        dialog->findChild<QCheckBox*>("HideLastCheck")->setChecked(true);
        dialog->findChild<QCheckBox*>("FixedAngleCheck")->setChecked(false);
        PressHoleDialogOk(dialog);
    });
    ASSERT_TRUE(RunHolesOnLineDialog(request, nullptr));
    EXPECT_EQ(request.counts, (std::vector<int>{5, 3}));
    EXPECT_EQ(request.firstDistances, (std::vector<int>{100, 300}));
    EXPECT_EQ(request.spacings, (std::vector<int>{400, 250}));
    EXPECT_EQ(request.group, 1);
    EXPECT_EQ(request.groupCount, 1);
    EXPECT_EQ(request.hideFirst, 0);
    EXPECT_EQ(request.hideLast, 1);
    EXPECT_EQ(request.option, 0);
}

// The form, the fold and the table; a base line's lengths cannot be typed.
TEST(PleatDialog, OkHandsBackTheFormTheFoldAndTheTable) {
    for (int editable : {1, 0}) {
        DialogTestApp();
        ToolSettings() = CToolSettings();
        ToolSettings().lengthUnit = 3;
        CPleatRequest request = MakePleatDialogRequest(editable);
        QTimer::singleShot(0, [&] {
            QDialog* dialog = OpenHoleDialog();
            ASSERT_NE(dialog, nullptr);
            auto* table = dialog->findChild<QTableWidget*>("PleatTable");
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->item(1, 1)->text(), "50");
            EXPECT_EQ(static_cast<bool>(table->item(0, 2)->flags() & Qt::ItemIsEditable), editable != 0);
            table->item(0, 0)->setText("-60");
            table->item(1, 2)->setText("250");
            dialog->findChild<QRadioButton*>("OpenRadio")->setChecked(true);
            dialog->findChild<QCheckBox*>("FoldCheck")->setChecked(true);
            PressHoleDialogOk(dialog);
        });
        ASSERT_TRUE(RunPleatDialog(request, nullptr));
        EXPECT_EQ(request.widthsA, (std::vector<int>{600, 400}));
        EXPECT_EQ(request.widthsB, (std::vector<int>{400, 500}));
        const std::vector<int> lengths = editable ? std::vector<int>{2000, 2500} : std::vector<int>{2000, 2100};
        EXPECT_EQ(request.lengths, lengths);
        EXPECT_EQ(request.open, 1);
        EXPECT_EQ(request.fold, 1);
    }
}

// Every width 0 asks first; declining keeps the dialog open.
TEST(PleatDialog, AllWidthsZeroAsksBeforeClosing) {
    DialogTestApp();
    ToolSettings() = CToolSettings();
    ToolSettings().lengthUnit = 3;
    CPleatRequest request = MakePleatDialogRequest(1);
    int questions = 0;
    bool clickQueued = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            EXPECT_EQ(box->text(), QString::fromUtf8("确定所有号型的上下褶量都为零?"));
            ++questions;
            clickQueued = false;
            box->button(questions == 1 ? QMessageBox::Cancel : QMessageBox::Ok)->click();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || clickQueued) return;
        auto* table = dialog->findChild<QTableWidget*>("PleatTable");
        if (!table) return;
        for (int row = 0; row < 2; ++row)
            for (int c = 0; c < 2; ++c) table->item(row, c)->setText("0");
        // Queued: the question opens in the click, and this poll must be free to answer it.
        QAbstractButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        clickQueued = true;
        QMetaObject::invokeMethod(ok, &QAbstractButton::click, Qt::QueuedConnection);
    });
    poll.start();
    ASSERT_TRUE(RunPleatDialog(request, nullptr));
    poll.stop();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(request.widthsA, (std::vector<int>{0, 0}));
}

}  // namespace
