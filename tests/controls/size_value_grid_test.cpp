// The per-size value grid with a read-only base cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "controls/derived_grids/size_value_grid.h"

namespace {

// Two groups of three sizes, columns data 2 .. columns - 1; the base line
// is line markedLine of row 1.
void BuildValueGrid(CSizeValueGrid& g, int columns, int markedLine) {
    ASSERT_EQ(g.SetLayout(3, columns, 3, 4, 104, 108, 1, markedLine, RGB(0, 255, 0), nullptr), 1);
    ASSERT_EQ(g.BuildRows(), 1);
    g.resize(500, 300);
    g.show();
    g.RecalcLayout();
    g.SetBaseCellEditable(0);
}

std::tuple<int, int, int> CurrentValueCell(const CSizeValueGrid& g) {
    int r = -1, c = -1, l = -1;
    g.GetCurrentCell(&r, &c, &l);
    return {r, c, l};
}

}  // namespace

TEST(SizeValueGrid, MovesStepOverTheReadOnlyBaseLine) {
    struct Case {
        int markedLine;
        std::tuple<int, int, int> from;
        int (CSizeValueGrid::*move)();
        std::tuple<int, int, int> to;
    };
    const Case cases[] = {
        {1, {1, 2, 0}, &CSizeValueGrid::MoveDown, {1, 2, 2}},
        {1, {1, 2, 2}, &CSizeValueGrid::MoveUp, {1, 2, 0}},
        {2, {2, 2, 0}, &CSizeValueGrid::MoveUp, {1, 2, 1}},   // from the row below onto the line above the base
        {1, {2, 2, 2}, &CSizeValueGrid::MoveDown, {2, 2, 1}},  // Down at the end acts as Up
        {1, {1, 2, 0}, &CSizeValueGrid::MoveRight, {1, 2, 0}}, // one data column: nothing
    };
    for (const auto& c : cases) {
        CSizeValueGrid g;
        BuildValueGrid(g, 3, c.markedLine);
        ASSERT_EQ(g.EditCell(std::get<0>(c.from), std::get<1>(c.from), std::get<2>(c.from)), 1);
        (g.*c.move)();
        EXPECT_EQ(CurrentValueCell(g), c.to) << c.markedLine;
    }
    CSizeValueGrid wide;
    BuildValueGrid(wide, 4, 1);
    wide.EditCell(1, 3, 0);
    wide.MoveRight();   // the last column: Right acts as Left
    EXPECT_EQ(CurrentValueCell(wide), std::make_tuple(1, 2, 0));
}

TEST(SizeValueGrid, ClicksAndPastesLeaveTheBaseCell) {
    CSizeValueGrid g;
    BuildValueGrid(g, 3, 1);
    g.EnableCopyPaste(1);
    g.SetCellText(1, 2, 1, "0");
    const CRect base = g.GetRow(1)->Cell(2, 1)->GetRect();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint((base.left + base.right) / 2, (base.top + base.bottom) / 2));
    EXPECT_EQ(g.GetOpenEditor(), GridEditor::None);
    EXPECT_NE(std::get<2>(CurrentValueCell(g)), 1);
    QApplication::clipboard()->setText("5\n5\n5\n");
    g.SetBlockCorners({1, 2, 0}, {1, 2, 2});
    g.PasteCells();
    EXPECT_EQ(g.GetCellText(1, 2, 0), "5");
    EXPECT_EQ(g.GetCellText(1, 2, 1), "0");
    EXPECT_EQ(g.GetCellText(1, 2, 2), "5");
}
