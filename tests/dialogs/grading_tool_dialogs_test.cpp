// The dialogs of the grading tools: the per-size table of the parallel
// grading tool (values shown in the display unit come back in model units,
// the base size's row stays 0) and the copy tool's choices.
#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "dialog_test_app.h"
#include "dialogs/rulegrade/copy_grade_dialog.h"
#include "dialogs/rulegrade/parallel_grade_dialog.h"
#include "dialogs/tools/length_dialogs.h"
#include "tools/grading/grading_dialog_requests.h"

TEST(ParallelGradeDialog, TypedDistancesComeBackPerLineAndSizeAndTheBaseRowStaysZero) {
    DialogTestApp();
    CParallelGradeRequest request;
    request.unitsPerMM = 10;
    request.baseSize = 1;
    request.sizeNames = {"S", "M", "L"};
    request.lineLabels = {"L1 > 0", "L2 > 0"};
    request.values = {{0, 0, 0}, {0, 0, 0}};
    CParallelGradeDlg dialog(request);
    QTableWidget* table = dialog.Table();
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "L2 > 0");
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEditable);
    table->item(2, 0)->setText(LengthToText(50, 10));
    table->item(0, 1)->setText(LengthToText(-30, 10));
    table->item(1, 1)->setText(LengthToText(70, 10));   // the base row is not read
    ASSERT_TRUE(dialog.StoreValues());
    EXPECT_EQ(request.values[0], (std::vector<int>{0, 0, 50}));
    EXPECT_EQ(request.values[1], (std::vector<int>{-30, 0, 0}));
}

TEST(ParallelGradeDialog, NoChosenLineAsksNothing) {
    CParallelGradeRequest request;
    EXPECT_FALSE(RunParallelGradeDialog(request, nullptr));
}

// The copy tool's choices: each click counts at once; "X" disables the
// vertical mirror but keeps its tick; hidden and shown again, the dialog
// keeps the choices.
TEST(CopyGradeDialog, ClicksSetTheToolsChoicesAndSurviveHiding) {
    DialogTestApp();
    QWidget view;
    CCopyGradeChoices choices{2, 1, 1};
    CCopyGradeDialogRequest request;
    request.choices = &choices;
    ASSERT_TRUE(RunCopyGradeDialog(request, &view));
    auto* dialog = view.findChild<CCopyGradeDlg*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(choices.component, kCopyGradeXY);   // a new dialog starts reset
    EXPECT_EQ(choices.negateY, 0);
    dialog->MirrorY()->click();
    dialog->ModeButton(kCopyGradeX)->click();
    EXPECT_EQ(choices.component, kCopyGradeX);
    EXPECT_FALSE(dialog->MirrorY()->isEnabled());
    EXPECT_TRUE(dialog->MirrorY()->isChecked());
    EXPECT_EQ(choices.negateY, 1);
    request.show = false;
    RunCopyGradeDialog(request, &view);
    EXPECT_FALSE(dialog->isVisible());
    request.show = true;
    RunCopyGradeDialog(request, &view);
    EXPECT_EQ(view.findChildren<CCopyGradeDlg*>().size(), 1);
    EXPECT_EQ(choices.component, kCopyGradeX);
    EXPECT_TRUE(dialog->ModeButton(kCopyGradeX)->isChecked());
}
