#include "geometry/segment_grid.h"

#include <algorithm>
#include <cmath>

namespace geometry_detail {

namespace {
constexpr int kMaxCellsPerSegment = 64;
constexpr int kMaxGridSize = 1024;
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
    stamp_.assign(segments, -1);
    if (segments == 0) return;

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
    cells_.resize(static_cast<std::size_t>(size_) * size_);
    for (int i = 0; i < segments; ++i) {
        const SegmentBox& b = boxes_[i];
        const int x0 = CellX(b.minX), x1 = CellX(b.maxX), y0 = CellY(b.minY), y1 = CellY(b.maxY);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerSegment) {
            wide_.push_back(i);
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells_[static_cast<std::size_t>(y) * size_ + x].push_back(i);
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
    ++query_;
    auto take = [&](int i) {
        if (stamp_[i] == query_ || !boxes_[i].Meets(box)) return;
        stamp_[i] = query_;
        result.push_back(i);
    };
    for (int i : wide_) take(i);
    if (!cells_.empty()) {
        const int x0 = CellX(box.minX), x1 = CellX(box.maxX), y0 = CellY(box.minY), y1 = CellY(box.maxY);
        const long long cells = static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1);
        if (cells > static_cast<long long>(boxes_.size())) {
            for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) take(i);
        } else {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    for (int i : cells_[static_cast<std::size_t>(y) * size_ + x]) take(i);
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

void SegmentGrid::GroupByDirection(std::vector<int>& list, std::vector<int>& ends) const {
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
    ends.assign(list.size(), static_cast<int>(list.size()));
    for (int k = static_cast<int>(list.size()) - 2; k >= 0; --k) ends[k] = same(list[k], list[k + 1]) ? ends[k + 1] : k + 1;
}

void SegmentGrid::QueryNotParallel(const SegmentBox& box, CPoint a, CPoint b, std::vector<int>& result) {
    result.clear();
    if (a == b) return;   // parallel to everything
    if (runEnds_.empty()) {
        runEnds_.resize(cells_.size());
        all_.resize(boxes_.size());
        for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) all_[i] = i;
    }
    ++query_;
    const long long qx = static_cast<long long>(b.x) - a.x, qy = static_cast<long long>(b.y) - a.y;
    // A short list is walked as it is; a longer one is grouped by direction
    // on its first walk, and a run parallel to a-b is passed over at once.
    auto walk = [&](std::vector<int>& list, std::vector<int>& ends) {
        auto parallel = [&](int i) {
            long long dx, dy;
            Direction(i, dx, dy);
            return (dx == 0 && dy == 0) || SegmentGridCross(dx, dy, qx, qy) == 0;
        };
        if (list.size() <= kPlainList) {
            for (const int i : list) {
                if (stamp_[i] == query_ || !boxes_[i].Meets(box)) continue;
                stamp_[i] = query_;
                if (!parallel(i)) result.push_back(i);
            }
            return;
        }
        if (ends.size() != list.size()) GroupByDirection(list, ends);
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
    walk(wide_, wideRunEnds_);
    if (!cells_.empty()) {
        const int x0 = CellX(box.minX), x1 = CellX(box.maxX), y0 = CellY(box.minY), y1 = CellY(box.maxY);
        const long long cells = static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1);
        if (cells > static_cast<long long>(boxes_.size())) {
            walk(all_, allRunEnds_);
        } else {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t c = static_cast<std::size_t>(y) * size_ + x;
                    walk(cells_[c], runEnds_[c]);
                }
        }
    }
    std::sort(result.begin(), result.end());
}

}  // namespace geometry_detail
