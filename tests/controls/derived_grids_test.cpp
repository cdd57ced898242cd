// The grids of the information dialogs: what their clicks do.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/derived_grids/info_dialog_grids.h"

namespace {
void BuildDerivedGrid(CGridCtrl& g, int markedLine) {
    ASSERT_EQ(g.SetLayout(3, 4, 3, 4, 104, 108, 1, markedLine, RGB(0, 255, 0), nullptr), 1);
    ASSERT_EQ(g.BuildRows(), 1);
    g.resize(500, 300);
    g.show();
    g.RecalcLayout();
}

QPoint DerivedCellCentre(const CGridCtrl& g, int row, int column, int line) {
    const CRect r = g.GetRow(row)->Cell(column, line)->GetRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct ColourStub : CDictListGrid {
    QColor answer;
    QColor AskColor() override { return answer; }
};
}  // namespace

TEST(DerivedGrids, SizeVariableGridFillsLikeLinesAlongTheDragPath) {
    const struct {
        int sourceLine;
        std::vector<std::tuple<int, int>> written;  // (row, line) that get the text
    } cases[] = {
        {0, {{1, 0}, {1, 2}, {2, 0}, {2, 2}}},  // an ordinary value goes to ordinary lines
        {1, {{1, 1}, {2, 1}}},                  // a base value skips the base group's row...
    };
    for (const auto& c : cases) {
        CSizeVariableGrid g;
        BuildDerivedGrid(g, 1);
        ASSERT_EQ(g.EditCell(1, 2, c.sourceLine), 1);
        g.SetCellText(1, 2, c.sourceLine, "V");
        g.BeginDrag();
        const QPoint end = DerivedCellCentre(g, 2, 2, 2);
        g.UpdateDragPath(end.x(), end.y());
        ASSERT_TRUE(g.FillAlongDragPath());
        for (int r = 1; r <= 2; ++r)
            for (int l = 0; l < 3; ++l) {
                bool expected = std::find(c.written.begin(), c.written.end(), std::make_tuple(r, l)) != c.written.end();
                if (c.sourceLine == 1 && r == 1 && l == 1) expected = true;  // ...except the source itself
                EXPECT_EQ(g.GetCellText(r, 2, l) == "V", expected) << c.sourceLine << ": " << r << "," << l;
            }
    }
    CSizeVariableGrid one;
    BuildDerivedGrid(one, 1);
    one.EditCell(1, 2, 0);
    one.BeginDrag();
    EXPECT_FALSE(one.FillAlongDragPath());
}

TEST(DerivedGrids, SizeSpecGridTogglesSizesAndMeasurements) {
    CSizeSpecGrid g;
    BuildDerivedGrid(g, 0);
    QSignalSpy lines(&g, &CSizeSpecGrid::toggleLineSelection);
    QSignalSpy columns(&g, &CSizeSpecGrid::toggleColumnSelection);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, DerivedCellCentre(g, 2, 0, 0) + QPoint(20, 0));
    EXPECT_EQ(lines.size(), 3);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, DerivedCellCentre(g, 1, 1, 2));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.last()[1].toInt(), 2);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, DerivedCellCentre(g, 0, 3, 0));
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(columns[0][0].toInt(), 3);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, DerivedCellCentre(g, 1, 2, 0));
    EXPECT_EQ(lines.size() + columns.size(), 5);
    EXPECT_FALSE(g.IsEditing());
}

TEST(DerivedGrids, MaterialGridIgnoresRowLabels) {
    CMaterialGrid g;
    BuildDerivedGrid(g, 0);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, DerivedCellCentre(g, 1, 0, 0) + QPoint(20, 0));
    int r, c, l;
    EXPECT_EQ(g.GetCurrentCell(&r, &c, &l), 0);
    EXPECT_FALSE(g.IsEditing());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, DerivedCellCentre(g, 1, 2, 0));
    EXPECT_EQ(g.GetCurrentCell(&r, &c, &l), 1);
    EXPECT_EQ(c, 2);
}

TEST(DerivedGrids, DictListGridTakesColoursFromTheDialog) {
    ColourStub g;
    g.resize(300, 200);
    g.SetItem(0, 0, "布料", 0);
    g.SetItem(0, 1, "颜色", 0);
    g.SetItem(1, 0, "Cotton", 0);
    g.SetItem(1, 1, "", RGB(1, 2, 3));
    g.SetRowFormat(1, 22, 1);
    g.SetColumnFormat(1, 70, 1);
    g.show();
    QSignalSpy spy(&g, &CListGridCtrl::listGridNotify);
    g.answer = QColor();  // cancelled
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 1).center());
    QString text;
    unsigned value = 0;
    g.GetItem(1, 1, text, value);
    EXPECT_EQ(value, RGB(1, 2, 3));
    g.answer = QColor(10, 20, 30);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(1, 1).center());
    g.GetItem(1, 1, text, value);
    EXPECT_EQ(value, RGB(10, 20, 30));
    EXPECT_EQ(spy.size(), 2);
    int r, c;
    EXPECT_FALSE(g.GetCurrentCell(r, c));
}
