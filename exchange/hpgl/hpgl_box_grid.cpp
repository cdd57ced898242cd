#include "exchange/hpgl/hpgl_box_grid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kHpglGridMaxCells = 512;
}

long long HpglBoxGrid::CellX(long long x) const {
    return std::clamp((x - m_left) / m_cellW, 0LL, static_cast<long long>(m_cells - 1));
}

long long HpglBoxGrid::CellY(long long y) const {
    return std::clamp((y - m_top) / m_cellH, 0LL, static_cast<long long>(m_cells - 1));
}

void HpglBoxGrid::Build(const std::vector<CRect>& boxes) {
    m_grid.clear();
    m_large.clear();
    long long left = 0, top = 0, right = 0, bottom = 0;
    int valid = 0;
    for (const CRect& b : boxes) {
        if (b.right < b.left || b.bottom < b.top) continue;
        if (valid++ == 0) {
            left = b.left, top = b.top, right = b.right, bottom = b.bottom;
        } else {
            left = std::min<long long>(left, b.left), top = std::min<long long>(top, b.top);
            right = std::max<long long>(right, b.right), bottom = std::max<long long>(bottom, b.bottom);
        }
    }
    if (valid == 0) {
        m_cells = 0;
        return;
    }
    m_cells = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(valid))), 1, kHpglGridMaxCells);
    m_left = left;
    m_top = top;
    m_cellW = std::max(1LL, (right - left) / m_cells + 1);
    m_cellH = std::max(1LL, (bottom - top) / m_cells + 1);
    m_grid.assign(static_cast<std::size_t>(m_cells) * m_cells, {});
    const long long maxSpan = std::max(4LL, static_cast<long long>(m_cells) * m_cells / 8);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CRect& b = boxes[i];
        if (b.right < b.left || b.bottom < b.top) continue;
        const long long x0 = CellX(b.left), x1 = CellX(b.right), y0 = CellY(b.top), y1 = CellY(b.bottom);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > maxSpan) {
            m_large.push_back(static_cast<int>(i));
            continue;
        }
        for (long long y = y0; y <= y1; ++y)
            for (long long x = x0; x <= x1; ++x) m_grid[y * m_cells + x].push_back(static_cast<int>(i));
    }
}

void HpglBoxGrid::Query(const CRect& q, std::vector<int>& out) const {
    out.clear();
    if (m_cells == 0) return;
    out = m_large;
    const long long x0 = CellX(q.left), x1 = CellX(q.right), y0 = CellY(q.top), y1 = CellY(q.bottom);
    for (long long y = y0; y <= y1; ++y)
        for (long long x = x0; x <= x1; ++x) {
            const std::vector<int>& cell = m_grid[y * m_cells + x];
            out.insert(out.end(), cell.begin(), cell.end());
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
