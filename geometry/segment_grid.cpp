#include "geometry/segment_grid.h"

#include <algorithm>
#include <cmath>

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
    for (int i = 0; i < segments; ++i) boxes_.push_back(SegmentBox::Of(polyline[i], polyline[i + 1]));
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
    // segment order), so that a grid costs two allocations however many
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
    {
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
    }
    std::sort(result.begin(), result.end());
}

}  // namespace geometry_detail
