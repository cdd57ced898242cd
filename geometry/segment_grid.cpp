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
    for (int i = 0; i < segments; ++i) boxes_.push_back(SegmentBox::Of(polyline[i], polyline[i + 1]));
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

}  // namespace geometry_detail
