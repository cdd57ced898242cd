// Structural edits of the grid (columns, lines and rows) and the command
// operations that check the current cell, refuse with a message and reopen
// the editor.
#include <algorithm>

#include "controls/grid_model/grid_model.h"

const char* GridCommandMessage(int stringId) {
    static const char* const kTexts[] = {
        "请正确指定附加组位置",   "请您正确指定插入组的位置", "请您正确指定删除组的位置",
        "请您正确指定基码的位置", "请您正确指定组基码的位置", "请你正确指定附加列的位置",
        "请你正确指定附加行的位置", "请您正确指定删除列的位置", "请您正确指定要删除行的位置",
        "请您正确指定插入列的位置", "请您正确指定插入行的位置"};
    const int index = stringId - kGridMsgFirstString;
    if (index < 0 || index >= static_cast<int>(std::size(kTexts))) return "";
    return kTexts[index];
}

int CGridModel::InsertColumnAfter(int column) {
    if (column < 1 || column >= m_nColCount) return 0;
    for (int r = 0; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        if (!row || !row->InsertColumnAfter(column)) return 0;
    }
    ++m_nColCount;
    const int added = column + 1;
    m_arrColType.insert(m_arrColType.begin() + std::min<int>(added, m_arrColType.size()), kGridEditText);
    m_arrHeadType.insert(m_arrHeadType.begin() + std::min<int>(added, m_arrHeadType.size()), kGridEditListCombo);
    SetColumnEditType(added, kGridEditText);
    if (CGridCell* head = GetRow(0)->Cell(added, 0)) head->SetEditType(kGridEditListCombo);
    if (!m_bTransposed && m_nDefColWidth != kGridCellWidth) SetColumnWidth(added, m_nDefColWidth);
    RecalcLayout();
    return 1;
}

int CGridModel::InsertColumnBefore(int column) {
    if (column < 2 || column >= m_nColCount) return 0;
    for (int r = 0; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        if (!row || !row->InsertColumnBefore(column)) return 0;
    }
    ++m_nColCount;
    m_arrColType.insert(m_arrColType.begin() + std::min<int>(column, m_arrColType.size()), kGridEditText);
    m_arrHeadType.insert(m_arrHeadType.begin() + std::min<int>(column, m_arrHeadType.size()), kGridEditListCombo);
    SetColumnEditType(column, kGridEditText);
    if (CGridCell* head = GetRow(0)->Cell(column, 0)) head->SetEditType(kGridEditListCombo);
    if (!m_bTransposed && m_nDefColWidth != kGridCellWidth) SetColumnWidth(column, m_nDefColWidth);
    RecalcLayout();
    return 1;
}

int CGridModel::DeleteColumn(int column) {
    if (column < 2 || column >= m_nColCount) return 0;
    for (int r = 0; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        if (!row || !row->DeleteColumn(column)) return 0;
    }
    HideEditors();
    --m_nColCount;
    if (column < static_cast<int>(m_arrColType.size())) m_arrColType.erase(m_arrColType.begin() + column);
    if (column < static_cast<int>(m_arrHeadType.size())) m_arrHeadType.erase(m_arrHeadType.begin() + column);
    if (m_nFirstCol > 2) {
        const CRect bound = GetRow(0)->GetBoundingRect();
        const int farEdge = m_bTransposed ? bound.bottom : bound.right;
        if (farEdge <= (m_bTransposed ? m_sizeClient.cy : m_sizeClient.cx)) --m_nFirstCol;
    }
    m_nFirstCol = std::min(m_nFirstCol, std::max(2, m_nColCount - 1));
    RecalcLayout();
    return 1;
}

int CGridModel::InsertLine(int row, int line) {
    if (row < 1 || row >= m_nRowCount) return 0;
    CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    if (!r->InsertLineAfter(line)) return 0;
    if (m_bTransposed)
        for (int c = 1; c < r->GetColumnCount(); ++c)
            if (CGridCell* cell = r->Cell(c, line + 1)) cell->SetWidth(m_nDefColWidth);
    RecalcLayout();
    return 1;
}

int CGridModel::InsertLineBefore(int row, int line) {
    if (row < 1 || row >= m_nRowCount) return 0;
    CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    if (!r->InsertLineBefore(line)) return 0;
    if (m_bTransposed)
        for (int c = 1; c < r->GetColumnCount(); ++c)
            if (CGridCell* cell = r->Cell(c, line)) cell->SetWidth(m_nDefColWidth);
    HideEditors();
    RecalcLayout();
    return 1;
}

int CGridModel::DeleteLine(int row, int line) {
    if (row < 1 || row >= m_nRowCount) return 0;
    CGridRow* r = GetRow(row);
    if (!r || line < 0 || line >= r->GetLineCount()) return 0;
    if (r->GetLineCount() == 1 && line == 0) return DeleteRow(row);
    const CRect cell = r->GetLineLabelRect(line);
    if (!r->DeleteLine(line)) return 0;
    HideEditors();
    if (m_nFirstLine > 1) {
        const int farEdge = m_bTransposed ? cell.right : cell.bottom;
        if (farEdge > 0 && farEdge <= (m_bTransposed ? m_sizeClient.cx : m_sizeClient.cy)) --m_nFirstLine;
    }
    RecalcLayout();
    return 1;
}

int CGridModel::InsertRowAfter(int row) {
    if (row < 0 || row >= m_nRowCount) return 0;
    CGridRow* source = GetRow(row);
    if (!source) return 0;
    auto created = CreateRow({0, 0}, m_nColCount, 1);
    if (!created) return 0;
    for (int c = 0; c < created->GetColumnCount(); ++c) {
        CGridCell* cell = created->Cell(c, 0);
        if (!cell) continue;
        if (m_bTransposed) {
            if (c >= 1) cell->SetWidth(m_nDefColWidth);
        } else if (const CGridCell* model = source->Cell(c, 0)) {
            cell->SetRect(model->GetRect());
        }
        cell->SetEditType(c < static_cast<int>(m_arrColType.size()) ? m_arrColType[c] : kGridEditText);
    }
    if (m_bTransposed)
        if (CGridCell* label = created->Cell(0, 0)) label->SetWidth(m_nDefColWidth);
    m_arrRows.insert(m_arrRows.begin() + row + 1, std::move(created));
    ++m_nRowCount;
    if (m_nMarkedRow > row) ++m_nMarkedRow;
    if (m_nRowCount == 2 && m_nMarkedRow == 0) m_nMarkedRow = 1;
    HideEditors();
    RecalcLayout();
    return 1;
}

int CGridModel::InsertRowBefore(int row) {
    if (row < 1 || row >= m_nRowCount) return 0;
    const int marked = m_nMarkedRow;
    if (!InsertRowAfter(row - 1)) return 0;
    // InsertRowAfter moved the mark only for rows after row - 1.
    m_nMarkedRow = marked >= row ? marked + 1 : marked;
    return 1;
}

int CGridModel::DeleteRow(int row) {
    if (row < 1 || row >= m_nRowCount) return 0;
    HideEditors();
    const int lines = GetLineCount(row);
    const CRect bound(GetRow(row)->GetOrigin(), GetRow(row)->GetVisibleExtent());
    if (m_nMarkedRow == m_nRowCount - 1 || m_nMarkedRow > row) --m_nMarkedRow;
    m_arrRows.erase(m_arrRows.begin() + row);
    --m_nRowCount;
    if (m_nFirstLine >= lines + 1) {
        const int farEdge = m_bTransposed ? bound.right : bound.bottom;
        if (farEdge <= (m_bTransposed ? m_sizeClient.cx : m_sizeClient.cy)) m_nFirstLine -= lines;
    }
    m_nFirstLine = std::max(1, m_nFirstLine);
    RecalcLayout();
    if (m_nRowCount == 1) Invalidate();
    return 1;
}

// --- Commands ----------------------------------------------------------------------

void CGridModel::OpenEditorForCell(int row, int column, int line, bool dataOnly) {
    CGridRow* r = GetRow(row);
    CGridCell* cell = r ? r->Cell(column, line) : nullptr;
    if (!cell) return;
    const int type = cell->GetEditType();
    if (dataOnly && type != kGridEditListCombo && type != kGridEditText && type != kGridEditNone) return;
    CRect rect = cell->GetRect();
    switch (type) {
    case kGridEditText:
        ShowEditor(GridEditor::Text, rect, cell->GetText());
        break;
    case kGridEditListCombo:
        ShowEditor(GridEditor::ListCombo, {rect.left, rect.top, rect.right, rect.top + 200}, cell->GetText());
        break;
    case kGridEditLabelCombo1:
        if (m_bRowMarks) rect.left += 18;
        if (m_bLineColors) rect.right -= 10;
        ShowEditor(GridEditor::LabelCombo, {rect.left, rect.top, rect.right, rect.top + 200}, cell->GetText());
        break;
    case kGridEditLabelCombo0:
        if (m_bRowMarks) rect.left += 30;
        ShowEditor(GridEditor::LabelCombo, {rect.left, rect.top, rect.right, rect.top + 200}, cell->GetText());
        break;
    case kGridEditNone:
        HideEditors();
        break;
    default:
        return;
    }
    m_nEditRow = row;
    m_nEditCol = column;
    m_nEditLine = line;
}

int CGridModel::CmdAppendRow() {
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    if (!(GetRow(R) && R >= 0 && C == 0 && L == 0)) { ShowMessage(23000); return 0; }
    if (!InsertRowAfter(R)) return 0;
    OpenEditorForCell(R, C, L, false);
    return 1;
}

int CGridModel::CmdInsertRow() {
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    if (!(GetRow(R) && R > 0 && C == 0 && L == 0)) { ShowMessage(23001); return 0; }
    if (!InsertRowBefore(R)) return 0;
    m_nCurRow = R + 1;
    OpenEditorForCell(m_nCurRow, C, L, false);
    return 1;
}

int CGridModel::CmdDeleteRow() {
    int R = m_nCurRow;
    const int C = m_nCurCol, L = m_nCurLine;
    if (!(GetRow(R) && R >= 1 && R < m_nRowCount && C == 0 && L == 0)) { ShowMessage(23002); return 0; }
    const bool wasLast = R == m_nRowCount - 1;
    if (!DeleteRow(R)) return 0;
    if (wasLast) {
        m_nEditRow = R;
        R = R - 1;
        m_nCurRow = R;
    }
    if (R == 0 || m_nRowCount == 1) {
        UpdateScrollRanges(0, 0);
        Invalidate();
        return 1;
    }
    OpenEditorForCell(R, C, L, false);
    return 1;
}

int CGridModel::CmdMarkRow() {
    if (!(m_nCurRow > 0 && m_nCurCol == 0 && m_nCurLine == 0)) { ShowMessage(23003); return 0; }
    SetMarkedRow(m_nCurRow);
    return 1;
}

int CGridModel::CmdMarkLine() {
    if (!(m_nCurRow >= 1 && m_nCurCol != -1 && m_nCurLine != -1 && m_nCurCol != 0)) { ShowMessage(23004); return 0; }
    return SetMarkedLine(m_nCurRow, m_nCurLine);
}

int CGridModel::CmdAppendLine() {
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    if (!(R > 0 && C != -1 && L != -1 && GetRow(R) && C != 0)) { ShowMessage(23005); return 0; }
    if (!InsertLine(R, L)) return 0;
    OpenEditorForCell(R, C, L, false);
    return 1;
}

int CGridModel::CmdAppendColumn() {
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    if (!(R >= 0 && C != -1 && L != -1 && GetRow(R) && C != 0)) { ShowMessage(23006); return 0; }
    if (!InsertColumnAfter(C)) return 0;
    OpenEditorForCell(R, C, L, false);
    return 1;
}

int CGridModel::CmdDeleteLine() {
    int R = m_nCurRow, L = m_nCurLine;
    const int C = m_nCurCol;
    if (!(R > 0 && C != -1 && L != -1 && GetRow(R) && C != 0)) { ShowMessage(23007); return 0; }
    if (GetLineCount(R) == 1) {
        const bool wasLast = R == m_nRowCount - 1;
        if (!DeleteRow(R)) return 0;
        if (wasLast) --R;
    } else {
        const bool wasLast = L == GetLineCount(R) - 1;
        if (!DeleteLine(R, L)) return 0;
        if (wasLast) L = std::max(0, L - 1);
    }
    m_nCurRow = R;
    m_nCurLine = L;
    if (R < 1) return 1;
    OpenEditorForCell(R, C, L, false);
    return 1;
}

int CGridModel::CmdDeleteColumn() {
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    if (!(R != -1 && C != -1 && L != -1 && GetRow(R) && C >= 2)) { ShowMessage(23008); return 0; }
    if (!DeleteColumn(C)) return 0;
    m_nCurCol = C - 1;
    OpenEditorForCell(R, m_nCurCol, L, false);
    return 1;
}

int CGridModel::CmdInsertLine() {
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    if (!(R > 0 && C != -1 && L != -1 && GetRow(R) && C != 0)) { ShowMessage(23009); return 0; }
    if (!InsertLineBefore(R, L)) return 0;
    m_nCurLine = L + 1;
    OpenEditorForCell(R, C, m_nCurLine, false);
    return 1;
}

int CGridModel::CmdInsertColumn() {
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    if (!(R >= 0 && C != -1 && L != -1 && GetRow(R) && C >= 2)) { ShowMessage(23010); return 0; }
    if (!InsertColumnBefore(C)) return 0;
    m_nCurCol = C + 1;
    OpenEditorForCell(R, m_nCurCol, L, true);
    return 1;
}
