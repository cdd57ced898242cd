// The size table editor's blank borders: where the user types new sizes,
// groups and measurements.
#include <algorithm>
#include <string>

#include "controls/derived_grids/size_table_grid.h"
#include "controls/grid/grid_ctrl.h"
#include "dialogs/grading/size_group_grid.h"
#include "dialogs/grading/size_table_dialog.h"

namespace {

bool SizeCellEmpty(const CGridCtrl& grid, int row, int column, int line) {
    const std::string text = grid.GetCellText(row, column, line);
    return text.find_first_not_of(" \t") == std::string::npos;
}

// No size name and no value.
bool SizeLineBlank(const CGridCtrl& grid, int row, int line) {
    for (int c = 1; c < grid.GetColumnCount(); ++c)
        if (!SizeCellEmpty(grid, row, c, line)) return false;
    return true;
}

// Named measurement columns (header text), counted from column 2.
int NamedSizeColumns(const CGridCtrl& grid) {
    int named = 0;
    for (int c = 2; c < grid.GetColumnCount(); ++c)
        if (!SizeCellEmpty(grid, 0, c, 0)) ++named;
    return named;
}

// No value in a named column; without named columns, no size name.
bool SizeLineUnfilled(const CGridCtrl& grid, int row, int line, int named) {
    if (named == 0) return SizeCellEmpty(grid, row, 1, line);
    for (int c = 2; c < named + 2 && c < grid.GetColumnCount(); ++c)
        if (!SizeCellEmpty(grid, row, c, line)) return false;
    return true;
}

bool SizeRowUnfilled(const CGridCtrl& grid, int row, int named) {
    if (!SizeCellEmpty(grid, row, 0, 0)) return false;
    for (int l = 0; l < grid.GetLineCount(row); ++l)
        if (!SizeCellEmpty(grid, row, 1, l) || !SizeLineUnfilled(grid, row, l, named)) return false;
    return true;
}

}  // namespace

void CSizeTableDlg::EnsureBlankBorders() {
    CGridCtrl& grid = *m_pGrid;
    auto sourcesOf = [this](int row) -> std::vector<int>* {
        const std::size_t g = static_cast<std::size_t>(row - 1);
        return row >= 1 && g < m_sources.size() ? &m_sources[g] : nullptr;
    };
    for (int r = 1; r < grid.GetRowCount(); ++r)
        if (grid.GetLineCount(r) > 0 && !SizeLineBlank(grid, r, 0) && grid.InsertLineBefore(r, 0))
            if (std::vector<int>* s = sourcesOf(r)) s->insert(s->begin(), -1);
    const int last = grid.GetColumnCount() - 1;
    bool lastUsed = last < 2;
    for (int r = 0; r < grid.GetRowCount() && !lastUsed; ++r)
        for (int l = 0; l < std::max(grid.GetLineCount(r), 1) && !lastUsed; ++l)
            lastUsed = !SizeCellEmpty(grid, r, last, l);
    if (lastUsed) grid.AppendColumn();
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        const int lines = grid.GetLineCount(r);
        if (lines > 0 && !SizeLineBlank(grid, r, lines - 1) && grid.InsertLine(r, lines - 1))
            if (std::vector<int>* s = sourcesOf(r)) s->push_back(-1);
    }
    if (m_bGrouped) {
        const int named = NamedSizeColumns(grid);
        const int rows = grid.GetRowCount();
        if (rows > 1 && !SizeRowUnfilled(grid, rows - 1, named) && grid.InsertRowAfter(rows - 1))
            m_sources.emplace_back();
        if (grid.GetRowCount() > 1 && !SizeRowUnfilled(grid, 1, named) && grid.InsertRowBefore(1))
            m_sources.insert(m_sources.begin(), std::vector<int>());
    }
    grid.HideEditors();
    grid.RecalcLayout();
    grid.viewport()->update();
    UpdateButtonStates();
}
