#include "controls/grid_model/grid_cell_table.h"

#include <algorithm>
#include <cstdlib>

#include "geometry/units.h"

int CGridCellTable::Build(int columns, int lines, const CGridCell* templateCell) {
    if (columns < 1 || lines < 1 || !templateCell) return 0;
    RemoveAll();
    const int w = templateCell->Width();
    const int h = templateCell->Height();
    CRect r(m_ptOrigin.x, m_ptOrigin.y, m_ptOrigin.x + w, m_ptOrigin.y + h);
    m_columns.resize(columns);
    m_extents.assign(columns, h);
    for (int c = 0; c < columns; ++c) {
        for (int l = 0; l < lines; ++l) {
            auto cell = CloneCellFormat(templateCell);
            cell->SetRect({r.left + l * w, r.top + c * h, r.left + (l + 1) * w, r.top + (c + 1) * h});
            m_columns[c].push_back(std::move(cell));
        }
    }
    return 1;
}

int CGridCellTable::RemoveAll() {
    m_columns.clear();
    m_extents.clear();
    return 1;
}

int CGridCellTable::GetCellCount(int column) const {
    if (column < 1 || column > GetColumnCount()) return 0;
    return static_cast<int>(m_columns[column - 1].size());
}

int CGridCellTable::GetMaxCellCount() const {
    int most = 0;
    for (const auto& col : m_columns) most = std::max(most, static_cast<int>(col.size()));
    return most;
}

int CGridCellTable::IsValidPos(int column, int line) const {
    return column >= 1 && column <= GetColumnCount() && line >= 1 && line <= GetCellCount(column);
}

CGridCell* CGridCellTable::GetCell(int column, int line) const {
    if (!IsValidPos(column, line)) return nullptr;
    return m_columns[column - 1][line - 1].get();
}

int CGridCellTable::ReplaceCell(int column, int line, std::unique_ptr<CGridCell> cell) {
    if (!IsValidPos(column, line)) return 0;
    if (cell) cell->SetOwner(this);
    m_columns[column - 1][line - 1] = std::move(cell);
    return 1;
}

void CGridCellTable::DeleteCell(int column, int line) {
    if (IsValidPos(column, line)) m_columns[column - 1][line - 1].reset();
}

std::unique_ptr<CGridCell> CGridCellTable::CreateCell() {
    auto cell = std::make_unique<CGridCell>();
    cell->SetOwner(this);
    return cell;
}

std::unique_ptr<CGridCell> CGridCellTable::CloneCellFormat(const CGridCell* source) {
    if (!source) return nullptr;
    auto cell = CreateCell();
    cell->SetAlignment(source->GetAlignment());
    cell->SetTextColor(source->GetTextColor());
    cell->SetBackColor(source->GetBackColor());
    cell->ShareFont(*source);
    CGridCellEdgeList edges;
    source->CopyAllEdges(edges);
    cell->ReplaceAllEdges(edges);
    cell->SetRect(source->GetRect());
    return cell;
}

int CGridCellTable::GetCellRect(int column, int line, CRect* rect) const {
    const CGridCell* cell = GetCell(column, line);
    if (!cell || !rect) return 0;
    *rect = cell->GetRect();
    return 1;
}

int CGridCellTable::GetCellWidth(const CGridCellPos& p) const {
    if (!IsValidPos(p)) return -1;
    const CGridCell* cell = GetCell(p);
    return cell ? cell->Width() : 0;
}

int CGridCellTable::GetColumnExtent(int column) const {
    if (column < 1 || column > GetColumnCount()) return -1;
    return m_extents[column - 1];
}

int CGridCellTable::SetColumnExtent(int column, int extent) {
    if (extent < 0 || column < 1 || column > GetColumnCount()) return 0;
    m_extents[column - 1] = extent;
    return 1;
}

int CGridCellTable::SetAllColumnExtents(int extent) {
    if (m_columns.empty()) return 0;
    m_extents.assign(m_columns.size(), extent);
    return 1;
}

void CGridCellTable::MoveTo(int x, int y) {
    if ((x == m_ptOrigin.x && y == m_ptOrigin.y) || m_columns.empty()) return;
    const int dx = x - m_ptOrigin.x;
    const int dy = y - m_ptOrigin.y;
    for (auto& col : m_columns)
        for (auto& cell : col)
            if (cell) cell->SetRect(cell->GetRect() + CPoint(dx, dy));
    m_ptOrigin = {x, y};
}

void CGridCellTable::FitToRect(const CRect& rect) {
    const int totalH = GetTotalHeight();
    const int totalW = GetTotalWidth();
    if (rect.Height() <= 0 || rect.Width() <= 0) return;
    if (rect.TopLeft() != m_ptOrigin) MoveTo(rect.left, rect.top);
    if (totalH <= 0 || totalW <= 0) return;
    const double fv = static_cast<double>(rect.Height()) / totalH;
    const double fh = static_cast<double>(rect.Width()) / totalW;
    const int x0 = m_ptOrigin.x, y0 = m_ptOrigin.y;
    for (auto& col : m_columns)
        for (auto& cell : col) {
            if (!cell) continue;
            const CRect r = cell->GetRect();
            cell->SetRect({x0 + RoundToInt((r.left - x0) * fh), y0 + RoundToInt((r.top - y0) * fv),
                           x0 + RoundToInt((r.right - x0) * fh), y0 + RoundToInt((r.bottom - y0) * fv)});
        }
    // A running sum keeps the rounding errors from adding up.
    double sum = 0;
    for (int& e : m_extents) {
        const int before = RoundToInt(fv * sum);
        sum += e;
        e = RoundToInt(fv * sum) - before;
    }
}

int CGridCellTable::GetTotalWidth() const {
    if (m_columns.empty()) return 0;
    int right = 0;
    for (const auto& col : m_columns)
        for (const auto& cell : col) right = std::max(right, cell ? cell->GetRect().right : 0);
    return right - m_ptOrigin.x;
}

int CGridCellTable::GetTotalHeight() const {
    if (m_columns.empty()) return 0;
    int bottom = 0;
    for (const auto& col : m_columns)
        for (const auto& cell : col) bottom = std::max(bottom, cell ? cell->GetRect().bottom : 0);
    return bottom - m_ptOrigin.y;
}

CRect CGridCellTable::GetBoundingRect() const {
    return {m_ptOrigin, CSize(GetTotalWidth(), GetTotalHeight())};
}

CRect CGridCellTable::GetDrawRect() const {
    const int m = m_nFrameWidth >= m_nLineWidth ? RoundToInt((2.0 * m_nFrameWidth - m_nLineWidth) / 2.0)
                                                : RoundToInt(m_nLineWidth / 2.0);
    CRect r = GetBoundingRect();
    r.InflateRect(m, m);
    return r;
}

void CGridCellTable::SetFrameColor(COLORREF color) {
    m_crFrame = color;
    for (auto& col : m_columns)
        for (auto& cell : col)
            if (cell) cell->SetAllEdgesColor(color);
}

void CGridCellTable::SetLineWidth(int width) {
    m_nLineWidth = width;
    for (auto& col : m_columns)
        for (auto& cell : col)
            if (cell) cell->SetAllEdgesWidth(width);
}

int CGridCellTable::SetCellText(int column, int line, const std::string& text) {
    CGridCell* cell = GetCell(column, line);
    if (!cell) return 0;
    cell->SetText(text);
    return 1;
}

std::string CGridCellTable::GetCellText(int column, int line) const {
    const CGridCell* cell = GetCell(column, line);
    return cell ? cell->GetText() : std::string();
}

int CGridCellTable::SetCellTextColor(int column, int line, COLORREF color) {
    CGridCell* cell = GetCell(column, line);
    if (!cell) return 0;
    cell->SetTextColor(color);
    return 1;
}

COLORREF CGridCellTable::GetCellTextColor(int column, int line) const {
    const CGridCell* cell = GetCell(column, line);
    return cell ? cell->GetTextColor() : 0;
}

int CGridCellTable::SetCellBackColor(int column, int line, COLORREF color) {
    CGridCell* cell = GetCell(column, line);
    if (!cell) return 0;
    cell->SetBackColor(color);
    return 1;
}

COLORREF CGridCellTable::GetCellBackColor(int column, int line) const {
    const CGridCell* cell = GetCell(column, line);
    return cell ? cell->GetBackColor() : 0;
}

int CGridCellTable::GetCellEdgeWidth(const CGridCellPos& p, int edge) const {
    const CGridCell* cell = GetCell(p);
    if (!cell || edge < 0 || edge >= static_cast<int>(cell->Edges().size())) return -1;
    return cell->GetEdgeWidth(edge);
}

int CGridCellTable::HitTest(const CPoint& pt, CGridCellPos* pos) const {
    for (int c = 1; c <= GetColumnCount(); ++c)
        for (int l = 1; l <= GetCellCount(c); ++l) {
            const CGridCell* cell = GetCell(c, l);
            if (cell && cell->GetRect().PtInRect(pt)) {
                if (pos) *pos = {c, l};
                return 1;
            }
        }
    return 0;
}

int CGridCellTable::FindRightEdgeNear(const CPoint& pt, int tolerance, CGridCellPos* pos) const {
    for (int c = 1; c <= GetColumnCount(); ++c)
        for (int l = 1; l <= GetCellCount(c); ++l) {
            const CGridCell* cell = GetCell(c, l);
            if (!cell) continue;
            const CRect& r = cell->GetRect();
            if (pt.y > r.top && pt.y < r.bottom && std::abs(pt.x - r.right) <= tolerance) {
                if (pos) *pos = {c, l};
                return 1;
            }
        }
    return 0;
}

int CGridCellTable::ColumnBottom(int column) const {
    int y = m_ptOrigin.y;
    for (int c = 1; c <= column && c <= GetColumnCount(); ++c) y += m_extents[c - 1];
    return y;
}

int CGridCellTable::GetSpan(const CGridCellPos& p) const {
    if (!IsValidPos(p)) return -1;
    const CGridCell* cell = GetCell(p);
    if (!cell) return 0;
    const int h = cell->Height();
    int sum = 0;
    for (int c = p.column; c <= GetColumnCount(); ++c) {
        sum += m_extents[c - 1];
        if (sum == h) return c - p.column + 1;
        if (sum > h) return 0;
    }
    return 0;
}

int CGridCellTable::InsertColumnCells(int index, int referenceColumn) {
    if (referenceColumn < 1 || referenceColumn > GetColumnCount()) return 0;
    if (index < 1 || index > GetColumnCount() + 1) return 0;
    std::vector<std::unique_ptr<CGridCell>> cells;
    for (const auto& cell : m_columns[referenceColumn - 1]) cells.push_back(CloneCellFormat(cell.get()));
    const int extent = m_extents[referenceColumn - 1];
    m_columns.insert(m_columns.begin() + (index - 1), std::move(cells));
    m_extents.insert(m_extents.begin() + (index - 1), extent);
    return 1;
}

int CGridCellTable::RemoveColumnCells(int column) {
    if (column < 1 || column > GetColumnCount()) return 0;
    m_columns.erase(m_columns.begin() + (column - 1));
    m_extents.erase(m_extents.begin() + (column - 1));
    return 1;
}

int CGridCellTable::InsertLineCell(int column, int index, const CGridCell* reference) {
    if (column < 1 || column > GetColumnCount()) return 0;
    auto& cells = m_columns[column - 1];
    if (index < 1 || index > static_cast<int>(cells.size()) + 1) return 0;
    cells.insert(cells.begin() + (index - 1), CloneCellFormat(reference));
    return 1;
}

int CGridCellTable::RemoveLineCell(int column, int line) {
    if (!IsValidPos(column, line)) return 0;
    auto& cells = m_columns[column - 1];
    cells.erase(cells.begin() + (line - 1));
    return 1;
}

int CGridCellTable::InsertColumn(int column, int before) {
    if (column < 1 || column > GetColumnCount()) return 0;
    const int e = m_extents[column - 1];
    const int bottom = ColumnBottom(column);
    const int top = bottom - e;
    // Cells above that reach over the column grow; the later columns move down.
    for (int c = 1; c < column; ++c)
        for (auto& cell : m_columns[c - 1]) {
            if (!cell) continue;
            const CRect r = cell->GetRect();
            if ((before && r.bottom >= bottom) || (!before && r.bottom > bottom))
                cell->SetRect({r.left, r.top, r.right, r.bottom + e});
        }
    const int firstMoved = before ? column : column + 1;
    for (int c = firstMoved; c <= GetColumnCount(); ++c)
        for (auto& cell : m_columns[c - 1])
            if (cell) cell->SetRect(cell->GetRect() + CPoint(0, e));
    if (!before)
        for (auto& cell : m_columns[column - 1]) {
            if (!cell || cell->Height() == e) continue;
            const CRect r = cell->GetRect();
            cell->SetRect({r.left, r.top, r.right, r.bottom + e});
        }
    const int reference = before ? column : column;
    std::vector<std::unique_ptr<CGridCell>> cells;
    for (const auto& cell : m_columns[reference - 1]) {
        if (!before && cell && cell->Height() != 2 * e && cell->Height() != e) continue;
        auto clone = CloneCellFormat(cell.get());
        if (clone) {
            const CRect r = cell->GetRect();
            const int newTop = before ? r.top - e : top + e;
            clone->SetRect({r.left, newTop, r.right, newTop + e});
        }
        cells.push_back(std::move(clone));
    }
    const int index = before ? column : column + 1;
    m_columns.insert(m_columns.begin() + (index - 1), std::move(cells));
    m_extents.insert(m_extents.begin() + (index - 1), e);
    return 1;
}

int CGridCellTable::DeleteColumn(int column) {
    if (column < 1 || column > GetColumnCount()) return 0;
    const int e = m_extents[column - 1];
    const int bottom = ColumnBottom(column);
    for (int c = 1; c < column; ++c)
        for (auto& cell : m_columns[c - 1]) {
            if (!cell) continue;
            const CRect r = cell->GetRect();
            if (r.bottom >= bottom) cell->SetRect({r.left, r.top, r.right, r.bottom - e});
        }
    for (int c = column + 1; c <= GetColumnCount(); ++c)
        for (auto& cell : m_columns[c - 1])
            if (cell) cell->SetRect(cell->GetRect() - CPoint(0, e));
    return RemoveColumnCells(column);
}

int CGridCellTable::ResizeColumn(int column, int extent) {
    if (extent <= 0 || column < 1 || column > GetColumnCount()) return 0;
    const int old = m_extents[column - 1];
    if (extent == old) return 1;
    const int d = extent - old;
    const int bottom = ColumnBottom(column);
    for (int c = 1; c <= column; ++c)
        for (auto& cell : m_columns[c - 1]) {
            if (!cell) continue;
            const CRect r = cell->GetRect();
            if (c == column || r.bottom >= bottom) cell->SetRect({r.left, r.top, r.right, r.bottom + d});
        }
    for (int c = column + 1; c <= GetColumnCount(); ++c)
        for (auto& cell : m_columns[c - 1])
            if (cell) cell->SetRect(cell->GetRect() + CPoint(0, d));
    return SetColumnExtent(column, extent);
}

int CGridCellTable::AddLineAfter(const CGridCellPos& p) {
    if (p.column < 1 || p.column > GetColumnCount() || p.line < 1 || p.line > GetCellCount(1) || !IsValidPos(p))
        return 0;
    for (int c = 1; c <= GetColumnCount(); ++c)
        if (!GetCell(c, p.line) || !InsertLineCell(c, p.line + 1, GetCell(c, p.line))) return 0;
    return 1;
}

int CGridCellTable::AddLineBefore(const CGridCellPos& p) {
    if (p.column < 1 || p.column > GetColumnCount() || p.line < 1 || p.line > GetCellCount(1) || !IsValidPos(p))
        return 0;
    for (int c = 1; c <= GetColumnCount(); ++c)
        if (!GetCell(c, p.line) || !InsertLineCell(c, p.line, GetCell(c, p.line))) return 0;
    return 1;
}

int CGridCellTable::RemoveLine(const CGridCellPos& p) {
    if (p.column < 1 || p.column > GetColumnCount() || p.line < 1 || p.line > GetCellCount(1) || !IsValidPos(p))
        return 0;
    for (int c = 1; c <= GetColumnCount(); ++c)
        if (!RemoveLineCell(c, p.line)) return 0;
    return 1;
}
