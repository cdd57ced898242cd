#include "controls/list_grid/list_grid_ctrl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "controls/grid_model/grid_model.h"

namespace {
constexpr unsigned kListGridNewRowHeight = 22;
constexpr unsigned kListGridNewColumnWidth = 70;
constexpr int kListGridMinSize = 10;
}  // namespace

CListGridEdit::CListGridEdit(CListGridCtrl* grid, QWidget* parent) : QLineEdit(parent), m_pGrid(grid) {
    connect(this, &QLineEdit::textChanged, this, [this] { m_pGrid->Send(kGridMsgEditChanging); });
}

bool CListGridEdit::HandleKey(int key, bool shift) {
    switch (key) {
    case Qt::Key_Tab: shift ? m_pGrid->MovePrevious() : m_pGrid->MoveNext(); return true;
    case Qt::Key_Backtab: m_pGrid->MovePrevious(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: m_pGrid->MoveToNextColumn(); return true;
    case Qt::Key_Up: m_pGrid->MoveToPreviousRow(); return true;
    case Qt::Key_Down: m_pGrid->MoveToNextRow(); return true;
    default: return false;
    }
}

bool CListGridEdit::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return HandleKey(k->key(), k->modifiers() & Qt::ShiftModifier);
    }
    return QLineEdit::event(e);
}

void CListGridEdit::keyPressEvent(QKeyEvent* e) {
    if (!HandleKey(e->key(), e->modifiers() & Qt::ShiftModifier)) QLineEdit::keyPressEvent(e);
}

CListGridCombo::CListGridCombo(QWidget* parent) : QComboBox(parent) { setEditable(true); }

CListGridCtrl::CListGridCtrl(QWidget* parent, int id) : QAbstractScrollArea(parent), m_nId(id) {
    m_edit = new CListGridEdit(this, viewport());
    m_comboHeader = new CListGridCombo(viewport());
    m_comboLabel = new CListGridCombo(viewport());
    for (QComboBox* combo : {m_comboHeader, m_comboLabel})
        connect(combo, &QComboBox::editTextChanged, this, [this] { Send(kGridMsgEditChanging); });
    HideEditors();
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_bSyncing) ScrollRows(v + 1);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_bSyncing) ScrollColumns(v + 1);
    });
}

void CListGridCtrl::HideEditors() {
    m_edit->hide();
    m_comboHeader->hide();
    m_comboLabel->hide();
}

void CListGridCtrl::SetItem(int row, int column, const QString& text, unsigned value) {
    if (row < 0 || column < 0) return;
    while (row >= RowCount()) {
        m_rowHeights.push_back(kListGridNewRowHeight);
        m_rowEditable.push_back(0);
        QStringList texts;
        for (int c = 0; c < ColumnCount(); ++c) texts << QString();
        m_rowTexts.push_back(texts);
        m_rowValues.emplace_back(ColumnCount(), 0u);
    }
    if (column >= ColumnCount()) {
        for (int r = 0; r < RowCount(); ++r) {
            while (m_rowTexts[r].size() <= column) m_rowTexts[r] << QString();
            m_rowValues[r].resize(column + 1, 0);
        }
        m_colWidths.resize(column + 1, kListGridNewColumnWidth);
        m_colEditable.resize(column + 1, 0);
    }
    m_rowTexts[row][column] = text;
    m_rowValues[row][column] = value;
    if (row == m_nEditRow && column == m_nEditCol) LoadEditor(row, column);
    UpdateScrollBars();
    viewport()->update();
}

void CListGridCtrl::GetItem(int row, int column, QString& text, unsigned& value) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
    text = m_rowTexts[row][column];
    value = m_rowValues[row][column];
}

void CListGridCtrl::SetRowFormat(int row, unsigned height, unsigned editable) {
    if (row < 0 || row >= RowCount()) return;
    m_rowHeights[row] = height;
    m_rowEditable[row] = editable;
    UpdateScrollBars();
    viewport()->update();
}

void CListGridCtrl::SetColumnFormat(int column, unsigned width, unsigned editable) {
    if (column < 0 || column >= ColumnCount()) return;
    m_colWidths[column] = width;
    m_colEditable[column] = editable;
    UpdateScrollBars();
    viewport()->update();
}

unsigned CListGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < RowCount() ? m_rowHeights[row] : 0;
}

unsigned CListGridCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < ColumnCount() ? m_colWidths[column] : 0;
}

void CListGridCtrl::InsertRow(int row, unsigned height, unsigned editable) {
    if (row < 0) return;
    if (m_nEditRow >= 0 && m_nEditRow >= row) ++m_nEditRow;
    while (RowCount() < row) {
        m_rowHeights.push_back(0);
        m_rowEditable.push_back(0);
        QStringList texts;
        for (int c = 0; c < ColumnCount(); ++c) texts << QString();
        m_rowTexts.push_back(texts);
        m_rowValues.emplace_back(ColumnCount(), 0u);
    }
    QStringList texts;
    for (int c = 0; c < ColumnCount(); ++c) texts << QString();
    m_rowHeights.insert(m_rowHeights.begin() + row, height);
    m_rowEditable.insert(m_rowEditable.begin() + row, editable);
    m_rowTexts.insert(m_rowTexts.begin() + row, texts);
    m_rowValues.insert(m_rowValues.begin() + row, std::vector<unsigned>(ColumnCount(), 0u));
    UpdateScrollBars();
    viewport()->update();
    PlaceEditor();
}

void CListGridCtrl::InsertColumn(int column, unsigned width, unsigned editable) {
    if (column < 0) return;
    if (m_nEditCol >= 0 && m_nEditCol >= column) ++m_nEditCol;
    while (ColumnCount() < column) {
        m_colWidths.push_back(0);
        m_colEditable.push_back(0);
        for (int r = 0; r < RowCount(); ++r) m_rowTexts[r] << QString(), m_rowValues[r].push_back(0);
    }
    m_colWidths.insert(m_colWidths.begin() + column, width);
    m_colEditable.insert(m_colEditable.begin() + column, editable);
    for (int r = 0; r < RowCount(); ++r) {
        m_rowTexts[r].insert(column, QString());
        m_rowValues[r].insert(m_rowValues[r].begin() + column, 0u);
    }
    UpdateScrollBars();
    viewport()->update();
    PlaceEditor();
}

void CListGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    if (m_nEditRow >= 0) {
        if (m_nEditRow == row) m_nEditRow = m_nEditCol = -1;
        else if (m_nEditRow > row && --m_nEditRow == 0) m_nEditRow = m_nEditCol = -1;
    }
    m_rowHeights.erase(m_rowHeights.begin() + row);
    m_rowEditable.erase(m_rowEditable.begin() + row);
    m_rowTexts.erase(m_rowTexts.begin() + row);
    m_rowValues.erase(m_rowValues.begin() + row);
    if (row == m_nFirstRow) m_nFirstRow = std::max(1, m_nFirstRow - 1);
    UpdateScrollBars();
    viewport()->update();
    PlaceEditor();
}

void CListGridCtrl::DeleteColumn(int column) {
    if (column < 0 || column >= ColumnCount()) return;
    if (m_nEditCol >= 0) {
        if (m_nEditCol == column) m_nEditRow = m_nEditCol = -1;
        else if (m_nEditCol > column && --m_nEditCol == 0) m_nEditRow = m_nEditCol = -1;
    }
    m_colWidths.erase(m_colWidths.begin() + column);
    m_colEditable.erase(m_colEditable.begin() + column);
    for (int r = 0; r < RowCount(); ++r) {
        m_rowTexts[r].removeAt(column);
        m_rowValues[r].erase(m_rowValues[r].begin() + column);
    }
    if (column == m_nFirstCol) m_nFirstCol = std::max(1, m_nFirstCol - 1);
    UpdateScrollBars();
    viewport()->update();
    PlaceEditor();
}

bool CListGridCtrl::GetCurrentCell(int& row, int& column) const {
    row = m_nEditRow;
    column = m_nEditCol;
    return m_nEditRow != -1 && m_nEditCol != -1;
}

QWidget* CListGridCtrl::EditorFor(int row, int column) const {
    if (row == 0) return m_comboHeader;
    if (column == 0) return m_comboLabel;
    return m_edit;
}

void CListGridCtrl::GetEditText(QString& text) const {
    if (m_nEditRow == 0) text = m_comboHeader->currentText();
    else if (m_nEditCol == 0) text = m_comboLabel->currentText();
    else text = m_edit->text();
}

void CListGridCtrl::LoadEditor(int row, int column) {
    const QString text = m_rowTexts[row][column];
    if (row == 0) m_comboHeader->setEditText(text);
    else if (column == 0) m_comboLabel->setEditText(text);
    else {
        const QSignalBlocker block(m_edit);
        m_edit->setText(text);
    }
}

int CListGridCtrl::RowBottom(int row) const {
    if (row < 0 || row >= RowCount()) return -1;
    if (row == 0) return static_cast<int>(m_rowHeights[0]);
    if (row < m_nFirstRow) return -1;
    int y = static_cast<int>(m_rowHeights[0]);
    for (int r = m_nFirstRow; r <= row; ++r) {
        if (r < row && y >= viewport()->height()) return -1;
        y += static_cast<int>(m_rowHeights[r]);
    }
    return y;
}

int CListGridCtrl::ColumnRight(int column) const {
    if (column < 0 || column >= ColumnCount()) return -1;
    if (column == 0) return static_cast<int>(m_colWidths[0]);
    if (column < m_nFirstCol) return -1;
    int x = static_cast<int>(m_colWidths[0]);
    for (int c = m_nFirstCol; c <= column; ++c) {
        if (c < column && x >= viewport()->width()) return -1;
        x += static_cast<int>(m_colWidths[c]);
    }
    return x;
}

QRect CListGridCtrl::CellRect(int row, int column) const {
    const int bottom = RowBottom(row), right = ColumnRight(column);
    if (bottom < 0 || right < 0) return {};
    return QRect(QPoint(right - static_cast<int>(m_colWidths[column]), bottom - static_cast<int>(m_rowHeights[row])),
                 QPoint(right - 1, bottom - 1));
}

bool CListGridCtrl::IsRowVisible(int row) const {
    const int bottom = RowBottom(row);
    return bottom >= 0 && bottom <= viewport()->height();
}

bool CListGridCtrl::IsColumnVisible(int column) const {
    const int right = ColumnRight(column);
    return right >= 0 && right <= viewport()->width();
}

bool CListGridCtrl::PlaceEditor() {
    if (m_nEditRow < 0 || m_nEditCol < 0 || RowCount() == 0 || ColumnCount() == 0) {
        HideEditors();
        return false;
    }
    const QRect cell = CellRect(m_nEditRow, m_nEditCol);
    if (cell.isEmpty()) {
        HideEditors();
        return false;
    }
    QWidget* editor = EditorFor(m_nEditRow, m_nEditCol);
    if (editor == m_edit) editor->setGeometry(cell.left(), cell.top(), cell.width() - 1, cell.height() - 1);
    else editor->setGeometry(cell.left(), cell.top(), cell.width() - 1, std::min(cell.height(), 200));
    for (QWidget* w : {static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_comboHeader),
                       static_cast<QWidget*>(m_comboLabel)})
        if (w != editor) w->hide();
    editor->show();
    editor->raise();
    editor->setFocus();
    return cell.right() < viewport()->width() && cell.bottom() < viewport()->height();
}

void CListGridCtrl::UpdateScrollBars() {
    int totalH = 0, totalW = 0;
    for (unsigned h : m_rowHeights) totalH += static_cast<int>(h);
    for (unsigned w : m_colWidths) totalW += static_cast<int>(w);
    const int h = viewport()->height(), w = viewport()->width();
    m_bSyncing = true;
    const bool rowsBar = totalH > h || m_nFirstRow > 1;
    verticalScrollBar()->setRange(0, rowsBar ? std::max(0, RowCount() - 2) : 0);
    verticalScrollBar()->setPageStep(1);
    verticalScrollBar()->setValue(rowsBar ? m_nFirstRow - 1 : 0);
    const bool columnsBar = totalW > w || m_nFirstCol > 1;
    horizontalScrollBar()->setRange(0, columnsBar ? std::max(0, ColumnCount() - 2) : 0);
    horizontalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setValue(columnsBar ? m_nFirstCol - 1 : 0);
    m_bSyncing = false;
}

void CListGridCtrl::ScrollRows(int firstRow) {
    firstRow = std::clamp(firstRow, 1, std::max(1, RowCount() - 1));
    if (RowCount() == 0 || firstRow == m_nFirstRow) return;
    m_nFirstRow = firstRow;
    UpdateScrollBars();
    viewport()->update();
    PlaceEditor();
}

void CListGridCtrl::ScrollColumns(int firstColumn) {
    firstColumn = std::clamp(firstColumn, 1, std::max(1, ColumnCount() - 1));
    if (ColumnCount() == 0 || firstColumn == m_nFirstCol) return;
    m_nFirstCol = firstColumn;
    UpdateScrollBars();
    viewport()->update();
    PlaceEditor();
}

void CListGridCtrl::SetCurrentCell(int row, int column) {
    if (row < 0 || column < 0 || row >= RowCount() || column >= ColumnCount() || (row == 0 && column == 0)) return;
    Send(kGridMsgCellChanged);
    if (row != m_nEditRow || column != m_nEditCol) {
        LoadEditor(row, column);
        m_nEditRow = row;
        m_nEditCol = column;
    }
    for (int guard = 0; !IsRowVisible(row) && row != m_nFirstRow && guard < RowCount(); ++guard)
        ScrollRows(m_nFirstRow + (row > m_nFirstRow ? 1 : -1));
    for (int guard = 0; !IsColumnVisible(column) && column != m_nFirstCol && guard < ColumnCount(); ++guard)
        ScrollColumns(m_nFirstCol + (column > m_nFirstCol ? 1 : -1));
    PlaceEditor();
    Send(kGridMsgCellClicked);
    if (auto* line = qobject_cast<QLineEdit*>(EditorFor(row, column))) line->selectAll();
}

void CListGridCtrl::MoveAlong(bool rows, int step) {
    if (m_nEditRow < 0 || m_nEditCol < 0) return;
    const int current = rows ? m_nEditRow : m_nEditCol;
    const int count = rows ? RowCount() : ColumnCount();
    const std::vector<unsigned>& editable = rows ? m_rowEditable : m_colEditable;
    if (current < 1 || count < 2) return;
    int index = current;
    do {
        index += step;
        if (index >= count) index = 1;
        if (index < 1) index = count - 1;
    } while (index != current && editable[index] != 1);
    if (index == current) return;
    Send(kGridMsgCellChanged);
    (rows ? m_nEditRow : m_nEditCol) = index;
    LoadEditor(m_nEditRow, m_nEditCol);
    for (int guard = 0; !PlaceEditor() && index != (rows ? m_nFirstRow : m_nFirstCol) && guard < count; ++guard) {
        if (rows) ScrollRows(m_nFirstRow + (index > m_nFirstRow ? 1 : -1));
        else ScrollColumns(m_nFirstCol + (index > m_nFirstCol ? 1 : -1));
    }
    Send(kGridMsgCellClicked);
}

void CListGridCtrl::MovePrevious() { m_nEditCol == 0 ? MoveToPreviousRow() : MoveToPreviousColumn(); }
void CListGridCtrl::MoveNext() { m_nEditCol == 0 ? MoveToNextRow() : MoveToNextColumn(); }

int CListGridCtrl::HitRow(int y) const {
    for (int r = 0; r < RowCount(); ++r) {
        const int bottom = RowBottom(r);
        if (bottom >= 0 && y < bottom && y >= bottom - static_cast<int>(m_rowHeights[r])) return r;
    }
    return -1;
}

int CListGridCtrl::HitColumn(int x) const {
    for (int c = 0; c < ColumnCount(); ++c) {
        const int right = ColumnRight(c);
        if (right >= 0 && x < right && x >= right - static_cast<int>(m_colWidths[c])) return c;
    }
    return -1;
}

void CListGridCtrl::OnLButtonDown(const QPoint& pt) {
    if (RowCount() == 0 || ColumnCount() == 0) return;
    if (!m_bSizingRow && !m_bSizingCol) {
        auto near = [](int v, int edge) { return v >= edge - 3 && v <= edge + 1; };
        if (pt.y() < static_cast<int>(m_rowHeights[0]))
            for (int c = 0; c < ColumnCount(); ++c) {
                const int right = ColumnRight(c);
                if (right >= 0 && near(pt.x(), right)) {
                    m_bSizingCol = true, m_nSizingIndex = c, m_nSizeAtStart = static_cast<int>(m_colWidths[c]);
                    m_ptSizeStart = pt;
                }
            }
        if (pt.x() < static_cast<int>(m_colWidths[0]))
            for (int r = 0; r < RowCount(); ++r) {
                const int bottom = RowBottom(r);
                if (bottom >= 0 && near(pt.y(), bottom)) {
                    m_bSizingCol = false, m_bSizingRow = true, m_nSizingIndex = r;
                    m_nSizeAtStart = static_cast<int>(m_rowHeights[r]);
                    m_ptSizeStart = pt;
                }
            }
        if (m_bSizingRow || m_bSizingCol) return;
    }
    const int row = HitRow(pt.y()), column = HitColumn(pt.x());
    if (m_nEditRow >= 0 && (row != m_nEditRow || column != m_nEditCol)) Send(kGridMsgCellChanged);
    if (row == m_nEditRow && column == m_nEditCol) return;
    if (row < 0 || column < 0 || (row == 0 && column == 0) || m_rowEditable[row] != 1 || m_colEditable[column] != 1) {
        HideEditors();
        m_nEditRow = m_nEditCol = -1;
    } else {
        m_nEditRow = row;
        m_nEditCol = column;
        LoadEditor(row, column);
        PlaceEditor();
        if (auto* line = qobject_cast<QLineEdit*>(EditorFor(row, column))) line->selectAll();
    }
    Send(kGridMsgCellClicked);
}

void CListGridCtrl::OnLButtonUp(const QPoint&) { m_bSizingRow = m_bSizingCol = false; }

void CListGridCtrl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonDown(e->position().toPoint());
}

void CListGridCtrl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonUp(e->position().toPoint());
}

void CListGridCtrl::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (m_bSizingRow || m_bSizingCol) {
        const int delta = m_bSizingRow ? pt.y() - m_ptSizeStart.y() : pt.x() - m_ptSizeStart.x();
        const int size = std::max(kListGridMinSize, m_nSizeAtStart + delta);
        auto& sizes = m_bSizingRow ? m_rowHeights : m_colWidths;
        if (static_cast<int>(sizes[m_nSizingIndex]) != size) {
            sizes[m_nSizingIndex] = static_cast<unsigned>(size);
            UpdateScrollBars();
            viewport()->update();
            PlaceEditor();
        }
        return;
    }
    bool border = false;
    if (RowCount() && ColumnCount()) {
        for (int c = 0; c < ColumnCount() && pt.y() < static_cast<int>(m_rowHeights[0]); ++c) {
            const int right = ColumnRight(c);
            border |= right >= 0 && pt.x() >= right - 3 && pt.x() <= right + 1;
        }
        for (int r = 0; r < RowCount() && pt.x() < static_cast<int>(m_colWidths[0]); ++r) {
            const int bottom = RowBottom(r);
            border |= bottom >= 0 && pt.y() >= bottom - 3 && pt.y() <= bottom + 1;
        }
    }
    viewport()->setCursor(border ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void CListGridCtrl::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    UpdateScrollBars();
}

void CListGridCtrl::DrawCell(QPainter& p, int row, int column, const QRect& r, const QString& text, unsigned) {
    const bool fixed = row == 0 || column == 0;
    const QPalette& pal = palette();
    p.fillRect(r, fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base));
    DrawCellLines(p, r, fixed);
    p.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CListGridCtrl::DrawCellLines(QPainter& p, const QRect& r, bool raised) const {
    const QPalette& pal = palette();
    if (raised) {
        p.setPen(pal.color(QPalette::Base));
        p.drawLine(r.left(), r.bottom() - 1, r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.bottom() - 1, r.right() - 1, r.top());
    }
    // The dark right and bottom lines form the grid.
    p.setPen(pal.color(QPalette::Text));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.bottom(), r.right(), r.top());
}

void CListGridCtrl::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) {
            const QRect cell = CellRect(r, c);
            if (cell.isEmpty() || cell.top() > viewport()->height() || cell.left() > viewport()->width()) continue;
            DrawCell(p, r, c, cell, m_rowTexts[r][c], m_rowValues[r][c]);
        }
}
