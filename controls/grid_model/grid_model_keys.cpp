// Opening a cell for editing, the arrow-key moves that wrap across lines,
// rows and columns, the automatic trailing line and column, typing into the
// block, and the number check of a left cell.
#include <algorithm>
#include <cctype>

#include "controls/grid_model/grid_model.h"

int CGridModel::EditCell(int row, int column, int line) {
    HideEditors();
    CGridRow* r = GetRow(row);
    if (!r || column < 0 || column >= r->GetColumnCount() || line < 0 || line >= r->ColumnLineCount(column)) return 0;
    CGridCell* cell = r->Cell(column, line);
    if (!cell) return 0;
    m_nCurRow = row;
    m_nCurCol = column;
    m_nCurLine = line;
    const int global = GetGlobalLine(row, std::min(line, r->GetLineCount() - 1));
    if (global < 0) return 0;
    // Bring the cell into view, one layout after each change.
    if (column >= 2 && column < m_nFirstCol) { m_nFirstCol = column; RecalcLayout(); }
    if (global >= 1 && global < m_nFirstLine) { m_nFirstLine = global; RecalcLayout(); }
    CRect rect = cell->GetRect();
    if (rect.bottom > m_sizeClient.cy) {
        if (m_bTransposed) {
            m_nFirstCol = column + 1 - m_sizeClient.cy / kGridCellHeight;
            if (m_nFirstCol <= 1 && m_bMultiRow) m_nFirstCol = 2;
            m_nFirstCol = std::max(2, m_nFirstCol);
        } else {
            m_nFirstLine = std::max(1, global + 1 - m_sizeClient.cy / kGridCellHeight);
        }
        RecalcLayout();
        rect = cell->GetRect();
    }
    for (int guard = 0; rect.right > m_sizeClient.cx && guard < 100000; ++guard) {
        if (m_bTransposed) {
            int hr, hl;
            if (GetRowLineOfGlobal(m_nFirstLine, &hr, &hl) < 0 || m_nFirstLine >= global) break;
            ++m_nFirstLine;
        } else {
            if (m_nFirstCol >= column || m_nFirstCol >= m_nColCount - 1) break;
            ++m_nFirstCol;
        }
        RecalcLayout();
        rect = cell->GetRect();
    }
    const int type = cell->GetEditType();
    const std::string text = cell->GetText();
    switch (type) {
    case kGridEditLabelCombo0: {
        const int inset = m_bExpandRows && r->GetFoldState() != 0 ? 40 : 25;
        if (!m_bTransposed && rect.Height() > 206) {
            rect.top += (rect.Height() - 206) / 2;
            rect.bottom = rect.top + 206;
        }
        if (m_bRowMarks) rect.left += inset;
        ShowEditor(GridEditor::LabelCombo, {rect.left, rect.top, rect.right, rect.top + 200}, text);
        break;
    }
    case kGridEditLabelCombo1:
        if (m_bRowMarks) rect.left += 18;
        if (m_bLineColors) rect.right -= 10;
        ShowEditor(GridEditor::LabelCombo, {rect.left, rect.top, rect.right, rect.top + 200}, text);
        break;
    case kGridEditListCombo:
        ShowEditor(GridEditor::ListCombo, {rect.left, rect.top, rect.right, rect.top + 200}, text);
        break;
    case kGridEditText:
        ShowEditor(GridEditor::Text, rect, text);
        break;
    case kGridEditNone:
        HideEditors();
        break;
    default:
        break;
    }
    if (type == 0 || type == 1 || type == 2 || type == 4 || type == 5) {
        m_nEditRow = m_nCurRow;
        m_nEditCol = m_nCurCol;
        m_nEditLine = m_nCurLine;
    } else if (m_nCurRow != m_nEditRow && m_nCurCol != m_nEditCol && m_nCurLine != m_nEditLine) {
        Notify(kGridMsgCellClicked, m_nId, 0);
    }
    Invalidate();
    return 1;
}

bool CGridModel::IsDataCell(int row, int column, int line) const {
    const CGridRow* r = GetRow(row);
    return row >= 1 && r && column >= 2 && column < r->GetColumnCount() && line >= 0 && line < r->GetLineCount();
}

int CGridModel::StepNextLine() {
    int r = m_nCurRow, c = m_nCurCol, l = m_nCurLine;
    if (!IsDataCell(r, c, l)) return 0;
    m_nEditRow = r; m_nEditCol = c; m_nEditLine = l;
    if (++l >= GetLineCount(r)) {
        l = 0;
        if (++r >= m_nRowCount) {
            r = 1;
            if (++c >= m_nColCount) c = 2;
        }
    }
    return EditCell(r, c, l);
}

int CGridModel::StepPrevLine() {
    int r = m_nCurRow, c = m_nCurCol, l = m_nCurLine;
    if (!IsDataCell(r, c, l)) return 0;
    m_nEditRow = r; m_nEditCol = c; m_nEditLine = l;
    if (--l < 0) {
        if (--r < 1) {
            r = m_nRowCount - 1;
            if (--c < 2) c = m_nColCount - 1;
        }
        l = std::max(0, GetLineCount(r) - 1);
    }
    return EditCell(r, c, l);
}

int CGridModel::StepNextColumn() {
    int r = m_nCurRow, c = m_nCurCol, l = m_nCurLine;
    if (!IsDataCell(r, c, l)) return 0;
    m_nEditRow = r; m_nEditCol = c; m_nEditLine = l;
    if (++c >= m_nColCount) {
        c = 2;
        if (++l >= GetLineCount(r)) {
            l = 0;
            if (++r >= m_nRowCount) r = 1;
        }
    }
    return EditCell(r, c, l);
}

int CGridModel::StepPrevColumn() {
    int r = m_nCurRow, c = m_nCurCol, l = m_nCurLine;
    if (!IsDataCell(r, c, l)) return 0;
    m_nEditRow = r; m_nEditCol = c; m_nEditLine = l;
    if (--c < 2) {
        c = m_nColCount - 1;
        if (--l < 0) {
            if (--r < 1) r = m_nRowCount - 1;
            l = std::max(0, GetLineCount(r) - 1);
        }
    }
    return EditCell(r, c, l);
}

int CGridModel::MoveDown() {
    if (!IsValidCell(m_nCurRow, m_nCurCol, m_nCurLine) || !GetRow(m_nCurRow)) return 0;
    if (!m_bTransposed && GetRow(m_nCurRow)->GetFoldState() == 2) return 0;
    AdjustBeforeMove(2);
    const int result = m_bTransposed ? StepNextColumn() : StepNextLine();
    AdjustAfterMove();
    return result;
}

int CGridModel::MoveUp() {
    AdjustBeforeMove(0);
    int result;
    if (m_bTransposed) {
        if (m_nCurCol == 2 && m_bAutoAddColumn) return MoveDown();
        result = StepPrevColumn();
    } else {
        if (m_nCurLine == 0) return MoveDown();
        result = StepPrevLine();
    }
    AdjustAfterMove();
    return result;
}

int CGridModel::MoveRight() {
    if (!IsValidCell(m_nCurRow, m_nCurCol, m_nCurLine) || !GetRow(m_nCurRow)) return 0;
    if (m_bTransposed && GetRow(m_nCurRow)->GetFoldState() == 2) return 0;
    AdjustBeforeMove(1);
    int result;
    if (m_bTransposed) {
        if (m_bMultiRow && m_nCurLine == GetLineCount(m_nCurRow) - 1) return MoveLeft();
        result = StepNextLine();
    } else {
        result = StepNextColumn();
    }
    AdjustAfterMove();
    return result;
}

int CGridModel::MoveLeft() {
    AdjustBeforeMove(3);
    int result;
    if (m_bTransposed) {
        if (m_nCurLine == 0) return MoveRight();
        result = StepPrevLine();
    } else {
        if (m_nCurCol == 2) return MoveRight();
        result = StepPrevColumn();
    }
    AdjustAfterMove();
    return result;
}

int CGridModel::AdjustBeforeMove(int direction) {
    // The transposed layout turns the screen directions by a quarter.
    static const int kTransposed[4] = {3, 2, 1, 0};
    const int d = m_bTransposed ? kTransposed[direction & 3] : direction;
    const int saveRow = m_nCurRow, saveCol = m_nCurCol, saveLine = m_nCurLine;
    const int editRow = m_nEditRow, editCol = m_nEditCol, editLine = m_nEditLine;
    CGridRow* r = GetRow(m_nCurRow);
    int ok = 1;
    if (!r) return 1;
    const int lastLine = r->GetLineCount() - 1;
    const int lastCol = m_nColCount - 1;
    switch (d) {
    case 0:
        if (m_bAutoAddLine && (m_bTransposed || r->GetFoldState() != 2) && m_nCurLine > 0 && lastLine >= 1 &&
            IsLineEmpty(m_nCurRow, lastLine) && IsLineEmpty(m_nCurRow, lastLine - 1))
            ok = DeleteLine(m_nCurRow, lastLine);
        break;
    case 1:
        if (m_bAutoAddColumn && m_nCurCol == lastCol - 1) ok = InsertColumnAfter(lastCol);
        break;
    case 2:
        if (m_bAutoAddLine && m_nCurLine == lastLine - 1) ok = InsertLine(m_nCurRow, lastLine);
        break;
    case 3:
        if (m_bAutoAddColumn && m_nCurCol > 2 && m_nCurCol < lastCol) {
            bool empty = true;
            for (int row = 0; row < m_nRowCount && empty; ++row)
                for (int l = 0; l < GetLineCount(row) && empty; ++l)
                    empty = GetCellText(row, lastCol, l).empty();
            if (empty && IsColumnEmpty(m_nCurRow, lastCol - 1)) ok = DeleteColumn(lastCol);
        }
        break;
    }
    m_nCurRow = saveRow; m_nCurCol = saveCol; m_nCurLine = saveLine;
    m_nEditRow = editRow; m_nEditCol = editCol; m_nEditLine = editLine;
    return ok;
}

int CGridModel::AdjustAfterMove() {
    const int saveRow = m_nCurRow, saveCol = m_nCurCol, saveLine = m_nCurLine;
    const int editRow = m_nEditRow, editCol = m_nEditCol, editLine = m_nEditLine;
    int ok = 1;
    if (m_bAutoAddColumn) {
        const int lastCol = m_nColCount - 1;
        bool filled = false;
        for (int row = 0; row < m_nRowCount && !filled; ++row)
            for (int l = 0; l < GetLineCount(row) && !filled; ++l)
                filled = !GetCellText(row, lastCol, l).empty();
        if (filled) ok = InsertColumnAfter(lastCol) && ok;
    }
    if (m_bAutoAddLine && !m_bMultiRow && m_nRowCount > 1) {
        const int last = GetLineCount(1) - 1;
        if (saveRow == -1 && saveCol == -1 && saveLine == -1) {
            ok = InsertLine(1, last) && ok;
            HideEditors();
        } else if (saveRow >= 0 && !IsLineEmpty(1, last)) {
            ok = InsertLine(1, last) && ok;
        }
    }
    m_nCurRow = saveRow; m_nCurCol = saveCol; m_nCurLine = saveLine;
    m_nEditRow = editRow; m_nEditCol = editCol; m_nEditLine = editLine;
    return ok;
}

bool CGridModel::IsProtectedCell(int row, int line) const {
    const CGridRow* r = GetRow(row);
    if (!r) return true;
    if (!m_bFillMarkedLines && line == r->GetMarkedLine()) return true;
    if (!m_bFillMarkedRowLine && row == m_nMarkedRow && line == r->GetMarkedLine()) return true;
    return false;
}

void CGridModel::FillBlock(const std::string& text) {
    if (!m_bCopyPaste || m_listBlock.size() < 2) return;
    const CCellRef a = m_listBlock.front(), b = m_listBlock.back();
    for (int r = a.row; r <= b.row; ++r) {
        CGridRow* row = GetRow(r);
        if (!row) break;
        const int from = r == a.row ? a.line : 0;
        const int to = r == b.row ? b.line : row->GetLineCount() - 1;
        for (int l = from; l <= to; ++l)
            for (int c = a.column; c <= b.column; ++c) {
                CGridCell* cell = row->Cell(c, l);
                if (!cell || cell->GetEditType() == kGridEditNone || IsProtectedCell(r, l)) continue;
                cell->SetText(text);
                const int wParam = (c & 0xFFFF) | (l << 16);
                Notify(kGridMsgCellFilled, wParam, r & 0xFFFF);
                OnCellFilled(wParam, r & 0xFFFF);
            }
    }
    Invalidate();
}

void CGridModel::OnTypedChar(char ch) {
    const bool accepted = std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '/' ||
                          ch == '\'' || ch == '"';
    if (!accepted) return;
    m_strTyped += ch;
    FillBlock(m_strTyped);
}

void CGridModel::OnBackspaceKey() {
    if (!m_strTyped.empty()) m_strTyped.pop_back();
    FillBlock(m_strTyped);
}

void CGridModel::OnDeleteKey() {
    m_strTyped.clear();
    FillBlock("");
}

int CGridModel::IsNumberText(const std::string& raw) {
    const auto first = raw.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 1;
    const auto last = raw.find_last_not_of(" \t\r\n");
    const std::string t = raw.substr(first, last - first + 1);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(t[0]) && t[0] != '-') return 0;
    if (!digit(t.back())) return 0;
    const auto firstPoint = t.find('.');
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (digit(t[i])) continue;
        if (t[i] == '.' && i == firstPoint && t.size() >= 3) continue;
        return 0;
    }
    return 1;
}

int CGridModel::OnEditKillFocus() {
    if (m_nEditRow > 0 && m_nEditCol > 1 && m_bCheckNumber) {
        const std::string text = GetCellText(m_nEditRow, m_nEditCol, m_nEditLine);
        if (text != kGridErrorText && !IsNumberText(text)) SetCellText(m_nEditRow, m_nEditCol, m_nEditLine, "0.00");
    }
    return 0;
}

int CGridModel::OnEditCommit(GridEditor editor, const std::string& text) {
    CGridRow* r = GetRow(m_nCurRow);
    CGridCell* cell = r && m_nCurCol >= 0 && m_nCurLine >= 0 ? r->Cell(m_nCurCol, m_nCurLine) : nullptr;
    if (!cell) return 0;
    const int type = cell->GetEditType();
    const bool matches = (editor == GridEditor::Text && type == kGridEditText) ||
                         (editor == GridEditor::LabelCombo && (type == 0 || type == 1)) ||
                         (editor == GridEditor::ListCombo && type == kGridEditListCombo);
    if (!matches || cell->GetText() == text) return 0;
    cell->SetText(text);
    m_strEditor = text;
    Invalidate();
    Notify(kGridMsgCellChanged, m_nId, 0);
    return 0;
}
