// "自定义步长": which own step lengths may be added and how the list
// follows insertions and deletions.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdlib>

#include "dialog_test_app.h"
#include "dialogs/grading/custom_step_dialog.h"

namespace {

// Tenths of a unit, as a display unit with one decimal parses them.
int CustomStepTenths(const std::string& text) { return static_cast<int>(std::atof(text.c_str()) * 10 + 0.5); }

}  // namespace

TEST(CustomStepDialog, OnlyNewNonZeroLengthsAreAddedUpToTen) {
    DialogTestApp();
    CCustomStepDlg dialog({"2", "1", "0.5", "0.1"}, {"3"}, CustomStepTenths);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "自定义步长");
    EXPECT_EQ(dialog.SelectedIndex(), -1);
    EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
    struct Case {
        const char* text;
        bool allowed;
    } cases[] = {{"", false}, {"0", false}, {"abc", false}, {"1.0", false}, {"3", false}, {"0.50", false}, {"4", true}};
    for (const Case& c : cases) {
        dialog.StepEdit()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.InsertButton()->isEnabled(), c.allowed) << c.text;
    }
    dialog.InsertButton()->click();
    EXPECT_EQ(dialog.OwnSteps(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    EXPECT_EQ(dialog.StepEdit()->text(), "");
    // Up to ten own steps.
    for (int k = 5; k <= 12; ++k) {
        dialog.StepEdit()->setText(QString::number(k));
        dialog.InsertButton()->click();
    }
    EXPECT_EQ(dialog.OwnSteps().size(), 10u);
    dialog.StepEdit()->setText("20");
    EXPECT_FALSE(dialog.InsertButton()->isEnabled());

    // Deleting the last line selects the new last one.
    dialog.List()->setCurrentRow(9);
    ASSERT_TRUE(dialog.DeleteButton()->isEnabled());
    dialog.DeleteButton()->click();
    EXPECT_EQ(dialog.OwnSteps().size(), 9u);
    EXPECT_EQ(dialog.SelectedIndex(), 8);
    EXPECT_EQ(dialog.StepEdit()->text(), "");
    dialog.List()->setCurrentRow(0);
    dialog.DeleteButton()->click();
    EXPECT_EQ(dialog.OwnSteps().front(), "4");
    EXPECT_EQ(dialog.SelectedIndex(), 0);
}
