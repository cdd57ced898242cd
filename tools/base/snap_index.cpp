#include "tools/base/snap_index.h"

#include <algorithm>
#include <cmath>

#include "model/design_element.h"
#include "model/style.h"

namespace {

constexpr int kTargetPerCell = 4;
constexpr int kMaxCellsPerSide = 1024;
constexpr int kLargeCellSpan = 64;   // elements over more cells are searched directly

bool SnapRectsMeet(const CRect& a, const CRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

CSnapIndex& SharedSnapIndex() {
    static CSnapIndex index;
    return index;
}

std::uint64_t CSnapIndex::SignatureOf(CGStyle* style) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(style->GetBaseSize()));
    mix(static_cast<std::uint64_t>(style->GetSizeCount()));
    const int n = style->GetDesignElementCount();
    mix(static_cast<std::uint64_t>(n));
    for (int i = 0; i < n; ++i) {
        const CGDPPrimitive* e = style->GetDesignElementAt(i);
        mix(reinterpret_cast<std::uintptr_t>(e));
        mix(static_cast<std::uint64_t>(e->IsVisible()));
    }
    return h;
}

void CSnapIndex::Update(CGStyle* style) {
    if (!style) {
        m_style = nullptr;
        m_elements.clear();
        m_rects.clear();
        m_cells.clear();
        m_large.clear();
        m_valid = false;
        return;
    }
    const std::uint64_t signature = SignatureOf(style);
    if (m_valid && style == m_style && signature == m_signature) return;
    m_style = style;
    m_signature = signature;
    Build(style);
    m_valid = true;
}

void CSnapIndex::Build(CGStyle* style) {
    m_elements.clear();
    m_rects.clear();
    m_cells.clear();
    m_large.clear();
    const int base = style->GetBaseSize();
    const int n = style->GetDesignElementCount();
    bool first = true;
    for (int i = 0; i < n; ++i) {
        CGDPPrimitive* e = style->GetDesignElementAt(i);
        if (!e || !e->IsVisible() || base < 0 || base >= e->GetSizeCount()) continue;
        CRect r = e->GetBoundRect(base);
        r.NormalizeRect();
        m_elements.push_back(e);
        m_rects.push_back(r);
        if (first) m_bounds = r;
        else m_bounds.SetRect(std::min(m_bounds.left, r.left), std::min(m_bounds.top, r.top),
                              std::max(m_bounds.right, r.right), std::max(m_bounds.bottom, r.bottom));
        first = false;
    }
    m_seen.assign(m_elements.size(), 0);
    m_stamp = 0;
    if (m_elements.empty()) {
        m_cols = m_rows = 0;
        return;
    }
    const double w = std::max(1.0, double(m_bounds.right) - m_bounds.left);
    const double h = std::max(1.0, double(m_bounds.bottom) - m_bounds.top);
    const double cells = std::max(1.0, double(m_elements.size()) / kTargetPerCell);
    double side = std::sqrt(w * h / cells);
    side = std::max({side, w / kMaxCellsPerSide, h / kMaxCellsPerSide, 1.0});
    m_cellSize = static_cast<int>(std::ceil(side));
    m_cols = static_cast<int>(w / m_cellSize) + 1;
    m_rows = static_cast<int>(h / m_cellSize) + 1;
    m_cells.assign(static_cast<std::size_t>(m_cols) * m_rows, {});
    for (int i = 0; i < static_cast<int>(m_elements.size()); ++i) {
        int c0, r0, c1, r1;
        CellRange(m_rects[i], c0, r0, c1, r1);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kLargeCellSpan) {
            m_large.push_back(i);
            continue;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) m_cells[static_cast<std::size_t>(r) * m_cols + c].push_back(i);
    }
}

void CSnapIndex::CellRange(const CRect& r, int& c0, int& r0, int& c1, int& r1) const {
    auto col = [this](long long x) {
        long long c = (x - m_bounds.left) / m_cellSize;
        return static_cast<int>(std::clamp<long long>(c, 0, m_cols - 1));
    };
    auto row = [this](long long y) {
        long long c = (y - m_bounds.top) / m_cellSize;
        return static_cast<int>(std::clamp<long long>(c, 0, m_rows - 1));
    };
    c0 = col(r.left);
    c1 = col(r.right);
    r0 = row(r.top);
    r1 = row(r.bottom);
}

void CSnapIndex::Query(const CRect& box, std::vector<CGDPPrimitive*>& out) const {
    out.clear();
    if (m_elements.empty() || !SnapRectsMeet(box, m_bounds)) {
        for (int i : m_large)
            if (SnapRectsMeet(box, m_rects[i])) out.push_back(m_elements[i]);
        return;
    }
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    std::vector<int> hits;
    int c0, r0, c1, r1;
    CellRange(box, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (int i : m_cells[static_cast<std::size_t>(r) * m_cols + c]) {
                if (m_seen[i] == m_stamp) continue;
                m_seen[i] = m_stamp;
                if (SnapRectsMeet(box, m_rects[i])) hits.push_back(i);
            }
        }
    }
    for (int i : m_large)
        if (SnapRectsMeet(box, m_rects[i])) hits.push_back(i);
    std::sort(hits.begin(), hits.end());
    out.reserve(hits.size());
    for (int i : hits) out.push_back(m_elements[i]);
}
