// The drag path, the block selection and the grid's clipboard table.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "controls/grid_model/grid_model.h"

namespace {
// Limits of a clipboard table taken from outside text.
constexpr std::size_t kGridClipMaxBytes = 4 * 1024 * 1024;
}  // namespace

std::string CGridModel::GetCellTextAt(int column, int globalLine) const {
    int row, line;
    if (column < 0 || GetRowLineOfGlobal(globalLine, &row, &line) < 0) return {};
    if (column == 0 && globalLine != 0) return {};
    const CGridRow* r = GetRow(row);
    const CGridCell* cell = r ? r->Cell(column, column == 0 ? 0 : line) : nullptr;
    return cell ? cell->GetText() : std::string();
}

int CGridModel::SetCellTextAt(int column, int globalLine, const std::string& text) {
    int row, line;
    if (column < 0 || GetRowLineOfGlobal(globalLine, &row, &line) < 0) return 0;
    if (column == 0 && globalLine != 0) return 0;
    const CGridRow* r = GetRow(row);
    const CGridCell* cell = r ? r->Cell(column, line) : nullptr;
    if (!cell || cell->GetEditType() == kGridEditNone) return 0;
    return SetCellText(row, column, line, text);
}

void CGridModel::SetBlockCorners(const CCellRef& anchor, const CCellRef& target) {
    m_listBlock.clear();
    CCellRef a = anchor, b = target;
    if (m_bBlockOneColumn) b.column = a.column;
    const bool anchorFirst = a.row < b.row || (a.row == b.row && a.line <= b.line);
    CCellRef first = anchorFirst ? a : b, second = anchorFirst ? b : a;
    first.column = std::min(a.column, b.column);
    second.column = std::max(a.column, b.column);
    m_listBlock = {first, second};
}

int CGridModel::GetBlock(std::vector<CCellRef>& list) const {
    if (m_listBlock.empty()) return 0;
    list = m_listBlock;
    return 1;
}

int CGridModel::SetBlock(const std::vector<CCellRef>& list) {
    if (!m_bCopyPaste || list.size() != 2) return 0;
    m_listBlock.clear();
    for (const CCellRef& c : list)
        if (!IsDataCell(c.row, c.column, c.line)) return 0;
    m_listBlock = list;
    m_strTyped.clear();
    return 1;
}

void CGridModel::ClearBlock() {
    if (m_listBlock.empty()) return;
    m_listBlock.clear();
    m_strTyped.clear();
    Invalidate();
}

int CGridModel::CopyCells() {
    if (!m_bCopyPaste || m_listBlock.size() < 2) return 1;
    const CCellRef a = m_listBlock.front(), b = m_listBlock.back();
    int g1 = GetGlobalLine(a.row, a.line), g2 = GetGlobalLine(b.row, b.line);
    if (g1 < 0 || g2 < 0) return 1;
    if (g1 > g2) std::swap(g1, g2);
    const int c1 = std::min(a.column, b.column), c2 = std::max(a.column, b.column);
    m_arrClip.assign(c2 - c1 + 1, std::vector<std::string>(g2 - g1 + 1));
    for (int j = 0; j <= c2 - c1; ++j)
        for (int k = 0; k <= g2 - g1; ++k) m_arrClip[j][k] = GetCellTextAt(c1 + j, g1 + k);
    return 1;
}

int CGridModel::PasteCells() {
    if (!m_bCopyPaste || m_listBlock.size() < 2 || m_arrClip.empty()) return 1;
    const CCellRef a = m_listBlock.front(), b = m_listBlock.back();
    int g1 = GetGlobalLine(a.row, a.line), g2 = GetGlobalLine(b.row, b.line);
    if (g1 < 0 || g2 < 0) return 1;
    if (g1 > g2) std::swap(g1, g2);
    const int c1 = std::min(a.column, b.column), c2 = std::max(a.column, b.column);
    const int lastCol = std::min(c2, c1 + static_cast<int>(m_arrClip.size()) - 1);
    const int lastLine = std::min(g2, g1 + static_cast<int>(m_arrClip[0].size()) - 1);
    for (int c = c1; c <= lastCol; ++c)
        for (int g = g1; g <= lastLine; ++g) {
            const auto& column = m_arrClip[c - c1];
            if (g - g1 < static_cast<int>(column.size())) SetCellTextAt(c, g, column[g - g1]);
        }
    return 1;
}

std::string CGridModel::ClipboardAsText() const {
    std::string out;
    const std::size_t lines = m_arrClip.empty() ? 0 : m_arrClip[0].size();
    for (std::size_t k = 0; k < lines; ++k) {
        for (std::size_t j = 0; j < m_arrClip.size(); ++j) {
            if (j) out += '\t';
            out += k < m_arrClip[j].size() ? m_arrClip[j][k] : std::string();
        }
        out += '\n';
    }
    return out;
}

bool CGridModel::SetClipboardFromText(const std::string& text) {
    if (text.empty() || text.size() > kGridClipMaxBytes || m_listBlock.size() < 2) return false;
    // Never more than the block can take: the rest would be cut off anyway.
    const CCellRef a = m_listBlock.front(), b = m_listBlock.back();
    const int g1 = GetGlobalLine(a.row, a.line), g2 = GetGlobalLine(b.row, b.line);
    if (g1 < 0 || g2 < 0) return false;
    const std::size_t maxLines = static_cast<std::size_t>(std::abs(g2 - g1)) + 1;
    const std::size_t maxCols = static_cast<std::size_t>(std::abs(b.column - a.column)) + 1;
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size() && rows.size() < maxLines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::size_t s = 0;
        while (cells.size() < maxCols) {
            const std::size_t tab = line.find('\t', s);
            cells.push_back(line.substr(s, tab == std::string::npos ? std::string::npos : tab - s));
            if (tab == std::string::npos) break;
            s = tab + 1;
        }
        rows.push_back(std::move(cells));
        start = end + 1;
    }
    if (rows.empty()) return false;
    std::size_t columns = 0;
    for (const auto& r : rows) columns = std::max(columns, r.size());
    m_arrClip.assign(columns, std::vector<std::string>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k)
        for (std::size_t j = 0; j < rows[k].size(); ++j) m_arrClip[j][k] = rows[k][j];
    return true;
}

void CGridModel::BuildPath(const CCellRef& anchor, const CCellRef& target, std::vector<CCellRef>& list) const {
    const CGridRow* ra = GetRow(anchor.row);
    const CGridRow* rb = GetRow(target.row);
    if (!ra || !rb) return;
    const CGridCell* ca = ra->Cell(anchor.column, anchor.line);
    const CGridCell* cb = rb->Cell(target.column, target.line);
    if (!ca || !cb) return;
    const int ga = GetGlobalLine(anchor.row, anchor.line), gb = GetGlobalLine(target.row, target.line);
    int dx, dy;
    if (ca->GetRect().left >= 0 && ca->GetRect().top >= 0) {
        dx = cb->GetRect().left - ca->GetRect().left;
        dy = cb->GetRect().top - ca->GetRect().top;
    } else {
        // The anchor scrolled away: estimate from the anchor cell's size.
        const int alongColumns = (target.column - anchor.column) * (m_bTransposed ? ca->Height() : ca->Width());
        const int alongLines = (gb - ga) * (m_bTransposed ? ca->Width() : ca->Height());
        dx = m_bTransposed ? alongLines : alongColumns;
        dy = m_bTransposed ? alongColumns : alongLines;
    }
    if (dx == 0 && dy == 0) return;
    const bool horizontal = std::abs(dx) > std::abs(dy);
    const bool alongColumns = horizontal != static_cast<bool>(m_bTransposed);
    list.clear();
    if (alongColumns) {
        const int step = target.column >= anchor.column ? 1 : -1;
        if (step < 0 && target.column <= 1) return;
        for (int k = anchor.column;; k += step) {
            list.emplace_back(anchor.row, k, anchor.line);
            if (k == target.column) break;
        }
    } else {
        const int step = gb >= ga ? 1 : -1;
        if (step < 0 && target.row <= 0) return;
        for (int g = ga;; g += step) {
            int r, l;
            if (GetRowLineOfGlobal(g, &r, &l) < 0) break;
            list.emplace_back(r, anchor.column, l);
            if (g == gb) break;
        }
    }
}

void CGridModel::CollectDragCells(int x, int y, std::vector<CCellRef>& list) {
    const CCellRef anchor(m_nCurRow, m_nCurCol, m_nCurLine);
    const CRect d = GetDataRect();
    int px = x, py = y;
    const bool inside = d.PtInRect({x, y});
    if (!inside) {
        px = std::clamp(px, d.left, std::max(d.left, d.right - 1));
        py = std::clamp(py, d.top, std::max(d.top, d.bottom - 1));
    }
    int r, c, l;
    if (HitTest(0, px, py, &r, &c, &l) && r > 0) {
        BuildPath(anchor, {r, c, l}, list);
        SetBlockCorners(anchor, {r, c, l});
    }
    if (!inside) return;
    bool scrolled = false;
    auto nearEdge = [](int v, int edge) { return v >= edge && v < edge + 5; };
    if (nearEdge(x, d.left)) {
        if (m_bTransposed ? m_nFirstLine > 1 : m_nFirstCol > 2) (m_bTransposed ? m_nFirstLine : m_nFirstCol)--, scrolled = true;
    }
    if (nearEdge(y, d.top)) {
        if (m_bTransposed ? m_nFirstCol > 2 : m_nFirstLine > 1) (m_bTransposed ? m_nFirstCol : m_nFirstLine)--, scrolled = true;
    }
    if (d.bottom >= m_sizeClient.cy && y >= d.bottom - 5) {
        int& unit = m_bTransposed ? m_nFirstCol : m_nFirstLine;
        const int limit = m_bTransposed ? m_nColCount - 1 : GetTotalLineCount() - 1;
        if (unit < limit) ++unit, scrolled = true;
    }
    if (d.right >= m_sizeClient.cx && x >= d.right - 5) {
        int& unit = m_bTransposed ? m_nFirstLine : m_nFirstCol;
        const int limit = m_bTransposed ? GetTotalLineCount() - 1 : m_nColCount - 1;
        if (unit < limit) ++unit, scrolled = true;
    }
    if (scrolled) RecalcLayout();
}

void CGridModel::UpdateDragPath(int x, int y) {
    if (!m_bDragging) return;
    m_listDrag.clear();
    CollectDragCells(x, y, m_listDrag);
    Invalidate();
}

int CGridModel::PathDistance(const CCellRef& a, const CCellRef& b, int* forward, bool alongX) const {
    if (a == b) return -1;
    const bool fwd = b.row > a.row || (b.row == a.row && b.column > a.column) ||
                     (b.row == a.row && b.column == a.column && b.line > a.line);
    if (forward) *forward = fwd ? 1 : 0;
    // Columns run along x in the normal layout and along y when transposed.
    const bool acrossColumns = alongX != static_cast<bool>(m_bTransposed);
    auto extent = [&](int row, int column, int line) {
        const CGridRow* r = GetRow(row);
        const CGridCell* c = r ? r->Cell(column, line) : nullptr;
        if (!c) return 0;
        return alongX ? c->Width() : c->Height();
    };
    int sum = 0;
    if (acrossColumns) {
        for (int k = std::min(a.column, b.column); k < std::max(a.column, b.column); ++k)
            sum += extent(a.row, k, a.line);
        return sum;
    }
    const int ga = GetGlobalLine(a.row, a.line), gb = GetGlobalLine(b.row, b.line);
    if (ga < 0 || gb < 0) return 0;
    for (int g = std::min(ga, gb); g < std::max(ga, gb); ++g) {
        int r, l;
        if (GetRowLineOfGlobal(g, &r, &l) < 0) break;
        sum += extent(r, a.column, l);
    }
    return sum;
}

int CGridModel::GetPathDistanceX(const CCellRef& anchor, const CCellRef& target, int* forward) const {
    return PathDistance(anchor, target, forward, true);
}

int CGridModel::GetPathDistanceY(const CCellRef& anchor, const CCellRef& target, int* forward) const {
    return PathDistance(anchor, target, forward, false);
}

CRect CGridModel::GetBlockRect(int bounds[4]) const {
    int local[4];
    int* flags = bounds ? bounds : local;
    std::fill(flags, flags + 4, 0);
    if (!m_bCopyPaste || m_listBlock.size() != 2 || m_listBlock[0] == m_listBlock[1]) return {};
    const CGridRow* r1 = GetRow(m_listBlock[0].row);
    const CGridRow* r2 = GetRow(m_listBlock[1].row);
    const CGridCell* c1 = r1 ? r1->Cell(m_listBlock[0].column, m_listBlock[0].line) : nullptr;
    const CGridCell* c2 = r2 ? r2->Cell(m_listBlock[1].column, m_listBlock[1].line) : nullptr;
    if (!c1 || !c2) return {};
    std::fill(flags, flags + 4, 1);
    CPoint p = c1->GetTopLeft();
    const CPoint q = c2->GetBottomRight();
    if (p.x < 0 || p.y < 0) {
        // The first corner scrolled away: estimate it from the second, then
        // clamp it to the data area; a clamped side is not drawn.
        int fx = 0, fy = 0;
        const int dx = std::max(0, GetPathDistanceX(m_listBlock[0], m_listBlock[1], &fx));
        const int dy = std::max(0, GetPathDistanceY(m_listBlock[0], m_listBlock[1], &fy));
        p = c2->GetTopLeft();
        p.x += fx ? -dx : dx;
        p.y += fy ? -dy : dy;
        const CRect data = GetDataRect();
        const int minX = std::max(0, data.left), minY = std::max(0, data.top);
        if (p.x < minX) p.x = minX, flags[0] = 0;
        if (p.y < minY) p.y = minY, flags[1] = 0;
    }
    if (q.x > m_sizeClient.cx) flags[2] = 0;
    if (q.y > m_sizeClient.cy) flags[3] = 0;
    if (q.x <= 0 || q.y <= 0) return {};
    CRect rect(p, q);
    rect.NormalizeRect();
    return rect;
}
