// The grid's model without a window: layout set-up, the refusal values every
// caller relies on, structural edits, folding, moves, typing into a block,
// the clipboard table, the value menus and the export table.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/grid_model/grid_model.h"
#include "platform/archive.h"

namespace {

// A grid of `rows` rows (header included), `columns` columns and `lines`
// lines per data row, normal layout (104) or transposed (100), all marks.
struct ModelGrid : CGridModel {
    std::vector<std::tuple<int, long long, long long>> notes;
    std::vector<int> messages;
    void Notify(int m, long long w, long long l) override { notes.emplace_back(m, w, l); }
    void ShowMessage(int id) override { messages.push_back(id); }
};

void BuildModelGrid(CGridModel& g, int rows, int columns, int lines, bool transposed = false) {
    ASSERT_EQ(g.SetLayout(rows, columns, lines, 4, transposed ? 100 : 104, 108, 1, 0, RGB(0, 255, 0), nullptr), 1);
    ASSERT_EQ(g.BuildRows(), 1);
    g.SetClientSize(2000, 2000);
    g.RecalcLayout();
}

void FillModelTexts(CGridModel& g) {
    for (int r = 0; r < g.GetRowCount(); ++r)
        for (int c = 0; c < g.GetColumnCount(); ++c)
            for (int l = 0; l < g.GetLineCount(r); ++l)
                if (c > 0 || l == 0)
                    g.SetCellText(r, c, l, std::to_string(r) + "." + std::to_string(c) + "." + std::to_string(l));
}

}  // namespace

TEST(GridModelRefusals, BadIndicesGiveZeroMinusOneOrError) {
    ModelGrid g;
    BuildModelGrid(g, 3, 4, 2);
    int w = 7;
    const struct {
        const char* what;
        long long got;
        long long expected;
    } cases[] = {
        {"SetCellText row", g.SetCellText(5, 2, 0, "x"), 0},
        {"SetCellText line", g.SetCellText(1, 2, 2, "x"), 0},
        {"SetCellText column", g.SetCellText(1, 4, 0, "x"), 0},
        {"SetCellText negative", g.SetCellText(-1, 0, 0, "x"), 0},
        {"SetCellColors", g.SetCellColors(1, 9, 0, 0, 0), 0},
        {"SetLineColors", g.SetLineColors(1, 2, 0, 0), 0},
        {"SetColumnColors label", g.SetColumnColors(1, 1, 0, 0), 0},
        {"GetLineCount", g.GetLineCount(3), -1},
        {"GetRow", g.GetRow(3) == nullptr, 1},
        {"GetRow negative", g.GetRow(-1) == nullptr, 1},
        {"IsValidCell", g.IsValidCell(1, 2, 2), 0},
        {"GetColumnWidth", g.GetColumnWidth(4, &w), 0},
        {"GetColumnWidth out", w, 0},
        {"GetLineData header", g.GetLineData(0, 0), -1},
        {"GetLineData line", g.GetLineData(1, 2), -1},
        {"SetLineData", g.SetLineData(1, 5, 0), 0},
        {"SetLineCheck header", g.SetLineCheck(0, 0, 1), 0},
        {"SetLineCheck line", g.SetLineCheck(1, 2, 1), 0},
        {"GetCheckValue row", g.GetCheckValue(7, 0), -1},
        {"GetCheckValue line", g.GetCheckValue(1, 9), -1},
        {"SetMarkedLine", g.SetMarkedLine(1, 2), 0},
        {"GetMarkedLine", g.GetMarkedLine(4), -1},
        {"GetGlobalLine", g.GetGlobalLine(1, 2), -1},
        {"GetGlobalLine row", g.GetGlobalLine(3, 0), -1},
        {"GetColumnEditType", g.GetColumnEditType(4), -1},
        {"GetHeaderEditType", g.GetHeaderEditType(-1), -1},
        {"SetHeaderEditType refused type", g.SetHeaderEditType(2, 3), 0},
        {"SetColumnEditTypeEx type 6", g.SetColumnEditTypeEx(2, 6), 0},
        {"SetLineEditType header", g.SetLineEditType(0, 0, 4), 0},
        {"SetColumnWidth 34", g.SetColumnWidth(2, 34), 0},
        {"SetColumnWidth column", g.SetColumnWidth(4, 50), 0},
        {"SetRowWidth in normal layout", g.SetRowWidth(1, 50), 0},
        {"SetRowState", g.SetRowState(3, 1), 0},
        {"GetRowState", g.GetRowState(3, &w), 0},
        {"InsertColumnAfter 0", g.InsertColumnAfter(0), 0},
        {"InsertColumnBefore 1", g.InsertColumnBefore(1), 0},
        {"DeleteColumn 1", g.DeleteColumn(1), 0},
        {"DeleteColumn 0", g.DeleteColumn(0), 0},
        {"InsertLine header", g.InsertLine(0, 0), 0},
        {"InsertLine line", g.InsertLine(1, 2), 0},
        {"DeleteRow header", g.DeleteRow(0), 0},
        {"InsertRowBefore header", g.InsertRowBefore(0), 0},
        {"FoldRow without folding", g.FoldRow(1), 0},
        {"UnfoldRow without folding", g.UnfoldRow(1), 0},
        {"SetCellTextAt column 0 below header", g.SetCellTextAt(0, 1, "x"), 0},
        {"SetCellTextAt beyond", g.SetCellTextAt(2, 5, "x"), 0},
        {"StepNextLine without a current cell", g.StepNextLine(), 0},
        {"MoveDown without a current cell", g.MoveDown(), 0},
        {"EditCell bad line", g.EditCell(1, 2, 2), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    int r = 5, col = 5, l = 5;
    EXPECT_EQ(g.GetCurrentCell(&r, &col, &l), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(l, -1);
    const struct {
        int row, column, line;
    } errorCells[] = {{5, 0, 0}, {1, 2, 2}, {-1, 0, 0}, {0, 4, 0}, {1, -1, 0}, {0, 2, 1}};
    for (const auto& e : errorCells)
        EXPECT_EQ(g.GetCellText(e.row, e.column, e.line), "Error") << e.row << "," << e.column << "," << e.line;
    EXPECT_EQ(g.GetCellText(1, 2, 1), "");
    EXPECT_EQ(g.GetCellTextAt(0, 1), "");
    // Nothing changed through all those refusals.
    EXPECT_EQ(g.GetColumnCount(), 4);
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(g.GetTotalLineCount(), 5);
}

TEST(GridModelRefusals, SetLayoutStopsAtTheFirstRefusedStep) {
    const struct {
        int rows, columns, lines, type, layout, mark, markedRow, markedLine;
        int expected;
    } cases[] = {
        {3, 4, 2, 4, 104, 108, 1, 0, 1},  {3, 4, 2, 3, 104, 108, 1, 0, 0},  {3, 4, 2, 6, 104, 108, 1, 0, 0},
        {3, 4, 2, 4, 99, 108, 1, 0, 0},   {3, 4, 2, 4, 108, 108, 1, 0, 0},  {3, 4, 2, 4, 104, 107, 1, 0, 0},
        {3, 4, 2, 4, 104, 116, 1, 0, 0},  {3, 4, 2, 4, 104, 108, 0, 0, 0},  {3, 4, 0, 4, 104, 108, 1, 0, 0},
        {3, 4, 1, 4, 104, 108, 1, 1, 0},  {3, 4, 2, 4, 104, 108, 1, 1, 1},
    };
    for (const auto& c : cases) {
        CGridModel g;
        EXPECT_EQ(g.SetLayout(c.rows, c.columns, c.lines, c.type, c.layout, c.mark, c.markedRow, c.markedLine, 0,
                              nullptr),
                  c.expected)
            << c.type << " " << c.layout << " " << c.mark << " " << c.markedRow << " " << c.lines;
    }
    CGridModel single;
    ASSERT_EQ(single.SetLayout(9, 1, 1, 4, 103, 111, 5, 0, 0, nullptr), 1);
    ASSERT_EQ(single.BuildRows(), 1);
    EXPECT_EQ(single.GetRowCount(), 2);
    EXPECT_EQ(single.GetMarkedRow(), 1);
    EXPECT_EQ(single.GetColumnCount(), 2);
    EXPECT_EQ(single.GetColumnEditType(0), 4);
    EXPECT_EQ(single.GetColumnEditType(1), 5);
    EXPECT_FALSE(single.GetShowLineColors());
}

TEST(GridModelCells, AddressingAndGlobalLines) {
    CGridModel g;
    BuildModelGrid(g, 3, 4, 2);
    FillModelTexts(g);
    EXPECT_EQ(g.GetCellText(0, 1, 0), "0.1.0");
    EXPECT_EQ(g.GetCellText(2, 3, 1), "2.3.1");
    EXPECT_EQ(g.GetGlobalLine(2, 1), 4);
    int r, l;
    EXPECT_EQ(g.GetRowLineOfGlobal(3, &r, &l), 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(g.GetRowLineOfGlobal(5, &r, &l), -1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(g.GetCellTextAt(0, 0), "0.0.0");
    EXPECT_EQ(g.GetCellTextAt(2, 2), "1.2.1");
    EXPECT_EQ(g.SetColumnWidth(2, 35), 1);
    int width = 0;
    EXPECT_EQ(g.GetColumnWidth(2, &width), 1);
    EXPECT_EQ(width, 35);
    EXPECT_EQ(g.GetRow(2)->Cell(2, 1)->Width(), 35);
    EXPECT_EQ(g.GetLineData(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(g.SetLineCheck(1, -1, 0), 1);
    EXPECT_EQ(g.GetCheckValue(1, 0), 0);
    EXPECT_EQ(g.GetCheckValue(1, 1), 0);
}

TEST(GridModelLayout, NormalAndTransposedPlaceRowsAlongTheirAxis) {
    CGridModel normal;
    BuildModelGrid(normal, 3, 4, 2);
    EXPECT_EQ(normal.GetRow(1)->Cell(2, 1)->GetRect(), CRect(160, 44, 240, 66));
    EXPECT_EQ(normal.GetRow(2)->Cell(0, 0)->GetRect(), CRect(0, 66, 80, 110));
    CGridModel transposed;
    BuildModelGrid(transposed, 3, 4, 2, true);
    EXPECT_EQ(transposed.GetRow(1)->Cell(2, 1)->GetRect(), CRect(160, 44, 240, 66));
    EXPECT_EQ(transposed.GetRow(2)->Cell(0, 0)->GetRect(), CRect(240, 0, 400, 22));
    EXPECT_EQ(transposed.GetRow(0)->Cell(3, 0)->GetRect(), CRect(0, 66, 80, 88));
    int r, c, l;
    EXPECT_EQ(transposed.HitTest(0, 250, 50, &r, &c, &l), 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(l, 0);
    // Two pixels left of a right edge is a column border; x = 1 never is.
    EXPECT_EQ(normal.HitTestCell(158, 50, &r, &c, &l), 1);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(normal.HitTestCell(1, 50, &r, &c, &l), 1);
    EXPECT_EQ(c, 0);
    // Scrolling one line hides it; the header stays.
    normal.SetClientSize(200, 60);
    normal.RecalcLayout();
    EXPECT_GT(normal.GetLineBarMax(), 0);
    normal.ScrollLines(CGridModel::LineForward);
    EXPECT_EQ(normal.GetFirstLine(), 2);
    EXPECT_LT(normal.GetRow(1)->Cell(2, 0)->GetRect().bottom, 1);
    EXPECT_EQ(normal.GetRow(1)->Cell(2, 1)->GetRect().top, 22);
    normal.ScrollLines(CGridModel::ToEnd);
    EXPECT_EQ(normal.GetFirstLine(), normal.GetLineBarMax() + 1);
}

TEST(GridModelEdits, ColumnsLinesAndRows) {
    ModelGrid g;
    BuildModelGrid(g, 3, 4, 2);
    FillModelTexts(g);
    ASSERT_EQ(g.InsertColumnAfter(2), 1);
    EXPECT_EQ(g.GetColumnCount(), 5);
    EXPECT_EQ(g.GetCellText(1, 3, 0), "");
    EXPECT_EQ(g.GetCellText(1, 4, 0), "1.3.0");
    EXPECT_EQ(g.GetColumnEditType(3), 4);
    EXPECT_EQ(g.GetHeaderEditType(3), 2);
    ASSERT_EQ(g.InsertColumnBefore(2), 1);
    EXPECT_EQ(g.GetCellText(2, 3, 1), "2.2.1");
    ASSERT_EQ(g.DeleteColumn(2), 1);
    ASSERT_EQ(g.DeleteColumn(3), 1);
    EXPECT_EQ(g.GetColumnCount(), 4);
    EXPECT_EQ(g.GetCellText(2, 3, 1), "2.3.1");

    g.SetMarkedLine(1, 1);
    ASSERT_EQ(g.InsertLineBefore(1, 0), 1);
    EXPECT_EQ(g.GetMarkedLine(1), 2);
    EXPECT_EQ(g.GetLineData(1, 0), RGB(1, 100, 255));
    EXPECT_EQ(g.GetLineData(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(g.GetCellText(1, 2, 1), "1.2.0");
    ASSERT_EQ(g.DeleteLine(1, 2), 1);
    EXPECT_EQ(g.GetMarkedLine(1), 1);

    ASSERT_EQ(g.DeleteLine(2, 0), 1);
    ASSERT_EQ(g.DeleteLine(2, 0), 1);  // the only line: the row goes
    EXPECT_EQ(g.GetRowCount(), 2);
    EXPECT_EQ(g.GetMarkedRow(), 1);
    ASSERT_EQ(g.InsertRowAfter(1), 1);
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(g.GetLineCount(2), 1);
    g.SetMarkedRow(2);
    ASSERT_EQ(g.DeleteRow(2), 1);  // the last row, marked: the mark moves up
    EXPECT_EQ(g.GetMarkedRow(), 1);
    ASSERT_EQ(g.DeleteRow(1), 1);
    EXPECT_EQ(g.GetRowCount(), 1);
    g.SetMarkedRow(0);
    ASSERT_EQ(g.InsertRowAfter(0), 1);
    EXPECT_EQ(g.GetMarkedRow(), 1);
}

TEST(GridModelEdits, CommandsRefuseWrongPlacesWithTheirMessage) {
    ModelGrid g;
    BuildModelGrid(g, 3, 4, 2);
    const struct {
        std::function<int()> command;
        int message;
    } cases[] = {
        {[&] { return g.CmdAppendRow(); }, 23000},    {[&] { return g.CmdInsertRow(); }, 23001},
        {[&] { return g.CmdDeleteRow(); }, 23002},    {[&] { return g.CmdMarkRow(); }, 23003},
        {[&] { return g.CmdMarkLine(); }, 23004},     {[&] { return g.CmdAppendLine(); }, 23005},
        {[&] { return g.CmdAppendColumn(); }, 23006}, {[&] { return g.CmdDeleteLine(); }, 23007},
        {[&] { return g.CmdDeleteColumn(); }, 23008}, {[&] { return g.CmdInsertLine(); }, 23009},
        {[&] { return g.CmdInsertColumn(); }, 23010},
    };
    for (const auto& c : cases) {
        g.messages.clear();
        EXPECT_EQ(c.command(), 0) << c.message;
        ASSERT_EQ(g.messages.size(), 1u) << c.message;
        EXPECT_EQ(g.messages[0], c.message);
        EXPECT_STRNE(GridCommandMessage(c.message), "");
    }
    EXPECT_STREQ(GridCommandMessage(23000), "请正确指定附加组位置");
    EXPECT_EQ(g.GetColumnCount(), 4);
    EXPECT_EQ(g.GetTotalLineCount(), 5);

    ASSERT_EQ(g.EditCell(1, 3, 1), 1);
    ASSERT_EQ(g.CmdDeleteColumn(), 1);
    int r, c, l;
    g.GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(c, 2);
    ASSERT_EQ(g.EditCell(2, 0, 0), 1);
    ASSERT_EQ(g.CmdInsertRow(), 1);
    g.GetCurrentCell(&r, &c, &l);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(g.GetRowCount(), 4);
}

TEST(GridModelRows, LineChecksDriveTheRowCheck) {
    CGridRow row(nullptr, 0, 0, 4, 3, 0, 1, nullptr);
    EXPECT_EQ(row.GetLineCheck(3), -1);
    EXPECT_EQ(row.SetLineCheck(3, 1), 0);
    row.SetLineCheck(2, 0);
    row.SetRowCheck(0);
    row.ClearRowCheckChanged();
    row.ClearLineTouched();
    ASSERT_EQ(row.SetLineCheck(0, 1), 1);
    ASSERT_EQ(row.SetLineCheck(1, 1), 1);
    EXPECT_EQ(row.GetRowCheck(), 0);
    ASSERT_EQ(row.SetLineCheck(2, 1), 1);
    EXPECT_EQ(row.GetRowCheck(), 1);
    EXPECT_EQ(row.IsRowCheckChanged(), 1);
    row.ClearRowCheckChanged();
    EXPECT_EQ(row.SetLineCheck(2, 1), 1);
    EXPECT_EQ(row.IsRowCheckChanged(), 0);

    row.SetLineCheck(1, 0);
    row.ClearLineTouched();
    row.SetRowCheck(0);
    EXPECT_EQ(row.GetLineTouched(0), 1);
    EXPECT_EQ(row.GetLineTouched(1), 0);
    EXPECT_EQ(row.GetLineTouched(2), 1);

    CGridRow empty(nullptr, 0, 0, 2, 0, 0, 1, nullptr);
    EXPECT_EQ(empty.Cell(0, 0)->Height(), 0);
    EXPECT_EQ(empty.ColumnLineCount(1), 0);
}

TEST(GridModelRows, FoldingKeepsTheMarkedLineAndTheEditedTexts) {
    CGridModel g;
    ASSERT_EQ(g.SetLayout(2, 4, 5, 4, 104, 108, 1, 2, RGB(0, 255, 0), nullptr), 1);
    g.EnableRowFolding(1);
    ASSERT_EQ(g.BuildRows(), 1);
    for (int l = 0; l < 5; ++l) g.SetCellText(1, 2, l, "L" + std::to_string(l));
    g.SetLineData(1, 2, RGB(9, 9, 9));
    g.RecalcLayout();
    ASSERT_EQ(g.GetRow(1)->GetFoldState(), 1);
    ASSERT_EQ(g.FoldRow(1), 1);
    EXPECT_EQ(g.GetLineCount(1), 1);
    EXPECT_EQ(g.GetRow(1)->GetFoldState(), 2);
    EXPECT_EQ(g.GetCellText(1, 2, 0), "L2");
    std::string text;
    int check;
    COLORREF color;
    EXPECT_EQ(g.GetRow(1)->GetFoldedLineData(2, 4, &text, &check, &color), 1);
    EXPECT_EQ(text, "L4");
    EXPECT_EQ(g.GetRow(1)->GetFoldedLineData(2, 5, &text, &check, &color), 0);
    g.SetCellText(1, 2, 0, "edited");
    ASSERT_EQ(g.UnfoldRow(1), 1);
    EXPECT_EQ(g.GetLineCount(1), 5);
    EXPECT_EQ(g.GetMarkedLine(1), 2);
    EXPECT_EQ(g.GetCellText(1, 2, 0), "L0");
    EXPECT_EQ(g.GetCellText(1, 2, 2), "edited");
    EXPECT_EQ(g.GetCellText(1, 2, 4), "L4");
    EXPECT_EQ(g.GetLineData(1, 2), RGB(9, 9, 9));
    EXPECT_EQ(g.GetRow(1)->GetFoldedLineData(2, 0, &text, &check, &color), 0);
}

TEST(GridModelTable, SpansExtentsAndFitting) {
    CGridCellTable t;
    CGridCell templ(nullptr, "", kGridAlignCentre, nullptr, 0, 0, 1, 0, {0, 0, 30, 20});
    ASSERT_EQ(t.Build(3, 2, &templ), 1);
    EXPECT_EQ(t.GetColumnExtent(0), -1);
    EXPECT_EQ(t.GetCellCount(4), 0);
    EXPECT_EQ(t.GetCell(0, 1), nullptr);
    EXPECT_EQ(t.GetCellText(9, 1), "");
    EXPECT_EQ(t.GetSpan({4, 1}), -1);
    t.GetCell(1, 1)->SetHeight(40);
    EXPECT_EQ(t.GetSpan({1, 1}), 2);
    t.GetCell(1, 2)->SetHeight(30);
    EXPECT_EQ(t.GetSpan({1, 2}), 0);
    t.GetCell(1, 2)->SetHeight(20);
    ASSERT_EQ(t.InsertColumn(2, 1), 1);
    EXPECT_EQ(t.GetColumnCount(), 4);
    EXPECT_EQ(t.GetCell(1, 1)->Height(), 60);
    EXPECT_EQ(t.GetSpan({1, 1}), 3);
    EXPECT_EQ(t.GetCell(3, 1)->GetRect().top, 40);
    EXPECT_EQ(t.ResizeColumn(2, 20), 1);
    EXPECT_EQ(t.ResizeColumn(2, 0), 0);
    t.MoveTo(100, 100);
    EXPECT_EQ(t.GetCell(1, 1)->GetRect().TopLeft(), CPoint(100, 100));
    CGridCellTable empty;
    empty.MoveTo(5, 5);
    EXPECT_EQ(empty.GetOrigin(), CPoint(0, 0));

    CGridCellTable two;
    CGridCell tall(nullptr, "", kGridAlignCentre, nullptr, 0, 0, 1, 0, {0, 0, 10, 15});
    ASSERT_EQ(two.Build(2, 1, &tall), 1);
    two.FitToRect({0, 0, 10, 45});
    EXPECT_EQ(two.GetColumnExtent(1), 23);
    EXPECT_EQ(two.GetColumnExtent(2), 22);
    // The frame reaches 2 pixels out for frame width 2 and line width 1.
    EXPECT_EQ(two.GetDrawRect(), CRect(-2, -2, 12, 47));
}

TEST(GridModelTable, EdgeArchiveFormIs24Bytes) {
    const CGridCellEdge edge(2, 0x0000FF, 10, 20, 30, 20);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        edge.Write(ar);
    }
    const std::vector<std::uint8_t> expected = {0xFF, 0, 0, 0, 2, 0, 0, 0, 10, 0, 0, 0,
                                                20,   0, 0, 0, 30, 0, 0, 0, 20, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    CGridCellEdge back;
    CArchive in(bytes, CArchive::load);
    back.Read(in);
    EXPECT_EQ(back, edge);
    EXPECT_FALSE(CGridCellEdge(2, 1) == CGridCellEdge(2, 2));
    EXPECT_EQ(CGridCellEdge(-3, 0).GetPenWidth(), 1);
    EXPECT_EQ(CGridCellPosList(1).front(), CGridCellPos(-1, -1));
}

TEST(GridModelKeys, MovesWrapAcrossLinesRowsAndColumns) {
    const struct {
        bool transposed;
        int row, column, line;
        int (CGridModel::*move)();
        int eRow, eColumn, eLine;
    } cases[] = {
        {false, 2, 3, 1, &CGridModel::MoveDown, 1, 2, 0},   // last line, row and column
        {false, 1, 2, 1, &CGridModel::MoveDown, 2, 2, 0},   // next row
        {false, 2, 2, 1, &CGridModel::MoveDown, 1, 3, 0},   // next column
        {false, 1, 3, 0, &CGridModel::MoveUp, 1, 3, 1},     // line 0 moves down
        {false, 2, 2, 0, &CGridModel::MoveUp, 2, 2, 1},
        {false, 1, 2, 1, &CGridModel::MoveUp, 1, 2, 0},
        {false, 1, 2, 0, &CGridModel::MoveLeft, 1, 3, 0},   // column 2 moves right
        {false, 1, 3, 0, &CGridModel::MoveRight, 1, 2, 1},  // past the last column
        {false, 2, 3, 1, &CGridModel::MoveRight, 1, 2, 0},
        {true, 1, 2, 0, &CGridModel::MoveDown, 1, 3, 0},
        {true, 1, 3, 1, &CGridModel::MoveDown, 2, 2, 0},
        {true, 1, 2, 0, &CGridModel::MoveRight, 1, 2, 1},
        {true, 1, 2, 1, &CGridModel::MoveRight, 1, 2, 0},   // last line acts as left
        {true, 1, 2, 0, &CGridModel::MoveLeft, 1, 2, 1},    // line 0 acts as right
        {true, 2, 2, 0, &CGridModel::MoveUp, 1, 3, 1},
    };
    for (const auto& c : cases) {
        CGridModel g;
        BuildModelGrid(g, 3, 4, 2, c.transposed);
        ASSERT_EQ(g.EditCell(c.row, c.column, c.line), 1);
        EXPECT_EQ((g.*c.move)(), 1);
        int r, col, l;
        g.GetCurrentCell(&r, &col, &l);
        EXPECT_EQ(std::make_tuple(r, col, l), std::make_tuple(c.eRow, c.eColumn, c.eLine))
            << (c.transposed ? "transposed " : "normal ") << c.row << "," << c.column << "," << c.line;
        EXPECT_EQ(g.GetOpenEditor(), GridEditor::Text);
    }
}

TEST(GridModelKeys, AutoAddLineFollowsTheMoves) {
    CGridModel g;
    BuildModelGrid(g, 3, 4, 2);
    g.SetAutoAddLine(1);
    ASSERT_EQ(g.EditCell(1, 2, 0), 1);
    ASSERT_EQ(g.MoveDown(), 1);
    EXPECT_EQ(g.GetLineCount(1), 3);
    ASSERT_EQ(g.MoveUp(), 1);
    EXPECT_EQ(g.GetLineCount(1), 2);
}

TEST(GridModelBlock, TypingFillsTheBlockButNotProtectedCells) {
    ModelGrid g;
    BuildModelGrid(g, 3, 4, 3);
    g.EnableCopyPaste(1);
    g.SetColumnEditTypeEx(3, 5);
    ASSERT_EQ(g.SetBlock({{1, 2, 0}, {1, 3, 2}}), 1);
    for (char ch : std::string("12")) g.OnTypedChar(ch);
    g.OnBackspaceKey();
    g.OnTypedChar('5');
    g.OnTypedChar('x');
    EXPECT_EQ(g.GetCellText(1, 2, 0), "");  // the marked line
    EXPECT_EQ(g.GetCellText(1, 2, 1), "15");
    EXPECT_EQ(g.GetCellText(1, 2, 2), "15");
    EXPECT_EQ(g.GetCellText(1, 3, 1), "");  // edit type 5
    EXPECT_EQ(std::get<0>(g.notes.back()), kGridMsgCellFilled);
    g.OnDeleteKey();
    EXPECT_EQ(g.GetCellText(1, 2, 1), "");
    g.SetFillMarkedLines(1);
    g.SetFillMarkedRowLine(1);
    g.OnTypedChar('7');
    EXPECT_EQ(g.GetCellText(1, 2, 0), "7");
    // Without a block of two cells typing changes nothing.
    EXPECT_EQ(g.SetBlock({{1, 2, 0}}), 0);
    g.ClearBlock();
    g.OnTypedChar('8');
    EXPECT_EQ(g.GetCellText(1, 2, 0), "7");
}

TEST(GridModelBlock, CopyAndPasteThroughTheClipboardTable) {
    CGridModel g;
    BuildModelGrid(g, 4, 8, 2);
    g.EnableCopyPaste(1);
    FillModelTexts(g);
    g.SetBlockCorners({3, 2, 1}, {2, 3, 1});
    ASSERT_EQ(g.BlockCorners().front(), CCellRef(2, 2, 1));
    ASSERT_EQ(g.CopyCells(), 1);
    ASSERT_EQ(g.GetClipboard().size(), 2u);
    EXPECT_EQ(g.GetClipboard()[0], (std::vector<std::string>{"2.2.1", "3.2.0", "3.2.1"}));
    EXPECT_EQ(g.ClipboardAsText(), "2.2.1\t2.3.1\n3.2.0\t3.3.0\n3.2.1\t3.3.1\n");
    // 2 columns by 3 lines into a block of 5 columns by 2 lines: 2 by 2.
    ASSERT_EQ(g.SetBlock({{1, 2, 0}, {1, 6, 1}}), 1);
    ASSERT_EQ(g.PasteCells(), 1);
    EXPECT_EQ(g.GetCellText(1, 2, 0), "2.2.1");
    EXPECT_EQ(g.GetCellText(1, 3, 1), "3.3.0");
    EXPECT_EQ(g.GetCellText(1, 4, 0), "1.4.0");
    EXPECT_EQ(g.GetCellText(2, 2, 0), "2.2.0");
    // Text from outside is cut to the block before it is stored.
    ASSERT_TRUE(g.SetClipboardFromText("a\tb\tc\r\nd\te\tf\ng\th\n"));
    EXPECT_EQ(g.GetClipboard().size(), 5u > 3u ? 3u : 5u);
    EXPECT_EQ(g.GetClipboard()[0].size(), 2u);
    g.SetBlockOneColumn(1);
    g.SetBlockCorners({1, 2, 0}, {2, 5, 1});
    EXPECT_EQ(g.BlockCorners().back().column, 2);
}

TEST(GridModelBlock, DragPathKeepsTheAnchorLine) {
    CGridModel g;
    BuildModelGrid(g, 3, 8, 2);
    g.EditCell(1, 2, 0);
    std::vector<CCellRef> path;
    g.BuildPath({1, 2, 0}, {1, 5, 1}, path);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.back(), CCellRef(1, 5, 0));
    std::vector<CCellRef> none;
    g.BuildPath({1, 2, 0}, {1, 2, 0}, none);
    EXPECT_TRUE(none.empty());
    g.BuildPath({1, 2, 1}, {2, 2, 1}, path);
    EXPECT_EQ(path, (std::vector<CCellRef>{{1, 2, 1}, {2, 2, 0}, {2, 2, 1}}));
}

TEST(GridModelKeys, NumberTexts) {
    const struct {
        const char* text;
        int ok;
    } cases[] = {{" 5 ", 1}, {"", 1},     {"-1.25", 1}, {"12", 1},  {"-.5", 1}, {"-", 0},
                 {".5", 0},  {"5.", 0},   {"1.2.3", 0}, {"1,5", 0}, {"abc", 0}, {"1 2", 0}};
    for (const auto& c : cases) EXPECT_EQ(CGridModel::IsNumberText(c.text), c.ok) << c.text;
    CGridModel g;
    BuildModelGrid(g, 2, 3, 1);
    g.SetCheckNumber(1);
    g.EditCell(1, 2, 0);
    g.SetCellText(1, 2, 0, "abc");
    g.OnEditKillFocus();
    EXPECT_EQ(g.GetCellText(1, 2, 0), "0.00");
}

TEST(GridModelMenus, PopupChoiceAndInsertedTexts) {
    const struct {
        int unit, precision, popup;
    } choices[] = {{0, 16, 0}, {1, 16, 1}, {2, 100, 1}, {0, 2, 2}, {0, 8, 2}, {0, 32, 3}, {0, 100, 3}};
    for (const auto& c : choices)
        EXPECT_EQ(CGridModel::ChooseValuePopup(c.unit, c.precision), c.popup) << c.unit << "/" << c.precision;
    EXPECT_EQ(CGridModel::PopupCommands(3).size(), 3u + 31u);
    EXPECT_EQ(CGridModel::MenuItemLabel(24670 + 1), "1/16");
    EXPECT_EQ(CGridModel::MenuItemLabel(24631), "3/ 8");
    EXPECT_EQ(CGridModel::MenuItemValue(24631), "3/8");

    const struct {
        const char* editor;
        int command;
        const char* expected;
    } cases[] = {
        {"12\"", 24629, "12\"1/4"}, {"12.", 24629, "12\"1/4"},   {"12", 24629, "1/4"},
        {"1'", 24633, "1'1/2"},     {"3'", 24642, "3'1\"1/2"},   {"12\"", 24654, "0.125"},
        {"1.5", 24665, "3/8"},      {"9", 24641, "1"},
    };
    for (const auto& c : cases) {
        ModelGrid g;
        BuildModelGrid(g, 2, 3, 1);
        g.EditCell(1, 2, 0);
        ASSERT_EQ(g.OnValueMenuCommand(c.command, c.editor), 1);
        EXPECT_EQ(g.GetCellText(1, 2, 0), c.expected) << c.editor << " + " << c.command;
        EXPECT_EQ(std::get<0>(g.notes.back()), kGridMsgCellChanged);
    }
    // Copy in one grid and paste in another: the value text is shared.
    CGridModel a, b;
    BuildModelGrid(a, 2, 3, 1);
    BuildModelGrid(b, 2, 3, 1);
    CGridModel::SharedValueText().clear();
    b.EditCell(1, 2, 0);
    EXPECT_EQ(b.OnValueMenuCommand(24794, ""), 0);
    a.OnValueMenuCommand(24793, "4.25");
    EXPECT_EQ(b.OnValueMenuCommand(24794, ""), 1);
    EXPECT_EQ(b.GetCellText(1, 2, 0), "4.25");
}

TEST(GridModelExport, TableOfBothLayouts) {
    CGridModel normal;
    BuildModelGrid(normal, 3, 4, 2);
    FillModelTexts(normal);
    const auto table = normal.BuildExportTable();
    ASSERT_EQ(table.size(), 1u + 5u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(table[1][1], "0.1.0");
    EXPECT_EQ(table[2][0], "1.0.0");
    EXPECT_EQ(table[3][0], "");
    EXPECT_EQ(table[3][3], "1.3.1");

    CGridModel transposed;
    BuildModelGrid(transposed, 3, 4, 2, true);
    FillModelTexts(transposed);
    transposed.ShowHeader(0);
    const auto t = transposed.BuildExportTable();
    ASSERT_EQ(t.size(), 1u + 4u);
    EXPECT_EQ(t[0].size(), 5u);
    for (std::size_t i = 1; i < t.size(); ++i) EXPECT_EQ(t[i][0], "NULL");
    EXPECT_EQ(t[1][3], "2.0.0");
    EXPECT_EQ(t[3][4], "2.2.1");
}

namespace {
CPoint ModelCellCentre(const CGridModel& g, int row, int column, int line) {
    return g.GetRow(row)->Cell(column, line)->GetRect().CenterPoint();
}
}  // namespace

TEST(GridModelMouse, ClicksKeepOneEmptyTrailingLineAndRow) {
    ModelGrid g;
    BuildModelGrid(g, 3, 4, 2);
    g.SetAutoAddLine(1);
    CPoint p = ModelCellCentre(g, 1, 2, 1);
    g.OnLButtonDown(p.x, p.y);  // the last line: an empty one is appended
    g.OnLButtonUp(p.x, p.y);
    EXPECT_EQ(g.GetLineCount(1), 3);
    EXPECT_EQ(g.GetOpenEditor(), GridEditor::Text);
    p = ModelCellCentre(g, 2, 2, 0);
    g.OnLButtonDown(p.x, p.y);  // leaving the row trims its empty lines down to one
    EXPECT_EQ(g.GetLineCount(1), 1);
    int clicks = 0;
    for (const auto& n : g.notes) clicks += std::get<0>(n) == kGridMsgCellClicked;
    EXPECT_EQ(clicks, 2);

    CGridModel rows;
    BuildModelGrid(rows, 3, 4, 1);
    rows.SetAutoAddRow(1);
    p = ModelCellCentre(rows, 2, 0, 0);
    rows.OnLButtonDown(p.x + 20, p.y);  // the last row's label: a row is appended
    EXPECT_EQ(rows.GetRowCount(), 4);
    p = ModelCellCentre(rows, 1, 2, 0);
    rows.OnLButtonDown(p.x, p.y);  // the empty rows left behind go again
    EXPECT_EQ(rows.GetRowCount(), 3);

    CGridModel header;
    ASSERT_EQ(header.SetLayout(1, 3, 1, 4, 104, 108, 1, 0, 0, nullptr), 1);
    ASSERT_EQ(header.BuildRows(), 1);
    header.SetClientSize(600, 400);
    header.RecalcLayout();
    header.SetAutoAddRow(1);
    p = ModelCellCentre(header, 0, 2, 0);
    header.OnLButtonDown(p.x, p.y);
    EXPECT_EQ(header.GetRowCount(), 2);
}

TEST(GridModelMouse, BorderPressResizesAndMarkBoxesToggle) {
    ModelGrid g;
    BuildModelGrid(g, 3, 4, 2);
    const CRect cell = g.GetRow(1)->Cell(2, 0)->GetRect();
    g.OnLButtonDown(cell.right - 1, cell.top + 5);
    EXPECT_EQ(g.IsResizing(), 1);
    g.OnMouseMove(cell.right - 100, cell.top + 5, true);
    g.OnLButtonUp(cell.right - 100, cell.top + 5);
    EXPECT_EQ(g.GetRow(0)->Cell(2, 0)->Width(), 35);
    EXPECT_EQ(g.GetRow(2)->Cell(2, 1)->Width(), 35);
    EXPECT_TRUE(g.notes.empty());

    g.EnableLineCheck(1);
    const CRect box = g.GetRow(1)->Cell(1, 1)->GetCheckRect();
    ASSERT_FALSE(box.IsRectEmpty());
    g.OnLButtonDown(box.left + 5, box.top + 5);
    EXPECT_EQ(g.GetCheckValue(1, 1), 0);
    EXPECT_EQ(g.GetOpenEditor(), GridEditor::None);
    ASSERT_FALSE(g.notes.empty());
    EXPECT_EQ(std::get<0>(g.notes.front()), kGridMsgCheckToggled);
    EXPECT_EQ(std::get<1>(g.notes.front()), (1 << 16) | 0);
    EXPECT_EQ(std::get<2>(g.notes.front()), 1 | (1 << 16));
}

TEST(GridModelBlock, BlockFrameLeavesOutEdgesScrolledAway) {
    CGridModel g;
    BuildModelGrid(g, 4, 6, 3);
    g.SetClientSize(400, 120);
    g.RecalcLayout();
    g.EnableCopyPaste(1);
    ASSERT_EQ(g.SetBlock({{1, 2, 0}, {3, 3, 1}}), 1);
    int bounds[4];
    CRect r = g.GetBlockRect(bounds);
    EXPECT_EQ(r.TopLeft(), CPoint(160, 22));
    EXPECT_EQ(bounds[0] + bounds[1] + bounds[2], 3);
    EXPECT_EQ(bounds[3], 0);  // below the window
    g.ScrollLines(CGridModel::ThumbTrack, 2);
    r = g.GetBlockRect(bounds);
    EXPECT_EQ(r.top, 22);  // clamped to the data area
    EXPECT_EQ(bounds[1], 0);
    EXPECT_EQ(bounds[0], 1);
    int forward = -5;
    EXPECT_EQ(g.GetPathDistanceX({1, 2, 0}, {1, 4, 0}, &forward), 160);
    EXPECT_EQ(forward, 1);
    EXPECT_EQ(g.GetPathDistanceY({3, 2, 1}, {1, 2, 1}, &forward), 6 * 22);
    EXPECT_EQ(forward, 0);
    EXPECT_EQ(g.GetPathDistanceY({1, 2, 1}, {1, 2, 1}, &forward), -1);
}
