#include "controls/derived_grids/info_dialog_grids.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

#include "controls/grid/grid_painter.h"

void CMaterialGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return CGridCtrl::mousePressEvent(e);
    const QPoint pt = e->position().toPoint();
    OnMouseMove(pt.x(), pt.y(), false);
    int row, column, line;
    if (HitTestCell(pt.x(), pt.y(), &row, &column, &line) && column == 0) return;
    CGridCtrl::mousePressEvent(e);
}

void CMaterialGrid::mouseMoveEvent(QMouseEvent*) {}

void CSizeVariableGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return CGridCtrl::mousePressEvent(e);
    const QPoint pt = e->position().toPoint();
    int row, column, line;
    if (HitTestCell(pt.x(), pt.y(), &row, &column, &line) && row == 0 && line == 0 && column >= 2)
        CGridCtrl::mousePressEvent(e);
}

void CSizeVariableGrid::mouseReleaseEvent(QMouseEvent* e) {
    CGridCtrl::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) FillAlongDragPath();
}

bool CSizeVariableGrid::FillAlongDragPath() {
    std::vector<CCellRef> path;
    GetDragCells(path);
    if (path.size() <= 1) return false;
    HideEditors();
    const CCellRef source = path.front();
    const std::string text = GetCellText(source.row, source.column, source.line);
    const bool sourceIsBase = source.line == GetMarkedLine(source.row);
    for (const CCellRef& cell : path) {
        if (sourceIsBase && cell.row == GetMarkedRow()) continue;
        const bool cellIsBase = cell.line == GetMarkedLine(cell.row);
        if (cellIsBase == sourceIsBase) SetCellText(cell.row, cell.column, cell.line, text);
    }
    viewport()->update();
    return true;
}

void CSizeSpecGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) return ShowContextMenu(0, 0);
    if (e->button() != Qt::LeftButton) return;
    const QPoint pt = e->position().toPoint();
    int row, column, line;
    if (!HitTestCell(pt.x(), pt.y(), &row, &column, &line) || row < 0) return;
    if (row == 0 && line == 0 && column >= 2) {
        emit toggleColumnSelection(column);
    } else if (row > 0 && column == 0) {
        for (int l = 0; l < GetLineCount(row); ++l) emit toggleLineSelection(row, l);
    } else if (row > 0 && column == 1) {
        emit toggleLineSelection(row, line);
    }
}

void CDictListGrid::DrawCell(QPainter& p, int row, int column, const QRect& r, const QString& text, unsigned value) {
    const QPalette& pal = palette();
    if (row == 0) p.fillRect(r, pal.color(QPalette::Button));
    DrawCellLines(p, r, row == 0 || column == 0);
    const QRect textRect = r.adjusted(1, 1, -1, -1);
    // A text wider than its cell starts at the left edge; a narrower one is centred.
    const bool wide = p.fontMetrics().horizontalAdvance(text) > textRect.width();
    p.drawText(textRect, (wide ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (row > 0 && column == 1) p.fillRect(r.adjusted(2, 2, -2, -2), GridQColor(value));
}

QColor CDictListGrid::AskColor() { return QColorDialog::getColor(); }

void CDictListGrid::OnLButtonDown(const QPoint& point) {
    int rows, columns;
    GetSize(rows, columns);
    const QRect cell1 = rows > 1 && columns > 1 ? CellRect(0, 1) : QRect();
    bool onColour = false;
    int colourRow = -1;
    for (int r = 1; r < rows && !cell1.isEmpty(); ++r)
        // The border strips stay with the base's sizing.
        if (CellRect(r, 1).adjusted(0, 0, -4, -4).contains(point)) onColour = true, colourRow = r;
    if (onColour) {
        int row, column;
        if (GetCurrentCell(row, column) && (row != colourRow || column != 1)) emit listGridNotify(kGridMsgCellChanged, GetControlId());
        const QColor c = AskColor();
        if (c.isValid()) SetItem(colourRow, 1, QString(), RGB(c.red(), c.green(), c.blue()));
        emit listGridNotify(kGridMsgCellClicked, GetControlId());
        return;
    }
    CListGridCtrl::OnLButtonDown(point);
}
