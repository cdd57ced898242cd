#include "controls/derived_grids/size_value_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

#include <algorithm>

bool CSizeValueGrid::IsLockedBaseLine(int row, int line) const {
    return !m_bBaseCellEditable && row == GetMarkedRow() && line == GetMarkedLine(row);
}

bool CSizeValueGrid::IsCurrentValid() const {
    int r = -1, c = -1, l = -1;
    return GetCurrentCell(&r, &c, &l) && IsValidCell(r, c, l);
}

void CSizeValueGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_bBaseCellEditable) {
        const QPoint pt = event->position().toPoint();
        int row = -1, column = -1, line = -1;
        if (HitTestCell(pt.x(), pt.y(), &row, &column, &line) && IsLockedBaseLine(row, line)) {
            int r = -1, c = -1, l = -1;
            if (GetCurrentCell(&r, &c, &l) && IsLockedBaseLine(r, l)) EditCell(0, 0, 0);
            return;
        }
    }
    CGridCtrl::mousePressEvent(event);
}

int CSizeValueGrid::MoveDown() {
    if (IsTransposed()) return CGridCtrl::MoveDown();
    if (!IsCurrentValid()) return 0;
    int r = -1, c = -1, l = -1;
    GetCurrentCell(&r, &c, &l);
    const int lastRow = GetRowCount() - 1;
    if (r == lastRow && l == GetLineCount(r) - 1) return MoveUp();
    StepNextLine();
    if (!IsCurrentValid()) return 0;
    GetCurrentCell(&r, &c, &l);
    if (IsLockedBaseLine(r, l)) {
        if (r == lastRow && l == GetLineCount(r) - 1) StepPrevLine();
        else StepNextLine();
    }
    return 1;
}

int CSizeValueGrid::MoveUp() {
    if (IsTransposed()) return CGridCtrl::MoveUp();
    if (!IsCurrentValid()) return 0;
    int r = -1, c = -1, l = -1;
    GetCurrentCell(&r, &c, &l);
    if (l == 0 && r > 1) {
        const int above = GetLineCount(r - 1) - 1;
        EditCell(r - 1, c, above);
        if (IsLockedBaseLine(r - 1, above)) MoveUp();
        return 1;
    }
    const bool belowBase = !m_bBaseCellEditable && r == GetMarkedRow() && l == GetMarkedLine(r) + 1;
    int result = CGridCtrl::MoveUp();
    if (belowBase) result = CGridCtrl::MoveUp();
    return result;
}

int CSizeValueGrid::MoveRight() {
    if (GetColumnCount() < 4) return 1;
    if (!IsCurrentValid()) return 0;
    int r = -1, c = -1, l = -1;
    GetCurrentCell(&r, &c, &l);
    if (!IsTransposed()) return c == GetColumnCount() - 1 ? CGridCtrl::MoveLeft() : CGridCtrl::MoveRight();
    const bool beforeBase = !m_bBaseCellEditable && r == GetMarkedRow() && l + 1 == GetMarkedLine(r);
    int result = CGridCtrl::MoveRight();
    if (beforeBase) result = CGridCtrl::MoveRight();
    return result;
}

int CSizeValueGrid::MoveLeft() {
    if (GetColumnCount() < 4) return 1;
    if (!IsTransposed()) return CGridCtrl::MoveLeft();
    if (!IsCurrentValid()) return 0;
    int r = -1, c = -1, l = -1;
    GetCurrentCell(&r, &c, &l);
    const bool afterBase = !m_bBaseCellEditable && r == GetMarkedRow() && l == GetMarkedLine(r) + 1;
    int result = CGridCtrl::MoveLeft();
    if (afterBase) result = CGridCtrl::MoveLeft();
    return result;
}

int CSizeValueGrid::OnTabKey() {
    MoveRight();
    return 1;
}

int CSizeValueGrid::PasteCells() {
    const QString text = QApplication::clipboard()->text();
    if (IsCopyPasteEnabled() && !text.isEmpty()) SetClipboardFromText(text.toStdString());
    const auto& block = BlockCorners();
    const auto& clip = GetClipboard();
    if (!IsCopyPasteEnabled() || block.size() < 2 || clip.empty() || clip.front().empty()) return 1;
    const CCellRef a = block.front(), b = block.back();
    int g1 = GetGlobalLine(a.row, a.line), g2 = GetGlobalLine(b.row, b.line);
    if (g1 < 0 || g2 < 0) return 1;
    if (g1 > g2) std::swap(g1, g2);
    const int c1 = std::min(a.column, b.column), c2 = std::max(a.column, b.column);
    const int lastColumn = std::min(c2, c1 + static_cast<int>(clip.size()) - 1);
    const int lastLine = std::min(g2, g1 + static_cast<int>(clip.front().size()) - 1);
    for (int c = c1; c <= lastColumn; ++c)
        for (int g = g1; g <= lastLine; ++g) {
            int row = -1, line = -1;
            if (GetRowLineOfGlobal(g, &row, &line) && IsLockedBaseLine(row, line)) continue;
            const auto& column = clip[static_cast<std::size_t>(c - c1)];
            if (g - g1 < static_cast<int>(column.size())) SetCellTextAt(c, g, column[static_cast<std::size_t>(g - g1)]);
        }
    Invalidate();
    return 1;
}
