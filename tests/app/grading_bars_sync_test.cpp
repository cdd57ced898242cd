// The four grading bars kept in step on the real window: a size's colour
// or shown mark changed in one bar's grid shows in the others, the step
// mode chosen in one bar is the others' mode, showing a bar makes its tool
// current, and the line grading bar's switches and options.
#include <QComboBox>
#include <QDialog>

#include "app/grading_bars.h"
#include "controls/derived_grids/grade_grid.h"
#include "controls/grid/grid_ctrl.h"
#include "controls/grid_model/grid_cell.h"
#include "controls/grid_model/grid_row.h"
#include "dialogs/grading/arrow_grade_bar.h"
#include "dialogs/grading/line_grade_bar.h"
#include "dialogs/grading/line_grade_options_dialog.h"
#include "dialogs/grading/point_grade_bar.h"
#include "dialogs/grading/size_group_grid.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "grading/point_grade_values.h"
#include "settings/config_values.h"
#include "tools/base/command_ids.h"
#include "window_test_support.h"

#include <QCheckBox>

namespace {

// Two size groups: S M L (base M) and XL XXL (group base XL).
class GradingBarsInStep : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Config().Display.DisplayUnit = 3;   // mm
        Config().Display.DisplayPrecision = 10;
        GradeStepMode() = kStepAbsolute;
        GradeAllGroups() = 0;
        CGStyle& s = Style();
        const int old = s.GetSizeCount();
        const struct {
            const char* name;
            const char* group;
            int flag;
        } sizes[] = {{"S", "A", 0}, {"M", "A", 1}, {"L", "A", 0}, {"XL", "B", 1}, {"XXL", "B", 0}};
        for (const auto& z : sizes) s.InsertSize(s.GetSizeCount(), z.name, 0x0000FF, 1, z.group, z.flag);
        for (int i = 0; i < old; ++i) s.DeleteSize(0);
        s.SetBaseSize(1);
        frame->RefreshGradingBars(1);
        point = frame->GetPointGradeBar()->Grid();
        line = frame->GetLineGradeBar()->Grid();
        arrow = frame->GetArrowGradeBar()->Grid();
    }
    CGridCtrl* point = nullptr;
    CGridCtrl* line = nullptr;
    CGridCtrl* arrow = nullptr;
};

TEST_F(GradingBarsInStep, SizeColourAndShownMarkReachTheOtherBars) {
    ASSERT_EQ(line->GetLineCount(2), 2);
    // The user picks a colour for L (row 1, line 2) in the point bar.
    point->SetLineData(1, 2, 0x123456);
    emit point->gridNotify(kGridMsgLineColor, (2LL << 16) | 1, 0x123456);
    EXPECT_EQ(Style().GetSize(2)->GetColor(), 0x123456u);
    EXPECT_EQ(line->GetLineData(1, 2), 0x123456);
    EXPECT_EQ(arrow->GetLineData(1, 2), 0x123456);

    // XXL (row 2, line 1) unchecked in the line bar: hidden in the style,
    // unchecked in the other two bars, no undo step.
    const int undo = doc->GetUndoCount();
    line->SetLineCheck(2, 1, 0);
    emit line->gridNotify(kGridMsgCheckToggled, (2LL << 16) | 0, 1 | (1LL << 16));
    EXPECT_EQ(Style().GetSize(4)->IsShown(), 0);
    EXPECT_EQ(point->GetCheckValue(2, 1), 0);
    EXPECT_EQ(arrow->GetCheckValue(2, 1), 0);
    EXPECT_EQ(point->GetCheckValue(2, 0), 1);
    EXPECT_EQ(doc->GetUndoCount(), undo);

    // A colour picked in the line bar is one undo step.
    line->SetLineData(2, 0, 0x00AA00);
    emit line->gridNotify(kGridMsgLineColor, (0LL << 16) | 2, 0x00AA00);
    EXPECT_EQ(doc->GetUndoCount(), undo + 1);
    EXPECT_EQ(point->GetLineData(2, 0), 0x00AA00);

    // F8 shows the next size alone; every bar's marks follow.
    frame->OnCommand(ID_SHOW_NEXT_SIZE);
    for (CGridCtrl* grid : {point, line, arrow}) {
        EXPECT_EQ(grid->GetCheckValue(1, 1), 1);
        EXPECT_EQ(grid->GetCheckValue(1, 0), 0);
        EXPECT_EQ(grid->GetCheckValue(2, 1), 0);
    }
}

TEST_F(GradingBarsInStep, StepModeChosenInOneBarIsEveryBarsMode) {
    CLineGradeBar* lineBar = frame->GetLineGradeBar();
    ASSERT_EQ(lineBar->ModeCombo()->currentIndex(), 1);
    lineBar->ModeCombo()->setCurrentIndex(0);
    emit lineBar->ModeCombo()->activated(0);
    EXPECT_EQ(GradeStepMode(), kStepRelative);
    EXPECT_EQ(frame->GetPointGradeBar()->ModeCombo()->currentIndex(), 0);
    // "从小到大" in the point bar: the line bar shows relative steps.
    frame->GetPointGradeBar()->ModeCombo()->setCurrentIndex(1);
    EXPECT_EQ(lineBar->GetStepMode(), 1);
    frame->GetPointGradeBar()->ModeCombo()->setCurrentIndex(2);
    EXPECT_EQ(lineBar->GetStepMode(), 0);
    EXPECT_EQ(lineBar->ModeCombo()->currentIndex(), 0);
}

TEST_F(GradingBarsInStep, ShowingTheArrowBarMakesTheSelectionToolCurrentHidingDoesNothing) {
    CGradingBar* arrows = frame->GetGradingBar(kArrowGradingBarId);
    ASSERT_NE(view->GetCurrentCommand(), ID_TOOL_SELECT);
    arrows->toggleViewAction()->trigger();
    EXPECT_TRUE(arrows->isVisible());
    EXPECT_EQ(view->GetCurrentCommand(), ID_TOOL_SELECT);
    Choose(ID_TOOL_RECTANGLE);
    arrows->toggleViewAction()->trigger();
    EXPECT_FALSE(arrows->isVisible());
    EXPECT_EQ(view->GetCurrentCommand(), ID_TOOL_RECTANGLE);
    // Showing the line grading bar makes the line grading tool current.
    frame->GetGradingBar(kGradingBarIds[1])->toggleViewAction()->trigger();
    EXPECT_EQ(view->GetCurrentCommand(), ID_TOOL_LINE_GRADE);
}

TEST_F(GradingBarsInStep, LineBarSwitchesAndOptions) {
    const int shown = Config().ShowGradingLines;
    frame->OnCommand(ID_LINE_GRADE_SHOW_LINES);
    EXPECT_EQ(Config().ShowGradingLines, shown ? 0 : 1);
    EXPECT_EQ(frame->GetAction(ID_LINE_GRADE_SHOW_LINES)->isChecked(), !shown);
    // Two size groups: "所有组" works and is the point bar's switch too.
    ASSERT_TRUE(frame->GetAction(ID_LINE_GRADE_ALL_GROUPS)->isEnabled());
    frame->OnCommand(ID_LINE_GRADE_ALL_GROUPS);
    EXPECT_EQ(GradeAllGroups(), 1);
    EXPECT_TRUE(frame->GetAction(ID_GRADE_ALL_GROUPS)->isChecked());
    // Nothing picked: copy and paste are off; the tool's modes are on.
    EXPECT_FALSE(frame->GetAction(ID_LINE_GRADE_COPY)->isEnabled());
    EXPECT_FALSE(frame->GetAction(ID_LINE_GRADE_PASTE)->isEnabled());
    EXPECT_TRUE(frame->GetAction(ID_LINE_GRADE_MODE_SELECT)->isEnabled());
    EXPECT_TRUE(frame->GetAction(ID_LINE_GRADE_CLEAR_LINES)->isEnabled());

    // The options: kept on OK, dropped on Cancel.
    bool accept = false;
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        auto* options = dynamic_cast<CLineGradeOptionsDlg*>(&dialog);
        EXPECT_NE(options, nullptr);
        if (options) options->Box(4)->setChecked(false);
        return accept ? QDialog::Accepted : QDialog::Rejected;
    });
    frame->OnCommand(ID_LINE_GRADE_OPTIONS);
    EXPECT_EQ(Config().LineGradeDrills, 1);
    accept = true;
    frame->OnCommand(ID_LINE_GRADE_OPTIONS);
    EXPECT_EQ(Config().LineGradeDrills, 0);
    EXPECT_EQ(Config().LineGradeButtonholes, 1);
}

TEST_F(GradingBarsInStep, FoldedToGroupBasesTheTableStillGradesAndOpensAgain) {
    GradeAutoSign() = 0;
    CGPattern* piece = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
    auto owned = std::make_unique<CGDPoint>(piece, 0, 1);
    owned->SetPosition(-1, CPoint(2000, 3000));
    CGDPoint* p = owned.get();
    piece->AddDesignElement(std::move(owned));
    CGradeDialog* bar = frame->GetPointGradeBar();
    bar->SetSelectedPoints({p});

    frame->OnCommand(ID_GRADE_BASE_ONLY);
    EXPECT_EQ(GradeGroupBaseOnly(), 1);
    EXPECT_TRUE(frame->GetAction(ID_GRADE_BASE_ONLY)->isChecked());
    ASSERT_EQ(point->GetLineCount(1), 1);
    ASSERT_EQ(point->GetLineCount(2), 1);
    EXPECT_EQ(point->GetCellText(2, 1, 0), "XL");
    // A refresh keeps the folded table; the base group's line takes no value.
    frame->RefreshGradingBars(0);
    ASSERT_EQ(point->GetLineCount(2), 1);
    EXPECT_EQ(bar->CanEditCell(1, 2, 0, kStepAbsolute), 0);
    ASSERT_EQ(bar->CanEditCell(2, 2, 0, kStepAbsolute), 1);

    // 10 mm typed for XL, the group base shown, and made equal: group B moves.
    point->SetCellText(2, 2, 0, "10");
    point->EditCell(2, 2, 0);
    point->HideEditors();
    frame->OnCommand(ID_GRADE_EQUAL_X);
    for (int i : {0, 1, 2}) EXPECT_EQ(p->GetPosition(i), CPoint(2000, 3000)) << i;
    EXPECT_EQ(p->GetPosition(3), CPoint(3000, 3000));
    EXPECT_EQ(p->GetPosition(4), CPoint(3000, 3000));

    // A colour picked on the folded row is its group base's colour.
    point->SetLineData(2, 0, 0x445566);
    emit point->gridNotify(kGridMsgLineColor, (0LL << 16) | 2, 0x445566);
    EXPECT_EQ(Style().GetSize(3)->GetColor(), 0x445566u);
    EXPECT_EQ(arrow->GetLineData(2, 0), 0x445566);

    frame->OnCommand(ID_GRADE_BASE_ONLY);
    EXPECT_EQ(GradeGroupBaseOnly(), 0);
    ASSERT_EQ(point->GetLineCount(1), 3);
    EXPECT_EQ(point->GetCellText(1, 1, 2), "L");
    EXPECT_EQ(point->GetCellText(2, 2, 0), "10");
    EXPECT_EQ(point->GetCellText(2, 2, 1), "0");   // XXL from its group base
    EXPECT_EQ(point->GetLineData(2, 0), 0x445566);
    GradeAutoSign() = 1;
}

COLORREF GradeCellBack(CGridCtrl* grid, int row, int column, int line) {
    const CGridCell* cell = grid->GetRow(row)->Cell(column, line);
    return cell ? cell->GetBackColor() : 0;
}

TEST_F(GradingBarsInStep, TheGradeGridShowsSizeRolesAndWalksEditableLinesOnly) {
    GradeAutoSign() = 0;
    CGPattern* piece = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
    CGDPoint* p[2] = {};
    for (int k = 0; k < 2; ++k) {
        auto owned = std::make_unique<CGDPoint>(piece, 0, 1);
        owned->SetPosition(-1, CPoint(1000 * k, 0));
        p[k] = owned.get();
        piece->AddDesignElement(std::move(owned));
    }
    auto* grid = dynamic_cast<CGradeGrid*>(point);
    ASSERT_NE(grid, nullptr);
    // Nothing selected: every value cell grey.
    frame->RefreshGradingBars(0);
    grid->ApplyGradeColours();
    EXPECT_EQ(GradeCellBack(point, 1, 2, 0), kGradeCellGrey);
    EXPECT_EQ(GradeCellBack(point, 2, 3, 1), kGradeCellGrey);

    // One point: the base size grey, the other group's base marked, the
    // rest plain.
    CGradeDialog* bar = frame->GetPointGradeBar();
    bar->SetSelectedPoints({p[0]});
    grid->ApplyGradeColours();
    EXPECT_EQ(GradeCellBack(point, 1, 2, 1), kGradeCellGrey);        // M
    EXPECT_EQ(GradeCellBack(point, 2, 2, 0), kGradeCellGroupBase);   // XL
    EXPECT_EQ(GradeCellBack(point, 1, 3, 2), kGradeCellPlain);       // L
    // From small to large: the last size of each group is grey instead.
    GradeStepMode() = kStepSmallToLarge;
    grid->ApplyGradeColours();
    EXPECT_EQ(GradeCellBack(point, 1, 2, 2), kGradeCellGrey);
    EXPECT_EQ(GradeCellBack(point, 2, 2, 1), kGradeCellGrey);
    EXPECT_EQ(GradeCellBack(point, 1, 2, 1), kGradeCellPlain);
    GradeStepMode() = kStepAbsolute;

    // Down from S skips M, the base size; down from XXL, the last line,
    // goes back to the nearest editable line above it.
    ASSERT_EQ(grid->EditCell(1, 2, 0), 1);
    grid->MoveDown();
    int r = -1, c = -1, l = -1;
    grid->GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(1, 2, 2));
    grid->EditCell(2, 3, 1);
    grid->MoveDown();
    grid->GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(2, 3, 0));
    // Tab: X to Y on the line, then Y to X of the next editable line.
    grid->EditCell(1, 2, 0);
    grid->OnTabKey();
    grid->GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(1, 3, 0));
    grid->OnTabKey();
    grid->GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(1, 2, 2));

    // A click on the base size's value puts the current cell in the corner.
    const CRect base = point->GetRow(1)->Cell(2, 1)->GetRect();
    grid->EditCell(1, 2, 0);
    QTest::mouseClick(point->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(base.CenterPoint().x, base.CenterPoint().y));
    grid->GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(std::make_tuple(r, c, l), std::make_tuple(0, 0, 0));
    EXPECT_FALSE(point->TextEditor()->isVisible());

    // Two points graded apart on X but alike on Y: the X column is grey.
    bar->SetSelectedPoints({p[1]});
    point->SetCellText(2, 2, 0, "5");
    point->EditCell(2, 2, 0);
    point->HideEditors();
    frame->OnCommand(ID_GRADE_UNEVEN_X);
    bar->SetSelectedPoints({p[0], p[1]});
    grid->ApplyGradeColours();
    EXPECT_EQ(GradeCellBack(point, 1, 2, 0), kGradeCellGrey);
    EXPECT_EQ(GradeCellBack(point, 1, 3, 0), kGradeCellPlain);
    GradeAutoSign() = 1;
}

class LineBarOneGroup : public WindowTest {};

TEST_F(LineBarOneGroup, AllGroupsIsOffWithOneSizeGroup) {
    frame->RefreshGradingBars(1);
    frame->OnCommand(ID_LINE_GRADE_SHOW_LINES);   // any command refreshes the buttons
    EXPECT_FALSE(frame->GetAction(ID_LINE_GRADE_ALL_GROUPS)->isEnabled());
    EXPECT_FALSE(frame->GetAction(ID_LINE_GRADE_ALL_GROUPS)->isChecked());
}

}  // namespace
