// The left mouse button on the grid: current cell, editors, mark boxes, line
// colours, folding, header column selection, column-width drags and the drag
// over cells.
#include <algorithm>

#include "controls/grid_model/grid_model.h"

namespace {
constexpr int kGridBorderTolerance = 2;
constexpr int kGridMinCellWidth = 35;
}  // namespace

bool CGridModel::IsOverColumnBorder(int x, int y) const {
    if (x >= -2 && x <= 2) return false;
    const int r = FindRowAt(x, y);
    return r >= 0 && GetRow(r)->FindRightEdgeNear({x, y}, kGridBorderTolerance, nullptr);
}

void CGridModel::OnLButtonDown(int x, int y) {
    if (m_bCopyPaste && !m_listBlock.empty()) {
        m_listBlock.clear();
        m_strTyped.clear();
    }
    const int rowAt = FindRowAt(x, y);
    m_nResizeRow = rowAt;
    if (rowAt >= 0 && !m_bResizing && (x < -2 || x > 2)) {
        CGridCellPos pos;
        if (GetRow(rowAt)->FindRightEdgeNear({x, y}, kGridBorderTolerance, &pos)) {
            m_sizeResize = {pos.column, pos.line};
            m_bResizing = 1;
            m_ptResizeStart = {x, y};
            return;
        }
    }
    m_nResizeRow = -1;
    const bool missed = !HitTest(0, x, y, &m_nCurRow, &m_nCurCol, &m_nCurLine);
    if (m_nCurRow < 0 || m_nCurCol < 0 || m_nCurLine < 0 || !GetRow(m_nCurRow)) return;
    if (!IsValidCell(m_nCurRow, m_nCurCol, m_nCurLine)) {
        m_nCurRow = m_nCurCol = m_nCurLine = -1;
        m_nEditRow = m_nEditCol = m_nEditLine = -1;
        return;
    }
    const int R = m_nCurRow, C = m_nCurCol, L = m_nCurLine;
    CGridRow* row = GetRow(R);
    const CRect noted = row->Cell(C, L) ? row->Cell(C, L)->GetRect() : CRect();
    if (m_bAutoAddColumn) {
        TrimEmptyColumns();
        AutoAddColumnOnClick();
    }
    if (m_bAutoAddLine && (m_bAutoAddAnyColumn || C == 1)) {
        TrimEmptyLines();
        AutoAddLineOnClick();
    }
    if (m_bAutoAddRow && (m_bAutoAddAnyColumn || C == 0)) {
        TrimEmptyRows();
        AutoAddRowOnClick();
    }
    AdjustAfterMove();
    m_nCurRow = R; m_nCurCol = C; m_nCurLine = L;
    row = GetRow(R);
    CGridCell* cell = row ? row->Cell(C, L) : nullptr;
    if (!cell) return;
    const bool unmoved = cell->GetRect() == noted;
    if (!GetDrawRect().PtInRect({x, y})) {
        HideEditors();
        Invalidate();
    }
    bool mayOpen = true;
    auto markEdited = [this] { m_nEditRow = m_nCurRow; m_nEditCol = m_nCurCol; m_nEditLine = m_nCurLine; };
    if (R > 0 && C == 0) {
        HideEditors();
        if (m_bExpandRows && row->GetFoldState() != 0 &&
            OnFoldBoxClick(row->GetFoldBoxRect(), R, row->ColumnLineCount(1), x, y)) {
            markEdited();
            return;
        }
        if (m_bRowMarks && row->GetRowCheckRect().PtInRect({x, y})) {
            if (m_bLineCheck) {
                const int value = row->GetRowCheck() ? 0 : 1;
                row->ClearLineTouched();
                row->SetRowCheck(value);
                Notify(kGridMsgCheckToggled, (static_cast<long long>(R) << 16) | value, 0);
                for (int l = 0; l < row->GetLineCount(); ++l)
                    if (row->GetLineTouched(l) == 1)
                        Notify(kGridMsgCheckToggled, (static_cast<long long>(R) << 16) | value,
                               1 | (static_cast<long long>(l) << 16));
                row->ClearLineTouched();
            }
            markEdited();
            Invalidate();
            if (!missed) Notify(kGridMsgCellClicked, m_nId, 0);
            return;
        }
        if (m_bRowMarks) mayOpen = missed || x >= cell->GetRect().left + 30;
        Invalidate();
    }
    if (R > 0 && C == 1) {
        HideEditors();
        if (cell->GetCheckRect().PtInRect({x, y})) {
            if (m_bLineCheck) {
                const int value = row->GetLineCheck(L) ? 0 : 1;
                row->SetLineCheck(L, value);
                Notify(kGridMsgCheckToggled, (static_cast<long long>(R) << 16) | value,
                       1 | (static_cast<long long>(L) << 16));
                if (row->IsRowCheckChanged()) {
                    Notify(kGridMsgCheckToggled, (static_cast<long long>(R) << 16) | row->GetRowCheck(), 0);
                    row->ClearRowCheckChanged();
                }
            }
            markEdited();
            Invalidate();
            if (!missed) Notify(kGridMsgCellClicked, m_nId, 0);
            return;
        }
        if (cell->GetSwatchRect().PtInRect({x, y})) {
            COLORREF chosen = 0;
            if (m_bPickLineColor && PickColor(static_cast<COLORREF>(row->GetLineColor(L)), &chosen)) {
                row->SetLineColor(L, chosen);
                Notify(kGridMsgLineColor, (static_cast<long long>(L) << 16) | R, chosen);
            }
            markEdited();
            Invalidate();
            if (!missed) Notify(kGridMsgCellClicked, m_nId, 0);
            return;
        }
        Invalidate();
    }
    if (R == 0 && C >= 2 && C < m_nColCount && L == 0 && GetHeaderEditType(C) == kGridEditNone &&
        m_bHeadSelectsColumn) {
        const int lastRow = m_nRowCount - 1;
        if (SetBlock({{1, C, 0}, {lastRow, C, GetLineCount(lastRow) - 1}})) {
            EditCell(0, 0, 0);
            Invalidate();
            return;
        }
    }
    switch (cell->GetEditType()) {
    case kGridEditLabelCombo0:
    case kGridEditLabelCombo1:
    case kGridEditListCombo:
        if (mayOpen || cell->GetEditType() == kGridEditListCombo) {
            OpenEditorForCell(R, C, L, false);
            if (cell->GetEditType() == kGridEditLabelCombo0 && m_bExpandRows && row->GetFoldState() != 0)
                m_rcEditor.left += 15;
        }
        markEdited();
        break;
    case kGridEditText:
        if (R == 0 || C < 2) {
            OpenEditorForCell(R, C, L, false);
        } else {
            if (GetDrawRect().PtInRect({x, y})) HideEditors();
            if (unmoved) BeginDrag();
        }
        break;
    case kGridEditNone:
        HideEditors();
        markEdited();
        break;
    default:
        break;
    }
    if (!missed) Notify(kGridMsgCellClicked, m_nId, 0);
}

void CGridModel::OnMouseMove(int x, int y, bool leftDown) {
    if (m_bResizing) {
        if (x != m_ptResizeStart.x) {
            if (m_bTransposed) ResizeLine(m_ptResizeStart.x, x);
            else ResizeColumn(m_ptResizeStart.x, x);
            m_ptResizeStart = {x, y};
        }
        return;
    }
    if (m_bDragging && leftDown) UpdateDragPath(x, y);
}

void CGridModel::OnLButtonUp(int x, int y) {
    if (m_bResizing) {
        m_bResizing = 0;
        m_nResizeRow = -1;
        return;
    }
    if (!m_bDragging) return;
    m_bDragging = 0;
    int r, c, l;
    const bool hit = HitTest(0, x, y, &r, &c, &l);
    if (hit && r == m_nCurRow && c == m_nCurCol && l == m_nCurLine) {
        m_listDrag.clear();
        EditCell(r, c, l);
    }
    Invalidate();
}

void CGridModel::ResizeColumn(int oldX, int newX) {
    const int d = newX - oldX;
    const int column = m_sizeResize.cx - 1;
    if (d == 0 || column < 0 || column >= m_nColCount) return;
    bool atMinimum = false;
    for (int r = 0; r < m_nRowCount; ++r) {
        CGridRow* row = GetRow(r);
        for (int l = 0; l < row->ColumnLineCount(column); ++l) {
            CGridCell* cell = row->Cell(column, l);
            if (!cell) continue;
            if (r == 0) atMinimum = cell->Width() + d <= 34;
            cell->SetWidth(atMinimum ? kGridMinCellWidth : cell->Width() + d);
        }
    }
    RecalcLayout();
}

void CGridModel::ResizeLine(int oldX, int newX) {
    const int d = newX - oldX;
    CGridRow* row = GetRow(m_nResizeRow);
    if (d == 0 || !row) return;
    const int line = m_sizeResize.cx == 1 ? row->GetLineCount() - 1 : m_sizeResize.cy - 1;
    CGridCell* label = row->Cell(1, line);
    if (!label) return;
    const int before = label->Width();
    const int width = before + d > 34 ? before + d : kGridMinCellWidth;
    const int change = width - before;
    for (int c = 1; c < row->GetColumnCount(); ++c)
        if (CGridCell* cell = row->Cell(c, line)) cell->SetWidth(width);
    if (CGridCell* rowLabel = row->Cell(0, 0)) rowLabel->SetWidth(rowLabel->Width() + change);
    RecalcLayout();
}
