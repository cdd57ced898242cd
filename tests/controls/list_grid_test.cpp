// The light list grid: growing by SetItem, sizes and refusals, clicks on
// editable and locked cells with their messages, keyboard moves that wrap
// over the editable rows and columns, row edits under the editor, scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/grid_model/grid_model.h"
#include "controls/list_grid/list_grid_ctrl.h"

namespace {
std::vector<int> ListGridMessages(const QSignalSpy& spy) {
    std::vector<int> out;
    for (const auto& args : spy) out.push_back(args[0].toInt());
    return out;
}

void FillListGrid(CListGridCtrl& g) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) g.SetItem(r, c, QString("%1%2").arg(r).arg(c), r * 10 + c);
    for (int r = 1; r < 4; ++r) g.SetRowFormat(r, 22, 1);
    g.SetColumnFormat(1, 70, 1);
    g.SetColumnFormat(3, 70, 1);
}
}  // namespace

TEST(ListGridCtrl, SetItemGrowsTheTable) {
    CListGridCtrl g;
    g.SetItem(3, 2, "x", 7);
    int rows, columns;
    g.GetSize(rows, columns);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(g.GetRowHeight(3), 22u);
    EXPECT_EQ(g.GetColumnWidth(2), 70u);
    EXPECT_EQ(g.GetColumnWidth(-1), 0u);
    EXPECT_EQ(g.GetColumnWidth(3), 0u);
    EXPECT_EQ(g.GetRowHeight(4), 0u);
    QString text = "?";
    unsigned value = 9;
    g.GetItem(1, 1, text, value);
    EXPECT_EQ(text, "");
    EXPECT_EQ(value, 0u);
    g.GetItem(3, 2, text, value);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(value, 7u);
}

TEST(ListGridCtrl, ClicksOpenEditableCellsAndTellTheOwner) {
    CListGridCtrl g;
    g.resize(400, 200);
    FillListGrid(g);
    g.show();
    QSignalSpy spy(&g, &CListGridCtrl::listGridNotify);
    const QPoint locked = g.CellRect(1, 2).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, locked);
    EXPECT_EQ(ListGridMessages(spy), std::vector<int>{kGridMsgCellClicked});
    int r, c;
    EXPECT_FALSE(g.GetCurrentCell(r, c));
    spy.clear();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(2, 1).center());
    ASSERT_TRUE(g.GetCurrentCell(r, c));
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(g.Editor()->text(), "21");
    EXPECT_TRUE(g.Editor()->isVisible());
    // A press on the current cell does nothing.
    spy.clear();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(2, 1).center());
    EXPECT_TRUE(spy.isEmpty());
    // A locked cell while one is current: leave, then changed.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, locked);
    EXPECT_EQ(ListGridMessages(spy), (std::vector<int>{kGridMsgCellChanged, kGridMsgCellClicked}));
    EXPECT_FALSE(g.GetCurrentCell(r, c));
    // A press just left of a header column edge resizes instead; never below 10.
    spy.clear();
    const int edge = static_cast<int>(g.GetColumnWidth(0) + g.GetColumnWidth(1));
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, QPoint(edge - 3, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(edge - 200, 5), g.viewport()->mapToGlobal(QPointF(edge - 200, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &move);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, QPoint(edge - 200, 5));
    EXPECT_EQ(g.GetColumnWidth(1), 10u);
    EXPECT_TRUE(spy.isEmpty());
}

TEST(ListGridCtrl, KeysWrapOverTheEditableColumnsAndRows) {
    CListGridCtrl g;
    g.resize(400, 200);
    FillListGrid(g);
    g.show();
    g.SetCurrentCell(1, 1);
    QSignalSpy spy(&g, &CListGridCtrl::listGridNotify);
    QTest::keyClick(g.Editor(), Qt::Key_Tab);
    int r, c;
    g.GetCurrentCell(r, c);
    EXPECT_EQ(c, 3);
    QTest::keyClick(g.Editor(), Qt::Key_Tab);
    g.GetCurrentCell(r, c);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(ListGridMessages(spy), (std::vector<int>{kGridMsgCellChanged, kGridMsgCellClicked,
                                                       kGridMsgCellChanged, kGridMsgCellClicked}));
    QTest::keyClick(g.Editor(), Qt::Key_Up);
    g.GetCurrentCell(r, c);
    EXPECT_EQ(r, 3);  // above row 1 wraps to the last editable row, never the header
    QTest::keyClick(g.Editor(), Qt::Key_Down);
    g.GetCurrentCell(r, c);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g.Editor()->text(), "11");
    // Deleting a row above keeps the editor on the same content; deleting its row ends editing.
    g.SetCurrentCell(2, 1);
    g.InsertRow(1, 22, 1);
    g.GetCurrentCell(r, c);
    EXPECT_EQ(r, 3);
    g.DeleteRow(3);
    EXPECT_FALSE(g.GetCurrentCell(r, c));
    EXPECT_FALSE(g.Editor()->isVisible());
}

TEST(ListGridCtrl, ScrollBarCountsTheDataRows) {
    CListGridCtrl g;
    g.resize(200, 80);
    g.show();
    for (int r = 0; r < 5; ++r) g.SetItem(r, 1, "x", 0);
    EXPECT_EQ(g.verticalScrollBar()->maximum(), 3);
    g.ScrollRows(4);
    EXPECT_EQ(g.FirstRow(), 4);
    EXPECT_EQ(g.CellRect(4, 1).top(), 22);
    EXPECT_TRUE(g.CellRect(2, 1).isEmpty());
}
