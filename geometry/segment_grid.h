// A uniform grid over the segments of one polyline, so that pairing every
// segment of a long outline with every segment of another costs about the
// number of real neighbours instead of the product of the lengths. Private
// to the kernel's sources.
#pragma once

#include <span>
#include <vector>

#include "platform/types.h"

namespace geometry_detail {

// Inclusive box of a segment.
struct SegmentBox {
    int minX, minY, maxX, maxY;
    static SegmentBox Of(CPoint a, CPoint b);
    bool Meets(const SegmentBox& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

// Whether the box of segment a-b meets the square of half-side r about p.
inline bool SegmentMeetsSquare(CPoint a, CPoint b, CPoint p, int r) {
    const long long lox = a.x < b.x ? a.x : b.x, hix = a.x < b.x ? b.x : a.x;
    const long long loy = a.y < b.y ? a.y : b.y, hiy = a.y < b.y ? b.y : a.y;
    return lox <= static_cast<long long>(p.x) + r && hix >= static_cast<long long>(p.x) - r &&
           loy <= static_cast<long long>(p.y) + r && hiy >= static_cast<long long>(p.y) - r;
}

class SegmentGrid {
public:
    // Indexes the segments (i, i + 1) of the polyline.
    explicit SegmentGrid(const CPointList& polyline);
    // Indices of the segments whose boxes meet the box, ascending.
    void Query(const SegmentBox& box, std::vector<int>& result);
    // The same without the segments parallel to a-b (AreSegmentsParallel:
    // also every segment of zero length), ascending. A crowded cell is
    // grouped by direction when first walked, so a run of segments parallel
    // to a-b (a line running back and forth over itself) is passed over at once.
    void QueryNotParallel(const SegmentBox& box, CPoint a, CPoint b, std::vector<int>& result);

private:
    int CellX(double x) const;
    int CellY(double y) const;
    // Direction of segment i up to its sign, in the half-plane x > 0 or x = 0, y > 0.
    void Direction(int i, long long& dx, long long& dy) const;
    // Sorts a list of segments by direction (zero length first) and gives
    // for each place the first later place of another direction.
    void GroupByDirection(std::span<int> list, std::span<int> ends) const;
    static constexpr std::size_t kPlainList = 64;   // longer lists are grouped for QueryNotParallel
    std::vector<SegmentBox> boxes_;
    std::vector<char> falling_;   // the segment's y falls as its x grows
    // The run ends of the cells (beside cellItems_), the wide list and the
    // list of all segments, filled when a query first walks a list longer
    // than kPlainList.
    std::vector<int> runEnds_;
    std::vector<char> cellGrouped_;
    std::vector<int> wideRunEnds_;
    std::vector<int> all_, allRunEnds_;
    char wideGrouped_ = 0, allGrouped_ = 0;
    // Cell c holds cellItems_[cellStart_[c] .. cellStart_[c + 1]); no cells
    // for short lines, which are scanned whole.
    std::vector<int> cellStart_;
    std::vector<int> cellItems_;
    std::vector<int> wide_;   // segments spanning too many cells to register
    std::vector<int> stamp_;  // query number that last collected a segment
    int query_ = 0;
    int size_ = 1;
    double originX_ = 0, originY_ = 0, cellW_ = 1, cellH_ = 1;
};

}  // namespace geometry_detail
