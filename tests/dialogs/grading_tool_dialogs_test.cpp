// The dialogs of the grading tools: the per-size table of the parallel
// grading tool (values shown in the display unit come back in model units,
// the base size's row stays 0) and the copy tool's choices.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "dialog_test_app.h"
#include "dialogs/rulegrade/arc_grade_dialog.h"
#include "dialogs/rulegrade/aux_point_grade_dialog.h"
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

namespace {

// An arc state of three sizes (radius 90, 100, 110 mm over half a turn)
// whose apply keeps what the dialog hands over.
struct CArcDialogFixture {
    CArcGradeState state;
    std::vector<std::vector<CArcGradeRecord>> applied;
    CArcGradeDialogRequest request;

    explicit CArcDialogFixture(int fullCircle = 0) {
        state.open = 1;
        state.fullCircle = fullCircle;
        for (double r : {900.0, 1000.0, 1100.0})
            state.stored.push_back({r, fullCircle ? 360.0 : 180.0, r * (fullCircle ? 2 : 1) * 3.14159265359, {0, 0}});
        state.apply = [this](const std::vector<CArcGradeRecord>& records) {
            applied.push_back(records);
            return true;
        };
        request.state = &state;
        request.unitsPerMM = 10;
        request.baseSize = 1;
        request.sizeNames = {"S", "M", "L"};
    }
};

}  // namespace

// Each edit recomputes the row's other cells: a radius keeps the angle, an
// angle over 360 is taken less a turn, "应用" hands the table to the tool,
// "切换端点" switches the end that stays, "关闭" closes.
TEST(ArcGradeDialog, EditsRecomputeTheRowAndApplyHandsTheTableOver) {
    DialogTestApp();
    QWidget view;
    CArcDialogFixture f;
    ASSERT_TRUE(RunArcGradeDialog(f.request, &view));
    auto* dialog = view.findChild<CArcGradeDlg*>();
    ASSERT_NE(dialog, nullptr);
    QTableWidget* table = dialog->Table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), LengthToText(900, 10));
    EXPECT_EQ(table->item(2, 1)->text(), "180.00");
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEditable);
    table->item(2, 0)->setText(LengthToText(1200, 10));
    EXPECT_EQ(table->item(2, 2)->text(), LengthToText(3770, 10));   // 1200 x pi
    table->item(0, 1)->setText("400");
    EXPECT_EQ(table->item(0, 1)->text(), "40.00");
    EXPECT_EQ(table->item(0, 2)->text(), LengthToText(628, 10));    // 900 x 40 degrees
    dialog->ApplyButton()->click();
    ASSERT_EQ(f.applied.size(), 1u);
    EXPECT_DOUBLE_EQ(f.applied[0][2].radius, 1200.0);
    EXPECT_DOUBLE_EQ(f.applied[0][0].angle, 40.0);
    EXPECT_DOUBLE_EQ(f.applied[0][1].radius, 1000.0);
    dialog->SwitchEndButton()->click();
    EXPECT_EQ(f.state.fixedStart, 0);
    dialog->CloseButton()->click();
    EXPECT_EQ(f.state.open, 0);
    EXPECT_FALSE(dialog->isVisible());
}

TEST(ArcGradeDialog, AFullCircleKeepsItsAngleAndTakesTheRadiusFromTheLength) {
    DialogTestApp();
    QWidget view;
    CArcDialogFixture f(1);
    ASSERT_TRUE(RunArcGradeDialog(f.request, &view));
    QTableWidget* table = view.findChild<CArcGradeDlg*>()->Table();
    EXPECT_EQ(table->item(0, 1)->text(), "360.00");
    EXPECT_FALSE(table->item(0, 1)->flags() & Qt::ItemIsEditable);
    table->item(2, 2)->setText(LengthToText(6283, 10));
    EXPECT_EQ(table->item(2, 0)->text(), LengthToText(1000, 10));
    table->item(0, 0)->setText(LengthToText(500, 10));
    EXPECT_EQ(table->item(0, 2)->text(), LengthToText(3142, 10));
}

// Lengths shown in the display unit come back in model units; a change of
// mode asks the tool for the other values and heads the column "比例" with
// two decimals; "更改定位点" starts picking; "关闭" closes.
TEST(AuxPointGradeDialog, ValuesGoBackToTheToolInTheModeShown) {
    DialogTestApp();
    QWidget view;
    CAuxPointGradeState state;
    state.open = 1;
    state.values = {900, 1000, 1100};
    std::vector<std::vector<double>> applied;
    state.apply = [&](const std::vector<double>& v) {
        applied.push_back(v);
        return true;
    };
    state.refill = [&] { state.values = {0.45, 0.5, 0.55}; };
    CAuxPointGradeDialogRequest request;
    request.state = &state;
    request.sizeNames = {"S", "M", "L"};
    request.baseSize = 1;
    ASSERT_TRUE(RunAuxPointGradeDialog(request, &view));
    auto* dialog = view.findChild<CAuxPointGradeDlg*>();
    ASSERT_NE(dialog, nullptr);
    QTableWidget* table = dialog->Table();
    EXPECT_EQ(table->item(2, 0)->text(), LengthToText(1100, 10));
    table->item(0, 0)->setText(LengthToText(800, 10));
    dialog->ApplyButton()->click();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], (std::vector<double>{800, 1000, 1100}));
    dialog->ModeButton(1)->click();
    EXPECT_EQ(state.mode, 1);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QString::fromUtf8("比例"));
    EXPECT_EQ(table->item(0, 0)->text(), "0.45");
    dialog->PickButton()->click();
    EXPECT_EQ(state.anchorPicking, 1);
    dialog->CloseButton()->click();
    EXPECT_EQ(state.open, 0);
    EXPECT_FALSE(dialog->isVisible());
}

// "档差" shows the three columns as steps with the base line's own values;
// an edited step recomputes the size's other columns and "应用" hands values
// over. "各码相等" copies the current cell down its column and every later
// edit too; ticking "档差" unticks it.
TEST(ArcGradeDialog, StepsAndEqualColumns) {
    DialogTestApp();
    QWidget view;
    CArcDialogFixture f;
    ASSERT_TRUE(RunArcGradeDialog(f.request, &view));
    auto* dialog = view.findChild<CArcGradeDlg*>();
    QTableWidget* table = dialog->Table();
    ASSERT_TRUE(dialog->StepsBox()->isEnabled());
    dialog->StepsBox()->setChecked(true);
    EXPECT_EQ(table->item(0, 0)->text(), LengthToText(-100, 10));
    EXPECT_EQ(table->item(1, 0)->text(), LengthToText(1000, 10));
    EXPECT_EQ(table->item(2, 1)->text(), "0.00");
    table->item(2, 0)->setText(LengthToText(200, 10));   // L's radius 200 above M's
    EXPECT_EQ(table->item(2, 0)->text(), LengthToText(200, 10));
    EXPECT_EQ(table->item(2, 2)->text(), LengthToText(3770 - 3142, 10));
    dialog->ApplyButton()->click();
    ASSERT_EQ(f.applied.size(), 1u);
    EXPECT_DOUBLE_EQ(f.applied[0][2].radius, 1200.0);
    EXPECT_DOUBLE_EQ(f.applied[0][0].radius, 900.0);
    EXPECT_DOUBLE_EQ(f.applied[0][2].angle, 180.0);

    dialog->StepsBox()->setChecked(false);
    EXPECT_EQ(table->item(2, 0)->text(), LengthToText(1200, 10));
    table->setCurrentCell(2, 0);
    dialog->EqualBox()->setChecked(true);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table->item(r, 0)->text(), LengthToText(1200, 10)) << r;
        EXPECT_EQ(table->item(r, 2)->text(), LengthToText(3770, 10)) << r;
    }
    table->item(0, 1)->setText("90");
    for (int r = 0; r < 3; ++r) EXPECT_EQ(table->item(r, 2)->text(), LengthToText(1885, 10)) << r;
    dialog->StepsBox()->setChecked(true);
    EXPECT_FALSE(dialog->EqualBox()->isChecked());
    EXPECT_EQ(table->item(0, 0)->text(), LengthToText(0, 10));
}

// Two groups S M L | S M L, base M of the first, group base M of the second.
// "档差" shows steps with 0 in the base size's locked cell and applies the
// kept base value; "均码" in steps evens the current cell's group (every
// group with "所有组"); "各码相等" in values makes the current cell's group
// equal; both apply at once.
TEST(AuxPointGradeDialog, StepsEvenAndEqualOverTwoGroups) {
    DialogTestApp();
    QWidget view;
    CAuxPointGradeState state;
    state.open = 1;
    state.values = {100, 120, 140, 200, 220, 250};
    std::vector<std::vector<double>> applied;
    state.apply = [&](const std::vector<double>& v) {
        applied.push_back(v);
        state.values = v;
        return true;
    };
    CAuxPointGradeDialogRequest request;
    request.state = &state;
    request.sizeNames = {"S", "M", "L", "S", "M", "L"};
    request.baseSize = 1;
    request.groups.sizeCounts = {3, 3};
    request.groups.basePositions = {1, 1};
    ASSERT_TRUE(RunAuxPointGradeDialog(request, &view));
    auto* dialog = view.findChild<CAuxPointGradeDlg*>();
    QTableWidget* table = dialog->Table();
    EXPECT_FALSE(dialog->AllGroupsBox()->isHidden());
    dialog->StepsBox()->setChecked(true);
    const std::vector<int> steps = {-20, 0, 20, -20, 100, 30};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(table->item(r, 0)->text(), LengthToText(steps[r], 10)) << r;
    EXPECT_EQ(table->item(1, 0)->text(), "0");
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsEditable);
    table->item(2, 0)->setText(LengthToText(30, 10));
    dialog->ApplyButton()->click();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.back(), (std::vector<double>{100, 120, 150, 200, 220, 250}));

    table->setCurrentCell(0, 0);   // S's step -20 evens group 0 only
    dialog->EvenButton()->click();
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied.back(), (std::vector<double>{100, 120, 140, 200, 220, 250}));
    dialog->AllGroupsBox()->setChecked(true);
    dialog->EvenButton()->click();
    EXPECT_EQ(applied.back(), (std::vector<double>{100, 120, 140, 200, 220, 240}));

    dialog->StepsBox()->setChecked(false);
    EXPECT_EQ(table->item(1, 0)->text(), LengthToText(120, 10));
    EXPECT_TRUE(table->item(1, 0)->flags() & Qt::ItemIsEditable);
    table->setCurrentCell(4, 0);   // values: group 1 takes M's 220, group 0 stays
    dialog->EqualButton()->click();
    EXPECT_EQ(applied.back(), (std::vector<double>{100, 120, 140, 220, 220, 220}));
    // Without a current cell the buttons do nothing.
    table->setCurrentCell(-1, -1);
    dialog->EqualButton()->click();
    EXPECT_EQ(applied.size(), 4u);

    // One group: "所有组" is hidden.
    request.groups = {};
    request.sizeNames = {"S", "M"};
    state.values = {1, 2};
    dialog->Load(request);
    EXPECT_TRUE(dialog->AllGroupsBox()->isHidden());
}

namespace {

// The parallel dialog over one group of the given sizes and base.
CParallelGradeRequest ParallelStepsRequest(std::vector<std::string> sizes, int base, int lines) {
    CParallelGradeRequest request;
    request.unitsPerMM = 10;
    request.baseSize = base;
    request.sizeNames = std::move(sizes);
    for (int i = 0; i < lines; ++i) request.lineLabels.push_back("L" + std::to_string(i + 1));
    request.values.assign(static_cast<std::size_t>(lines), std::vector<int>(request.sizeNames.size(), 0));
    return request;
}

void TypeParallelColumn(QTableWidget* table, int column, const std::vector<int>& cells) {
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
        table->item(r, column)->setText(LengthToText(cells[static_cast<std::size_t>(r)], 10));
}

std::vector<QString> ParallelColumnTexts(QTableWidget* table, int column) {
    std::vector<QString> out;
    for (int r = 0; r < table->rowCount(); ++r) out.push_back(table->item(r, column)->text());
    return out;
}

std::vector<QString> ParallelLengthTexts(const std::vector<int>& cells) {
    std::vector<QString> out;
    for (int v : cells) out.push_back(LengthToText(v, 10));
    return out;
}

}  // namespace

// Relative steps add up from the base size, absolute steps count from the
// group's base; switching the mode rewrites the table; OK hands over each
// size's distance from the base size.
TEST(ParallelGradeDialog, RelativeAndAbsoluteStepsGiveTheOffsets) {
    DialogTestApp();
    struct Case {
        int mode;
        std::vector<int> typed, offsets;
    };
    const Case cases[] = {
        {0, {-10, 0, 10, 10}, {-10, 0, 10, 20}},
        {1, {-10, 0, 10, 10}, {-10, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        CParallelGradeRequest request = ParallelStepsRequest({"S", "M", "L", "XL"}, 1, 1);
        CParallelGradeDlg dialog(request);
        EXPECT_TRUE(dialog.AllGroupsBox()->isHidden());
        EXPECT_FALSE(dialog.SameColumnsBox()->isEnabled());
        dialog.ModeButton(c.mode)->setChecked(true);
        TypeParallelColumn(dialog.Table(), 0, c.typed);
        ASSERT_TRUE(dialog.StoreValues());
        EXPECT_EQ(request.values[0], c.offsets) << c.mode;
    }
    CParallelGradeRequest request = ParallelStepsRequest({"S", "M", "L", "XL"}, 1, 1);
    CParallelGradeDlg dialog(request);
    TypeParallelColumn(dialog.Table(), 0, {-10, 0, 10, 10});
    dialog.ModeButton(1)->setChecked(true);
    EXPECT_EQ(ParallelColumnTexts(dialog.Table(), 0), ParallelLengthTexts({-10, 0, 10, 20}));
    dialog.ModeButton(0)->setChecked(true);
    EXPECT_EQ(ParallelColumnTexts(dialog.Table(), 0), ParallelLengthTexts({-10, 0, 10, 10}));
}

// "均码" grades the group from the typed step; "各列数据相同" copies the
// typed column to the other line.
TEST(ParallelGradeDialog, EvenSizesAndSameColumnsFollowTheTypedCell) {
    DialogTestApp();
    CParallelGradeRequest request = ParallelStepsRequest({"XS", "S", "M", "L", "XL"}, 2, 2);
    CParallelGradeDlg dialog(request);
    QTableWidget* table = dialog.Table();
    dialog.ModeButton(1)->setChecked(true);
    dialog.EvenBox()->setChecked(true);
    table->item(0, 0)->setText(LengthToText(40, 10));   // two sizes before the base
    EXPECT_EQ(ParallelColumnTexts(table, 0), ParallelLengthTexts({40, 20, 0, -20, -40}));
    table->item(3, 0)->setText(LengthToText(-20, 10));   // one size after it: the same column
    EXPECT_EQ(ParallelColumnTexts(table, 0), ParallelLengthTexts({40, 20, 0, -20, -40}));
    dialog.ModeButton(0)->setChecked(true);
    table->item(4, 0)->setText(LengthToText(10, 10));    // relative: -1 before the base, 1 after
    EXPECT_EQ(ParallelColumnTexts(table, 0), ParallelLengthTexts({-10, -10, 0, 10, 10}));
    ASSERT_TRUE(dialog.SameColumnsBox()->isEnabled());
    dialog.EvenBox()->setChecked(false);
    dialog.SameColumnsBox()->setChecked(true);
    table->item(1, 0)->setText(LengthToText(30, 10));
    EXPECT_EQ(ParallelColumnTexts(table, 1), ParallelColumnTexts(table, 0));
    ASSERT_TRUE(dialog.StoreValues());
    EXPECT_EQ(request.values[1], (std::vector<int>{20, 30, 0, 10, 20}));
}
