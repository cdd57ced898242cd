// The empty trailing column, line and row that a click keeps in place when
// the auto-add options are on: a click on the last unit adds an empty one,
// and empty units left behind are taken away again.
#include "controls/grid_model/grid_model.h"

int CGridModel::IsLastColumnEmpty() const {
    const int last = m_nColCount - 1;
    for (int r = 0; r < m_nRowCount; ++r)
        for (int l = 0; l < GetLineCount(r); ++l) {
            const std::string text = GetCellText(r, last, l);
            if (!text.empty() && text != kGridErrorText) return 0;
        }
    return 1;
}

int CGridModel::TrimEmptyColumns() {
    int ok = 1;
    while (m_nColCount - 1 > m_nCurCol + 1 && m_nColCount > 3 && IsLastColumnEmpty() && ok)
        ok = DeleteColumn(m_nColCount - 1);
    return ok;
}

int CGridModel::AutoAddColumnOnClick() {
    if (m_nCurCol > 0 && m_nCurCol == m_nColCount - 1) return InsertColumnAfter(m_nCurCol);
    return 1;
}

int CGridModel::IsLastLineEmpty(int row) const { return IsLineEmpty(row, GetLineCount(row) - 1); }

int CGridModel::TrimLinesOf(int row, int keepAfter) {
    // keepAfter < 0: down to one line; else while the last line lies more than one after it.
    int ok = 1;
    for (;;) {
        const int last = GetLineCount(row) - 1;
        if (last < 1 || !ok) break;
        if (keepAfter >= 0 && last <= keepAfter + 1) break;
        if (!IsLastLineEmpty(row) || !IsLineEmpty(row, last - 1)) break;
        ok = DeleteLine(row, last);
    }
    return ok;
}

int CGridModel::TrimEmptyLines() {
    if (m_nCurRow < 1) return 1;
    if (m_nEditRow == -1 && m_nEditCol == -1 && m_nEditLine == -1)
        return TrimLinesOf(m_nCurRow, m_nCurCol >= 1 ? m_nCurLine : -1);
    if (m_nEditRow < 1 || m_nEditRow >= m_nRowCount) return 1;
    if (m_nCurRow == m_nEditRow) return TrimLinesOf(m_nCurRow, m_nCurCol > 0 ? m_nCurLine : -1);
    return TrimLinesOf(m_nEditRow, -1);
}

int CGridModel::AutoAddLineOnClick() {
    CGridRow* row = GetRow(m_nCurRow);
    if (m_nCurRow < 1 || !row || m_nCurCol < 1 || m_nCurLine < 0) return 1;
    if (m_bExpandRows && row->GetFoldState() == 2) return 1;
    if (m_nCurLine == row->GetLineCount() - 1) return InsertLine(m_nCurRow, m_nCurLine);
    return 1;
}

int CGridModel::IsLastRowEmpty() const { return m_nRowCount > 1 && IsRowEmpty(m_nRowCount - 1); }

int CGridModel::TrimEmptyRows() {
    const CGridRow* last = GetRow(m_nRowCount - 1);
    if (!last || last->GetFoldState() != 0) return 1;
    if (m_nCurRow == 0) {
        if (m_bAutoAddAnyColumn && m_nRowCount > 1 && IsLastRowEmpty()) return DeleteRow(m_nRowCount - 1);
        return 1;
    }
    int ok = 1;
    while (ok && m_nRowCount - 1 > m_nCurRow + 1 && IsLastRowEmpty() && IsRowEmpty(m_nRowCount - 2) &&
           GetRow(m_nRowCount - 1)->GetFoldState() == 0 && GetRow(m_nRowCount - 2)->GetFoldState() == 0)
        ok = DeleteRow(m_nRowCount - 1);
    return ok;
}

int CGridModel::AutoAddRowOnClick() {
    if (m_nRowCount == 1 && m_nCurRow == 0 && m_nCurLine == 0) return InsertRowAfter(0);
    if (m_nCurRow == m_nRowCount - 1 && m_nCurRow > 0 && m_nCurCol == 0 && m_nCurLine == 0)
        return InsertRowAfter(m_nCurRow);
    return 1;
}
