#include "geometry/segment_grid.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace geometry_detail {

namespace {
constexpr int kMaxCellsPerSegment = 64;
constexpr int kMaxGridSize = 1024;
// Up to this many segments a query tests every box: cheaper than building
// and walking cells for the short outlines most pieces have.
constexpr int kLinearScanSegments = 16;
}  // namespace

SegmentBox SegmentBox::Of(CPoint a, CPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

SegmentGrid::SegmentGrid(const CPointList& polyline) {
    const int segments = polyline.size() < 2 ? 0 : static_cast<int>(polyline.size()) - 1;
    boxes_.reserve(segments);
    falling_.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        const CPoint a = polyline[i], b = polyline[i + 1];
        boxes_.push_back(SegmentBox::Of(a, b));
        falling_.push_back((a.x < b.x && a.y > b.y) || (a.x > b.x && a.y < b.y));
    }
    if (segments <= kLinearScanSegments) return;
    stamp_.assign(segments, -1);

    double minX = boxes_[0].minX, minY = boxes_[0].minY, maxX = boxes_[0].maxX, maxY = boxes_[0].maxY;
    for (const SegmentBox& b : boxes_) {
        minX = std::min<double>(minX, b.minX);
        minY = std::min<double>(minY, b.minY);
        maxX = std::max<double>(maxX, b.maxX);
        maxY = std::max<double>(maxY, b.maxY);
    }
    size_ = std::clamp(static_cast<int>(std::sqrt(double(segments))), 1, kMaxGridSize);
    originX_ = minX;
    originY_ = minY;
    cellW_ = std::max(1.0, (maxX - minX + 1) / size_);
    cellH_ = std::max(1.0, (maxY - minY + 1) / size_);
    // The cells' lists are kept in one array (counted, then filled in
    // segment order), so that a grid costs a few allocations however many
    // cells it has: the error check builds thousands of small ones.
    cellStart_.assign(static_cast<std::size_t>(size_) * size_ + 1, 0);
    std::vector<int> range(static_cast<std::size_t>(segments) * 4);
    for (int i = 0; i < segments; ++i) {
        const SegmentBox& b = boxes_[i];
        int* r = &range[static_cast<std::size_t>(i) * 4];
        r[0] = CellX(b.minX), r[1] = CellX(b.maxX), r[2] = CellY(b.minY), r[3] = CellY(b.maxY);
        if ((r[1] - r[0] + 1) * (r[3] - r[2] + 1) > kMaxCellsPerSegment) {
            wide_.push_back(i);
            r[0] = -1;
            continue;
        }
        for (int y = r[2]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[1]; ++x) ++cellStart_[static_cast<std::size_t>(y) * size_ + x + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(static_cast<std::size_t>(cellStart_.back()));
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < segments; ++i) {
        const int* r = &range[static_cast<std::size_t>(i) * 4];
        if (r[0] < 0) continue;
        for (int y = r[2]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[1]; ++x) cellItems_[fill[static_cast<std::size_t>(y) * size_ + x]++] = i;
    }
}

int SegmentGrid::CellX(double x) const {
    return std::clamp(static_cast<int>(std::floor((x - originX_) / cellW_)), 0, size_ - 1);
}

int SegmentGrid::CellY(double y) const {
    return std::clamp(static_cast<int>(std::floor((y - originY_) / cellH_)), 0, size_ - 1);
}

void SegmentGrid::Query(const SegmentBox& box, std::vector<int>& result) {
    result.clear();
    if (cellStart_.empty()) {
        for (int i = 0; i < static_cast<int>(boxes_.size()); ++i)
            if (boxes_[i].Meets(box)) result.push_back(i);
        return;
    }
    ++query_;
    auto take = [&](int i) {
        if (stamp_[i] == query_ || !boxes_[i].Meets(box)) return;
        stamp_[i] = query_;
        result.push_back(i);
    };
    for (int i : wide_) take(i);
    const int x0 = CellX(box.minX), x1 = CellX(box.maxX), y0 = CellY(box.minY), y1 = CellY(box.maxY);
    const long long cells = static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1);
    if (cells > static_cast<long long>(boxes_.size())) {
        for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) take(i);
    } else {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t c = static_cast<std::size_t>(y) * size_ + x;
                for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) take(cellItems_[k]);
            }
    }
    std::sort(result.begin(), result.end());
}

void SegmentGrid::Direction(int i, long long& dx, long long& dy) const {
    const SegmentBox& b = boxes_[i];
    dx = static_cast<long long>(b.maxX) - b.minX;
    dy = static_cast<long long>(b.maxY) - b.minY;
    if (falling_[i]) dy = -dy;
}

namespace {
// Sides of at most 2^32 give products of at most 2^64: exact in 128 bits.
__int128 SegmentGridCross(long long ax, long long ay, long long bx, long long by) {
    return static_cast<__int128>(ax) * by - static_cast<__int128>(ay) * bx;
}
}  // namespace

void SegmentGrid::GroupByDirection(std::span<int> list, std::span<int> ends) const {
    auto zero = [&](int i) { return boxes_[i].minX == boxes_[i].maxX && boxes_[i].minY == boxes_[i].maxY; };
    auto cross = [&](int i, int j) {
        long long ix, iy, jx, jy;
        Direction(i, ix, iy);
        Direction(j, jx, jy);
        return SegmentGridCross(ix, iy, jx, jy);
    };
    // Segments of zero length first, then by the angle of their direction.
    std::sort(list.begin(), list.end(), [&](int i, int j) {
        if (zero(i) != zero(j)) return zero(i);
        if (!zero(i)) {
            const __int128 c = cross(i, j);
            if (c != 0) return c > 0;
        }
        return i < j;
    });
    auto same = [&](int i, int j) { return zero(i) == zero(j) && (zero(i) || cross(i, j) == 0); };
    std::fill(ends.begin(), ends.end(), static_cast<int>(list.size()));
    for (int k = static_cast<int>(list.size()) - 2; k >= 0; --k) ends[k] = same(list[k], list[k + 1]) ? ends[k + 1] : k + 1;
}

void SegmentGrid::QueryNotParallel(const SegmentBox& box, CPoint a, CPoint b, std::vector<int>& result) {
    result.clear();
    if (a == b) return;   // parallel to everything
    const long long qx = static_cast<long long>(b.x) - a.x, qy = static_cast<long long>(b.y) - a.y;
    auto parallel = [&](int i) {
        long long dx, dy;
        Direction(i, dx, dy);
        return (dx == 0 && dy == 0) || SegmentGridCross(dx, dy, qx, qy) == 0;
    };
    if (cellStart_.empty()) {
        for (int i = 0; i < static_cast<int>(boxes_.size()); ++i)
            if (boxes_[i].Meets(box) && !parallel(i)) result.push_back(i);
        return;
    }
    if (all_.empty()) {
        runEnds_.resize(cellItems_.size());
        cellGrouped_.assign(cellStart_.size() - 1, 0);
        all_.resize(boxes_.size());
        allRunEnds_.resize(boxes_.size());
        wideRunEnds_.resize(wide_.size());
        for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) all_[i] = i;
    }
    ++query_;
    // A short list is walked as it is; a longer one is grouped by direction
    // on its first walk, and a run parallel to a-b is passed over at once.
    auto walk = [&](std::span<int> list, std::span<int> ends, char& grouped) {
        if (list.size() <= kPlainList) {
            for (const int i : list) {
                if (stamp_[i] == query_ || !boxes_[i].Meets(box)) continue;
                stamp_[i] = query_;
                if (!parallel(i)) result.push_back(i);
            }
            return;
        }
        if (!grouped) {
            GroupByDirection(list, ends);
            grouped = 1;
        }
        for (std::size_t k = 0; k < list.size();) {
            const int i = list[k];
            if (parallel(i)) {
                k = static_cast<std::size_t>(ends[k]);   // the whole run is parallel
                continue;
            }
            ++k;
            if (stamp_[i] == query_ || !boxes_[i].Meets(box)) continue;
            stamp_[i] = query_;
            result.push_back(i);
        }
    };
    walk(wide_, wideRunEnds_, wideGrouped_);
    const int x0 = CellX(box.minX), x1 = CellX(box.maxX), y0 = CellY(box.minY), y1 = CellY(box.maxY);
    const long long cells = static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1);
    if (cells > static_cast<long long>(boxes_.size())) {
        walk(all_, allRunEnds_, allGrouped_);
    } else {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t c = static_cast<std::size_t>(y) * size_ + x;
                const std::size_t from = static_cast<std::size_t>(cellStart_[c]);
                const std::size_t count = static_cast<std::size_t>(cellStart_[c + 1]) - from;
                walk(std::span<int>(cellItems_).subspan(from, count), std::span<int>(runEnds_).subspan(from, count),
                     cellGrouped_[c]);
            }
    }
    std::sort(result.begin(), result.end());
}

}  // namespace geometry_detail
