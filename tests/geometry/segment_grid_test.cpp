#include <gtest/gtest.h>

#include <random>

#include "geometry/segment_grid.h"

using geometry_detail::SegmentBox;
using geometry_detail::SegmentGrid;

namespace {

std::vector<int> BoxesMeetingByScan(const CPointList& line, const SegmentBox& box) {
    std::vector<int> hits;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (SegmentBox::Of(line[i], line[i + 1]).Meets(box)) hits.push_back(static_cast<int>(i));
    return hits;
}

// Random walks with an occasional long jump (segments too wide for the
// cells), from a few segments (scanned) to thousands (celled).
CPointList GridTestWalk(std::mt19937& rng, int points) {
    std::uniform_int_distribution<int> step(-40, 40), jump(-20000, 20000), coin(0, 30);
    CPointList line;
    CPoint p(0, 0);
    for (int i = 0; i < points; ++i) {
        line.push_back(p);
        if (coin(rng) == 0) p = CPoint(jump(rng), jump(rng));
        else p = CPoint(p.x + step(rng), p.y + step(rng));
    }
    return line;
}

}  // namespace

TEST(SegmentGridQuery, FindsExactlyTheSegmentsWhoseBoxesMeet) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> corner(-21000, 21000), extent(0, 3000);
    for (int points : {0, 1, 2, 3, 17, 18, 65, 200, 3000}) {
        const CPointList line = GridTestWalk(rng, points);
        SegmentGrid grid(line);
        std::vector<int> hits;
        for (int q = 0; q < 200; ++q) {
            const int x = corner(rng), y = corner(rng);
            const SegmentBox box{x, y, x + extent(rng) / (q % 4 + 1), y + extent(rng) / (q % 3 + 1)};
            grid.Query(box, hits);
            ASSERT_EQ(hits, BoxesMeetingByScan(line, box)) << points << " points, query " << q;
        }
        // Each segment's own box finds at least itself.
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            grid.Query(SegmentBox::Of(line[i], line[i + 1]), hits);
            ASSERT_TRUE(std::binary_search(hits.begin(), hits.end(), static_cast<int>(i))) << points;
        }
    }
}
