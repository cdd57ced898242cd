#include "controls/grid/grid_painter.h"

#include <QPainter>

#include <algorithm>

QFont GridCellFont(const LOGFONT* font) {
    QFont f(font && !font->lfFaceName.empty() ? QString::fromStdString(font->lfFaceName) : QStringLiteral("Sans"));
    const int height = font ? font->lfHeight : -13;
    f.setPixelSize(height < 0 ? -height : (height > 0 ? height : 13));
    if (font && font->lfWeight >= 600) f.setBold(true);
    return f;
}

namespace {

void DrawGridBox(QPainter& p, const CRect& r, bool radio, bool checked) {
    if (r.IsRectEmpty()) return;
    const QRect q(r.left, r.top, 13, 13);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, radio);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(Qt::white);
    if (radio) {
        p.drawEllipse(q.adjusted(0, 0, -1, -1));
        if (checked) {
            p.setBrush(Qt::black);
            p.drawEllipse(q.adjusted(4, 4, -5, -5));
        }
    } else {
        p.drawRect(q.adjusted(0, 0, -1, -1));
        if (checked) {
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(q.left() + 3, q.top() + 6, q.left() + 5, q.top() + 9);
            p.drawLine(q.left() + 5, q.top() + 9, q.left() + 10, q.top() + 3);
        }
    }
    p.restore();
}

void DrawGridFoldBox(QPainter& p, const CRect& r, int state) {
    if (r.IsRectEmpty() || state == 0) return;
    const QRect q(r.left, r.top, 13, 13);
    p.save();
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.setBrush(Qt::white);
    p.drawRect(q.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawLine(q.left() + 3, q.top() + 6, q.left() + 9, q.top() + 6);
    if (state == 2) p.drawLine(q.left() + 6, q.top() + 3, q.left() + 6, q.top() + 9);
    p.restore();
}

void DrawGridBoxesAndSwatches(QPainter& p, const CGridRow& row, bool markedRow, int mode, int onlyLine) {
    const bool boxes = mode == 0 || mode == 2;
    const bool swatches = mode == 0 || mode == 1;
    if (onlyLine < 0) {
        DrawGridFoldBox(p, row.GetFoldBoxRect(), row.GetFoldState());
        if (boxes) {
            const bool radio = markedRow;
            if ((radio && row.GetShowRadioBoxes()) || (!radio && row.GetShowCheckBoxes()))
                DrawGridBox(p, row.GetRowCheckRect().IsRectEmpty() ? CRect() : row.GetRowCheckRect(), radio,
                            row.GetRowCheck() != 0);
        }
    }
    for (int l = 0; l < row.ColumnLineCount(1); ++l) {
        if (onlyLine >= 0 && l != onlyLine) continue;
        const CGridCell* c = row.Cell(1, l);
        if (!c || c->GetRect().bottom <= 0 || c->GetRect().right <= 0) continue;
        if (boxes) {
            const bool radio = l == row.GetMarkedLine();
            if ((radio && row.GetShowRadioBoxes()) || (!radio && row.GetShowCheckBoxes()))
                DrawGridBox(p, c->GetCheckRect(), radio, row.GetLineCheck(l) != 0);
        }
        if (swatches && !c->GetSwatchRect().IsRectEmpty()) {
            const CRect s = c->GetSwatchRect();
            p.save();
            p.setPen(Qt::black);
            p.setBrush(GridQColor(static_cast<COLORREF>(row.GetLineColor(l))));
            p.drawRect(QRect(QPoint(s.left, s.top + 2), QPoint(s.right - 3, s.bottom - 2)));
            p.restore();
        }
    }
}

}  // namespace

void DrawGridCell(QPainter& p, const CGridCell& cell, int style, bool pressed) {
    const CRect& r = cell.GetRect();
    if (r.IsRectEmpty() || r.right <= 0 || r.bottom <= 0) return;
    const QRect q(r.left, r.top, r.Width(), r.Height());
    if (cell.IsRaised()) {
        p.fillRect(q, GridQColor(pressed ? RGB(255, 255, 255) : cell.GetFaceColor()));
        p.setPen(GridQColor(pressed ? kGridBevelDark : kGridBevelLight));
        p.drawLine(q.left() + 1, q.top() + 1, q.right() - 1, q.top() + 1);
        p.drawLine(q.left() + 1, q.top() + 1, q.left() + 1, q.bottom() - 1);
        p.setPen(GridQColor(pressed ? kGridBevelLight : kGridBevelDark));
        p.drawLine(q.left() + 1, q.bottom() - 1, q.right() - 1, q.bottom() - 1);
        p.drawLine(q.right() - 1, q.top() + 1, q.right() - 1, q.bottom() - 1);
    } else {
        p.fillRect(q, GridQColor(cell.GetBackColor()));
    }
    const auto& edges = cell.Edges();
    const bool uniform = edges.size() == 4 && std::all_of(edges.begin(), edges.end(), [&](const CGridCellEdge& e) {
        return e.GetColor() == edges[0].GetColor() && e.GetPenWidth() == 1;
    });
    if (uniform) {
        // The usual cell: one thin frame in one colour.
        p.setPen(GridQColor(edges[0].GetColor()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(q);
    } else {
        for (const CGridCellEdge& e : edges) {
            p.setPen(QPen(GridQColor(e.GetColor()), e.GetPenWidth()));
            p.drawLine(e.GetStart().x, e.GetStart().y, e.GetEnd().x, e.GetEnd().y);
        }
    }
    const std::string text = cell.GetText();
    if (text.empty() || style < 0) return;
    const CGridTextStyleInsets inset = GridTextStyleInsets(style, cell.GetAlignment());
    QRect textRect = q.adjusted(inset.left + 2, 0, -inset.right - 2, 0);
    Qt::Alignment align = Qt::AlignVCenter | (inset.align == kGridAlignLeft ? Qt::AlignLeft : Qt::AlignHCenter);
    if (inset.align != kGridAlignLeft && inset.align != kGridAlignCentre) return;
    // Most cells share one font: make the QFont once.
    static LOGFONT lastLogFont;
    static QFont lastFont = GridCellFont(nullptr);
    static bool haveLast = false;
    const LOGFONT* lf = cell.GetFont();
    if (lf && (!haveLast || lf->lfHeight != lastLogFont.lfHeight || lf->lfWeight != lastLogFont.lfWeight ||
               lf->lfFaceName != lastLogFont.lfFaceName)) {
        lastLogFont = *lf;
        lastFont = GridCellFont(lf);
        haveLast = true;
    }
    if (p.font() != (lf ? lastFont : GridCellFont(nullptr))) p.setFont(lf ? lastFont : GridCellFont(nullptr));
    p.setPen(GridQColor(cell.GetTextColor()));
    p.drawText(textRect, align | Qt::TextSingleLine, QString::fromStdString(text));
}

void DrawGridRow(QPainter& p, const CGridRow& row, bool header, bool markedRow, int mode, const CRect& clip) {
    const CRect extent(row.GetOrigin(), row.GetVisibleExtent());
    CRect common;
    if (!common.IntersectRect(extent, clip)) return;
    const int tableMode = header ? 3 : (row.GetFoldState() != 0 ? mode + 4 : mode);
    for (int c = 0; c < row.GetColumnCount(); ++c)
        for (int l = 0; l < row.ColumnLineCount(c); ++l) {
            const CGridCell* cell = row.Cell(c, l);
            if (!cell || !common.IntersectRect(cell->GetRect(), clip)) continue;
            DrawGridCell(p, *cell, CGridRow::CellStyle(c, tableMode), false);
        }
    if (!header) DrawGridBoxesAndSwatches(p, row, markedRow, mode, -1);
}

void DrawGridLabelCell(QPainter& p, const CGridRow& row, int column, int line, bool markedRow, int mode) {
    const CGridCell* cell = row.Cell(column, column == 0 ? 0 : line);
    if (!cell) return;
    DrawGridCell(p, *cell, row.LabelCellStyle(column, mode), true);
    DrawGridBoxesAndSwatches(p, row, markedRow, mode, column == 0 ? -1 : line);
}

void DrawGridOverlays(QPainter& p, const CGridModel& grid) {
    if (grid.ShowsDragPath() && grid.IsDragging() && !grid.DragPath().empty()) {
        const auto& path = grid.DragPath();
        CRect first, last;
        bool haveFirst = false;
        for (const CCellRef& ref : path) {
            const CGridRow* row = grid.GetRow(ref.row);
            const CGridCell* cell = row ? row->Cell(ref.column, ref.line) : nullptr;
            if (!cell || cell->GetRect().left < 0) continue;
            if (!haveFirst) first = cell->GetRect(), haveFirst = true;
            last = cell->GetRect();
        }
        if (haveFirst) {
            CRect frame;
            frame.UnionRect(first, last);
            p.save();
            p.setPen(QPen(Qt::black, 3));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(frame.left, frame.top, frame.Width(), frame.Height()));
            p.restore();
        }
    }
    if (grid.IsCopyPasteEnabled()) {
        int bounds[4];
        CRect block = grid.GetBlockRect(bounds);
        if (!block.IsRectEmpty()) {
            block.OffsetRect(1, 1);
            p.save();
            p.setPen(QPen(Qt::black, 3, Qt::DotLine));
            if (bounds[0]) p.drawLine(block.left, block.top, block.left, block.bottom);
            if (bounds[1]) p.drawLine(block.left, block.top, block.right, block.top);
            if (bounds[2]) p.drawLine(block.right, block.bottom, block.right, block.top);
            if (bounds[3]) p.drawLine(block.right, block.bottom, block.left, block.bottom);
            p.restore();
        }
    }
}
